#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/io/Files.h"

namespace Tarnby::Core::Storage {

/// A file or folder operation of an atomic save failed.
class AtomicSaveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Writes a file through "<destination>.tmp": until Dispose the destination is untouched; Dispose
/// puts the finished file in its place, keeping an old destination as "<destination>.bak".
/// A save that is never disposed (a crash) leaves only the ".tmp" behind.
class AAtomicSave
{
public:
    virtual ~AAtomicSave() = default;
    AAtomicSave(const AAtomicSave&) = delete;
    AAtomicSave& operator=(const AAtomicSave&) = delete;

    /// Throws AtomicSaveError when the file cannot be finished or put in place. Once only.
    void Dispose();
    const std::filesystem::path& DestinationPath() const { return m_destinationPath; }

protected:
    /// Opens a new "<destination>.tmp" (truncating an old one); throws AtomicSaveError.
    explicit AAtomicSave(std::filesystem::path destinationPath);

    engine::io::FileAppender m_file;
    std::filesystem::path m_destinationPath;

private:
    bool m_disposed = false;
};

class AtomicSaveBinary final : public AAtomicSave
{
public:
    explicit AtomicSaveBinary(std::filesystem::path destinationPath) : AAtomicSave(std::move(destinationPath)) {}
    ~AtomicSaveBinary() override;

    /// Valid until Dispose.
    engine::io::FileAppender& BinaryStream() { return m_file; }
};

class AtomicSaveText final : public AAtomicSave
{
public:
    /// UTF-8 text without a byte-order mark.
    class TextWriter
    {
    public:
        explicit TextWriter(engine::io::FileAppender& file) : m_file(file) {}
        void Write(std::string_view text);
        void WriteLine(std::string_view text = {});

    private:
        engine::io::FileAppender& m_file;
    };

    explicit AtomicSaveText(std::filesystem::path destinationPath)
        : AAtomicSave(std::move(destinationPath))
        , m_writer(m_file)
    {
    }
    ~AtomicSaveText() override;

    /// Valid until Dispose.
    TextWriter& StreamWriter() { return m_writer; }

private:
    TextWriter m_writer;
};

}  // namespace Tarnby::Core::Storage
