/*
 * Drives the real challenge popup through navigation and reads back what its rows show. The
 * constructor builds the world, a test adjusts the slots in the shared save record, Open shows the
 * popup, and the assertions look at nodes, texts and scenes. The record is the link between the
 * two sides: the tests write it directly and claims made through the popup's rows are read back
 * from it. Slot changes normally come before Open, because the rows are filled as the popup opens;
 * a later change needs a claim call or UpdateUI to become visible.
 */
#include "menus/challenges/ChallengePopUp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/animation/UIAnimationComp.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "rules/achievements/AchievementsManager.h"
#include "menus/achievements/AchievementsScreen.h"
#include "engine/ui/Button.h"
#include "rules/challenges/ChallengeDataResource.h"
#include "rules/challenges/ChallengeInstance.h"
#include "rules/challenges/ChallengeManager.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "economy/testing/BuiltInClips.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

constexpr std::int64_t NOW = 1'700'000'000;
// With targets 3, 4, 5, 6 and 7, a value of 3 completes exactly one tier.
constexpr const char* ACHIEVEMENTS = R"(<achievements>
  <achievement id="gift_energy" name_string_id="ACH_GIFT" description_string_id="ACH_GIFT_DESC" custom_progression="0"
    t0_target="3" t0_vc="25" t1_target="4" t2_target="5" t3_target="6" t4_target="7"/>
</achievements>)";

/// The popup over a challenge manager whose slots the test fills, an achievements record with
/// one achievement, navigation and a player at stored fame level 5, shown over "PlayMenu".
class ChallengePopUpTest : public ::testing::Test
{
protected:
    ChallengePopUpTest()
    {
        // The clips and scenes have to be in place before anything loads them. PlayMenu and the
        // achievements scene get empty builders, since the tests only ask which scene is active.
        menus::testing::InstallBuiltInClips({ChallengePopUp::CLIPS});
        for (const char* name : {"PlayMenu", AchievementsPopulator::SCENE_NAME})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        ChallengePopUp::Register();
        engine::SceneManager::LoadScene("PlayMenu");
        Step();
        engine::SceneObject* app = engine::SceneObject::Create("App");
        // The managers live on this object, so it has to survive the scene loads that navigation
        // performs during a test.
        engine::Object::DontDestroyOnLoad(app);
        m_services.m_serverTime = NOW;
        m_user = app->AddComponent<UserState>();
        m_user->SetUserStateSave(std::make_shared<UserStateSave>());
        m_user->SetFameLevel(5);
        m_services.m_userState = m_user;
        m_manager = app->AddComponent<ChallengeManager>();
        m_manager->SetChallengeManagerSave(m_record);
        // Picks the last of n candidates, so renewal gives the same challenge on every run.
        m_manager->SetPicker([](int n) { return n - 1; });
        m_navigation = app->AddComponent<UITransitionManager>();
        m_server = app->AddComponent<DWKServerManager>();
        m_tables.AddResource(AchievementsDataResource::TABLE_NAME, ACHIEVEMENTS);
        m_achievementsTable.Allocate();
        m_achievements.SetTables(&m_achievementsTable, nullptr, nullptr);
        m_achievements.Reset();
        AchievementsManager::Install(&m_achievements);
        // Every slot starts valid and unfinished at 0/3 with nothing to claim, so a test changes
        // only the slots it is about.
        for (int slot = 0; slot < 4; ++slot)
            Give(slot, ChallengeType::winXMatches, 3, 0, Later());
    }
    // The installed manager is a member of this fixture. Uninstalling it keeps the global pointer
    // from outliving it.
    ~ChallengePopUpTest() override { AchievementsManager::Install(nullptr); }

    void Step() { engine::Engine::Current()->Step(1.0f / 60.0f); }
    /// Well after the server manager's clock, which is the device's without a backend.
    static std::int64_t Later() { return engine::Clock::UtcNowUnixSeconds() + 10 * 86400; }

    // Returns a reference into the record handed to the manager, so an assignment through it
    // changes the live save, not a copy.
    ChallengeInstance& Slot(int slot) { return m_record->CurrentChallenges[static_cast<std::size_t>(slot)]; }
    // Overwrites the whole slot, including the claimed flag, and resets the reward to 100 silver.
    // Extra rewards must therefore be added after this call.
    void Give(int slot, ChallengeType type, int x, int progress, std::int64_t expiry, int y = 0)
    {
        ChallengeInstance& challenge = Slot(slot);
        challenge.Type = type;
        challenge.X = x;
        challenge.Y = y;
        challenge.Progress = progress;
        challenge.Expiry = expiry;
        challenge.Claimed = false;
        challenge.Reward = {};
        challenge.Reward.SilverReward = 100;
    }

    // Showing a popup takes effect over several frames, so the object is looked up only after
    // three steps. The test must expect the popup to stay up: when navigation moves on to the
    // achievements list there is no popup to return.
    ChallengePopUp& Open()
    {
        m_navigation->ShowPopup(ChallengePopUp::SCENE_NAME);
        for (int i = 0; i < 3; ++i)
            Step();
        m_popup = engine::Object::FindObjectOfType<ChallengePopUp>();
        EXPECT_NE(m_popup, nullptr);
        return *m_popup;
    }

    static bool Shown(const engine::Ref<engine::SceneObject>& node) { return node.Get()->ActiveSelf(); }
    // Looks for the tagged child under the row's reward node and reads that child's own active
    // flag.
    static bool Icon(ChallengeTemplete& row, const char* name)
    {
        return ChallengePopUp::GetFirstChildWithTag(name, row.Reward.Get())->ActiveSelf();
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // rest and outlives them. The achievements table likewise outlives the manager that points at
    // it.
    DataTableFixture m_tables;  // runs the engine
    engine::testing::ConsoleCapture m_console;
    storage::testing::FakePlayerStateServices m_services;
    UserState* m_user = nullptr;
    std::shared_ptr<ChallengeManagerSave> m_record = std::make_shared<ChallengeManagerSave>();
    ChallengeManager* m_manager = nullptr;
    UITransitionManager* m_navigation = nullptr;
    DWKServerManager* m_server = nullptr;
    AchievementsDataResource m_achievementsTable;
    AchievementsManager m_achievements;
    ChallengePopUp* m_popup = nullptr;
};

TEST_F(ChallengePopUpTest, ItGoesStraightToAchievementsOnlyWhenNoChallengeButATierIsClaimable)
{
    // The value meets the first target of 3 but not the second of 4, so one tier is claimable
    // throughout the test.
    m_achievements.SetAchievementValue("gift_energy", 3);
    ASSERT_EQ(m_achievements.GetNumAchievementTiersComplete(), 1);
    Give(2, ChallengeType::winXMatches, 3, 3, Later());
    Open();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), ChallengePopUp::SCENE_NAME) << "a challenge is claimable";

    m_navigation->ClosePopup(ChallengePopUp::SCENE_NAME);
    for (int i = 0; i < 3; ++i)
        Step();
    // Claiming slot 2 leaves the other slots at 0/3, so the achievement tier is now the only thing
    // to collect.
    Slot(2).Claimed = true;
    // Open is not used here because it expects to find a popup, and this time the list should
    // replace it.
    m_navigation->ShowPopup(ChallengePopUp::SCENE_NAME);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), AchievementsPopulator::SCENE_NAME);
    EXPECT_FALSE(m_navigation->PopupStackContains(ChallengePopUp::SCENE_NAME)) << "the list takes the challenges' place";
}

TEST_F(ChallengePopUpTest, TheAchievementsButtonSwapsThePopupForTheList)
{
    ChallengePopUp& popup = Open();
    ASSERT_TRUE(popup.achievementButton);
    // Invokes the click handler directly, so no pointer input or layout is needed.
    popup.achievementButton->OnClick().Invoke();
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_FALSE(m_navigation->PopupStackContains(ChallengePopUp::SCENE_NAME));
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(ChallengePopUp::SCENE_NAME).IsLoaded()) << "nothing is left over the list";
    EXPECT_TRUE(m_navigation->PopupStackContains(AchievementsPopulator::SCENE_NAME));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), AchievementsPopulator::SCENE_NAME);
}

TEST_F(ChallengePopUpTest, ExpiredSlotsAreRenewedBeforeTheFirstFillAndTheBadgeClears)
{
    auto data = std::make_shared<ChallengeDataResource>();
    ChallengeData row;
    row.Type = ChallengeType::winXCampaignMatches;
    row.Group = 1;
    row.MinFame = 1;
    row.MaxFame = 20;
    // Equal bounds fix the target at 4, and the fame range 1 to 20 includes the player's level 5,
    // so this row is always eligible.
    row.XMin = row.XMax = 4;
    data->DailyChallengesEasy = {row};
    m_manager->SetChallengeData(data);
    Slot(0).Expiry = NOW - 1;
    // The first renewal raises the new-challenge badge, which gives the opening something to
    // clear.
    m_manager->CheckForNewChallenges();
    ASSERT_TRUE(m_manager->AreThereNewChallenges());
    // Expired again, with another challenge to come.
    Slot(0).Expiry = NOW - 1;
    data->DailyChallengesEasy.front().Type = ChallengeType::playXCampaignMatches;
    Open();
    // The key must belong to the type set just before opening. Rows filled before the renewal
    // would still describe the earlier campaign challenge.
    EXPECT_EQ(m_popup->m_dailyChallenge1->Description->Key(), "CHALLENGE_13_DESC");
    EXPECT_GT(Slot(0).Expiry, NOW);
    EXPECT_FALSE(m_manager->AreThereNewChallenges());
}

TEST_F(ChallengePopUpTest, AFinishedChallengePulsesUntilClaimedAndBothDailyClaimsShowTheDoneNote)
{
    Give(0, ChallengeType::winXMatches, 3, 3, Later());
    Open();
    ChallengeTemplete& day = *m_popup->m_dailyChallenge1.Get();
    EXPECT_TRUE(Shown(day.ClaimButton));
    EXPECT_FALSE(Shown(day.Proggress));
    EXPECT_TRUE(day.UiAnimComp->IsAnimationPlaying(ChallengeTemplete::PULSE_ANIMATION));
    EXPECT_EQ(day.ProggressText->GetText(), "3/3");

    // The argument is the slot index. The claim must update the record and the row together,
    // without a separate refresh.
    day.OnRewardClaimed(0);
    EXPECT_TRUE(Slot(0).Claimed);
    EXPECT_FALSE(Shown(day.ClaimButton));
    EXPECT_TRUE(Shown(day.Proggress));
    EXPECT_FALSE(day.UiAnimComp->IsAnimationPlaying(ChallengeTemplete::PULSE_ANIMATION));
    EXPECT_TRUE(Shown(m_popup->dayOneTick));
    EXPECT_FALSE(Shown(day.Reward));
    // One daily claim is not enough: the done note waits for slot 1 as well.
    EXPECT_FALSE(Shown(m_popup->m_dailyCompleted));

    // Slot 1 becomes finished only after the popup opened. Its claim completes the pair, so the
    // note replaces the daily rows and their timer.
    Slot(1).Progress = 3;
    m_popup->m_dailyChallenge2->OnRewardClaimed(1);
    EXPECT_TRUE(Shown(m_popup->m_dailyCompleted));
    EXPECT_FALSE(m_popup->m_dailyChallenge1->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Shown(m_popup->m_dailyChallTimer));

    // A claimed weekly challenge shows its completed node.
    Slot(2).Claimed = true;
    // The flag was written straight into the record, so the rows have to be refreshed by hand.
    m_popup->UpdateUI();
    EXPECT_TRUE(Shown(m_popup->m_weeklyChallenge->CompleteNode));
    EXPECT_FALSE(Shown(m_popup->m_weeklyChallenge->ChallengeNode));
}

TEST_F(ChallengePopUpTest, DescriptionsCarryXAloneOrXAndY)
{
    Give(0, ChallengeType::winXMatches, 1500, 0, Later());
    Give(1, ChallengeType::winXMatchByYOrMorePoints, 2, 1, Later(), 10);
    Open();
    const auto& alone = m_popup->m_dailyChallenge1->Description->Replacements();
    // A fatal check, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].Tag, "%s");
    EXPECT_EQ(alone[0].Value, "1,500");
    const auto& both = m_popup->m_dailyChallenge2->Description->Replacements();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].Tag, "%i");
    EXPECT_EQ(both[0].Value, "2");
    EXPECT_EQ(both[1].Tag, "%s");
    EXPECT_EQ(both[1].Value, "10");
    EXPECT_EQ(m_popup->m_dailyChallenge2->Description->Key(), "CHALLENGE_10_DESC");
    // Progress 1 of X = 2 scales the fill to 0.5.
    EXPECT_FLOAT_EQ(m_popup->m_dailyChallenge2->ProgressBarFill->GetTransform()->LocalScale().x, 0.5f);
}

TEST_F(ChallengePopUpTest, APastExpiryShowsAnEmptyCountdown)
{
    // One second after the Unix epoch, so long past on any clock. The weekly slot keeps its future
    // expiry and shows that only the expired row goes blank.
    Slot(0).Expiry = 1;
    Open();
    EXPECT_EQ(m_popup->m_dailyChallenge1->Timers[0]->GetText(), "");
    EXPECT_FALSE(m_popup->m_weeklyChallenge->Timers[0]->GetText().empty());
}

TEST_F(ChallengePopUpTest, TheRewardShownFollowsGoldTokensItemsThenSilver)
{
    // Slot 0 holds gold, two tokens and the default silver, and gold wins. Slot 1 holds three
    // tokens and silver, so the token icon appears with the label 3. The weekly slot has only its
    // 100 silver.
    Slot(0).Reward.GoldReward = 25;
    Slot(0).Reward.DraftTokensReward = {1, 1};
    Slot(1).Reward.DraftTokensReward = {1, 2, 3};
    Open();
    ChallengeTemplete& gold = *m_popup->m_dailyChallenge1.Get();
    EXPECT_TRUE(Icon(gold, "gold"));
    EXPECT_FALSE(Icon(gold, "token"));
    EXPECT_EQ(gold.RewardTexts[0]->GetText(), "25");
    ChallengeTemplete& tokens = *m_popup->m_dailyChallenge2.Get();
    EXPECT_TRUE(Icon(tokens, "token"));
    EXPECT_EQ(tokens.RewardTexts[0]->GetText(), "3");
    ChallengeTemplete& silver = *m_popup->m_weeklyChallenge.Get();
    EXPECT_TRUE(Icon(silver, "cash"));
    EXPECT_EQ(silver.RewardTexts[0]->GetText(), "100");
}

}  // namespace
