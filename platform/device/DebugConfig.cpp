/*
 * Applies stored debug values to the project's config objects and lists the fields of a config as
 * a tree of settings. Load opens a reader on the shared preferences, collects the simple fields of
 * each config and assigns the answers found. FindSettings makes the same descent into nested
 * objects but files the fields under groups and screens. Both share Walk, whose parent fields
 * become part of the key a value is looked up by. All of it is compiled only with
 * DWK_DEBUG_SETTINGS.
 */
#include "platform/device/DebugConfig.h"

#if DWK_DEBUG_SETTINGS

#include <algorithm>
#include <typeinfo>

#include "engine/Console.h"
#include "platform/device/NativeDevice.h"
#include "platform/device/ProjectConfig.h"

namespace {

// Only a pair of colons becomes a dot, so "A::B" gives "A.B" while a single colon is copied.
std::string DottedName(std::string qualified)
{
    std::string dotted;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += qualified[i];
        }
    }
    return dotted;
}

std::string ClassNameOf(const IConfigObject& object)
{
    return engine::TypeRegistry::Demangle(typeid(object).name());
}

// The state of one descent. m_owner stays the root's type throughout, while m_parents and m_path
// grow and shrink with the recursion.
struct Walk
{
    std::type_index m_owner;
    std::vector<ConfigField> m_parents;
    std::vector<const IConfigObject*> m_path;

    // Refuses an object that is already open on the current path, which keeps objects that refer
    // to each other from recursing without end. An object reached through two sibling fields is
    // still visited twice. Leave must follow only a true result.
    bool Enter(const IConfigObject& object)
    {
        if (std::find(m_path.begin(), m_path.end(), &object) != m_path.end())
            return false;
        m_path.push_back(&object);
        return true;
    }
    void Leave() { m_path.pop_back(); }
};

void CollectValues(IConfigObject& object, Walk& walk, std::vector<DebugConfig::Value>& values)
{
    if (!walk.Enter(object))
        return;
    ConfigFieldList fields;
    object.DescribeFields(fields);
    for (const ConfigField& field : fields.Fields()) {
        if (field.IsSimple()) {
            // The parents are copied because the walk goes on changing its own list. The object is
            // kept as a plain pointer, so it must outlive the value.
            values.emplace_back(walk.m_owner, field, walk.m_parents, &object);
            continue;
        }
        IConfigObject* nested = field.Nested();
        if (!nested)
            continue;
        // Pushed for the descent only; without the pop, later siblings would get this field in
        // their keys.
        walk.m_parents.push_back(field);
        CollectValues(*nested, walk, values);
        walk.m_parents.pop_back();
    }
    walk.Leave();
}

void CollectSettings(IConfigObject& object, Walk& walk, DebugConfig::Group& group)
{
    if (!walk.Enter(object))
        return;
    ConfigFieldList fields;
    object.DescribeFields(fields);
    for (const ConfigField& field : fields.Fields()) {
        if (field.IsSimple()) {
            group.Settings.push_back(std::make_unique<DebugConfig::Value>(walk.m_owner, field, walk.m_parents, &object));
            continue;
        }
        IConfigObject* nested = field.Nested();
        if (!nested)
            continue;
        // Levels alternate: a nested field opens a plain group inside a screen, and a screen
        // inside a plain group.
        DebugConfig::Group& sub = dynamic_cast<DebugConfig::Screen*>(&group)
                                      ? group.GetCreateGroup<DebugConfig::Group>(field.Name())
                                      : group.GetCreateGroup<DebugConfig::Screen>(field.Name());
        walk.m_parents.push_back(field);
        CollectSettings(*nested, walk, sub);
        walk.m_parents.pop_back();
    }
    walk.Leave();
}

}  // namespace

// The base is initialized before the members, so the name is read before `variable` is moved from.
DebugConfig::Value::Value(std::type_index owner, ConfigField variable, std::vector<ConfigField> parents,
                          IConfigObject* currentValue)
    : Setting(variable.Name())
    , Owner(owner)
    , Variable(std::move(variable))
    , Parents(std::move(parents))
    , CurrentValue(currentValue)
{
}

// Owner A::B, parents p and q and field v give "A.B/p.q.v"; without parents it is "A.B/v". Values
// stored under an older form of the key would no longer be found.
std::string DebugConfig::Value::Key() const
{
    std::string key = DottedName(engine::TypeRegistry::Demangle(Owner.name())) + "/";
    for (std::size_t i = 0; i < Parents.size(); ++i) {
        if (i > 0)
            key += '.';
        key += Parents[i].Name();
    }
    if (!Parents.empty())
        key += '.';
    return key + Variable.Name();
}

// Repeated in each class so that *this has that class's type and picks the matching writer
// overload.
void DebugConfig::Value::Save(IDebugConfigWriter& writer) { writer.Save(*this); }
void DebugConfig::Group::Save(IDebugConfigWriter& writer) { writer.Save(*this); }
void DebugConfig::Screen::Save(IDebugConfigWriter& writer) { writer.Save(*this); }

DebugConfig::DebugConfigReader_Android::DebugConfigReader_Android()
    : m_preferences(NativeDevice::Get().getDefaultSharedPreferences())
{
}

DebugConfig::DebugConfigReader_Android::~DebugConfigReader_Android() = default;

std::optional<ConfigField::Answer> DebugConfig::DebugConfigReader_Android::Load(const Value& value)
{
    if (!m_preferences)
        return std::nullopt;
    switch (value.Variable.Type()) {
    case ConfigFieldType::Boolean:
        return m_preferences->getBoolean(value.Key(), false);
    case ConfigFieldType::Int32:
    case ConfigFieldType::Int64:
    case ConfigFieldType::Single:
    case ConfigFieldType::String:
        // Numbers are read as text too, and turning the text into the field's type is left to
        // Assign. A missing key gives no answer, so the field keeps its value.
        if (std::optional<std::string> text = m_preferences->getString(value.Key(), std::nullopt))
            return *text;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void DebugConfig::DebugConfigReader_Android::Dispose() { m_preferences.reset(); }

void DebugConfig::Load(const ProjectConfig& projectConfig)
{
    engine::Console::Info("DebugSettings: Loading settings");
    std::unique_ptr<IDebugConfigReader> reader = CreatePlatformReader();
    // Declared after the reader and so destroyed before it: Dispose runs on a live reader, even
    // when an exception leaves the loop.
    struct Release
    {
        IDebugConfigReader& m_reader;
        ~Release() { m_reader.Dispose(); }
    } release{*reader};

    for (const auto& asset : projectConfig.Configs) {
        // Entries that are null or no config objects give null here and are skipped.
        auto* config = dynamic_cast<IConfigObject*>(asset.get());
        if (!config)
            continue;
        std::vector<Value> values;
        FindValues(*config, values);
        for (const Value& value : values)
            if (std::optional<ConfigField::Answer> answer = reader->Load(value))
                value.Variable.Assign(*answer);
    }
}

void DebugConfig::FindValues(IConfigObject& root, std::vector<Value>& values)
{
    Walk walk{std::type_index(typeid(root)), {}, {}};
    CollectValues(root, walk, values);
}

// A config with metadata lands in a screen inside its named group; one without gets a single group
// named after its class.
void DebugConfig::FindSettings(IConfigObject& root, Group& group)
{
    Group* target = &group;
    if (std::optional<ConfigMetaData> meta = root.MetaData())
        target = &target->GetCreateGroup<Group>(meta->Group).GetCreateGroup<Screen>(meta->Name);
    else
        target = &target->GetCreateGroup<Group>(engine::TypeRegistry::ShortNameOf(ClassNameOf(root)));
    Walk walk{std::type_index(typeid(root)), {}, {}};
    CollectSettings(root, walk, *target);
}

// Tries the name as given, then with dots turned back into "::", so "A.B" also finds A::B.
const engine::TypeInfo* DebugConfig::GetType(std::string_view typeName)
{
    if (const engine::TypeInfo* found = engine::TypeRegistry::Find(typeName))
        return found;
    std::string qualified;
    for (const char ch : typeName) {
        if (ch == '.')
            qualified += "::";
        else
            qualified += ch;
    }
    return engine::TypeRegistry::Find(qualified);
}

std::unique_ptr<DebugConfig::IDebugConfigReader> DebugConfig::CreatePlatformReader()
{
    return std::make_unique<DebugConfigReader_Android>();
}

#endif
