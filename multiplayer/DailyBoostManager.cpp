#include "multiplayer/DailyBoostManager.h"

#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "storage/SavedRecord.h"
#include "store/SaveRecord.h"
#include "rules/inbox/DailyBoostData.h"

DailyBoostData& DailyBoostManager::GetDailyBoostData() const { return SavedRecordOrOwn(m_dailyBoostData); }

void DailyBoostManager::Initialise()
{
    const DailyBoostEffect stored = GetDailyBoostData().CurrentEffect;
    m_currentEffect = stored == DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY
                          ? DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES
                          : stored;
    m_enabledBoosts.clear();
    m_dailyBoosts.clear();
    const auto asset = engine::Resources::Load<engine::TextAsset>(TABLE);
    if (!asset) {
        engine::Console::Error(std::string("DailyBoostManager: no boost table \"") + TABLE + "\"; every boost is 0", this);
        return;
    }
    const JsonValue table = JSON::Deserialise(asset->Text());
    if (!table.IsDictionary()) {
        engine::Console::Error(std::string("DailyBoostManager: \"") + TABLE + "\" is no JSON object; every boost is 0", this);
        return;
    }
    // Each part is read on its own: a bad entry is logged and the rest still serve.
    try {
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
            if (!effect || !value || !icon)
                throw std::runtime_error("\"effect\", \"value\" or \"icon\" missing");
            m_dailyBoosts.emplace_back(static_cast<DailyBoostEffect>(SaveRecord::ParseInt(*effect)),
                                       SaveRecord::ParseFloat(*value), SaveRecord::ValueText(*icon));
        } catch (const std::exception& error) {
            // Positions serve effects, so a bad entry keeps its place with nothing in it.
            engine::Console::Error("DailyBoostManager: boost " + std::to_string(m_dailyBoosts.size()) +
                                       " unreadable (" + error.what() + "); it counts as 0",
                                   this);
            m_dailyBoosts.emplace_back(static_cast<DailyBoostEffect>(m_dailyBoosts.size()), 0.0f, "");
        }
    }
}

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
