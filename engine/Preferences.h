#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The device's small key-value store of player preferences: int, float and string values under
/// text keys. A key holds one value of one type; reading it as another type gives the default.
/// Changes live in memory until Save() writes the whole store to its file.
class Preferences
{
public:
    /// Switches to the store in this file: drops what is in memory (saved or not) and reads the
    /// file. A missing file starts empty; an unreadable or corrupt one is logged, starts empty and
    /// is left as it is until the next successful Save replaces it. An empty path keeps values in
    /// memory only.
    static void SetFilePath(const std::filesystem::path& path);
    static const std::filesystem::path& FilePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// True after a change since the file was read or last saved.
    static bool HasUnsavedChanges();

    /// Writes the store atomically (temporary file, fsync, rename), so a crash leaves either the
    /// old file or the new one. False when no file is set or the write failed (logged).
    static bool Save();
};

}  // namespace engine
