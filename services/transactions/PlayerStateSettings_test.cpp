/*
 * Runs the player-state settings against a test rig and checks both the stored value and the
 * after-effects. The rig supplies the user state, the manager that owns the services, and one list
 * of effect names to which saves, listeners, actions and the fake energy manager all append, so
 * their relative order can be compared. One table-driven test covers the simple settings, and two
 * more cover the overflow rule of the match counters and the midnight rule of the draft cooldown.
 */
#include <gtest/gtest.h>

#include <limits>

#include "backend/User.h"
#include "engine/SceneObject.h"
#include "services/DWKServerManager.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/playerstate/UserState.h"

namespace {

using services::testing::TransactionRig;

// Stands in for the energy manager: being a Behaviour lets it sit on a scene object, and the
// second base is the interface ResetEnergyTimerService looks up. The list pointer has to be set
// before the first reset, since it is used unchecked.
class RecordingEnergy : public engine::Behaviour, public ITransactionEnergy
{
public:
    void ResetReadyForTimeReset() override { m_notes->push_back("energy reset"); }
    std::vector<std::string>* m_notes = nullptr;
};

class PlayerStateSettingsTest : public ::testing::Test
{
protected:
    // Hands out the manager's own service, so a listener added through one call is still there
    // when a later call raises the event.
    template <class T>
    T& Service()
    {
        return *m_rig.Manager().GetService<T>();
    }
    UserState& User() { return m_rig.User(); }
    // Keeps only the pointer to the text, so callers should pass string literals.
    LocalTransactionService::Action Note(const char* what)
    {
        return [this, what] { m_effects.push_back(what); };
    }

    TransactionRig m_rig;
    // A reference to the rig's list, not a copy, and therefore declared after the rig it is bound
    // to.
    std::vector<std::string>& m_effects = m_rig.m_effects;
};

TEST_F(PlayerStateSettingsTest, EachSettingChangesItsValueWithItsAfterEffectsInOrder)
{
    struct Case
    {
        const char* m_what;
        std::function<bool()> m_run;
        std::function<bool()> m_changed;
        // The exact effects in the order they must happen; an empty list means that none may
        // happen.
        std::vector<std::string> m_effects;
    };
    // This event is static, unlike the two below, so its listener has to be removed by hand at the
    // end.
    const auto listener = SetMaxDeckSizeService::MaxDeckSizeChanged.Add([this] { m_effects.push_back("deck size"); });
    Service<SetChampionRingsService>().ChampionRingsModified.Add(Note("rings"));
    Service<SetNotificationUpsellStateService>().UpsellStateSet.Add(Note("upsell"));
    engine::SceneObject::Create("Energy")->AddComponent<RecordingEnergy>()->m_notes = &m_effects;
    const auto invited = std::make_shared<Tarnby::Orvane::User>();
    // The cases share one user state and run from top to bottom, so their order matters: cloud
    // saves go off before they go on, and the refused sale must come before the forced one, while
    // the sale type is still SALE_NONE. That refused case negates the result, so a true run means
    // the sale was turned down, yet it still expects "save" and "action". The ally case expects
    // 1002 points, two more than the 1000 the user starts with.
    const std::vector<Case> cases = {
        {"energy timer", [&] { return Service<ResetEnergyTimerService>().ResetEnergyTime(1'700'000'123); },
         [&] { return User().GetTimeSinceLastEnergy() == 1'700'000'123; }, {"energy reset"}},
        {"incentivised invites", [&] { return Service<IncentivisedInvitesService>().IncentivisedInvites({invited}, true); },
         [&] {
             const auto& service = Service<IncentivisedInvitesService>();
             return service.FriendsUser() == IncentivisedInvitesService::Friends{invited} && service.DataChanged() &&
                    service.NumFpToAward() == 50;
         },
         {}},
        {"max deck size", [&] { return Service<SetMaxDeckSizeService>().SetMaxDeckSize(120); },
         [&] { return User().GetMaxDeckSize() == 120; }, {"deck size", "save"}},
        {"max team value", [&] { return m_rig.Manager().SetMaxTeamValue(900); }, [&] { return User().GetMaxTeamValue() == 900; }, {}},
        {"next match", [&] { return m_rig.Manager().SetSinglePlayerNextMatchIndex(7); },
         [&] { return User().GetSinglePlayerNextMatchIndex() == 7; }, {}},
        {"rings", [&] { return Service<SetChampionRingsService>().SetChampionRings(3); },
         [&] { return User().GetChampionshipRings() == 3; }, {"rings"}},
        {"upsell", [&] { return Service<SetNotificationUpsellStateService>().SetNotificationUpsellState(2); },
         [&] { return User().GetNotificationUpsellState() == 2; }, {"upsell"}},
        {"partition", [&] { return Service<SetPVPEventPartitionService>().SetPVPEventPartition(4, Note("action")); },
         [&] { return User().GetPVPEventPartition() == 4; }, {"save", "action"}},
        {"social flag", [&] { return Service<SetSociallyAuthenticatedFlagService>().SetSociallyAuthenticatedFlag(Note("action")); },
         [&] { return User().IsSociallyAuthenticated(); }, {"save", "action"}},
        {"cloud saves off", [&] { return Service<ToggleGUIDCloudSavesService>().ToggleGUIDCloud(false); },
         [&] { return !User().GUIDCloudSavesEnabled(); }, {"save"}},
        {"cloud saves on", [&] { return Service<ToggleGUIDCloudSavesService>().ToggleGUIDCloud(true); },
         [&] { return User().GUIDCloudSavesEnabled(); }, {"save"}},
        {"auto record", [&] { return Service<SetAutoRecordEnabledService>().SetAutoRecordEnabled(true, Note("action")); },
         [&] { return User().IsAutoRecordMatchesEnabled(); }, {"action"}},
        {"premium strips seen", [&] { m_rig.Manager().SetHasSeenPremiumStripFlag(); return true; },
         [&] { return User().HasSeenPremiumStrips(); }, {}},
        {"nuf path", [&] { return Service<SetNUFPathProgressService>().SetNUFPathProgress(2, 5, Note("action")); },
         [&] { return User().GetNUFPathProgress(2) == 5; }, {"action"}},
        {"support ally", [&] { return Service<SupportAllyService>().SupportAlly(); },
         [&] { return User().GetFriendshipPoints() == 1002; }, {}},
        {"standard sale, not forced", [&] { return !Service<StartNewSaleService>().StartNewSale(SaleType::SALE_STANDARD, 50, false, Note("action")); },
         [&] { return User().GetSaleType() == SaleType::SALE_NONE; }, {"save", "action"}},
        {"forced sale", [&] { return Service<StartNewSaleService>().StartNewSale(SaleType::SALE_STANDARD, 50, true, Note("action")); },
         [&] { return User().GetSaleType() == SaleType::SALE_STANDARD; }, {"save", "action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        // Cleared for each case, so effects from the one before cannot satisfy or spoil the
        // comparison.
        m_effects.clear();
        EXPECT_TRUE(c.m_run());
        EXPECT_TRUE(c.m_changed());
        EXPECT_EQ(m_effects, c.m_effects);
    }
    // The listener captures this fixture, which the static event would outlive.
    SetMaxDeckSizeService::MaxDeckSizeChanged.Remove(listener);
}

TEST_F(PlayerStateSettingsTest, StatisticsAddOnlyWhenNoCounterWouldWrap)
{
    int actions = 0;
    // Adding nothing counts as a success and still runs the action, the first of the two counted
    // at the end.
    ASSERT_TRUE(Service<ChangeStatService>().ChangeStat(0, 0, 0, 0, 0, 0, 0, 0, 0, [&] { ++actions; }));
    EXPECT_EQ(User().GetTeamMatchesPlayed(), 0);
    ASSERT_TRUE(m_rig.Manager().DoStatIncrease(1, 48, 2, 1, 1, 0, 0, 1, 1));
    EXPECT_EQ(User().GetTeamMinutesPlayed(), 48);
    EXPECT_EQ(User().GetMultiPlayerMatchesLost(), 1);

    User().SetTeamMinutesPlayed(std::numeric_limits<std::int32_t>::max() - 10);
    // Adding 1 match would fit, but 11 minutes on a counter 10 below its maximum would not. The
    // match counter must stay at 1, which shows that the refusal covers the whole request and not
    // just the counter that overflows.
    EXPECT_FALSE(Service<ChangeStatService>().ChangeStat(1, 11, 0, 0, 0, 0, 0, 0, 0, [&] { ++actions; }));
    EXPECT_EQ(User().GetTeamMatchesPlayed(), 1);
    EXPECT_EQ(User().GetTeamMinutesPlayed(), std::numeric_limits<std::int32_t>::max() - 10);
    // One action came from the zero change and one from the refused request; the increase through
    // the manager was given none of these actions.
    EXPECT_EQ(actions, 2);
}

TEST_F(PlayerStateSettingsTest, TheDailyDraftCooldownEndsAtTheNextMidnightOfServerTime)
{
    const std::int64_t now = m_rig.Manager().GetServerTime();
    ASSERT_TRUE(Service<ResetDailyDraftCooldownService>().ResetDailyDraftCooldown());
    const std::int64_t expiry = User().GetDailyDraftCooldownExpiry();
    EXPECT_EQ(expiry % 86400, 0);
    EXPECT_GT(expiry, now);
    // The upper bound is inclusive because a request made exactly at midnight gets a full day.
    EXPECT_LE(expiry, now + 86400);
}

}  // namespace
