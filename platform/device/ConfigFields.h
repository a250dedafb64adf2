#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/types/Decimal.h"
#include "core/util/DateTime.h"
#include "platform/device/ConfigMetaData.h"

class ConfigFieldList;

/// A config object whose fields the debug settings can list and overwrite. A config class
/// describes its fields in declaration order; nested config objects are walked in turn.
class IConfigObject
{
public:
    virtual ~IConfigObject() = default;
    virtual void DescribeFields(ConfigFieldList& fields) = 0;
    /// The class's place in a debug menu, when it has one.
    virtual std::optional<ConfigMetaData> MetaData() const { return std::nullopt; }
};

enum class ConfigFieldType { Boolean, Char, Int32, Int64, Single, Double, Decimal, DateTime, String, Enumeration, Object };

/// One field of a config object: its name, type, annotations and a way to store a value. A
/// descriptor refers to the field itself: it is valid while the object that holds the field is.
class ConfigField
{
public:
    /// A stored setting as a reader returns it.
    using Answer = std::variant<bool, std::string>;

    const std::string& Name() const { return m_name; }
    ConfigFieldType Type() const { return m_type; }
    bool IsSimple() const { return m_type != ConfigFieldType::Object; }
    const std::vector<ConfigValueMetaData>& AlternateValues() const { return m_alternateValues; }
    /// For an object field: what it holds now, or none.
    IConfigObject* Nested() const { return m_nested ? m_nested() : nullptr; }

    /// Converts the answer to the field's type (an enumeration by a member's name, everything
    /// else by invariant text conversion) and stores it. Throws FormatException when it cannot be
    /// converted; the field is then unchanged.
    void Assign(const Answer& answer) const;

private:
    friend class ConfigFieldList;

    std::string m_name;
    ConfigFieldType m_type = ConfigFieldType::Object;
    std::vector<ConfigValueMetaData> m_alternateValues;
    std::function<void(const Answer&)> m_assign;
    std::function<IConfigObject*()> m_nested;
};

/// What a config object's DescribeFields fills in.
class ConfigFieldList
{
public:
    using Annotations = std::vector<ConfigValueMetaData>;

    void Add(std::string name, bool& field, Annotations annotations = {});
    void Add(std::string name, char& field, Annotations annotations = {});
    void Add(std::string name, std::int32_t& field, Annotations annotations = {});
    void Add(std::string name, std::int64_t& field, Annotations annotations = {});
    void Add(std::string name, float& field, Annotations annotations = {});
    void Add(std::string name, double& field, Annotations annotations = {});
    void Add(std::string name, Decimal& field, Annotations annotations = {});
    void Add(std::string name, DateTime& field, Annotations annotations = {});
    void Add(std::string name, std::string& field, Annotations annotations = {});

    /// An enumeration with its members' names.
    template <class E>
        requires std::is_enum_v<E>
    void Add(std::string name, E& field, std::vector<std::pair<std::string, E>> members, Annotations annotations = {})
    {
        AddEnumeration(
            std::move(name), std::move(annotations),
            [members = std::move(members)](std::string_view text) -> std::optional<std::int64_t> {
                for (const auto& [memberName, value] : members)
                    if (memberName == text)
                        return static_cast<std::int64_t>(value);
                return std::nullopt;
            },
            [&field](std::int64_t value) { field = static_cast<E>(static_cast<std::underlying_type_t<E>>(value)); });
    }

    /// A nested config object held by value.
    template <class T>
        requires std::derived_from<T, IConfigObject>
    void Add(std::string name, T& field, Annotations annotations = {})
    {
        AddObject(std::move(name), std::move(annotations), [&field]() -> IConfigObject* { return &field; });
    }
    /// A nested config object that may hold nothing.
    template <class T>
        requires std::derived_from<T, IConfigObject>
    void Add(std::string name, std::unique_ptr<T>& field, Annotations annotations = {})
    {
        AddObject(std::move(name), std::move(annotations), [&field]() -> IConfigObject* { return field.get(); });
    }
    template <class T>
        requires std::derived_from<T, IConfigObject>
    void Add(std::string name, std::shared_ptr<T>& field, Annotations annotations = {})
    {
        AddObject(std::move(name), std::move(annotations), [&field]() -> IConfigObject* { return field.get(); });
    }

    const std::vector<ConfigField>& Fields() const { return m_fields; }

private:
    void AddSimple(std::string name, ConfigFieldType type, Annotations annotations,
                   std::function<void(const ConfigField::Answer&)> assign);
    void AddEnumeration(std::string name, Annotations annotations,
                        std::function<std::optional<std::int64_t>(std::string_view)> byName,
                        std::function<void(std::int64_t)> store);
    void AddObject(std::string name, Annotations annotations, std::function<IConfigObject*()> nested);

    std::vector<ConfigField> m_fields;
};
