#pragma once

#include "core/json/JsonSerialiser.h"
#include "core/json/JsonValue.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// One compact JSON object written straight into its text, member by member: the bytes are those
/// JSON::Serialise(value, false, false) writes for a dictionary holding the same members in the
/// same order, without building the dictionary. Unlike a dictionary it cannot replace a member,
/// so the keys must be distinct. Writers may nest and may run while JSON::Serialise is used:
/// each live writer has a buffer of its own, kept for the next writer of the thread.
class JsonObjectWriter
{
public:
    JsonObjectWriter();
    JsonObjectWriter(const JsonObjectWriter&) = delete;
    JsonObjectWriter& operator=(const JsonObjectWriter&) = delete;
    ~JsonObjectWriter();

    /// Any value as the codec writes it.
    void Member(std::string_view key, const JsonValue& value);
    void Member(std::string_view key, std::string_view text);
    void Member(std::string_view key, const std::string& text) { Member(key, std::string_view(text)); }
    void Member(std::string_view key, const char* text) { Member(key, std::string_view(text)); }
    /// An integer, signed or unsigned as its type is (as a JsonValue of that type is written).
    template <typename T>
        requires std::integral<T> && (!std::same_as<T, bool>) && (!std::same_as<T, char>) &&
                 (!std::same_as<T, wchar_t>) && (!std::same_as<T, char8_t>) &&
                 (!std::same_as<T, char16_t>) && (!std::same_as<T, char32_t>)
    void Member(std::string_view key, T value)
    {
        if constexpr (std::is_unsigned_v<T>)
            UnsignedMember(key, value);
        else
            IntegerMember(key, value);
    }

    /// The object's text, closed; call it once, after the last member.
    std::string Text();

private:
    void IntegerMember(std::string_view key, std::int64_t value);
    void UnsignedMember(std::string_view key, std::uint64_t value);
    void Key(std::string_view key);

    struct Slot;
    static std::vector<std::unique_ptr<Slot>>& Slots();
    /// Holds one of the thread's buffers for the writer's life.
    class Lease
    {
    public:
        Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        JSON::Serialiser::ThreadBuffer& Buffer();

    private:
        Slot* m_slot;
    };

    // Declared first, so the serialiser hands its buffer back before the lease ends.
    Lease m_lease;
    JSON::Serialiser m_serialiser;
    bool m_first = true;
};

/// The codec's compact text of a list of these integers, made without building the list.
std::string JsonIntListText(std::span<const std::int32_t> values);
