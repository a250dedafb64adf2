/*
 * Turns JSON text into play layouts grouped by play type, then answers lookups by name, index,
 * difficulty and distance from a floor position. LoadBuiltIn feeds ReadJson, whose field readers
 * throw LayoutError on a bad value; ReadJson catches it, logs it and drops that one layout. The
 * lists hold the data, while the name-to-index maps beside them are caches that SyncDictionary
 * rebuilds when the counts differ, even during const lookups. GetLayoutsForDifficulty yields names
 * in the form that SelectLayoutForPosition takes as candidates.
 */
#include "gamedata/plays/OpportunityLayoutData.h"

#include <cmath>

#include "core/json/Json.h"
#include "engine/Console.h"
#include "engine/TextAsset.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/tables/DataTableSource.h"

namespace {

using engine::Vector3;

constexpr float NEAREST_LAYOUT_WEIGHT = 1000.0f;

/// A read failure: what was wrong, for the log line.
struct LayoutError
{
    // Grows on the way out, as ReadItem and ReadLayout put their own context in front: layout "A":
    // item 2: field "Rotation" is not a number.
    std::string m_what;
};

const JsonValue* Field(const JsonDictionary& object, std::string_view key) { return object.Find(key); }

// A missing or null field yields the fallback, but a present value of the wrong kind, such as a
// text or a non-finite double, throws and so costs the whole layout.
float ReadNumber(const JsonDictionary& object, std::string_view key, float fallback)
{
    const JsonValue* value = Field(object, key);
    if (!value || value->IsNull())
        return fallback;
    if (value->IsInteger())
        return static_cast<float>(value->AsInt64());
    if (value->IsDouble() && std::isfinite(value->AsDouble()))
        return static_cast<float>(value->AsDouble());
    throw LayoutError{"field \"" + std::string(key) + "\" is not a number"};
}

Vector3 ReadVector(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = Field(object, key);
    if (!value || value->IsNull())
        return {};
    if (!value->IsList() || value->AsList().size() != 3)
        throw LayoutError{"field \"" + std::string(key) + "\" is not a list of three numbers"};
    float parts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const JsonValue& part = value->AsList()[i];
        if (part.IsInteger())
            parts[i] = static_cast<float>(part.AsInt64());
        else if (part.IsDouble() && std::isfinite(part.AsDouble()))
            parts[i] = static_cast<float>(part.AsDouble());
        else
            throw LayoutError{"field \"" + std::string(key) + "\" is not a list of three numbers"};
    }
    return {parts[0], parts[1], parts[2]};
}

bool ReadBool(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = Field(object, key);
    if (!value || value->IsNull())
        return false;
    if (!value->IsBool())
        throw LayoutError{"field \"" + std::string(key) + "\" is not true or false"};
    return value->AsBool();
}

// Has no fallback: missing, null, non-text and empty values throw alike, because ids and layout
// names serve as lookup keys.
std::string ReadString(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = Field(object, key);
    if (!value || !value->IsString() || value->AsString().empty())
        throw LayoutError{"field \"" + std::string(key) + "\" is not a text"};
    return value->AsString();
}

// The range is checked on the 64-bit value before narrowing, so the cast cannot overflow. The
// bounds are inclusive: 1000 passes and 1001 throws.
int ReadInt(const JsonDictionary& object, std::string_view key, int fallback)
{
    const JsonValue* value = Field(object, key);
    if (!value || value->IsNull())
        return fallback;
    if (!value->IsInteger() || value->AsInt64() < -1000 || value->AsInt64() > 1000)
        throw LayoutError{"field \"" + std::string(key) + "\" is not a whole number"};
    return static_cast<int>(value->AsInt64());
}

OpportunityLayoutItem ReadItem(const JsonValue& value, std::size_t index)
{
    if (!value.IsDictionary())
        throw LayoutError{"item " + std::to_string(index) + " is not an object"};
    const JsonDictionary& object = value.AsDictionary();
    try {
        OpportunityLayoutItem item;
        item.ObjectId = ReadString(object, "ObjectId");
        // An omitted movement becomes -1. The range check has to come before the cast, since
        // static_cast rejects nothing and a 7 would pass into the item unnoticed.
        const int movement = ReadInt(object, "TypeData0", -1);
        if (movement < -1 || movement > 2)
            throw LayoutError{"field \"TypeData0\" is not a movement (-1 to 2)"};
        item.TypeData0 = static_cast<AthleteDataResource::EAthletePreThrowMovement>(movement);
        item.TypeData1 = ReadNumber(object, "TypeData1", 1.0f);
        item.TypeData2 = ReadNumber(object, "TypeData2", 0.0f);
        item.Position = ReadVector(object, "Position");
        item.Rotation = ReadNumber(object, "Rotation", 0.0f);
        item.Destination = ReadVector(object, "Destination");
        item.DestinationRotation = ReadNumber(object, "DestinationRotation", 0.0f);
        return item;
    } catch (const LayoutError& error) {
        throw LayoutError{"item " + std::to_string(index) + ": " + error.m_what};
    }
}

OpportunityLayout ReadLayout(const JsonDictionary& object)
{
    OpportunityLayout layout;
    // Read outside the try block because the handler below quotes the name; a failure here reaches
    // ReadJson without the layout prefix.
    layout.LayoutName = ReadString(object, "LayoutName");
    try {
        layout.LayoutDifficulty = ReadInt(object, "LayoutDifficulty", OpportunityLayoutData::LayoutDifficultyMin);
        layout.Floating = ReadBool(object, "Floating");
        layout.BallLocation = ReadVector(object, "BallLocation");
        const JsonValue* items = Field(object, "Items");
        if (!items || !items->IsList())
            throw LayoutError{"field \"Items\" is not a list"};
        for (std::size_t i = 0; i < items->AsList().size(); ++i)
            layout.Items.push_back(ReadItem(items->AsList()[i], i));
    } catch (const LayoutError& error) {
        throw LayoutError{"layout \"" + layout.LayoutName + "\": " + error.m_what};
    }
    return layout;
}

// Skips a layout by the difficulty request: tutorial layouts answer only a request for 0, and
// a request of -1 takes every other difficulty.
bool MatchesDifficulty(const OpportunityLayout& layout, int difficulty)
{
    // Needed because a request of -1 would otherwise pass the return below for tutorial layouts
    // too. With difficulties 0, 1 and 3, a request of -1 matches 1 and 3, and a request of 0
    // matches 0 alone.
    if (difficulty != OpportunityLayoutData::LayoutDifficultyTutorial &&
        layout.LayoutDifficulty == OpportunityLayoutData::LayoutDifficultyTutorial)
        return false;
    return difficulty == OpportunityLayoutData::LayoutDifficultyNotSet || layout.LayoutDifficulty == difficulty;
}

}  // namespace

const OpportunityLayoutItem* OpportunityLayout::GetLayoutItemByType(std::string_view itemType) const
{
    for (const OpportunityLayoutItem& item : Items)
        if (item.ObjectId == itemType)
            return &item;
    return nullptr;
}

const OpportunityLayout* OpportunityLayoutsByTypeContainer::GetLayoutByName(std::string_view layoutName) const
{
    SyncDictionary();
    int index = -1;
    if (!m_opportunityLayoutsIndices.TryGetValue(std::string(layoutName), index))
        return nullptr;
    return GetLayoutByIndex(index);
}

const OpportunityLayout* OpportunityLayoutsByTypeContainer::GetLayoutByIndex(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_opportunityLayouts[static_cast<std::size_t>(index)];
}

// The name must equal newLayout.LayoutName, since a rebuild in SyncDictionary takes its keys from
// the layouts and would lose a different one.
void OpportunityLayoutsByTypeContainer::AddOpportunityLayout(const std::string& layoutName, OpportunityLayout newLayout)
{
    // Syncing before the append lets map and list grow by one together. After push_back the counts
    // would differ and force a full rebuild on each add.
    SyncDictionary();
    m_opportunityLayouts.push_back(std::move(newLayout));
    m_opportunityLayoutsIndices.Add(layoutName, Count() - 1);
}

void OpportunityLayoutsByTypeContainer::Clear()
{
    m_opportunityLayouts.clear();
    m_opportunityLayoutsIndices.Clear();
}

// The count is the only sign of staleness, so renaming or reordering layouts at equal size would
// go unnoticed. Const lookups call this, hence the mutable map.
void OpportunityLayoutsByTypeContainer::SyncDictionary() const
{
    if (m_opportunityLayoutsIndices.Count() == Count())
        return;
    m_opportunityLayoutsIndices.Clear();
    for (int i = 0; i < Count(); ++i)
        m_opportunityLayoutsIndices.Add(m_opportunityLayouts[static_cast<std::size_t>(i)].LayoutName, i);
}

// Collects the layouts in a local container and stores it at the end, so a text that fails the
// outer check leaves the existing data alone. Past that check the container is stored even when
// layouts were left out.
bool OpportunityLayoutData::ReadJson(std::string_view text, std::string_view source)
{
    const JsonValue root = JSON::Deserialise(text);
    const JsonValue* type = root.IsDictionary() ? root.AsDictionary().Find("OpportunityLayoutType") : nullptr;
    const JsonValue* layouts = root.IsDictionary() ? root.AsDictionary().Find("Layouts") : nullptr;
    if (!type || !type->IsString() || type->AsString().empty() || !layouts || !layouts->IsList()) {
        engine::Console::Error("Play layouts " + std::string(source) +
                               ": not an object with \"OpportunityLayoutType\" and a \"Layouts\" list");
        return false;
    }
    OpportunityLayoutsByTypeContainer container;
    container.OpportunityLayoutType = type->AsString();
    bool clean = true;
    for (std::size_t i = 0; i < layouts->AsList().size(); ++i) {
        const JsonValue& entry = layouts->AsList()[i];
        try {
            if (!entry.IsDictionary())
                throw LayoutError{"layout " + std::to_string(i) + " is not an object"};
            OpportunityLayout layout = ReadLayout(entry.AsDictionary());
            // The first of two equal names wins here. Unique names also keep the map's count equal
            // to the list's, which SyncDictionary takes as the sign that no rebuild is due.
            if (container.GetLayoutByName(layout.LayoutName)) {
                engine::Console::Error("Play layouts " + std::string(source) + ": layout \"" + layout.LayoutName +
                                       "\" is named twice; the later one is left out");
                clean = false;
                continue;
            }
            // The copy is needed: AddOpportunityLayout takes the name by reference, and moving the
            // layout in the same call could empty the string it refers to.
            const std::string name = layout.LayoutName;
            container.AddOpportunityLayout(name, std::move(layout));
        } catch (const LayoutError& error) {
            engine::Console::Error("Play layouts " + std::string(source) + ": " + error.m_what + "; the layout is left out");
            clean = false;
        }
    }
    // Assigning in place keeps the container's position, so the type map stays right without a
    // rebuild. Pointers to the replaced layouts become invalid.
    if (OpportunityLayoutsByTypeContainer* existing = FindContainer(container.OpportunityLayoutType))
        *existing = std::move(container);
    else
        m_opportunityTypes.push_back(std::move(container));
    return clean;
}

// The stored play type comes from the text's "OpportunityLayoutType", not from the id that forms
// the path. A missing resource does not stop the loop, so the types after it still load.
bool OpportunityLayoutData::LoadBuiltIn(const std::vector<std::string>& opportunityTypes)
{
    bool clean = true;
    for (const std::string& type : opportunityTypes) {
        const std::string path = std::string(RESOURCE_FOLDER) + type;
        const std::shared_ptr<engine::TextAsset> text = DataTableSource::GetResourceText(path);
        if (!text) {
            engine::Console::Error("Play layouts: the built-in resource \"" + path + "\" is missing");
            clean = false;
            continue;
        }
        // ReadJson stands on the left of && so that it runs even after an earlier failure; the
        // other way round, short-circuiting would skip the remaining types.
        clean = ReadJson(text->Text(), "\"" + path + "\"") && clean;
    }
    return clean;
}

void OpportunityLayoutData::SyncDictionary() const
{
    if (m_opportunityTypesIndices.Count() == static_cast<int>(m_opportunityTypes.size()))
        return;
    m_opportunityTypesIndices.Clear();
    for (std::size_t i = 0; i < m_opportunityTypes.size(); ++i)
        m_opportunityTypesIndices.Add(m_opportunityTypes[i].OpportunityLayoutType, static_cast<int>(i));
}

// Reuses the const lookup; casting const away is legal because this method runs on a non-const
// object.
OpportunityLayoutsByTypeContainer* OpportunityLayoutData::FindContainer(std::string_view opportunityType)
{
    return const_cast<OpportunityLayoutsByTypeContainer*>(std::as_const(*this).GetLayoutsContainerByType(opportunityType));
}

const OpportunityLayoutsByTypeContainer* OpportunityLayoutData::GetLayoutsContainerByType(std::string_view opportunityType) const
{
    SyncDictionary();
    int index = -1;
    // The index is checked against the list as well, because the map is a separate cache and
    // m_opportunityTypes can be changed from outside.
    if (!m_opportunityTypesIndices.TryGetValue(std::string(opportunityType), index) || index < 0 ||
        index >= static_cast<int>(m_opportunityTypes.size()))
        return nullptr;
    return &m_opportunityTypes[static_cast<std::size_t>(index)];
}

int OpportunityLayoutData::GetLayoutCount(std::string_view opportunityType) const
{
    const OpportunityLayoutsByTypeContainer* container = GetLayoutsContainerByType(opportunityType);
    return container ? container->Count() : 0;
}

bool OpportunityLayoutData::LayoutExists(std::string_view opportunityType, std::string_view layoutName) const
{
    return GetLayout(opportunityType, layoutName) != nullptr;
}

const OpportunityLayout* OpportunityLayoutData::GetLayout(std::string_view opportunityType, std::string_view layoutName) const
{
    const OpportunityLayoutsByTypeContainer* container = GetLayoutsContainerByType(opportunityType);
    return container ? container->GetLayoutByName(layoutName) : nullptr;
}

const OpportunityLayout* OpportunityLayoutData::GetLayoutByIndex(std::string_view opportunityType, int index) const
{
    const OpportunityLayoutsByTypeContainer* container = GetLayoutsContainerByType(opportunityType);
    return container ? container->GetLayoutByIndex(index) : nullptr;
}

std::optional<std::string> OpportunityLayoutData::GetLayoutFileNameByIndex(std::string_view opportunityType, int index) const
{
    const OpportunityLayout* layout = GetLayoutByIndex(opportunityType, index);
    if (!layout)
        return std::nullopt;
    return layout->LayoutName;
}

// Appends to returnValues without clearing it. An unknown or empty type adds nothing; otherwise at
// least one name is added.
void OpportunityLayoutData::GetLayoutsForDifficulty(std::string_view opportunityType, int difficulty,
                                                    std::vector<std::string>& returnValues, bool allowFloating,
                                                    bool allowFallback, std::string_view excludeThisLayout) const
{
    const OpportunityLayoutsByTypeContainer* container = GetLayoutsContainerByType(opportunityType);
    if (!container || container->Count() == 0)
        return;
    bool found = false;
    // The first pass takes the requested difficulty, the second -1 as the fallback. With
    // difficulties 1, 1 and 3, none floating or excluded, a request of 2 finds nothing at first
    // and then takes the three; without the fallback it gets the first layout alone.
    for (const int request : {difficulty, static_cast<int>(LayoutDifficultyNotSet)}) {
        for (const OpportunityLayout& layout : container->OpportunityLayouts()) {
            if ((layout.Floating && !allowFloating) || !MatchesDifficulty(layout, request) || layout.LayoutName == excludeThisLayout)
                continue;
            returnValues.push_back(layout.LayoutName);
            found = true;
        }
        if (found || difficulty == LayoutDifficultyNotSet || !allowFallback)
            break;
    }
    // This last resort ignores the floating, difficulty and exclusion tests, so the excluded name
    // itself can come back. An empty container has already returned above, so front() is valid.
    if (!found)
        returnValues.push_back(container->OpportunityLayouts().front().LayoutName);
}

// Knows no last resort, so it can return 0 where GetLayoutsForDifficulty appends a name: for
// example one layout of difficulty 3 and a request of 2 without fallback.
int OpportunityLayoutData::GetLayoutCountForDifficulty(std::string_view opportunityType, int difficulty, bool allowFloating,
                                                       bool allowFallback) const
{
    const OpportunityLayoutsByTypeContainer* container = GetLayoutsContainerByType(opportunityType);
    if (!container)
        return 0;
    const auto count = [container](int request, bool floating) {
        int total = 0;
        for (const OpportunityLayout& layout : container->OpportunityLayouts())
            if ((!layout.Floating || floating) &&
                (request == LayoutDifficultyNotSet ? layout.LayoutDifficulty != LayoutDifficultyTutorial
                                                   : layout.LayoutDifficulty == request))
                ++total;
        return total;
    };
    const int total = count(difficulty, allowFloating);
    // The fallback count passes true and so includes floating layouts whatever allowFloating says.
    if (total == 0 && allowFallback && difficulty != LayoutDifficultyNotSet)
        return count(LayoutDifficultyNotSet, true);
    return total;
}

bool OpportunityLayoutData::SelectLayoutForPosition(std::string_view opportunityType, const Vector3& position, float maxDistance,
                                                    const std::vector<std::string>& inputValues, std::string& outLayoutFilename,
                                                    bool& outLayoutMirrored) const
{
    const bool mirrorAllowed = opportunityType != OpportunityDefines::OPPORTUNITY_ID_TIP_OFF;
    // Both vectors are filled in step, because the index drawn from the weights selects the
    // shortlist entry.
    std::vector<LayoutShortlist> shortlist;
    std::vector<float> weights;
    for (const std::string& name : inputValues) {
        const OpportunityLayout* layout = GetLayout(opportunityType, name);
        if (!layout)
            continue;
        for (const bool mirrored : {false, true}) {
            if (mirrored && !mirrorAllowed)
                break;
            // Mirroring flips x and keeps z. With a spot at x = 3, a position at x = -2 and equal
            // z, the authored spot is 5 away (weight 1000 / 25 = 40) and the mirrored one 1 away
            // (weight 1000).
            const float spotX = mirrored ? -layout->BallLocation.x : layout->BallLocation.x;
            const float dx = spotX - position.x;
            const float dz = layout->BallLocation.z - position.z;
            const float distanceSquared = dx * dx + dz * dz;
            if (maxDistance != -1.0f && distanceSquared > maxDistance * maxDistance)
                continue;
            shortlist.push_back({name, distanceSquared, mirrored});
            // The zero case avoids a division by zero, which would put an infinite weight into the
            // draw.
            weights.push_back(distanceSquared == 0.0f ? 0.0f : NEAREST_LAYOUT_WEIGHT / distanceSquared);
        }
    }
    if (shortlist.empty())
        return false;
    // With every weight 0 (the ball on every spot) the first entry is taken.
    const int chosen = ZUNUtilities::SelectRandomWeightedIndex(weights).value_or(0);
    outLayoutFilename = shortlist[static_cast<std::size_t>(chosen)].FileName;
    outLayoutMirrored = shortlist[static_cast<std::size_t>(chosen)].Mirrored;
    return true;
}
