/*
 * Checks the energy refill, the reminders sent on pause and the energy popup by running real
 * engine frames against a fixed clock, so every expected number is exact. The base fixture sets up
 * the player, a small VIP table, the energy manager and a desktop notification service; two
 * fixtures derived from it add the reminders with their tours, and the popup with its transitions.
 * A test changes the player or a fake, runs one or more frames, then reads the record, a label,
 * the pending notifications or the popup stack. The manager skips a frame when nothing has
 * announced a change, so how a test writes a value matters as much as the value.
 */
#include "economy/energy/EnergyManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DWKUtils.h"
#include "app/hud/HUDLinks.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/game/SharedVariables.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "economy/notifications/GameNotifications.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "platform/device/DesktopDevice.h"
#include "platform/notifications/DesktopNotifications.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using ::testing::ElementsAre;
using services::testing::TransactionRig;

// Server time in whole seconds; the clock source multiplies it into ticks. The tests give their
// times as distances from it.
constexpr std::int64_t NOW = 1'800'000'000;

// Level 1 from 10 VIP points recharges a minute faster.
constexpr const char* VIP_PERKS = R"(<?xml version="1.0" encoding="utf-8"?>
<vip_perks>
  <vip_perks level="0" required="0" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="0" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
  <vip_perks level="1" required="10" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="60" friend_draft_bonus="0" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
  <vip_perks level="2" required="20" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="300" friend_draft_bonus="0" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
</vip_perks>
)";

// A boost whose answers a test chooses. Use Set and not the fields: it also announces the change,
// without which the manager may skip the next frame and keep the old delay.
class FakeDailyBoost : public engine::Behaviour, public IHudDailyBoost
{
public:
    int GetActiveBoostEffectNumber() const override { return m_effect; }
    float GetActiveBoostValue() const override { return m_value; }
    void Set(int effect, float value)
    {
        m_effect = effect;
        m_value = value;
        AnswersMayHaveChanged();
    }
    // With effect 0 and value 1 the delay stays at its 300 seconds.
    int m_effect = 0;
    float m_value = 1.0f;
};

class FakeTours : public engine::Behaviour, public GameNotifications::INotificationTours
{
public:
    // An end time of 0 stands for a slot without a tour.
    bool IsTourInProgress(int slot) const override { return m_ends[slot] != 0; }
    std::int64_t GetTourServerEndTime(int slot) const override { return m_ends[slot]; }
    std::int64_t m_ends[SLOT_COUNT] = {0, 0, 0};
};

// The state shared by all tests here. Much of it is global (clock, services, notification service,
// event), so whatever the constructor installs the destructor has to take back.
class EnergyTest : public ::testing::Test
{
protected:
    EnergyTest()
    {
        engine::Clock::SetWallSource([] { return NOW * engine::Clock::TICKS_PER_SECOND; });
        // Fixes the local time zone, so the results do not depend on the machine that runs the
        // tests.
        engine::Clock::SetLocalUtcOffsetOverride(0);
        // The table text has to be registered before Allocate, which reads it.
        engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(VIPPerksDataResource::TABLE_NAME), VIP_PERKS);
        EXPECT_TRUE(m_vipPerks.Allocate());
        m_previousServices = CardModelServices::Current();
        // Copies the current services and replaces only the VIP table, so the others stay as they
        // were.
        CardModelServices services = m_previousServices;
        services.m_vipPerksDataResource = &m_vipPerks;
        CardModelServices::Install(std::move(services));
        m_energy = engine::SceneObject::Create("EnergyManager")->AddComponent<EnergyManager>();
        // Stands in for the data controller's load step. Without this call the manager grants
        // nothing, and no test here needs OnServerInitialised.
        m_energy->initialise();
        m_service = std::make_shared<DesktopLocalNotificationService>();
        NativeNotifications::SetLocalService(m_service);
        // The maximum behind all the numbers below: 15 energy means five points missing.
        Record().MaxEnergy = 20;
    }
    ~EnergyTest() override
    {
        NativeNotifications::SetLocalService(nullptr);
        // The installed services point to this fixture's own VIP table, so the old ones must be
        // back before the members are destroyed.
        CardModelServices::Install(m_previousServices);
        engine::Clock::ResetSources();
        engine::Clock::SetLocalUtcOffsetOverride(std::nullopt);
        // The event is static and outlives the test. UpsellTest adds a listener that captures the
        // fixture, and this is where it is removed.
        EnergyUpsellPopup::EnergyChange.Clear();
    }

    // Writing through this reference changes the record without a report, so a manager that has
    // gone quiet does not notice it by itself.
    UserStateSave& Record() { return *m_rig.User().GetUserStateSave(); }
    // Steps a sixtieth of a second of frame time; the server time stays with the wall source.
    void Frame() { engine::Engine::Current()->Step(1.0f / 60.0f); }
    // Through the player state, which reports the change as the game's writers do.
    void SetEnergy(int energy, std::int64_t lastGrant)
    {
        m_rig.User().SetEnergy(energy);
        m_rig.User().SetTimeSinceLastEnergy(lastGrant);
    }

    // Must be declared before the locator, which is built from this rig's player and so is also
    // destroyed before it.
    TransactionRig m_rig;
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    VIPPerksDataResource m_vipPerks;
    CardModelServices m_previousServices;
    EnergyManager* m_energy = nullptr;
    std::shared_ptr<DesktopLocalNotificationService> m_service;
};

TEST_F(EnergyTest, EachFrameGrantsThePointsDueAndRestartsTheTimerAtNow)
{
    struct Case
    {
        const char* m_what;
        int m_energy;
        std::int64_t m_lastGrant;
        int m_expected;
    };
    // One point takes 300 s here. After 1000 s three are due and the remaining 100 s are dropped;
    // 3000 s would give ten, but 19 stops at 20. A stored time of 0 makes millions due and fills
    // up to the maximum, 299 s is one second short, and a time in the future grants nothing.
    const Case cases[] = {
        {"three points due, 100 s lost", 10, NOW - 1000, 13},
        {"clamped at the maximum", 19, NOW - 3000, 20},
        {"a stored 0 refills", 0, 0, 20},
        {"not yet due", 10, NOW - 299, 10},
        {"the clock went back", 10, NOW + 500, 10},
    };
    Frame();  // the manager starts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        SetEnergy(c.m_energy, c.m_lastGrant);
        Frame();
        EXPECT_EQ(Record().Energy, c.m_expected);
        // Only the case that is not yet due keeps its stored time. A time in the future is pulled
        // back to now, although no point was granted.
        EXPECT_EQ(Record().TimeLastEnergy, c.m_lastGrant == NOW - 299 ? NOW - 299 : NOW);
        EXPECT_TRUE(m_energy->IsReadyForTimeReset()) << "the timer service hands the turn back";
    }
}

TEST_F(EnergyTest, NothingRunsBeforeTheGameDataIsLoaded)
{
    auto* fresh = engine::SceneObject::Create("Fresh")->AddComponent<EnergyManager>();
    // Removes the fixture's initialised manager, so only the fresh one could grant points.
    engine::Object::DestroyImmediate(m_energy->GetSceneObject());
    SetEnergy(10, NOW - 1000);
    Frame();
    // Three points are due, yet the frame leaves them.
    EXPECT_EQ(Record().Energy, 10);
    fresh->initialise();
    Frame();
    // The waiting time was not lost: the first frame after the load grants all three points.
    EXPECT_EQ(Record().Energy, 13);
}

TEST_F(EnergyTest, TheDelayFollowsTheBoostAndTheVipBonusAndNeverDropsBelowOneSecond)
{
    auto* boost = engine::SceneObject::Create("DailyBoost")->AddComponent<FakeDailyBoost>();
    struct Case
    {
        int m_vipPoints;
        int m_effect;
        float m_value;
        int m_delay;
    };
    // The boost multiplies first and the bonus is taken off afterwards: 300 × 0.5 − 60 = 90, where
    // the other order would give 120. The last two cases fall below one second, with 300 × 0.001 =
    // 0.3 and 300 − 300 = 0, and are raised to 1.
    const Case cases[] = {
        {0, 0, 1.0f, 300},
        {10, 0, 1.0f, 240},
        {10, IHudDailyBoost::BOOST_EFFECT_ENERGY_TIME, 0.5f, 90},
        {0, IHudDailyBoost::BOOST_EFFECT_ENERGY_TIME, 0.001f, 1},
        {20, 0, 1.0f, 1},
    };
    for (const Case& c : cases) {
        // Written without a report, which is enough here because the delay is asked for directly
        // and not through a frame.
        Record().IapPoints = c.m_vipPoints;
        boost->Set(c.m_effect, c.m_value);
        EXPECT_EQ(m_energy->GetEnergyDelayTime(), c.m_delay) << c.m_vipPoints << " VIP points, effect " << c.m_effect;
    }
    // A bonus as large as the delay still refills.
    Record().IapPoints = 20;
    // The points above went into the record unreported. Setting the boost again, even to the same
    // value, announces a change, so the next frame does not stop early.
    boost->Set(0, boost->m_value);
    Frame();
    SetEnergy(5, NOW - 3);
    Frame();
    // Three seconds at one second per point add three to the 5.
    EXPECT_EQ(Record().Energy, 8);
}

TEST_F(EnergyTest, TheVipBonusFollowsTheTableWhenItsRowsChangeInPlace)
{
    Record().IapPoints = 10;
    EXPECT_EQ(m_energy->GetEnergyDelayTime(), 240);
    // Without its rows the table gives no bonus, so the delay is back at 300.
    m_vipPerks.FreeAllocated();
    EXPECT_EQ(m_energy->GetEnergyDelayTime(), 300);
    // Same address, same number of rows, another bonus.
    std::string faster = VIP_PERKS;
    // Matches level 1 alone, as the other levels have 0 and 300 in this attribute.
    const std::string level1 = "energy_recharge_bonus=\"60\"";
    faster.replace(faster.find(level1), level1.size(), "energy_recharge_bonus=\"90\"");
    engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(VIPPerksDataResource::TABLE_NAME), faster);
    ASSERT_TRUE(m_vipPerks.Allocate());
    // The table's address and the player's points equal those of the first answer, so only the
    // table's version can show that the kept bonus of 60 is out of date. The new one gives 300 −
    // 90.
    EXPECT_EQ(m_energy->GetEnergyDelayTime(), 210);
    // A new table in the old one's place.
    m_vipPerks = VIPPerksDataResource{};
    // The assigned table is empty but sits at the same address, so a bonus kept by address alone
    // would still be 90.
    EXPECT_EQ(m_energy->GetEnergyDelayTime(), 300);
}

TEST_F(EnergyTest, TheCountdownIsEmptyAtFullEnergy)
{
    SetEnergy(12, NOW - 50);
    // 50 of the 300 seconds have passed, which leaves 250.
    EXPECT_EQ(m_energy->GetTimeToNextEnergyString(), DWKUtils::GetExpiryTimeFormattedAlternate(250, false));
    // Eight points are missing at 300 s each. The 50 s already waited are not taken off.
    EXPECT_EQ(m_energy->GetTimeBeforeEnergyFullyRestored(), 8 * 300);
    SetEnergy(20, NOW - 50);
    EXPECT_EQ(m_energy->GetTimeToNextEnergyString(), "");
}

TEST_F(EnergyTest, TheHudCountdownFollowsTheClockEnergyAndBoostOnTheNextFrame)
{
    // Static, so the clock source can read it without a capture. The assignment below resets it,
    // as a static is initialised only once, even when the test is repeated in one process.
    static std::int64_t now = NOW;
    now = NOW;
    engine::Clock::SetWallSource([] { return now * engine::Clock::TICKS_PER_SECOND; });
    auto* boost = engine::SceneObject::Create("DailyBoost")->AddComponent<FakeDailyBoost>();
    engine::SceneObject* object = engine::SceneObject::Create("HUD");
    auto* hud = object->AddComponent<UIHUDManager>();
    auto* label = engine::SceneObject::Create("NextEnergy")->AddComponent<engine::ui::Text>();
    hud->m_nextEnergyTime = engine::Ref<engine::ui::Text>(label);
    const auto countdown = [](int seconds) { return DWKUtils::GetExpiryTimeFormattedAlternate(seconds, false); };

    SetEnergy(12, NOW - 50);
    // Two frames before the first check, because the manager only starts in the first one.
    Frame();
    Frame();
    ASSERT_EQ(label->GetText(), countdown(250));
    Frame();
    EXPECT_EQ(label->GetText(), countdown(250)) << "the same second shows the same countdown";
    now = NOW + 1;
    Frame();
    EXPECT_EQ(label->GetText(), countdown(249));
    // Halves the delay to 150 s while 51 s have passed, which leaves 99. The server second stays
    // the same, so only the boost's announcement can wake the manager.
    boost->Set(IHudDailyBoost::BOOST_EFFECT_ENERGY_TIME, 0.5f);
    Frame();
    EXPECT_EQ(label->GetText(), countdown(150 - 51));
    m_rig.User().SetEnergy(20);
    Frame();
    EXPECT_EQ(label->GetText(), "") << "full energy";
    // The time of the last grant was not touched, so the same 99 s return once the energy is below
    // the maximum.
    m_rig.User().SetEnergy(19);
    Frame();
    EXPECT_EQ(label->GetText(), countdown(150 - 51));
}

TEST_F(EnergyTest, AfterQuietFramesTheCountdownFollowsALateHudANewRecordAndTheVipTable)
{
    const auto countdown = [](int seconds) { return DWKUtils::GetExpiryTimeFormattedAlternate(seconds, false); };
    SetEnergy(12, NOW - 50);
    // Lets the manager go quiet without a HUD, so the rest of the test has to wake it.
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    auto* hud = engine::SceneObject::Create("HUD")->AddComponent<UIHUDManager>();
    auto* label = engine::SceneObject::Create("NextEnergy")->AddComponent<engine::ui::Text>();
    hud->m_nextEnergyTime = engine::Ref<engine::ui::Text>(label);
    // 61 steps of a sixtieth are just over one second, the longest wait between two searches for a
    // HUD.
    for (int frame = 0; frame < 61; ++frame)
        Frame();
    EXPECT_EQ(label->GetText(), countdown(250)) << "a HUD is looked for again within a second";

    for (int frame = 0; frame < 10; ++frame)
        Frame();
    // A copy of the old record that differs only in the time of the last grant, so the change from
    // 250 to 200 can come from nothing else.
    auto record = std::make_shared<UserStateSave>();
    record->Read(Record().Save());
    record->TimeLastEnergy = NOW - 100;
    m_rig.User().SetUserStateSave(record);
    Frame();
    EXPECT_EQ(label->GetText(), countdown(200)) << "the player state's new record";

    m_rig.User().SetIAPPoints(10);
    Frame();
    // Level 1 shortens the delay to 240, of which 100 s have passed.
    EXPECT_EQ(label->GetText(), countdown(140)) << "VIP level 1";
    std::string faster = VIP_PERKS;
    const std::string level1 = "energy_recharge_bonus=\"60\"";
    faster.replace(faster.find(level1), level1.size(), "energy_recharge_bonus=\"90\"");
    engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(VIPPerksDataResource::TABLE_NAME),
                               faster);
    // Both calls come before the next frame, so the manager never sees the table empty; it has to
    // notice the new rows themselves.
    m_vipPerks.FreeAllocated();
    ASSERT_TRUE(m_vipPerks.Allocate());
    Frame();
    // The delay is now 300 − 90 = 210, less the 100 s that have passed.
    EXPECT_EQ(label->GetText(), countdown(110)) << "the table's rows changed in place";
}

// Adds the reminders and a fake tour manager, for a player who has already accepted notifications.
class NotificationsTest : public EnergyTest
{
protected:
    NotificationsTest()
    {
        m_notifications = engine::SceneObject::Create("PushNotifications")->AddComponent<GameNotifications::PushNotifications>();
        m_tours = engine::SceneObject::Create("Tours")->AddComponent<FakeTours>();
        Record().NotificationUpsellState = 1;
        // Lets the new components start before a test pauses the app.
        Frame();
    }
    void Pause(bool paused) { engine::App::SetPaused(paused); }
    // Titles in the order in which they are pending, which the tests compare as well.
    std::vector<std::string> SentTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& sent : m_service->Pending())
            titles.push_back(sent.m_notification.Title);
        return titles;
    }

    GameNotifications::PushNotifications* m_notifications = nullptr;
    FakeTours* m_tours = nullptr;
};

TEST_F(NotificationsTest, PausingSchedulesEnergyTourAndStoredSubscriptionRemindersAndResumingCancelsThem)
{
    SetEnergy(15, NOW);
    m_tours->m_ends[1] = NOW + 7200;
    // Slot 2 ends long before slot 1. The reminder still goes to slot 1, so the slot number
    // decides and not the earlier end.
    m_tours->m_ends[2] = NOW + 60;
    m_notifications->SaveSubsNotifications("Last day", "Renew", 3600, 230, 0);
    // The negative offset puts this reminder ten seconds in the past.
    m_notifications->SaveSubsNotifications("Gone", "Come back", -10, 240, 1);
    Pause(true);
    ASSERT_THAT(SentTitles(), ElementsAre("ENERGY_RESTORED_NOTIFICATION_TITLE", "TOUR_TITLE", "Last day"))
        << "the tour of the lowest running slot only; a reminder whose time has passed is not sent";
    const auto& pending = m_service->Pending();
    // Five points are missing and the last grant was just now, so full energy is 1500 s away.
    EXPECT_EQ(pending[0].m_notification.FireTime, DateTime::Now().AddSeconds(5 * 300));
    EXPECT_EQ(pending[1].m_notification.FireTime, DateTime::Now().AddSeconds(7200));
    EXPECT_EQ(pending[0].m_channelId, "channel_id");

    Pause(false);
    // Resuming clears what the pause scheduled, so a player who is back gets no old reminder.
    EXPECT_TRUE(m_service->Pending().empty());
    // The stored reminder is kept and scheduled at every pause; full energy sends none.
    SetEnergy(20, NOW);
    // An end of 0 stops both tours, which leaves only the stored reminder to send.
    m_tours->m_ends[1] = m_tours->m_ends[2] = 0;
    Pause(true);
    EXPECT_THAT(SentTitles(), ElementsAre("Last day"));
    Pause(false);
}

TEST_F(NotificationsTest, NothingIsScheduledBeforeThePlayerAcceptsOrWithoutATourManager)
{
    SetEnergy(5, NOW);
    Record().NotificationUpsellState = 0;
    Pause(true);
    EXPECT_TRUE(m_service->Pending().empty());
    Pause(false);
    // The pause scheduled nothing, yet the resume made its one cancel call.
    EXPECT_EQ(m_service->CancelAllCount(), 1) << "resuming still cancels";
    Record().NotificationUpsellState = 1;
    // Without a tour manager not even the energy reminder is scheduled, although 15 points are
    // missing.
    engine::Object::DestroyImmediate(m_tours->GetSceneObject());
    Pause(true);
    EXPECT_TRUE(m_service->Pending().empty());
    Pause(false);
}

TEST_F(NotificationsTest, ThePermissionIsAskedForFromApiLevel33)
{
    const auto device = std::make_shared<DesktopDevice>();
    NativeDevice::Set(device);
    // The two levels on either side of the limit. At 32 the permission counts as held without a
    // question; at 33 it has to be requested and is not held yet.
    for (int level : {32, 33}) {
        device->GetFacts().m_sdkInt = level;
        m_notifications->UpdatePermissionStatus();
        EXPECT_EQ(m_notifications->HasPermission(), level == 32) << level;
    }
    // A single entry for both passes shows that level 32 asked for nothing.
    EXPECT_THAT(device->RequestedPermissions(), ElementsAre("android.permission.POST_NOTIFICATIONS"));
    NativeDevice::Set(nullptr);
}

TEST_F(NotificationsTest, AcceptingInThePopupStoresTheChoiceAndClosesIt)
{
    Record().NotificationUpsellState = 0;
    GameNotifications::NotificationLuaFunctions::Register();
    engine::SceneManager::LoadScene(GameNotifications::NotificationLuaFunctions::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frame();
    auto* popup = engine::Object::FindObjectOfType<GameNotifications::NotificationLuaFunctions>();
    ASSERT_NE(popup, nullptr);
    popup->AskPermision();
    // The popup's scene is checked only after another frame has run.
    Frame();
    EXPECT_EQ(Record().NotificationUpsellState, 1);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(GameNotifications::NotificationLuaFunctions::SCENE_NAME).IsValid());
}

// Adds the popup's scene and the transitions that open other popups from it, and counts how often
// a purchase is announced.
class UpsellTest : public EnergyTest
{
protected:
    UpsellTest()
    {
        // Empty scenes under the names the popup opens, so the transitions have something to load.
        for (const char* name : {"ErrorPopup", "StorePopupVip"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        m_transitions = engine::SceneObject::Create("AppManager")->AddComponent<UITransitionManager>();
        (void)m_transitions->History();
        EnergyUpsellPopup::Register();
        m_changes = EnergyUpsellPopup::EnergyChange.Add([this] { ++m_changeCount; });
    }
    // The frame lets Start fill the labels. They reflect the energy at that moment, so a test sets
    // it before opening.
    EnergyUpsellPopup* Open()
    {
        engine::SceneManager::LoadScene(EnergyUpsellPopup::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frame();
        return engine::Object::FindObjectOfType<EnergyUpsellPopup>();
    }
    // Names of the open popups, in the order of the transition manager's stack.
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (const SceneReference& entry : m_transitions->PopUpStack())
            names.push_back(entry.Name());
        return names;
    }

    UITransitionManager* m_transitions = nullptr;
    engine::ListenerId m_changes = 0;
    int m_changeCount = 0;
};

TEST_F(UpsellTest, TheOptionsShowPriceEnergyAndExtraAndAreCoveredAtFullEnergy)
{
    SetEnergy(20, NOW);
    EnergyUpsellPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Extra energy for the price: 1 for 1 gives none and so no number, 10 for 8 gives 25 percent,
    // and 25 for 16 gives 56.25, cut to 56.
    const std::vector<std::string> stickers = {"ENERGY_UPSELL_EXTRA", "25<br>ENERGY_UPSELL_EXTRA", "56<br>ENERGY_UPSELL_EXTRA"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->m_costAmountText[i]->GetText(), std::to_string(popup->m_costValue[i]));
        EXPECT_EQ(popup->m_energyAmountText[i]->GetText(), std::to_string(popup->m_energyValue[i]));
        EXPECT_EQ(popup->m_discountStickerText[i]->GetText(), stickers[i]);
        EXPECT_TRUE(popup->optionsDarkenator[i]->ActiveSelf());
        EXPECT_FALSE(popup->m_options[i]->Interactable());
    }
    // The amount shown when there is no advertising object to ask.
    EXPECT_EQ(popup->m_videoRewardText->GetText(), "5");
    EXPECT_FLOAT_EQ(popup->m_rewardedVideo->Alpha(), 0.7f) << "no video without advertising";
    EXPECT_FALSE(popup->m_hotDealsBtn->Interactable());
    EXPECT_EQ(EnergyUpsellPopup::ExtraPercent(5, 0), 0) << "an infinite quotient";

    // Called directly, since the covered button takes no tap. The purchase checks for full energy
    // itself.
    popup->GARefillEnergy(2);
    EXPECT_THAT(Stack(), ElementsAre("ErrorPopup"));
    EXPECT_EQ(engine::Resources::Load<StringVar>(UITransitionManager::ERROR_KEY_ASSET)->sVal, "ENERGY_FULL");
    EXPECT_EQ(m_changeCount, 0);
}

TEST_F(UpsellTest, BuyingTakesTheFullPriceEvenWhenCappedAndTooLittleCurrencyOpensTheVipStore)
{
    SetEnergy(15, NOW);
    Record().PremiumCurrency = 20;
    EnergyUpsellPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->GARefillEnergy(2);
    EXPECT_EQ(Record().Energy, 20);
    // Tier 2 costs 16 of the 20, although only 5 of its 25 points fit.
    EXPECT_EQ(Record().PremiumCurrency, 4);
    EXPECT_EQ(m_changeCount, 1);

    SetEnergy(5, NOW);
    // One less than the price of tier 1, which is 8.
    Record().PremiumCurrency = 7;
    popup->GARefillEnergy(1);
    EXPECT_EQ(Record().Energy, 5);
    EXPECT_EQ(Record().PremiumCurrency, 7);
    EXPECT_THAT(Stack(), ElementsAre("StorePopupVip"));
    // Still the one announcement from the first purchase; the refused one adds none.
    EXPECT_EQ(m_changeCount, 1);
}

}  // namespace
