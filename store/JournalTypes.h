#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/Value.h"

namespace Tarnby::Core::Storage {

/// The marker bytes and fixed sizes of the journal's records.
struct JournalFormat
{
    static constexpr std::uint8_t RECORD_MARKER = '&';
    static constexpr std::uint8_t TEXT_ITEM = '$';
    static constexpr std::uint8_t TYPED_ITEM = '%';
    static constexpr std::uint8_t AT_MARKER = '@';
    static constexpr std::uint8_t HASH_MARKER = '#';
    static constexpr std::uint8_t NEW_LINE = '\n';
    static constexpr std::size_t RANDOM_SIZE = 8;
    static constexpr std::size_t HASH_SIZE = 20;
};

/// How the last replay of a journal ended.
enum class JournalReadEndState
{
    Unknown = 0,  // the replay ended with an error
    Success = 1,
    WrongVersion = 2,
    FileNotFound = 3,
    FailedAtMarker = 4,
    FailedHashMarker = 5,
    FailedNewLineMarker = 6,
    FailedInvalidHash = 7,
    EndBreak = 8,
};

const char* ToString(JournalReadEndState state);

/// The journal's file was cut short or holds something that cannot be decoded.
class JournalReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A record could not be written: no accessor is open, or the file refused the bytes.
class JournalWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One journal record: a command name, the entry key and the command's values.
class Command
{
public:
    struct Generic
    {
        static constexpr std::string_view REMOVE = "REM";
        static constexpr std::string_view CLEAR = "CLR";
        /// Closes a batch: the records since the previous mark apply together or not at all.
        static constexpr std::string_view COMMIT = "CMIT";
    };
    struct Single
    {
        static constexpr std::string_view SET = "SSET";
    };
    struct List
    {
        static constexpr std::string_view BULK = "LBLK";
        static constexpr std::string_view ADD = "LADD";
        static constexpr std::string_view INSERT = "LINS";
        static constexpr std::string_view REMOVE = "LREM";
        static constexpr std::string_view REMOVE_AT = "LRAT";
        static constexpr std::string_view CLEAR = "LCLR";
    };
    struct Dictionary
    {
        static constexpr std::string_view BULK = "DBLK";
        static constexpr std::string_view ADD = "DADD";
        static constexpr std::string_view REMOVE = "DREM";
        static constexpr std::string_view CLEAR = "DCLR";
    };

    Command() = default;
    Command(std::string name, std::string key, std::vector<Value> arguments)
        : m_name(std::move(name))
        , m_key(std::move(key))
        , m_arguments(std::move(arguments))
    {
    }

    const std::string& Name() const { return m_name; }
    const std::string& Key() const { return m_key; }
    const std::vector<Value>& Arguments() const { return m_arguments; }
    /// For a handler that takes the values over.
    std::vector<Value>& Arguments() { return m_arguments; }
    /// The argument at `index`; throws std::out_of_range when the record has fewer.
    const Value& Argument(std::size_t index) const;
    Value& Argument(std::size_t index) { return const_cast<Value&>(std::as_const(*this).Argument(index)); }

private:
    friend class Journal;  // the replay refills one command record after record

    std::string m_name;
    std::string m_key;
    std::vector<Value> m_arguments;
};

}  // namespace Tarnby::Core::Storage
