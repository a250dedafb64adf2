#include "economy/energy/EnergyManager.h"

#include <cmath>
#include <limits>

#include "app/DWKUtils.h"
#include "app/hud/HUDLinks.h"
#include "app/hud/UIHUDManager.h"
#include "core/game/UtilString.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/DateTime.h"
#include "economy/notifications/GameNotifications.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "store/SaveRecord.h"

namespace {

// How often a missing daily boost or HUD is looked for again (a search of the loaded scenes).
constexpr float LOOKUP_SECONDS = 1.0f;

// "[ID_KEY]" → "KEY".
std::string NotificationKey(std::string_view templateText)
{
    std::string key(templateText.size() >= 2 ? templateText.substr(1, templateText.size() - 2) : std::string_view{});
    if (const auto at = key.find("ID_"); at != std::string::npos)
        key.erase(at, 3);
    return key;
}

std::string Translate(const std::string& key)
{
    using Tarnby::Localisation::LocalisationManager;
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : key;
}

}  // namespace

void EnergyManager::Start()
{
    m_readyForTimeReset = true;
    m_UpdateReady = true;
}

const IHudDailyBoost* EnergyManager::LookUpDailyBoost() const
{
    const float now = engine::Time::RealtimeSinceStartup();
    if (now < m_nextDailyBoostLookup)
        return nullptr;
    m_nextDailyBoostLookup = now + LOOKUP_SECONDS;
    IHudDailyBoost* found = FindSingleton<IHudDailyBoost>();
    m_dailyBoost = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
    m_dailyBoostInterface = m_dailyBoost ? found : nullptr;
    return found;
}

DWKServerManager* EnergyManager::LookUpServer() const
{
    DWKServerManager* found = FindSingleton<DWKServerManager>();
    m_server = engine::Ref<DWKServerManager>(found);
    return found;
}

int EnergyManager::VIPRechargeBonus() const
{
    // The player state is kept between frames instead of searched for in the registry each time.
    if (!m_vipUser)
        m_vipUser = engine::Ref<UserState>(FindSingleton<UserState>());
    const UserState* user = m_vipUser.Get();
    const VIPPerksDataResource* table = CardModelServices::Current().m_vipPerksDataResource;
    if (!user || !table)
        return 0;
    // Asked every frame, but it changes only with the VIP points or the table's rows.
    const VipBonusKey key{table, table->Version(), user->GetNumVIPPoints()};
    if (!(key == m_vipBonusKey)) {
        const VIPPerksData* perks = GameDataUtils::GetVIPPerksFor(user);
        m_vipBonus = perks ? perks->EnergyRechargeBonus : 0;
        m_vipBonusKey = key;
    }
    return m_vipBonus;
}

UIHUDManager* EnergyManager::LookUpHud()
{
    const float now = engine::Time::RealtimeSinceStartup();
    if (now < m_nextHudLookup)
        return nullptr;
    m_nextHudLookup = now + LOOKUP_SECONDS;
    m_hud = engine::Ref<UIHUDManager>(FindSingleton<UIHUDManager>());
    // A new HUD may reuse the old one's address; it has shown nothing yet.
    m_hudShown = {};
    return m_hud.Get();
}

std::int64_t EnergyManager::TimeToNextEnergy() const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const DWKServerManager* server = Server();
    if (!user || !server)
        return 0;
    return server->GetServerTime() - user->GetTimeSinceLastEnergy();
}

int EnergyManager::GetEnergyDelayTime() const
{
    // Without a daily boost there is simply no boost.
    int delay = BASE_ENERGY_DELAY;
    if (const IHudDailyBoost* boost = DailyBoost(); boost && boost->GetActiveBoostEffectNumber() == IHudDailyBoost::BOOST_EFFECT_ENERGY_TIME) {
        const double boosted = std::trunc(static_cast<double>(boost->GetActiveBoostValue()) * BASE_ENERGY_DELAY);
        delay = std::isfinite(boosted) && std::abs(boosted) < std::numeric_limits<int>::max() ? static_cast<int>(boosted) : BASE_ENERGY_DELAY;
    }
    delay -= VIPRechargeBonus();
    // A boost or bonus that large would stop the refill altogether.
    return std::max(delay, MIN_ENERGY_DELAY);
}

std::string EnergyManager::CountdownText(const UserState* user, std::int64_t elapsed, int delay)
{
    if (!user || user->GetEnergy() >= user->GetMaxEnergy())
        return {};
    return DWKUtils::GetExpiryTimeFormattedAlternate(delay - static_cast<std::int32_t>(elapsed), false);
}

std::string EnergyManager::GetTimeToNextEnergyString() const
{
    return CountdownText(PlayerStateServices::FindLiveUserState(), TimeToNextEnergy(), GetEnergyDelayTime());
}

int EnergyManager::GetTimeBeforeEnergyFullyRestored() const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return 0;
    return (user->GetMaxEnergy() - user->GetEnergy()) * GetEnergyDelayTime();
}

void EnergyManager::ScheduleLocalNotification()
{
    const int seconds = GetTimeBeforeEnergyFullyRestored();
    const DateTime fireTime = DateTime::Now().AddSeconds(seconds);
    engine::Console::Info("time for full energy: " + std::to_string(seconds));
    engine::Console::Info("time after datetime : " + UtilString::TimeTarnbyFormat(fireTime));
    if (seconds <= 0)
        return;
    const std::string title = Translate(NotificationKey(ENERGY_LOCAL_NOTIFICATION_TITLE_TEMPLATE));
    const std::string text = Translate(NotificationKey(ENERGY_LOCAL_NOTIFICATION_MSG_TEMPLATE));
    if (auto* notifications = FindSingleton<GameNotifications::PushNotifications>())
        notifications->SendNotification(title, text, fireTime, ENERGY_LOCAL_NOTIFICATION_ID);
}

bool EnergyManager::StillQuiet() const
{
    const Quiet& quiet = *m_quiet;
    if (quiet.m_structure != engine::detail::g_structureVersion || quiet.m_enabled != engine::detail::g_enabledVersion ||
        quiet.m_reports != SaveRecord::AllReports() || quiet.m_bindings != UserState::RecordBindings() ||
        quiet.m_locator != PlayerStateServices::UserStateLocator() || quiet.m_readyForTimeReset != m_readyForTimeReset)
        return false;
    // A missing HUD or boost is looked for again once its wait is over.
    const float now = engine::Time::RealtimeSinceStartup();
    if ((!quiet.m_hud && now >= m_nextHudLookup) || (!quiet.m_boost && now >= m_nextDailyBoostLookup))
        return false;
    // The delay follows the boost's answers, the VIP table and the points (a record's). No object
    // came or went, so the server manager is the one the frame found.
    return quiet.m_boostAnswers == IHudDailyBoost::AnswersVersion() &&
           quiet.m_vipVersions == VIPPerksDataResource::LatestVersion() &&
           quiet.m_vipTable == CardModelServices::Current().m_vipPerksDataResource &&
           quiet.m_server->GetServerTime() == quiet.m_serverTime;
}

void EnergyManager::Update()
{
    if (!m_serverInitialised || !m_UpdateReady)
        return;
    // A frame that would find what the last one found does nothing: nothing is shown or granted
    // until the server's second, the records, the objects or the delay change.
    if (m_quiet && StillQuiet())
        return;
    m_quiet.reset();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const DWKServerManager* server = Server();
    const std::int64_t serverTime = user && server ? server->GetServerTime() : 0;
    const std::int64_t elapsed = user && server ? serverTime - user->GetTimeSinceLastEnergy() : 0;
    const int delay = GetEnergyDelayTime();
    if (UIHUDManager* hud = Hud()) {
        // The countdown moves once a second at most: the label is written only when what it shows changed.
        const HudShown shown{hud, elapsed, delay, user ? user->GetEnergy() : 0, user ? user->GetMaxEnergy() : 0, user != nullptr};
        if (!(shown == m_hudShown)) {
            m_hudShown = shown;
            hud->SetEnergyTime(CountdownText(user, elapsed, delay));
        }
    }
    // The timer service is needed only on the frames that restart the timer.
    if (elapsed >= 0 && (elapsed < delay || !m_readyForTimeReset)) {
        // Found through the player-state locator, the player state stays while no object goes.
        if (user && server && PlayerStateServices::FindUserState() == user)
            m_quiet = Quiet{engine::detail::g_structureVersion,
                            engine::detail::g_enabledVersion,
                            SaveRecord::AllReports(),
                            UserState::RecordBindings(),
                            PlayerStateServices::UserStateLocator(),
                            server,
                            serverTime,
                            IHudDailyBoost::AnswersVersion(),
                            CardModelServices::Current().m_vipPerksDataResource,
                            VIPPerksDataResource::LatestVersion(),
                            m_hud.Get() != nullptr,
                            m_dailyBoost.Get() != nullptr,
                            m_readyForTimeReset};
        return;
    }
    auto* timer = FindGameService<ResetEnergyTimerService>();
    if (!server || !timer)
        return;
    if (elapsed < 0) {
        // The clock went back: start again from now, granting nothing.
        timer->ResetEnergyTime(server->GetServerTime());
        return;
    }
    m_readyForTimeReset = false;
    timer->ResetEnergyTime(server->GetServerTime());
    const auto points = static_cast<std::int32_t>(static_cast<float>(elapsed / delay));
    if (auto* rewards = FindGameService<RewardService>())
        rewards->AddReward(0, 0, 0, points, 0, 0);
}
