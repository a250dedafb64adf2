#include "store/Journal.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "core/types/DateTimeConversions.h"
#include "store/BinaryReaderExtensions.h"
#include "store/HashedBufferedStream.h"
#include "store/KeyValueStorage.h"
#include "store/RecordHashAhead.h"

namespace Tarnby::Core::Storage {
namespace {

constexpr std::uint8_t RECORD_MARKER = JournalFormat::RECORD_MARKER;
constexpr std::uint8_t TEXT_ITEM = JournalFormat::TEXT_ITEM;
constexpr std::uint8_t TYPED_ITEM = JournalFormat::TYPED_ITEM;
constexpr std::uint8_t AT_MARKER = JournalFormat::AT_MARKER;
constexpr std::uint8_t HASH_MARKER = JournalFormat::HASH_MARKER;
constexpr std::uint8_t NEW_LINE = JournalFormat::NEW_LINE;
constexpr std::size_t RANDOM_SIZE = JournalFormat::RANDOM_SIZE;
constexpr std::size_t HASH_SIZE = JournalFormat::HASH_SIZE;

// Hashing runs at the speed of one core; a few helpers take most of it off the replay.
int DefaultHashAheadHelpers()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 2);
}

// The end of the file where more bytes must follow; the reading stops with an error.
struct EndOfFile : JournalReadError
{
    EndOfFile() : JournalReadError("Unable to read beyond the end of the journal.") {}
};


template <class T>
void PutLittleEndian(std::vector<std::uint8_t>& out, T value)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));  // the targets we build for are little-endian
}

template <class T>
T GetLittleEndian(const std::uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

void PutBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size)
{
    const std::size_t at = out.size();
    out.resize(at + size);
    if (size > 0)
        std::memcpy(out.data() + at, data, size);
}

void PutTextItem(std::vector<std::uint8_t>& out, std::string_view text)
{
    out.push_back(TEXT_ITEM);
    BinaryReaderExtensions::WriteCompressedInt32(out, static_cast<std::int32_t>(text.size()));
    PutBytes(out, text.data(), text.size());
}

std::size_t PayloadSize(TypeCode code)
{
    switch (code) {
    case TypeCode::Empty: return 0;
    case TypeCode::Boolean: case TypeCode::SByte: case TypeCode::Byte: return 1;
    case TypeCode::Char: case TypeCode::Int16: case TypeCode::UInt16: return 2;
    case TypeCode::Int32: case TypeCode::UInt32: case TypeCode::Single: return 4;
    case TypeCode::Int64: case TypeCode::UInt64: case TypeCode::Double: case TypeCode::DateTime: return 8;
    case TypeCode::Decimal: return 16;
    case TypeCode::String: return 0;
    }
    return 0;
}

void PutValue(std::vector<std::uint8_t>& out, const Value& value)
{
    if (const auto* text = std::get_if<std::string>(&value.Data())) {
        PutTextItem(out, *text);
        return;
    }
    out.push_back(TYPED_ITEM);
    BinaryReaderExtensions::WriteCompressedInt32(out, static_cast<std::int32_t>(PayloadSize(value.GetTypeCode()) + 1));
    out.push_back(static_cast<std::uint8_t>(value.GetTypeCode()));
    std::visit(
        [&out](const auto& data) {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::same_as<T, std::monostate> || std::same_as<T, std::string>) {
            } else if constexpr (std::same_as<T, bool>) {
                out.push_back(data ? 1 : 0);
            } else if constexpr (std::same_as<T, Decimal>) {
                for (std::uint32_t word : data.GetBits())
                    PutLittleEndian(out, word);
            } else if constexpr (std::same_as<T, DateTime>) {
                PutLittleEndian(out, DateTimeConversions::ToBinary(data));
            } else {
                PutLittleEndian(out, data);
            }
        },
        value.Data());
}

// A typed item's value from its code and payload; too short a payload ends the reading.
Value DecodeTyped(std::uint8_t code, const std::uint8_t* payload, std::size_t size)
{
    auto need = [size](std::size_t wanted) {
        if (size < wanted)
            throw JournalReadError("A typed journal item is too short for its kind " + std::to_string(wanted) + ".");
    };
    switch (static_cast<TypeCode>(code)) {
    case TypeCode::Empty: return Value();
    case TypeCode::Boolean: need(1); return Value(payload[0] != 0);
    case TypeCode::Char: need(2); return Value(static_cast<char16_t>(GetLittleEndian<std::uint16_t>(payload)));
    case TypeCode::SByte: need(1); return Value(static_cast<std::int8_t>(payload[0]));
    case TypeCode::Byte: need(1); return Value(static_cast<std::int16_t>(payload[0]));
    case TypeCode::Int16: need(2); return Value(GetLittleEndian<std::int16_t>(payload));
    case TypeCode::UInt16: need(2); return Value(GetLittleEndian<std::uint16_t>(payload));
    case TypeCode::Int32: need(4); return Value(GetLittleEndian<std::int32_t>(payload));
    case TypeCode::UInt32: need(4); return Value(GetLittleEndian<std::uint32_t>(payload));
    case TypeCode::Int64: need(8); return Value(GetLittleEndian<std::int64_t>(payload));
    case TypeCode::UInt64: need(8); return Value(GetLittleEndian<std::uint64_t>(payload));
    case TypeCode::Single: need(4); return Value(GetLittleEndian<float>(payload));
    case TypeCode::Double: need(8); return Value(GetLittleEndian<double>(payload));
    case TypeCode::Decimal: {
        need(16);
        const std::array<std::uint32_t, 4> bits = {GetLittleEndian<std::uint32_t>(payload),
                                                   GetLittleEndian<std::uint32_t>(payload + 4),
                                                   GetLittleEndian<std::uint32_t>(payload + 8),
                                                   GetLittleEndian<std::uint32_t>(payload + 12)};
        const auto decimal = Decimal::FromBits(bits);
        if (!decimal)
            throw JournalReadError("A journal decimal has invalid flags.");
        return Value(*decimal);
    }
    case TypeCode::DateTime:
        need(8);
        try {
            return Value(DateTimeConversions::FromBinary(GetLittleEndian<std::int64_t>(payload)));
        } catch (const std::exception& e) {
            throw JournalReadError(e.what());
        }
    case TypeCode::String: return Value(std::string(reinterpret_cast<const char*>(payload), size));
    }
    return Value();
}

}  // namespace

int Journal::JournalCategory()
{
    static const int s_category = ConsoleLog::CreateCategory("Journal");
    return s_category;
}

const char* ToString(JournalReadEndState state)
{
    switch (state) {
    case JournalReadEndState::Unknown: return "Unknown";
    case JournalReadEndState::Success: return "Success";
    case JournalReadEndState::WrongVersion: return "WrongVersion";
    case JournalReadEndState::FileNotFound: return "FileNotFound";
    case JournalReadEndState::FailedAtMarker: return "FailedAtMarker";
    case JournalReadEndState::FailedHashMarker: return "FailedHashMarker";
    case JournalReadEndState::FailedNewLineMarker: return "FailedNewLineMarker";
    case JournalReadEndState::FailedInvalidHash: return "FailedInvalidHash";
    case JournalReadEndState::EndBreak: return "EndBreak";
    }
    return "Unknown";
}

const Value& Command::Argument(std::size_t index) const
{
    if (index >= m_arguments.size())
        throw std::out_of_range("The command " + m_name + " for '" + m_key + "' has no argument " + std::to_string(index) + ".");
    return m_arguments[index];
}

Journal::Reader::~Reader() { m_journal.CloseAccessor(); }

Journal::Writer::~Writer()
{
    m_journal.Close();
    m_journal.CloseAccessor();
}

void Journal::Writer::AddCommand(std::string_view command, std::string_view key, std::span<const Value> values)
{
    m_journal.WriteRecord(command, key, values);
}

Journal::Journal(std::filesystem::path filePath, std::span<const std::uint8_t> key)
    : m_filePath(std::move(filePath))
    , m_key(key.begin(), key.end())
    , m_hmac(key)
    , m_hashAheadHelpers(DefaultHashAheadHelpers())
    , m_hashAheadFrom(HashedBufferedStream::CHUNK_SIZE)
{
    m_buffer.reserve(1024);

    using Storage = KeyValueStorage;
    auto list = [](Command& c) { return Storage::TryGetKeyValue<ListValue>(c.Key()); };
    auto dictionary = [](Command& c) { return Storage::TryGetKeyValue<DictionaryValue>(c.Key()); };
    auto& h = m_commandHandlers;
    h[std::string(Command::Single::SET)] = [](Command& c) { Storage::SetValue(c.Key(), std::move(c.Argument(0))); };
    h[std::string(Command::Generic::REMOVE)] = [](Command& c) { Storage::Remove(c.Key()); };
    h[std::string(Command::Generic::CLEAR)] = [](Command&) { Storage::Clear(); };
    h[std::string(Command::List::BULK)] = [](Command& c) { Storage::SetList(c.Key(), std::move(c.Arguments())); };
    h[std::string(Command::List::ADD)] = [list](Command& c) {
        if (auto entry = list(c))
            entry->Add(c.Argument(0));
    };
    h[std::string(Command::List::INSERT)] = [list](Command& c) {
        if (auto entry = list(c))
            entry->Insert(c.Argument(0).ToInt32(), c.Argument(1));
    };
    h[std::string(Command::List::REMOVE)] = [list](Command& c) {
        if (auto entry = list(c))
            entry->Remove(c.Argument(0));
    };
    h[std::string(Command::List::REMOVE_AT)] = [list](Command& c) {
        if (auto entry = list(c))
            entry->RemoveAt(c.Argument(0).ToInt32());
    };
    h[std::string(Command::List::CLEAR)] = [list](Command& c) {
        if (auto entry = list(c))
            entry->Clear();
    };
    h[std::string(Command::Dictionary::BULK)] = [](Command& c) {
        std::vector<Value>& items = c.Arguments();
        std::vector<std::pair<std::string, Value>> pairs;
        pairs.reserve(items.size() / 2);
        for (std::size_t i = 0; i + 1 < items.size(); i += 2)
            pairs.emplace_back(items[i].ToText(), std::move(items[i + 1]));
        Storage::SetDictionary(c.Key(), std::move(pairs));
    };
    h[std::string(Command::Dictionary::ADD)] = [dictionary](Command& c) {
        if (auto entry = dictionary(c))
            entry->Set(c.Argument(0).ToText(), c.Argument(1));
    };
    h[std::string(Command::Dictionary::REMOVE)] = [dictionary](Command& c) {
        if (auto entry = dictionary(c))
            entry->Remove(c.Argument(0).ToText());
    };
    h[std::string(Command::Dictionary::CLEAR)] = [dictionary](Command& c) {
        if (auto entry = dictionary(c))
            entry->Clear();
    };
}

Journal::~Journal()
{
    if (m_file)
        Close();
}

std::unique_ptr<Journal::Reader> Journal::OpenRead()
{
    if (m_mode != nullptr)
        return nullptr;
    auto reader = std::make_unique<Reader>(*this);
    m_mode = reader.get();
    m_writing = false;
    return reader;
}

std::unique_ptr<Journal::Writer> Journal::OpenWrite(bool create, int commandNumber)
{
    if (m_mode != nullptr)
        return nullptr;
    auto file = std::make_unique<engine::io::FileAppender>(engine::io::FileAppender::DEFAULT_BUFFER_SIZE);
    if (!file->Open(m_filePath, create))
        throw JournalWriteError("Cannot open the journal for writing: " + engine::io::LastError());
    if (create)
        m_commandNumber = 0;
    if (file->Size() == 0) {
        std::vector<std::uint8_t> header = {'K', 'V'};
        PutLittleEndian(header, Version);
        if (!file->Write(header))
            throw JournalWriteError("Cannot write the journal header: " + engine::io::LastError());
    }
    if (commandNumber != -1)
        m_commandNumber = commandNumber;
    m_file = std::move(file);
    m_uncommitted = 0;
    // From this mark on the replay holds each batch until its own mark, even in a file whose
    // earlier records were written before marks existed.
    WriteCommitMark();
    auto writer = std::make_unique<Writer>(*this);
    m_mode = writer.get();
    m_writing = true;
    return writer;
}

void Journal::CloseAccessor()
{
    m_mode = nullptr;
    m_writing = false;
}

void Journal::AddCommand(std::string_view command, std::string_view key, std::span<const Value> values)
{
    if (m_mode == nullptr)
        throw JournalWriteError("The journal is not open: the change cannot be recorded.");
    m_mode->AddCommand(command, key, values);
}

void Journal::WriteRecord(std::string_view command, std::string_view key, std::span<const Value> values)
{
    if (!m_file)
        throw JournalWriteError("The journal is not open for writing: the change cannot be recorded.");
    m_buffer.clear();
    m_buffer.push_back(RECORD_MARKER);
    BinaryReaderExtensions::WriteCompressedInt32(m_buffer, static_cast<std::int32_t>(values.size() + 2));
    PutTextItem(m_buffer, command);
    PutTextItem(m_buffer, key);
    for (const Value& value : values)
        PutValue(m_buffer, value);
    m_buffer.push_back(AT_MARKER);
    if (m_randomPoolUsed + RANDOM_SIZE > m_randomPool.size()) {
        engine::crypto::RandomBytes(m_randomPool);
        m_randomPoolUsed = 0;
    }
    const auto random = m_randomPool.begin() + static_cast<std::ptrdiff_t>(m_randomPoolUsed);
    m_buffer.insert(m_buffer.end(), random, random + static_cast<std::ptrdiff_t>(RANDOM_SIZE));
    m_randomPoolUsed += RANDOM_SIZE;

    const auto number = static_cast<std::int32_t>(m_commandNumber);
    std::uint8_t numberBytes[sizeof number];
    std::memcpy(numberBytes, &number, sizeof number);
    m_hmac.Update(m_buffer);
    m_hmac.Update(numberBytes);
    const auto hash = m_hmac.Finish();

    m_buffer.push_back(HASH_MARKER);
    m_buffer.insert(m_buffer.end(), hash.begin(), hash.end());
    m_buffer.push_back(NEW_LINE);
    if (!m_file->Write(m_buffer))
        throw JournalWriteError("Cannot write to the journal: " + engine::io::LastError());
    ++m_commandNumber;
    ++m_uncommitted;
}

void Journal::WriteCommitMark()
{
    WriteRecord(Command::Generic::COMMIT, "", {});
    m_uncommitted = 0;
}

bool Journal::Flush()
{
    if (!m_file || !m_writing)
        return true;
    if (m_uncommitted > 0) {
        try {
            WriteCommitMark();
        } catch (const JournalWriteError&) {
            return false;  // the batch stays open; the next flush closes it
        }
    }
    return m_file->Flush();
}

bool Journal::Close()
{
    if (!m_file)
        return true;
    bool committed = true;
    if (m_uncommitted > 0) {
        try {
            WriteCommitMark();
        } catch (const JournalWriteError&) {
            committed = false;
        }
    }
    const bool synced = m_file->Sync() && committed;
    const bool closed = m_file->Close();
    m_file.reset();
    return synced && closed;
}

bool Journal::ValidateHashes(std::span<const std::uint8_t> hash, std::span<const std::uint8_t> otherHash)
{
    if (otherHash.size() < hash.size())
        return false;
    for (std::size_t i = 0; i < hash.size(); ++i)
        if (hash[i] != otherHash[i])
            return false;
    return true;
}

void Journal::NoteReadPositions(const HashedBufferedStream& stream)
{
    if (!m_reportsDiagnostics)
        return;
    DebugJournal::BytesThatWereReadFromFile = static_cast<std::int64_t>(stream.FilePosition());
    DebugJournal::BytesToReadFromBuffer = static_cast<std::int64_t>(stream.Length());
    DebugJournal::BytesThatWereReadFromBuffer = static_cast<std::int64_t>(stream.Position());
}

bool Journal::IsCutRecord(std::span<const std::uint8_t> tail)
{
    std::size_t at = 0;
    bool ranOut = false;
    auto readByte = [&]() -> int {
        if (at >= tail.size()) {
            ranOut = true;
            return -1;
        }
        return tail[at++];
    };
    auto readVarint = [&] { return BinaryReaderExtensions::ReadCompressedInt32(readByte); };
    auto skip = [&](std::size_t size) {
        if (tail.size() - at < size) {
            ranOut = true;
            return false;
        }
        at += size;
        return true;
    };
    // True when the bytes run out before the record is complete, false at the first byte that
    // breaks the layout and for a whole record.
    auto cutShort = [&]() -> bool {
        if (readByte() != RECORD_MARKER)
            return false;
        const std::int32_t count = readVarint();
        if (ranOut)
            return true;
        for (std::int32_t i = 0; i < count; ++i) {
            const int marker = readByte();
            if (ranOut)
                return true;
            if (marker != TEXT_ITEM && marker != TYPED_ITEM)
                return false;
            const std::int32_t length = readVarint();
            if (ranOut)
                return true;
            if (length < 0 || (marker == TYPED_ITEM && length == 0))
                return false;
            if (static_cast<std::size_t>(length) > tail.size() - at)
                return true;
            if (marker == TYPED_ITEM &&
                static_cast<std::size_t>(length) - 1 < PayloadSize(static_cast<TypeCode>(tail[at])))
                return false;
            at += static_cast<std::size_t>(length);
        }
        if (readByte() != AT_MARKER)
            return ranOut;
        if (!skip(RANDOM_SIZE) || readByte() != HASH_MARKER)
            return ranOut;
        if (!skip(HASH_SIZE))
            return true;
        readByte();
        return ranOut;
    };
    if (!cutShort())
        return false;
    // A length damaged to run past the end looks the same; the whole records after it tell.
    std::size_t hashedEnd = 0;
    for (std::size_t next = 1; next < tail.size(); ++next)
        if (tail[next] == RECORD_MARKER && RecordHashAhead::FrameRecord(tail, next, hashedEnd) > 0)
            return false;
    return true;
}

bool Journal::EndsInCutRecord() const
{
    const auto bytes = engine::io::ReadAllBytes(m_filePath);
    if (!bytes || bytes->size() != m_readFileLength || m_recordEnd >= bytes->size())
        return false;
    return IsCutRecord(std::span<const std::uint8_t>(*bytes).subspan(static_cast<std::size_t>(m_recordEnd)));
}

void Journal::ReadCommands(const std::function<void(Command&)>& onCommand) { Read(onCommand, true); }

void Journal::ReadEveryRecord(const std::function<void(Command&)>& onRecord) { Read(onRecord, false); }

void Journal::Read(const std::function<void(Command&)>& onCommand, bool batches)
{
    m_lastReadEndState = JournalReadEndState::Unknown;
    m_validLength = 0;
    m_recordEnd = 0;
    m_readFileLength = 0;
    m_stoppedInRecord = false;
    if (!engine::io::Exists(m_filePath)) {
        m_lastReadEndState = JournalReadEndState::FileNotFound;
        return;
    }
    // The replay hashes with its own HMAC: one left in the middle of a torn record, or fed the
    // bytes of a hash that crossed a chunk boundary, would taint the writer's next record.
    engine::crypto::HmacSha1Stream hmac(m_key);
    HashedBufferedStream stream(m_filePath, hmac);
    if (!stream.IsOpen())
        throw JournalReadError("Cannot open the journal: " + engine::io::LastError());
    m_readFileLength = stream.FileLength();
    if (m_reportsDiagnostics)
        DebugJournal::BytesToReadFromFile = static_cast<std::int64_t>(stream.FileLength());

    auto readByte = [&stream] {
        const int byte = stream.ReadByte();
        if (byte < 0)
            throw EndOfFile();
        return byte;
    };
    auto wrongVersion = [&] {
        m_lastReadEndState = JournalReadEndState::WrongVersion;
        NoteReadPositions(stream);
    };

    if (stream.FileLength() == 0)
        return wrongVersion();
    try {
        if (readByte() != 'K' || readByte() != 'V')
            return wrongVersion();
        std::uint8_t version[2];
        if (stream.Read(version) < 2)
            throw EndOfFile();
        if (GetLittleEndian<std::int16_t>(version) != Version)
            return wrongVersion();
    } catch (const EndOfFile&) {
        // A header cut short is no torn record: nothing of the file can be trusted.
        throw JournalReadError("The journal header is cut short.");
    }
    m_validLength = stream.Offset();
    m_recordEnd = m_validLength;

    int runningNumber = 0;
    std::vector<std::uint8_t> item;
    item.reserve(1024);
    // The open batch's commands, decoded in place; they keep their strings' and argument lists'
    // capacity from batch to batch, so a record costs no allocations beyond its own text values.
    // Until the file's first mark each record is its own batch.
    std::vector<Command> batch(1);
    std::size_t batchSize = 0;
    bool marked = false;
    auto stop = [&](JournalReadEndState state) {
        m_lastReadEndState = state;
        m_stoppedInRecord = state != JournalReadEndState::Success;
        NoteReadPositions(stream);
    };
    auto readVarint = [&stream] { return BinaryReaderExtensions::ReadCompressedInt32([&stream] { return stream.ReadByte(); }); };
    std::optional<RecordHashAhead> ahead;
    std::optional<std::uint64_t> framedChunk;
    bool recordsDecoded = true;
    bool handingOut = false;
    if (m_hashAheadHelpers > 0 && stream.FileLength() >= m_hashAheadFrom)
        ahead.emplace(m_key, m_hashAheadHelpers);
    try {
        while (true) {
            if (stream.ChunkUsedUp()) {
                if (stream.FilePosition() >= stream.FileLength())
                    return stop(JournalReadEndState::Success);
                if (m_reportsDiagnostics)
                    DebugJournal::WentPastFailurePoint();
            } else if (ahead && framedChunk != stream.ChunkStart()) {
                ahead->Start(stream.ChunkOwner(), stream.Chunk(), stream.Position(), stream.ChunkStart(), runningNumber);
                framedChunk = stream.ChunkStart();
            }
            const std::uint64_t recordStart = stream.Offset();
            stream.ResetHash();
            const int first = stream.ReadByte();
            if (first < 0)
                return stop(JournalReadEndState::Success);  // the file shrank while it was read
            if (first != RECORD_MARKER)
                continue;

            const std::int32_t count = readVarint();
            if (batchSize == batch.size())
                batch.resize(batch.size() * 2);
            Command& command = batch[batchSize];
            command.m_name.clear();
            command.m_key.clear();
            command.m_arguments.clear();
            std::int32_t itemsRead = 0;
            bool abandoned = false;
            for (; itemsRead < count; ++itemsRead) {
                const int marker = readByte();
                if (marker != TEXT_ITEM && marker != TYPED_ITEM) {
                    abandoned = true;
                    break;
                }
                const std::int32_t length = readVarint();
                // Never allocate more than the file still holds.
                if (length < 0 || static_cast<std::uint64_t>(length) > stream.Remaining()) {
                    abandoned = true;
                    break;
                }
                const auto bytes = stream.ReadView(static_cast<std::size_t>(length), item);
                const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                if (marker == TEXT_ITEM) {
                    // The name and the key are kept as text; only the values become Values.
                    if (itemsRead == 0)
                        command.m_name.assign(text);
                    else if (itemsRead == 1)
                        command.m_key.assign(text);
                    else
                        command.m_arguments.emplace_back(std::string(text));
                } else {
                    if (bytes.empty())
                        throw JournalReadError("A typed journal item has no kind.");
                    Value value = DecodeTyped(bytes[0], bytes.data() + 1, bytes.size() - 1);
                    if (itemsRead == 0)
                        command.m_name = value.ToText();
                    else if (itemsRead == 1)
                        command.m_key = value.ToText();
                    else
                        command.m_arguments.push_back(std::move(value));
                }
            }
            if (abandoned)
                continue;

            if (readByte() != AT_MARKER)
                return stop(JournalReadEndState::FailedAtMarker);
            std::uint8_t randomness[RANDOM_SIZE];
            stream.Read(randomness);
            const auto running = static_cast<std::int32_t>(runningNumber);
            std::optional<RecordHashAhead::Hash> expected;
            if (ahead)
                expected = ahead->Take(recordStart, stream.Offset(), running);
            if (!expected) {
                std::uint8_t number[4];
                std::memcpy(number, &running, sizeof number);
                stream.AppendToHash(number);
                expected = stream.FinishHash();
            }
            if (readByte() != HASH_MARKER)
                return stop(JournalReadEndState::FailedHashMarker);
            std::uint8_t hash[HASH_SIZE];
            const std::size_t hashRead = stream.Read(hash);
            if (readByte() != NEW_LINE)
                return stop(JournalReadEndState::FailedNewLineMarker);
            if (hashRead < HASH_SIZE || !ValidateHashes(*expected, hash))
                return stop(JournalReadEndState::FailedInvalidHash);

            ++runningNumber;
            NoteReadPositions(stream);
            m_recordEnd = stream.Offset();
            if (itemsRead < 2) {
                // A record that verifies but cannot be a command: no cut explains it.
                recordsDecoded = false;
                throw JournalReadError("A journal record needs a command name and a key.");
            }
            const bool mark = command.m_name == Command::Generic::COMMIT;
            if (!batches || (!mark && !marked)) {
                m_commandNumber = runningNumber;
                m_validLength = m_recordEnd;
                handingOut = true;
                onCommand(command);
                handingOut = false;
            } else if (mark) {
                m_commandNumber = runningNumber;
                m_validLength = m_recordEnd;
                handingOut = true;
                for (std::size_t i = 0; i < batchSize; ++i)
                    onCommand(batch[i]);
                handingOut = false;
                batchSize = 0;
                marked = true;
            } else {
                ++batchSize;
            }
        }
    } catch (const JournalReadError&) {
        // The end of the file or bytes that do not decode, inside a record.
        m_stoppedInRecord = recordsDecoded && !handingOut;
        throw;
    }
}

void Journal::ExecuteCommands()
{
    m_debugEx.reset();
    m_debugCommandCount = 0;
    m_debugHandled = 0;
    m_debugNoHandler = 0;
    m_commandNumber = 0;
    m_lastReadDamaged = false;
    try {
        ReadCommands([this](Command& command) {
            m_debugLastReadKey = command.Key();
            const auto handler = m_commandHandlers.find(command.Name());
            if (handler != m_commandHandlers.end()) {
                handler->second(command);
                ++m_debugHandled;
            } else {
                ++m_debugNoHandler;
            }
            ++m_debugCommandCount;
            if (m_reportsDiagnostics)
                DebugJournal::AddReadKey();
        });
    } catch (const std::exception& e) {
        Log::Info(JournalCategory(), e.what());
        m_debugEx = DebugJournal::Error{e.what(), ""};
    }
    // A record the end of the file cut short is what a kill in the middle of an append leaves.
    // Any other error is damage: a handler's, a record that verifies but cannot be a command, a
    // header cut short, a file that could not be opened.
    if (m_stoppedInRecord)
        m_lastReadDamaged = !EndsInCutRecord();
    else
        m_lastReadDamaged = m_lastReadEndState == JournalReadEndState::WrongVersion || m_debugEx.has_value();
}

void Journal::FinishedReadingCommands()
{
    DebugJournal::FinishedReadingCommands(m_lastReadEndState, m_debugEx, m_debugLastReadKey, m_debugCommandCount,
                                          m_debugHandled, m_debugNoHandler);
}

}  // namespace Tarnby::Core::Storage
