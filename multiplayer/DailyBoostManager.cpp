/*
 * Loads the boost table into a list and answers look-ups by position in it. The active effect and
 * the expiry are taken from the saved record at each call, so a change there shows at once, while
 * factors and icons change only when Initialise runs again. All table look-ups go through Entry,
 * which turns a position outside the list into a warning and a null that callers read as 0 or an
 * empty icon. CheckContent runs the same loading on a temporary component and compares the result
 * with what the look-ups expect.
 */
#include "multiplayer/DailyBoostManager.h"

#include <exception>

#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "storage/SavedRecord.h"
#include "store/SaveRecord.h"
#include "model/DailyBoostData.h"

DailyBoostData& DailyBoostManager::GetDailyBoostData() const { return SavedRecordOrOwn(m_dailyBoostData); }

void DailyBoostManager::Initialise()
{
    AnswersMayHaveChanged();
    const DailyBoostEffect stored = GetDailyBoostData().CurrentEffect;
    m_currentEffect = stored == DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY
                          ? DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES
                          : stored;
    // Cleared ahead of every early return: a reload that fails leaves no boosts from the last one,
    // and a reload that works does not append to them.
    m_enabledBoosts.clear();
    m_dailyBoosts.clear();
    const auto asset = engine::Resources::Load<engine::TextAsset>(TABLE);
    if (!asset) {
        engine::Console::Error(std::string("DailyBoostManager: no boost table \"") + TABLE + "\"; every boost is 0", this);
        return;
    }
    JsonValue table;
    try {
        table = JSON::Deserialise(asset->Text());
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("DailyBoostManager: \"") + TABLE + "\" is not valid JSON (" + error.what() + "); every boost is 0", this);
        return;
    }
    if (!table.IsDictionary()) {
        engine::Console::Error(std::string("DailyBoostManager: \"") + TABLE + "\" is no JSON object; every boost is 0", this);
        return;
    }
    // Each part is read on its own: a bad entry is logged and the rest still serve.
    try {
        // An absent "active_boosts" is accepted silently and leaves the list empty. If parsing
        // throws, the assignment never happens and the list is empty too.
        if (const JsonValue* enabled = table.AsDictionary().Find("active_boosts"))
            m_enabledBoosts = SaveRecord::ParseCommaSeparatedInt(*enabled);
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("DailyBoostManager: \"active_boosts\" unreadable: ") + error.what(), this);
    }
    const JsonValue* boosts = table.AsDictionary().Find("DWKDailyBoosts");
    if (!boosts || !boosts->IsList()) {
        engine::Console::Error("DailyBoostManager: the table has no \"DWKDailyBoosts\" list; every boost is 0", this);
        return;
    }
    for (const JsonValue& entry : boosts->AsList()) {
        try {
            const JsonDictionary& fields = entry.AsDictionary();
            const JsonValue* effect = fields.Find("effect");
            const JsonValue* value = fields.Find("value");
            const JsonValue* icon = fields.Find("icon");
            // Caught by this loop's own handler, so a missing field costs one entry and not the
            // rest of the table.
            if (!effect || !value || !icon)
                throw std::runtime_error("\"effect\", \"value\" or \"icon\" missing");
            // The fields are parsed before the list grows. When parsing throws, the list's size is
            // therefore still the position of the bad entry, which the handler relies on for its
            // message and its placeholder.
            m_dailyBoosts.emplace_back(static_cast<DailyBoostEffect>(SaveRecord::ParseInt(*effect)),
                                       SaveRecord::ParseFloat(*value), SaveRecord::ValueText(*icon));
        } catch (const std::exception& error) {
            // Positions serve effects, so a bad entry keeps its place with nothing in it.
            engine::Console::Error("DailyBoostManager: boost " + std::to_string(m_dailyBoosts.size()) +
                                       " unreadable (" + error.what() + "); it counts as 0",
                                   this);
            // If entry 3 is unreadable, the size is 3 and the placeholder gets effect 3, so entry
            // 4 still lands at position 4. Skipping it would shift every later effect by one.
            m_dailyBoosts.emplace_back(static_cast<DailyBoostEffect>(m_dailyBoosts.size()), 0.0f, "");
        }
    }
}

// The pointer leads into the table's list and holds until the next Initialise, so callers use it
// at once and do not store it.
const DailyBoost* DailyBoostManager::Entry(int position) const
{
    if (position >= 0 && position < static_cast<int>(m_dailyBoosts.size()))
        return &m_dailyBoosts[static_cast<std::size_t>(position)];
    engine::Console::Warning("DailyBoostManager: no boost " + std::to_string(position) + " in the table; it counts as 0");
    return nullptr;
}

DailyBoostEffect DailyBoostManager::GetActiveBoostEffect() const { return GetDailyBoostData().CurrentEffect; }

float DailyBoostManager::GetActiveBoostValue() const
{
    const DailyBoost* entry = Entry(static_cast<int>(GetActiveBoostEffect()));
    return entry ? entry->BoostValue : 0.0f;
}

// Reads the same entry whatever effect the record holds, and does not ask whether that boost is
// enabled.
float DailyBoostManager::GetExtraSilverValue() const
{
    const DailyBoost* entry = Entry(static_cast<int>(DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES));
    return entry ? entry->BoostValue : 0.0f;
}

std::string DailyBoostManager::GetBoostIconForEffect(DailyBoostEffect effect) const
{
    const DailyBoost* entry = Entry(static_cast<int>(effect));
    return entry ? entry->BoostIcon : std::string();
}

std::int64_t DailyBoostManager::ExpiryTime() const { return GetDailyBoostData().ExpiryTime; }

std::vector<std::string> DailyBoostManager::CheckContent()
{
    std::vector<std::string> problems;
    engine::SceneObject* object = engine::SceneObject::Create("DailyBoostCheck");
    // The entries are read right after this call with no frame in between, so the check counts on
    // the new component having been enabled, and so initialised, by then.
    const DailyBoostManager* boosts = object->AddComponent<DailyBoostManager>();
    const std::string table = std::string("table \"") + TABLE + "\"";
    const std::vector<DailyBoost>& entries = boosts->GetDailyBoosts();
    // Look-ups go by position and never compare the effect field, so a misplaced row would serve
    // the wrong boost unnoticed. Row 2 with effect 5 is reported as 5 standing where 2 is looked
    // up.
    for (std::size_t position = 0; position < entries.size(); ++position)
        if (static_cast<std::size_t>(entries[position].BoostEffect) != position)
            problems.push_back("error: " + table + " row " + std::to_string(position) + " field \"effect\": " +
                               std::to_string(static_cast<int>(entries[position].BoostEffect)) +
                               " stands where effect " + std::to_string(position) + " is looked up");
    // Effect 0 is refused here although it has a row. With nine rows, 1 to 8 pass and 9 is
    // reported.
    for (const std::int32_t effect : boosts->GetEnabledBoosts())
        if (effect <= 0 || effect >= static_cast<std::int32_t>(entries.size()))
            problems.push_back("error: " + table + " field \"active_boosts\": boost " + std::to_string(effect) + " is not in the table");
    // Destroyed only now because entries refers to a list inside the component; the problem lines
    // are strings of their own.
    engine::Object::DestroyImmediate(object);
    return problems;
}
