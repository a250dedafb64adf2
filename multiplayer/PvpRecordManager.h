#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/hud/HUDLinks.h"
#include "core/singletons/ComponentSingleton.h"
#include "rules/inbox/InboxLinks.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "multiplayer/PVPRecord.h"
#include "services/GameServiceLinks.h"

class PVPManagerSave;

/// The match records rivals sent the player: the inbox adds them, the records screen lists them
/// and pays friend points for them, the season end clears them. They live in the PVPManagerSave
/// record (the save manager's, or one of its own without a save manager, never saved).
class PvpRecordManager : public ComponentSingleton,
                         public IInboxPvpRecords,
                         public IPlayMenuPvpRecords,
                         public IHudPvpRecords,
                         public IServerPvpRecords
{
public:
    std::string m_lbNameKey = "lb_name";
    std::string m_RecordKey = "Records";
    std::int32_t m_maxNumRecords = 100;
    /// Set up with the scene; the save manager's record when not set.
    mutable std::shared_ptr<PVPManagerSave> m_pvpManagerSave;
    /// Friend points per record, replaced by the game settings whenever the total is computed.
    std::int32_t m_fpRewardVictory = 3;
    std::int32_t m_fpRewardDefeat = 1;

    /// Ignores the message when the list is full, it has expired or its data has no "lb_name".
    void AddRecord(const Tarnby::Orvane::Services::Message& message) override;
    void AddRecordDebug(PVPRecord record);
    const std::vector<PVPRecord>& GetRecords();
    int GetNumRecords() const override;
    void ClearRecords() override;
    /// Defeats pay the defeat points, victories and draws the victory points; a record in which
    /// the player scored 0 pays nothing.
    std::int32_t GetTotalFPReward();
    /// What one record adds to the claim, at the points the last `GetTotalFPReward` read.
    std::int32_t GetFPRewardOf(const PVPRecord& record) const;

private:
    PVPManagerSave& Record() const;
    /// The setting as an integer; a missing or unreadable one keeps `current` (logged).
    static std::int32_t SettingOr(std::string_view name, std::int32_t current);
};
