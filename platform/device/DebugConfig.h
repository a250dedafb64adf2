#pragma once

// Debug settings can overwrite any field of any config asset from the device's preferences, so
// they exist only in debug builds.
#ifndef DWK_DEBUG_SETTINGS
#ifdef NDEBUG
#define DWK_DEBUG_SETTINGS 0
#else
#define DWK_DEBUG_SETTINGS 1
#endif
#endif

#if DWK_DEBUG_SETTINGS

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/TypeRegistry.h"
#include "platform/device/ConfigFields.h"

class INativeSharedPreferences;
class ProjectConfig;

/// A developer facility: lists the fields of config assets as settings for a debug menu, and
/// overwrites them with values stored on the device. Nothing in the game calls it.
class DebugConfig
{
public:
    class IDebugConfigWriter;
    class Group;

    class Setting
    {
    public:
        explicit Setting(std::string name) : Name(std::move(name)) {}
        virtual ~Setting() = default;
        std::string Name;
        const std::string& TextName() const { return Name; }
        virtual void Save(IDebugConfigWriter& /*writer*/) {}
    };

    /// One simple field of a config object.
    class Value final : public Setting
    {
    public:
        Value(std::type_index owner, ConfigField variable, std::vector<ConfigField> parents,
              IConfigObject* currentValue);

        /// The class of the config object at the root of the walk.
        std::type_index Owner;
        ConfigField Variable;
        /// The enclosing fields, from the root down.
        std::vector<ConfigField> Parents;
        /// The object that holds the field; valid while the config object is.
        IConfigObject* CurrentValue;
        const std::vector<ConfigValueMetaData>& AlternateValues() const { return Variable.AlternateValues(); }

        /// "Root.Class/parent.child.field", or "Root.Class/field" without parents.
        std::string Key() const;
        void Save(IDebugConfigWriter& writer) override;
    };

    class Group : public Setting
    {
    public:
        using Setting::Setting;
        std::vector<std::unique_ptr<Setting>> Settings;
        void Save(IDebugConfigWriter& writer) override;

        /// The first group of any kind named `name`, or a new T of that name appended.
        template <class T>
            requires std::derived_from<T, Group>
        Group& GetCreateGroup(const std::string& name)
        {
            for (const auto& setting : Settings)
                if (auto* group = dynamic_cast<Group*>(setting.get()); group && group->Name == name)
                    return *group;
            return static_cast<Group&>(*Settings.emplace_back(std::make_unique<T>(name)));
        }
    };

    class Screen final : public Group
    {
    public:
        using Group::Group;
        void Save(IDebugConfigWriter& writer) override;
    };

    class IDebugConfigWriter
    {
    public:
        virtual ~IDebugConfigWriter() = default;
        virtual void Save(Screen& screen) = 0;
        virtual void Save(Group& group) = 0;
        virtual void Save(Value& value) = 0;
    };

    class IDebugConfigReader
    {
    public:
        virtual ~IDebugConfigReader() = default;
        /// A stored value for the setting, or none.
        virtual std::optional<ConfigField::Answer> Load(const Value& value) = 0;
        virtual void Dispose() {}
    };

    /// Reads the app's default shared preferences on the device: a boolean field as a boolean
    /// (false when not stored), a 32- or 64-bit integer, float or text field as text; nothing for
    /// other field types.
    class DebugConfigReader_Android final : public IDebugConfigReader
    {
    public:
        DebugConfigReader_Android();
        ~DebugConfigReader_Android() override;
        std::optional<ConfigField::Answer> Load(const Value& value) override;
        void Dispose() override;

    private:
        std::unique_ptr<INativeSharedPreferences> m_preferences;
    };

    class DebugConfigReader_Stub final : public IDebugConfigReader
    {
    public:
        std::optional<ConfigField::Answer> Load(const Value&) override { return std::nullopt; }
    };

    /// Overwrites the fields of every config asset in the project configuration's list with the
    /// values the platform reader has for them. A value that cannot be converted ends the load
    /// with its FormatException; fields set before it keep their new values. Assets that do not
    /// describe their fields are passed over.
    static void Load(const ProjectConfig& projectConfig);
    /// Every simple field of `root` and of the objects it holds, in field order. An object
    /// already being walked (a graph that refers back to itself) is not walked again.
    static void FindValues(IConfigObject& root, std::vector<Value>& values);
    /// Adds `root`'s settings under `group`: its class's group and screen, then its fields, with a
    /// sub-group for each nested object.
    static void FindSettings(IConfigObject& root, Group& group);
    /// A class known to the engine by its qualified name ("a::B" or "a.B"), or none.
    static const engine::TypeInfo* GetType(std::string_view typeName);
    static std::unique_ptr<IDebugConfigReader> CreatePlatformReader();
};

#endif
