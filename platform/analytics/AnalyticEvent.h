#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

/// One attribute value; it keeps its kind, since providers treat numbers and text differently.
using AnalyticAttributeValue = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string>;

/// An event's attributes by name, enumerated in the order names first went in; setting a present
/// name replaces its value in place.
class AnalyticAttributes
{
public:
    using Entry = std::pair<std::string, AnalyticAttributeValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    bool ContainsKey(std::string_view name) const { return Find(name) != nullptr; }
    /// Valid until the attributes change.
    const AnalyticAttributeValue* Find(std::string_view name) const;
    void Set(std::string_view name, AnalyticAttributeValue value);
    std::size_t Count() const { return m_entries.size(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

/// One analytics event: a name and its attributes. Owned by whoever made it; sending it neither
/// consumes nor keeps it. Made with Analytics::Event.
class AnalyticEvent
{
public:
    AnalyticEvent(std::string name, bool includeCommonSegmentation)
        : m_name(std::move(name)), m_includeCommonSegmentation(includeCommonSegmentation)
    {
    }

    const std::string& Name() const { return m_name; }
    const AnalyticAttributes& Attributes() const { return m_attributes; }
    /// Fixed at creation: the hub adds the common segmentation attributes when it sends.
    bool IncludeCommonSegmentation() const { return m_includeCommonSegmentation; }

    /// Sets the attribute with the value's kind kept: bool, 32-bit or 64-bit integer (narrower
    /// integers widen), float or double. Returns the event for chaining.
    template <class T>
        requires std::is_arithmetic_v<T>
    AnalyticEvent& Add(std::string_view name, T value)
    {
        m_attributes.Set(name, ToAttribute(value));
        return *this;
    }
    /// A null or empty text adds nothing and logs "<name> value was null" as an analytics error.
    AnalyticEvent& Add(std::string_view name, std::string_view value);
    AnalyticEvent& Add(std::string_view name, const std::string& value) { return Add(name, std::string_view(value)); }
    AnalyticEvent& Add(std::string_view name, const char* value);

    /// As the text Add, logging "<name> value was null - Ignoring" instead.
    AnalyticEvent& AddString(std::string_view name, std::string_view value);
    AnalyticEvent& AddInt(std::string_view name, std::int32_t value) { return Add(name, value); }
    AnalyticEvent& AddFloat(std::string_view name, float value) { return Add(name, value); }
    AnalyticEvent& AddDouble(std::string_view name, double value) { return Add(name, value); }

    /// Analytics::Send(*this).
    void Send();

private:
    template <class T>
    static AnalyticAttributeValue ToAttribute(T value)
    {
        static_assert(!std::is_same_v<T, char>, "a char is neither text nor surely a number: cast it");
        if constexpr (std::is_same_v<T, bool>)
            return value;
        else if constexpr (std::is_floating_point_v<T>) {
            if constexpr (std::is_same_v<T, float>)
                return value;
            else
                return static_cast<double>(value);
        } else if constexpr (std::is_signed_v<T> ? sizeof(T) <= 4 : sizeof(T) < 4)
            return static_cast<std::int32_t>(value);
        else {
            static_assert(std::is_signed_v<T> || sizeof(T) <= 4, "an unsigned 64-bit value does not fit an attribute");
            return static_cast<std::int64_t>(value);
        }
    }

    std::string m_name;
    AnalyticAttributes m_attributes;
    bool m_includeCommonSegmentation = false;
};
