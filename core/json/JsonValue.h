#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class JsonValue;
class JsonReaderAccess;  // the reader, which builds trees in place

/// The codec's ordered list; elements are owned by the list.
using JsonList = std::vector<JsonValue>;

/// Raised when a value is read as a kind it does not hold.
class JsonKindError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// String-keyed map that enumerates in insertion order. Assigning to a key that is already
/// present replaces the value where the key first went in.
class JsonDictionary
{
public:
    using Entry = std::pair<std::string, JsonValue>;
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    JsonDictionary();
    /// Takes entries whose keys are already distinct, in their order.
    static JsonDictionary FromDistinctEntries(std::vector<Entry> entries);
    /// Any map, in its enumeration order, each key by its text form (the integer key 7 becomes
    /// "7"); values are anything a JsonValue is made from.
    template <typename Map>
    static JsonDictionary FromMap(const Map& map);
    JsonDictionary(const JsonDictionary& other);
    JsonDictionary(JsonDictionary&& other) noexcept;
    JsonDictionary& operator=(const JsonDictionary& other);
    JsonDictionary& operator=(JsonDictionary&& other) noexcept;
    ~JsonDictionary();

    std::size_t Count() const;
    bool Empty() const;
    bool ContainsKey(std::string_view key) const { return IndexOf(key) != NOT_FOUND; }

    /// The value under `key`, or null when absent. Valid until the dictionary changes.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);

    /// The value under `key`; throws std::out_of_range when absent.
    const JsonValue& At(std::string_view key) const;

    /// Stores `value` under `key`, in place when the key is present, else at the end.
    JsonValue& Set(std::string_view key, JsonValue value);

    /// The value under `key`, inserting a null at the end when absent.
    JsonValue& operator[](std::string_view key);

    /// Removes `key`; the other entries keep their order.
    bool Remove(std::string_view key);
    void Clear();
    void Reserve(std::size_t count);

    const_iterator begin() const;
    const_iterator end() const;
    iterator begin();
    iterator end();

    /// Same entries in the same order.
    bool operator==(const JsonDictionary& other) const;

private:
    friend class JsonReaderAccess;
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);
    struct Index;

    // Up to this many entries a scan of the keys beats hashing them, and records of a dozen
    // members, the commonest kind, never pay for an index.
    static constexpr std::size_t LINEAR_SCAN_LIMIT = 16;

    std::size_t IndexOf(std::string_view key) const;
    void IndexAppended();
    void IndexLastEntry();
    void RebuildIndex();

    std::vector<Entry> m_entries;
    std::unique_ptr<Index> m_index;  // built once the dictionary outgrows a linear scan
};

enum class EJsonKind : std::uint8_t
{
    ABSENT,
    BOOLEAN,
    INTEGER,
    DOUBLE,
    STRING,
    LIST,
    DICTIONARY,
};

/// The codec's dynamically typed value. A tree is owned by whoever holds its root.
class JsonValue
{
public:
    JsonValue() noexcept : m_kind(EJsonKind::ABSENT) {}
    JsonValue(std::nullptr_t) noexcept : JsonValue() {}
    JsonValue(bool value) noexcept : m_kind(EJsonKind::BOOLEAN) { m_bool = value; }

    template <typename T>
        requires std::integral<T> && (!std::same_as<T, bool>) && (!std::same_as<T, char>) &&
                 (!std::same_as<T, wchar_t>) && (!std::same_as<T, char8_t>) &&
                 (!std::same_as<T, char16_t>) && (!std::same_as<T, char32_t>)
    JsonValue(T value) noexcept : m_kind(EJsonKind::INTEGER)
    {
        // Unsigned values above the signed range keep their digits when written.
        m_unsigned = std::is_unsigned_v<T>;
        m_integer = static_cast<std::uint64_t>(value);
    }

    /// A float is written with the shortest digits that read back as the same float.
    JsonValue(float value) noexcept : m_kind(EJsonKind::DOUBLE)
    {
        m_single = true;
        m_double = value;
    }
    JsonValue(double value) noexcept : m_kind(EJsonKind::DOUBLE) { m_double = value; }

    JsonValue(std::string value) noexcept : m_kind(EJsonKind::STRING)
    {
        new (&m_string) std::string(std::move(value));
    }
    JsonValue(std::string_view value) : JsonValue(std::string(value)) {}
    JsonValue(const char* value) : JsonValue(std::string(value)) {}
    /// A character is written as a string of that one character; a byte is not a character.
    JsonValue(char32_t character);
    JsonValue(char16_t character) : JsonValue(static_cast<char32_t>(character)) {}
    JsonValue(char) = delete;

    JsonValue(JsonList value) noexcept : m_kind(EJsonKind::LIST) { new (&m_list) JsonList(std::move(value)); }
    JsonValue(JsonDictionary value) noexcept : m_kind(EJsonKind::DICTIONARY)
    {
        new (&m_dictionary) JsonDictionary(std::move(value));
    }

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue()
    {
        if (m_kind >= EJsonKind::STRING)
            Release();
    }

    EJsonKind Kind() const { return m_kind; }
    bool IsNull() const { return m_kind == EJsonKind::ABSENT; }
    bool IsBool() const { return m_kind == EJsonKind::BOOLEAN; }
    bool IsInteger() const { return m_kind == EJsonKind::INTEGER; }
    bool IsDouble() const { return m_kind == EJsonKind::DOUBLE; }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsString() const { return m_kind == EJsonKind::STRING; }
    bool IsList() const { return m_kind == EJsonKind::LIST; }
    bool IsDictionary() const { return m_kind == EJsonKind::DICTIONARY; }

    /// An integer made from an unsigned type (written by its unsigned digits).
    bool IsUnsigned() const { return IsInteger() && m_unsigned; }
    /// A double made from a float (written by the shortest single-precision digits).
    bool IsSingle() const { return IsDouble() && m_single; }

    // Each accessor throws JsonKindError when the value holds another kind.
    bool AsBool() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    double AsDouble() const;
    const std::string& AsString() const;
    std::string& AsString();
    const JsonList& AsList() const;
    JsonList& AsList();
    const JsonDictionary& AsDictionary() const;
    JsonDictionary& AsDictionary();

    /// Same kind and same content; doubles compare by value.
    bool operator==(const JsonValue& other) const;

private:
    friend class JsonReaderAccess;
    void Destroy() noexcept;
    void Release() noexcept;  // what a string, list or dictionary holds; the kind stays
    void MoveFrom(JsonValue& other) noexcept;
    void CopyFrom(const JsonValue& other);
    [[noreturn]] void KindError(const char* wanted) const;

    EJsonKind m_kind;
    bool m_unsigned = false;
    bool m_single = false;
    union {
        bool m_bool;
        std::uint64_t m_integer;
        double m_double;
        std::string m_string;
        JsonList m_list;
        JsonDictionary m_dictionary;
    };
};

// The kinds from STRING on are the ones that own storage.
static_assert(EJsonKind::DOUBLE < EJsonKind::STRING && EJsonKind::STRING < EJsonKind::LIST &&
              EJsonKind::LIST < EJsonKind::DICTIONARY);

inline void JsonValue::Release() noexcept
{
    switch (m_kind)
    {
    case EJsonKind::STRING: m_string.~basic_string(); break;
    case EJsonKind::LIST:
        // Last first: what was built last is likeliest still cached, and the allocator takes
        // back blocks most cheaply in the reverse of their order.
        while (!m_list.empty())
            m_list.pop_back();
        m_list.~JsonList();
        break;
    case EJsonKind::DICTIONARY: m_dictionary.~JsonDictionary(); break;
    default: break;
    }
}

inline void JsonValue::Destroy() noexcept
{
    if (m_kind >= EJsonKind::STRING)
        Release();
    m_kind = EJsonKind::ABSENT;
}

inline void JsonValue::MoveFrom(JsonValue& other) noexcept
{
    m_kind = other.m_kind;
    m_unsigned = other.m_unsigned;
    m_single = other.m_single;
    switch (m_kind)
    {
    case EJsonKind::STRING: new (&m_string) std::string(std::move(other.m_string)); break;
    case EJsonKind::LIST: new (&m_list) JsonList(std::move(other.m_list)); break;
    case EJsonKind::DICTIONARY: new (&m_dictionary) JsonDictionary(std::move(other.m_dictionary)); break;
    case EJsonKind::BOOLEAN: m_bool = other.m_bool; break;
    case EJsonKind::INTEGER: m_integer = other.m_integer; break;
    case EJsonKind::DOUBLE: m_double = other.m_double; break;
    case EJsonKind::ABSENT: break;
    }
    other.Destroy();
}

inline JsonValue::JsonValue(JsonValue&& other) noexcept { MoveFrom(other); }

inline JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    if (this != &other)
    {
        // `other` may live inside this value's own tree: detach it before destroying ours.
        JsonValue taken(std::move(other));
        Destroy();
        MoveFrom(taken);
    }
    return *this;
}

// Defined here, where the entries' value type is complete.
inline std::size_t JsonDictionary::Count() const { return m_entries.size(); }
inline bool JsonDictionary::Empty() const { return m_entries.empty(); }
inline void JsonDictionary::Reserve(std::size_t count) { m_entries.reserve(count); }
inline void JsonDictionary::IndexAppended()
{
    if (m_index || m_entries.size() > LINEAR_SCAN_LIMIT)
        IndexLastEntry();
}
inline JsonDictionary::const_iterator JsonDictionary::begin() const { return m_entries.begin(); }
inline JsonDictionary::const_iterator JsonDictionary::end() const { return m_entries.end(); }
inline JsonDictionary::iterator JsonDictionary::begin() { return m_entries.begin(); }
inline JsonDictionary::iterator JsonDictionary::end() { return m_entries.end(); }

template <typename Map>
JsonDictionary JsonDictionary::FromMap(const Map& map)
{
    JsonDictionary dictionary;
    for (const auto& [key, value] : map)
    {
        if constexpr (std::is_integral_v<std::decay_t<decltype(key)>>)
            dictionary.Set(std::to_string(key), JsonValue(value));
        else
            dictionary.Set(std::string_view(key), JsonValue(value));
    }
    return dictionary;
}
