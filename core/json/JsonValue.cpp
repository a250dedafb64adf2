/*
 * Implements the JSON value, a tagged store whose m_kind says which member is live, and the
 * dictionary it can hold. The dictionary keeps its entries in a vector in insertion order and
 * finds keys by a linear scan while it is small, or through a hash table of positions once it
 * passes LINEAR_SCAN_LIMIT. Lookups and changes go through IndexOf, and a change to the entries
 * must bring the index up to date before the next lookup. Typed accessors check the kind first and
 * throw on a mismatch, with no conversion between kinds.
 */
#include "core/json/JsonValue.h"

#include <bit>
#include <cstring>
#include <functional>

namespace
{
bool SameKey(const std::string& stored, std::string_view key)
{
    // Lengths are compared first, so the byte comparison stays within both keys; zero bytes inside
    // a key count like any other.
    return stored.size() == key.size() && std::memcmp(stored.data(), key.data(), key.size()) == 0;
}

// A key of up to eight bytes as one little-endian word, the bytes past its end zero.
struct ShortKey
{
    // For "id" the word is 0x6469 and the mask 0xFFFF.
    std::uint64_t m_word = 0;
    std::uint64_t m_mask = 0;

    // The key must have at most eight bytes, or the shift would reach the width of the word.
    explicit ShortKey(std::string_view key)
    {
        for (std::size_t i = 0; i < key.size(); ++i)
            m_word |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
        // Eight bytes are a case of their own because shifting a 64-bit value by 64 is undefined.
        m_mask = key.size() >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * key.size())) - 1;
    }

    /// `stored` has the key's length. Every string holds room for at least 15 bytes and its
    /// terminator, so its first eight bytes may be read whatever its length.
    bool Matches(const std::string& stored) const
    {
        std::uint64_t word;
        // Loads in the machine's byte order, which matches m_word only on a little-endian machine;
        // IndexOf checks that. The mask removes the terminator and anything after it.
        std::memcpy(&word, stored.data(), 8);
        return (word & m_mask) == m_word;
    }
};

// Insertion and lookup must both hash through here, or a stored key would be sought in the wrong
// slots.
std::size_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }
}

// Open addressing over entry positions; a slot holds position + 1, 0 when free.
struct JsonDictionary::Index
{
    // The size is a power of two and m_mask is one less, so masking a hash gives a valid slot.
    std::vector<std::uint32_t> m_slots;
    std::size_t m_mask = 0;

    // Steps to the next slot until one is free. It checks neither for a repeated key nor for a
    // full table: the caller keeps keys distinct and slots spare, otherwise the loop would not
    // end.
    void Insert(std::size_t hash, std::size_t position)
    {
        std::size_t slot = hash & m_mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = static_cast<std::uint32_t>(position + 1);
    }
};

JsonDictionary::JsonDictionary() = default;
JsonDictionary::~JsonDictionary()
{
    // Last first, as a list does.
    while (!m_entries.empty())
        m_entries.pop_back();
}
JsonDictionary::JsonDictionary(JsonDictionary&& other) noexcept = default;
JsonDictionary& JsonDictionary::operator=(JsonDictionary&& other) noexcept = default;

// The caller vouches that no key repeats; nothing checks it. With a repeated key both entries
// would stay, and lookups would reach only the first.
JsonDictionary JsonDictionary::FromDistinctEntries(std::vector<Entry> entries)
{
    JsonDictionary dictionary;
    dictionary.m_entries = std::move(entries);
    dictionary.RebuildIndex();
    return dictionary;
}

// Builds a table of its own from the copied entries when the source has one.
JsonDictionary::JsonDictionary(const JsonDictionary& other) : m_entries(other.m_entries)
{
    if (other.m_index)
        RebuildIndex();
}

JsonDictionary& JsonDictionary::operator=(const JsonDictionary& other)
{
    if (this != &other)
    {
        // The copy is finished before this object changes. A throw leaves it as it was, and
        // `other` may be a dictionary nested inside this one.
        JsonDictionary copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Returns the position in m_entries or NOT_FOUND. A position holds only until an earlier entry is
// removed.
std::size_t JsonDictionary::IndexOf(std::string_view key) const
{
    if (!m_index)
    {
        const std::size_t size = key.size();
        if (std::endian::native == std::endian::little && size <= 8)
        {
            // Short keys, the common case, compare as one word: no call per entry.
            const ShortKey wanted(key);
            for (std::size_t i = 0; i < m_entries.size(); ++i)
            {
                const std::string& stored = m_entries[i].first;
                if (stored.size() == size && wanted.Matches(stored))
                    return i;
            }
            return NOT_FOUND;
        }
        for (std::size_t i = 0; i < m_entries.size(); ++i)
        {
            if (SameKey(m_entries[i].first, key))
                return i;
        }
        return NOT_FOUND;
    }
    // Follows the same path as Insert. A zero slot ends the search, since the key would have been
    // placed there at the latest; the table is kept partly empty, so such a slot exists.
    std::size_t slot = HashKey(key) & m_index->m_mask;
    while (std::uint32_t stored = m_index->m_slots[slot])
    {
        if (SameKey(m_entries[stored - 1].first, key))
            return stored - 1;
        slot = (slot + 1) & m_index->m_mask;
    }
    return NOT_FOUND;
}

// Recomputes the whole table from the entries, or drops it once they are few enough to scan.
// Twenty entries, if above the limit, ask for 80 slots and get 128, with mask 127.
void JsonDictionary::RebuildIndex()
{
    if (m_entries.size() <= LINEAR_SCAN_LIMIT)
    {
        m_index.reset();
        return;
    }
    if (!m_index)
        m_index = std::make_unique<Index>();
    // Keep the table at most a quarter full so probes stay short.
    const std::size_t capacity = std::bit_ceil(m_entries.size() * 4);
    m_index->m_slots.assign(capacity, 0);
    m_index->m_mask = capacity - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index->Insert(HashKey(m_entries[i].first), i);
}

// Expects the new entry to be at the back already, and creates the table when that entry takes the
// count past the limit.
void JsonDictionary::IndexLastEntry()
{
    if (!m_index)
    {
        if (m_entries.size() > LINEAR_SCAN_LIMIT)
            RebuildIndex();
        return;
    }
    // Grows once more than half the slots would be used. With 128 slots the 64th entry is simply
    // inserted, while the 65th causes a rebuild to 512.
    if (m_entries.size() * 2 > m_index->m_slots.size())
    {
        RebuildIndex();
        return;
    }
    m_index->Insert(HashKey(m_entries.back().first), m_entries.size() - 1);
}

// The pointer leads into the entry vector, so adding or removing an entry can invalidate it.
const JsonValue* JsonDictionary::Find(std::string_view key) const
{
    const std::size_t i = IndexOf(key);
    return i == NOT_FOUND ? nullptr : &m_entries[i].second;
}

JsonValue* JsonDictionary::Find(std::string_view key)
{
    const std::size_t i = IndexOf(key);
    return i == NOT_FOUND ? nullptr : &m_entries[i].second;
}

const JsonValue& JsonDictionary::At(std::string_view key) const
{
    const std::size_t i = IndexOf(key);
    if (i == NOT_FOUND)
        throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return m_entries[i].second;
}

// Replacing a value keeps the entry's place in the order; a new key goes to the end. The returned
// reference is good until entries are next added or removed.
JsonValue& JsonDictionary::Set(std::string_view key, JsonValue value)
{
    const std::size_t i = IndexOf(key);
    if (i != NOT_FOUND)
    {
        m_entries[i].second = std::move(value);
        return m_entries[i].second;
    }
    m_entries.emplace_back(std::string(key), std::move(value));
    IndexAppended();
    return m_entries.back().second;
}

// A missing key is added with a default value, so even a read through this operator can grow the
// dictionary. Find looks without adding.
JsonValue& JsonDictionary::operator[](std::string_view key)
{
    const std::size_t i = IndexOf(key);
    if (i != NOT_FOUND)
        return m_entries[i].second;
    m_entries.emplace_back(std::string(key), JsonValue());
    IndexAppended();
    return m_entries.back().second;
}

bool JsonDictionary::Remove(std::string_view key)
{
    const std::size_t i = IndexOf(key);
    if (i == NOT_FOUND)
        return false;
    // Later entries move down by one and keep their order. The table's positions for them are then
    // stale, hence the full rebuild.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (m_index)
        RebuildIndex();
    return true;
}

void JsonDictionary::Clear()
{
    m_entries.clear();
    // Slots left behind would point at entries that no longer exist.
    m_index.reset();
}

// Compares entry by entry in order: the same pairs inserted in a different order are not equal.
bool JsonDictionary::operator==(const JsonDictionary& other) const { return m_entries == other.m_entries; }

// Holds the character as a UTF-8 string of one to four bytes. U+20AC takes the three-byte branch
// and becomes E2 82 AC.
JsonValue::JsonValue(char32_t character) : m_kind(EJsonKind::STRING)
{
    // A surrogate or a value past U+10FFFF is no character: it stands as U+FFFD.
    std::uint32_t cp = character;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    char bytes[4];
    std::size_t count;
    if (cp < 0x80)
    {
        bytes[0] = static_cast<char>(cp);
        count = 1;
    }
    else if (cp < 0x800)
    {
        bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
        bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
        count = 2;
    }
    else if (cp < 0x10000)
    {
        bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
        bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
        count = 3;
    }
    else
    {
        bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
        bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (cp & 0x3F));
        count = 4;
    }
    // No string exists in this storage yet, so it is constructed in place rather than assigned.
    new (&m_string) std::string(bytes, count);
}

JsonValue::JsonValue(const JsonValue& other) : m_kind(EJsonKind::ABSENT) { CopyFrom(other); }

JsonValue& JsonValue::operator=(const JsonValue& other)
{
    if (this != &other)
    {
        // Copying first matters when `other` sits inside this value's own list or dictionary,
        // which the assignment is about to release.
        JsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Expects this value to hold no live string, list or dictionary, because it builds over the
// storage without destroying anything.
void JsonValue::CopyFrom(const JsonValue& other)
{
    switch (other.m_kind)
    {
    case EJsonKind::ABSENT: break;
    case EJsonKind::BOOLEAN: m_bool = other.m_bool; break;
    case EJsonKind::INTEGER: m_integer = other.m_integer; break;
    case EJsonKind::DOUBLE: m_double = other.m_double; break;
    case EJsonKind::STRING: new (&m_string) std::string(other.m_string); break;
    case EJsonKind::LIST: new (&m_list) JsonList(other.m_list); break;
    case EJsonKind::DICTIONARY: new (&m_dictionary) JsonDictionary(other.m_dictionary); break;
    }
    // Set after the payload, so if a copy throws, the kind does not claim an object that was never
    // built.
    m_kind = other.m_kind;
    m_unsigned = other.m_unsigned;
    m_single = other.m_single;
}

// Throws in every case, so the accessors need no path after it. NAMES is indexed by the number of
// the kind and must follow the order of EJsonKind. AsBool on a string reports "JSON value is
// string, not boolean".
void JsonValue::KindError(const char* wanted) const
{
    static constexpr const char* NAMES[] = {"null", "boolean", "integer", "double", "string", "list", "dictionary"};
    throw JsonKindError(std::string("JSON value is ") + NAMES[static_cast<int>(m_kind)] + ", not " + wanted);
}

bool JsonValue::AsBool() const
{
    if (m_kind != EJsonKind::BOOLEAN)
        KindError("boolean");
    return m_bool;
}

// Reads the stored bits as signed without a range check: an unsigned value above
// 9223372036854775807 comes out negative. IsUnsigned tells which accessor fits.
std::int64_t JsonValue::AsInt64() const
{
    if (m_kind != EJsonKind::INTEGER)
        KindError("integer");
    return static_cast<std::int64_t>(m_integer);
}

// The counterpart of AsInt64: a stored -1 comes out as 18446744073709551615.
std::uint64_t JsonValue::AsUInt64() const
{
    if (m_kind != EJsonKind::INTEGER)
        KindError("integer");
    return m_integer;
}

// An integer is not converted; asking for it as a double throws.
double JsonValue::AsDouble() const
{
    if (m_kind != EJsonKind::DOUBLE)
        KindError("double");
    return m_double;
}

// The reference is to the string inside this value and lasts only as long as the value keeps it.
const std::string& JsonValue::AsString() const
{
    if (m_kind != EJsonKind::STRING)
        KindError("string");
    return m_string;
}

std::string& JsonValue::AsString()
{
    if (m_kind != EJsonKind::STRING)
        KindError("string");
    return m_string;
}

const JsonList& JsonValue::AsList() const
{
    if (m_kind != EJsonKind::LIST)
        KindError("list");
    return m_list;
}

// Gives direct access for changes in place; the kind stays LIST whatever is done to the elements.
JsonList& JsonValue::AsList()
{
    if (m_kind != EJsonKind::LIST)
        KindError("list");
    return m_list;
}

const JsonDictionary& JsonValue::AsDictionary() const
{
    if (m_kind != EJsonKind::DICTIONARY)
        KindError("dictionary");
    return m_dictionary;
}

JsonDictionary& JsonValue::AsDictionary()
{
    if (m_kind != EJsonKind::DICTIONARY)
        KindError("dictionary");
    return m_dictionary;
}

// Different kinds are unequal even for the same number, so integer 1 differs from double 1.0.
// Lists and dictionaries compare their members through this operator in turn, and a NaN is unequal
// to itself.
bool JsonValue::operator==(const JsonValue& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind)
    {
    case EJsonKind::ABSENT: return true;
    case EJsonKind::BOOLEAN: return m_bool == other.m_bool;
    case EJsonKind::INTEGER: return m_integer == other.m_integer;
    case EJsonKind::DOUBLE: return m_double == other.m_double;
    case EJsonKind::STRING: return m_string == other.m_string;
    case EJsonKind::LIST: return m_list == other.m_list;
    case EJsonKind::DICTIONARY: return m_dictionary == other.m_dictionary;
    }
    return false;
}
