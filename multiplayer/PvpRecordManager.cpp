/*
 * Keeps the list of received match records inside the save record and works out the friend points
 * they pay. Every access to the list goes through one accessor that also marks the save as
 * changed. A message has to pass the size, expiry and name checks before it becomes a record. The
 * reward rates are fields refreshed from the game settings by the total, and the per-record reward
 * uses whatever was read last.
 */
#include "multiplayer/PvpRecordManager.h"

#include "backend/Message.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "gamedata/tables/GameSettingsData.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "storage/SavedRecord.h"
#include "multiplayer/PVPManagerSave.h"

PVPManagerSave& PvpRecordManager::Record() const
{
    // The record is changed only through here, so a hand-out counts as a change.
    PVPManagerSave& record = SavedRecordOrOwn(m_pvpManagerSave);
    record.MarkChanged();
    return record;
}

void PvpRecordManager::AddRecord(const Tarnby::Orvane::Services::Message& message)
{
    PVPManagerSave& record = Record();
    if (static_cast<std::int32_t>(record.Records.size()) >= m_maxNumRecords)
        return;
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    const std::int64_t now = server ? server->GetServerTime() : engine::Clock::UtcNowUnixSeconds();
    // A message ending this very second has a difference of 0 and already counts as expired.
    if (static_cast<std::int32_t>(message.ExpiryTime() - now) <= 0)
        return;
    const auto& data = message.Data();
    // Only the presence of the name is checked; its value is not used here.
    if (!data || !data->Find(m_lbNameKey))
        return;
    PVPRecord added;
    // Parsing leaves members missing from the data as they are, so the record starts from scores
    // of 0 and an empty state.
    added.FillEmptyRecord();
    added.ParseRecordMessageData(*data);
    record.Records.push_back(std::move(added));
}

void PvpRecordManager::AddRecordDebug(PVPRecord record) { Record().Records.push_back(std::move(record)); }

// This is the live list in the save: a later AddRecord may move its elements, so do not hold on to
// one.
const std::vector<PVPRecord>& PvpRecordManager::GetRecords() { return Record().Records; }

int PvpRecordManager::GetNumRecords() const { return static_cast<int>(Record().Records.size()); }

void PvpRecordManager::ClearRecords() { Record().ClearRecords(); }

std::int32_t PvpRecordManager::SettingOr(std::string_view name, std::int32_t current)
{
    const auto* data = FindSingleton<IServerDataController>();
    if (const GameSettingsData* settings = data ? data->GetGameSettingsData() : nullptr)
        return settings->GetIntValue(name, current);
    engine::Console::Warning("PvpRecordManager: no game settings; " + std::to_string(current) + " friend points stay in force");
    return current;
}

std::int32_t PvpRecordManager::GetTotalFPReward()
{
    // Both rates must be refreshed before the loop, since GetFPRewardOf reads the fields. Passing
    // the field as its own fallback keeps the last value read when a setting is missing.
    m_fpRewardVictory = SettingOr(GameSettingsData::PVP_RECORD_FP_VICTORY, m_fpRewardVictory);
    m_fpRewardDefeat = SettingOr(GameSettingsData::PVP_RECORD_FP_DEFEAT, m_fpRewardDefeat);
    std::int32_t total = 0;
    for (const PVPRecord& record : Record().Records)
        total += GetFPRewardOf(record);
    return total;
}

std::int32_t PvpRecordManager::GetFPRewardOf(const PVPRecord& record) const
{
    // This test has to come first: 0 to 40 would otherwise pay as a defeat and 0 to 0 as a
    // victory.
    if (record.GetMyScore() == 0)
        return 0;
    return record.GetMyScore() < record.GetTheirScore() ? m_fpRewardDefeat : m_fpRewardVictory;
}
