#include "core/json/JsonObjectWriter.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

struct JsonObjectWriter::Slot
{
    JSON::Serialiser::ThreadBuffer m_buffer;
    bool m_inUse = false;
};

std::vector<std::unique_ptr<JsonObjectWriter::Slot>>& JsonObjectWriter::Slots()
{
    // Few writers are ever live at once (one per nesting level), so a short list serves.
    thread_local std::vector<std::unique_ptr<Slot>> t_slots;
    return t_slots;
}

JsonObjectWriter::Lease::Lease()
{
    std::vector<std::unique_ptr<Slot>>& slots = Slots();
    Slot* free = nullptr;
    for (const auto& slot : slots)
        if (!slot->m_inUse)
        {
            free = slot.get();
            break;
        }
    if (!free)
    {
        slots.push_back(std::make_unique<Slot>());
        free = slots.back().get();
    }
    if (!free->m_buffer.m_data)
    {
        free->m_buffer.m_data.reset(static_cast<std::uint8_t*>(std::malloc(JSON::Serialiser::INITIAL_BUFFER_LENGTH)));
        if (!free->m_buffer.m_data)
            throw std::bad_alloc();
        free->m_buffer.m_length = JSON::Serialiser::INITIAL_BUFFER_LENGTH;
    }
    free->m_inUse = true;
    m_slot = free;
}

JsonObjectWriter::Lease::~Lease() { m_slot->m_inUse = false; }

JSON::Serialiser::ThreadBuffer& JsonObjectWriter::Lease::Buffer() { return m_slot->m_buffer; }

JsonObjectWriter::JsonObjectWriter() : m_serialiser(false, m_lease.Buffer()) { m_serialiser.AddCharacter('{'); }

JsonObjectWriter::~JsonObjectWriter() = default;

void JsonObjectWriter::Key(std::string_view key)
{
    m_serialiser.SerialiseKey(key, m_first);
    m_first = false;
}

void JsonObjectWriter::Member(std::string_view key, const JsonValue& value)
{
    Key(key);
    // A JSON::Serialise run since the last member may have left the thread's setting on.
    JSON::s_applyFormatting = false;
    m_serialiser.SerialiseValue(value);
}

void JsonObjectWriter::Member(std::string_view key, std::string_view text)
{
    Key(key);
    m_serialiser.SerialiseText(text);
}

void JsonObjectWriter::IntegerMember(std::string_view key, std::int64_t value)
{
    Key(key);
    m_serialiser.SerialiseInteger(value);
}

void JsonObjectWriter::UnsignedMember(std::string_view key, std::uint64_t value)
{
    Key(key);
    m_serialiser.SerialiseUnsigned(value);
}

std::string JsonObjectWriter::Text()
{
    m_serialiser.AddCharacter('}');
    const auto bytes = m_serialiser.Output();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string JsonIntListText(std::span<const std::int32_t> values)
{
    std::string text;
    text.reserve(2 + values.size() * 4);
    // Numbers go into a block on the stack and reach the text a block at a time: appending each
    // number and comma alone cost more than making it.
    constexpr std::size_t BLOCK = 256;
    constexpr std::size_t LONGEST = 12;  // a comma, a sign and ten digits
    char block[BLOCK];
    char* at = block;
    *at++ = '[';
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (at + LONGEST > block + BLOCK)
        {
            text.append(block, at);
            at = block;
        }
        if (i > 0)
            *at++ = ',';
        at = std::to_chars(at, block + BLOCK, values[i]).ptr;
    }
    if (at == block + BLOCK)
    {
        text.append(block, at);
        at = block;
    }
    *at++ = ']';
    text.append(block, at);
    return text;
}
