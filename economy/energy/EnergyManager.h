#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "services/transactions/LocalTransactionService.h"

class DWKServerManager;
class IHudDailyBoost;
class UIHUDManager;
class UserState;
class VIPPerksDataResource;

/// Refills energy with time: every frame it grants the points that have become due since the last
/// grant, shows the countdown in the HUD, and on pause schedules the "energy full" notification.
/// A frame that would read what the last one read (no object made, gone or switched, no record
/// report, the same server second, boost answers and VIP table) stops at once. Its inputs must
/// announce their changes accordingly: a player state's record through its reports, a boost
/// through IHudDailyBoost::AnswersVersion. Persistent; found through the singleton registry.
/// Main thread only.
class EnergyManager : public engine::Behaviour, public ITransactionEnergy
{
public:
    static constexpr std::string_view NEXT_ENERGY_STRING = "[ID_NEXT_ENERGY]";
    static constexpr int ENERGY_LOCAL_NOTIFICATION_ID = 100;
    static constexpr std::string_view ENERGY_LOCAL_NOTIFICATION_TITLE_TEMPLATE = "[ID_ENERGY_RESTORED_NOTIFICATION_TITLE]";
    static constexpr std::string_view ENERGY_LOCAL_NOTIFICATION_MSG_TEMPLATE = "[ID_ENERGY_RESTORED_NOTIFICATION_MSG_ANDROID]";
    static constexpr int BASE_ENERGY_DELAY = 300;
    /// Whatever the boost and VIP bonus, a point never takes less than this, so energy always refills.
    static constexpr int MIN_ENERGY_DELAY = 1;

    /// The game data and the save are loaded (the data controller's load step).
    void initialise() { m_serverInitialised = true; }
    /// After login, once the remote config has arrived.
    void OnServerInitialised() { m_UpdateReady = true; }
    /// The timer-reset service stored a new time.
    void ResetReadyForTimeReset() override { m_readyForTimeReset = true; }

    /// Seconds since the last grant (server time minus the stored time); 0 without a player state.
    std::int64_t TimeToNextEnergy() const;
    /// Seconds per energy point.
    int GetEnergyDelayTime() const;
    /// The countdown to the next point; empty at full energy.
    std::string GetTimeToNextEnergyString() const;
    int GetTimeBeforeEnergyFullyRestored() const;
    /// Schedules the "energy full" notification; none when energy is full.
    void ScheduleLocalNotification();

    bool IsServerInitialised() const { return m_serverInitialised; }
    bool IsUpdateReady() const { return m_UpdateReady; }
    bool IsReadyForTimeReset() const { return m_readyForTimeReset; }

protected:
    void Start() override;
    void Update() override;

private:
    // The kept answers are taken inline each frame; only a look-up goes out of line.
    const IHudDailyBoost* DailyBoost() const { return m_dailyBoost ? m_dailyBoostInterface : LookUpDailyBoost(); }
    const IHudDailyBoost* LookUpDailyBoost() const;
    /// The registry's server manager, kept while it lives: asked every frame.
    DWKServerManager* Server() const
    {
        if (DWKServerManager* live = m_server.Get())
            return live;
        return LookUpServer();
    }
    DWKServerManager* LookUpServer() const;
    /// The current VIP level's recharge bonus in seconds; 0 without the table or a player state.
    int VIPRechargeBonus() const;
    /// The HUD, kept between frames; looked for again at most once a second while there is none.
    UIHUDManager* Hud()
    {
        if (UIHUDManager* live = m_hud.Get())
            return live;
        return LookUpHud();
    }
    UIHUDManager* LookUpHud();
    static std::string CountdownText(const UserState* user, std::int64_t elapsed, int delay);

    // What the HUD's countdown last showed, so an unchanged one is not formatted and written again.
    struct HudShown
    {
        const UIHUDManager* hud = nullptr;
        std::int64_t elapsed = 0;
        int delay = 0;
        std::int32_t energy = 0;
        std::int32_t maxEnergy = 0;
        bool hasUser = false;
        bool operator==(const HudShown&) const = default;
    };

    bool m_readyForTimeReset = false;
    bool m_UpdateReady = false;
    bool m_serverInitialised = false;
    // The daily boost is found by interface (a scene search), so the answer is kept for a while.
    mutable engine::Ref<engine::Component> m_dailyBoost;
    // The boost as its interface, valid while m_dailyBoost is: asked twice a frame.
    mutable const IHudDailyBoost* m_dailyBoostInterface = nullptr;
    mutable float m_nextDailyBoostLookup = 0.0f;
    mutable engine::Ref<DWKServerManager> m_server;
    // The registered player state the VIP level is read from, kept while it lives.
    mutable engine::Ref<UserState> m_vipUser;
    // The VIP bonus as last computed, and what it was computed from.
    struct VipBonusKey
    {
        const VIPPerksDataResource* table = nullptr;
        std::uint64_t version = 0;
        std::int32_t points = 0;
        bool operator==(const VipBonusKey&) const = default;
    };
    mutable VipBonusKey m_vipBonusKey;
    mutable int m_vipBonus = 0;
    engine::Ref<UIHUDManager> m_hud;
    float m_nextHudLookup = 0.0f;
    HudShown m_hudShown;

    // What a frame that showed and granted nothing read, so that a frame that would read the
    // same can stop at once.
    struct Quiet
    {
        std::uint64_t m_structure = 0;
        std::uint64_t m_enabled = 0;
        std::uint64_t m_reports = 0;
        std::uint64_t m_bindings = 0;
        const void* m_locator = nullptr;
        const DWKServerManager* m_server = nullptr;
        std::int64_t m_serverTime = 0;
        std::uint64_t m_boostAnswers = 0;
        const VIPPerksDataResource* m_vipTable = nullptr;
        std::uint64_t m_vipVersions = 0;
        bool m_hud = false;
        bool m_boost = false;
        bool m_readyForTimeReset = false;
    };
    std::optional<Quiet> m_quiet;
    bool StillQuiet() const;
};
