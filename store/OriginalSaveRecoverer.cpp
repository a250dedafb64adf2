/*
 * Reports the existence and returns the raw bytes of two configured files; the settings live in
 * one process-wide object that a recoverer copies when it is built, so a later SetSettings leaves
 * existing recoverers on their old paths.
 */
#include "store/OriginalSaveRecoverer.h"

#include <system_error>

#include "engine/Console.h"
#include "engine/io/Files.h"

namespace {

OriginalSaveRecovererSettings& SettingsStore()
{
    static OriginalSaveRecovererSettings settings;
    return settings;
}

bool IsFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload keeps a failed lookup from throwing; such a path counts as no file.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    // A file that reads as zero bytes gives the same empty vector as a failed read; only the
    // warning tells them apart.
    if (auto bytes = engine::io::ReadAllBytes(path))
        return std::move(*bytes);
    engine::Console::Warning("Earlier save file could not be read: " + engine::io::LastError());
    return {};
}

}  // namespace

void OriginalSaveRecoverer::SetSettings(OriginalSaveRecovererSettings settings) { SettingsStore() = std::move(settings); }

const OriginalSaveRecovererSettings& OriginalSaveRecoverer::Settings() { return SettingsStore(); }

OriginalSaveRecoverer::OriginalSaveRecoverer()
    : m_settings(SettingsStore())
{
}

bool OriginalSaveRecoverer::FileExists() const { return IsFile(m_settings.m_saveFilePath); }

bool OriginalSaveRecoverer::OrvaneFileExists() const { return IsFile(m_settings.m_orvaneFilePath); }

std::vector<std::uint8_t> OriginalSaveRecoverer::GetFileContent() const { return ReadFile(m_settings.m_saveFilePath); }

std::vector<std::uint8_t> OriginalSaveRecoverer::GetOrvaneFileContent() const
{
    return ReadFile(m_settings.m_orvaneFilePath);
}

std::string OriginalSaveRecoverer::GetFilePath() const { return m_settings.m_saveFilePath.string(); }
