/*
 * Writes a file under a temporary name and swaps it in once its bytes are synced. The constructor
 * opens the temporary file, writers append to it, and Dispose syncs, closes and renames in that
 * order; the destructors call Dispose for a save not yet disposed. Failures surface as
 * AtomicSaveError, except in the destructors.
 */
#include "store/AtomicSave.h"

#include "engine/Console.h"

namespace Tarnby::Core::Storage {
namespace io = engine::io;
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix)
{
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// A destructor must not throw: what Dispose would have thrown is logged instead.
void DisposeQuietly(AAtomicSave& save)
{
    try {
        save.Dispose();
    } catch (const std::exception& e) {
        engine::Console::Error(e.what());
    }
}

}  // namespace

AAtomicSave::AAtomicSave(std::filesystem::path destinationPath)
    : m_destinationPath(std::move(destinationPath))
{
    if (!m_file.Open(WithSuffix(m_destinationPath, ".tmp"), true))
        throw AtomicSaveError(io::LastError());
}

void AAtomicSave::Dispose()
{
    if (m_disposed)
        return;
    // Set before the work, so a Dispose that throws is not tried again by the destructor.
    m_disposed = true;
    const std::filesystem::path temp = m_file.Path();
    const bool written = m_file.Sync();
    // Close is evaluated first, so it runs even when the sync failed.
    if (!m_file.Close() || !written)
        throw AtomicSaveError(io::LastError());
    const bool placed = io::Exists(m_destinationPath)
                            ? io::ReplaceFile(temp, m_destinationPath, WithSuffix(m_destinationPath, ".bak"))
                            : io::Move(temp, m_destinationPath);
    if (!placed)
        throw AtomicSaveError(io::LastError());
}

AtomicSaveBinary::~AtomicSaveBinary() { DisposeQuietly(*this); }

AtomicSaveText::~AtomicSaveText() { DisposeQuietly(*this); }

void AtomicSaveText::TextWriter::Write(std::string_view text)
{
    if (!m_file.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())))
        throw AtomicSaveError(io::LastError());
}

void AtomicSaveText::TextWriter::WriteLine(std::string_view text)
{
    Write(text);
    Write("\n");
}

}  // namespace Tarnby::Core::Storage
