#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// Where the previous app generation's two save files are on this device. Both empty (the
/// default) means there are none, as on every platform without the earlier app.
struct OriginalSaveRecovererSettings
{
    /// The text key-value save.
    std::filesystem::path m_saveFilePath;
    /// The previous backend client's encrypted storage file.
    std::filesystem::path m_orvaneFilePath;
};

/// Finds and reads the previous generation's save files. Stands in for the app's Android-side
/// helper: it reads the files at the configured paths.
class OriginalSaveRecoverer
{
public:
    /// Used by recoverers built afterwards.
    static void SetSettings(OriginalSaveRecovererSettings settings);
    static const OriginalSaveRecovererSettings& Settings();

    OriginalSaveRecoverer();

    bool FileExists() const;
    bool OrvaneFileExists() const;
    /// Empty (logged) when the file cannot be read.
    std::vector<std::uint8_t> GetFileContent() const;
    std::vector<std::uint8_t> GetOrvaneFileContent() const;
    std::string GetFilePath() const;

private:
    OriginalSaveRecovererSettings m_settings;
};
