/*
 * Drives the slots screen, the reward popup and the tour sale through running scenes, with a small
 * tour table and a clock that reads m_now. A test starts tours, moves m_now forward, steps frames
 * so that the manager and the screens can react, then looks at node visibility, texts, the popup
 * stack and the save. Moving m_now changes nothing by itself: frames or a direct validation have
 * to follow. Presses go through the buttons' own listeners, so the wiring done by the scene
 * builders is tested too.
 */
#include <gtest/gtest.h>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "backend/OrvaneManager.h"
#include "core/game/DWKConstants.h"
#include "core/game/SharedVariables.h"
#include "economy/sales/TourSale.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "economy/testing/BuiltInClips.h"
#include "gamedata/tables/TourDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "progression/tours/CurrentlySelectedTour.h"
#include "progression/tours/TourClock.h"
#include "progression/tours/TourLuaFunctions.h"
#include "progression/tours/TourManager.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "progression/tours/TourManagement.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using engine::SceneObject;
using services::testing::TransactionRig;

// One tour for each slot length, open to team powers from 0 to 999999. The first row carries the
// values the tests read: three XP cards of which the first is worth 100, and a silver amount long
// enough to need a thousands separator.
constexpr const char* TOURS = R"(<?xml version="1.0" encoding="utf-8"?>
<tours>
  <tour id="1" team_power_min="0" team_power_max="999999" reward_xp="100,100,250" silver_reward_amount="12345" bonus_gold_reward_amount="5" tour_length="2"/>
  <tour id="2" team_power_min="0" team_power_max="999999" reward_xp="100" silver_reward_amount="800" bonus_gold_reward_amount="7" tour_length="4"/>
  <tour id="3" team_power_min="0" team_power_max="999999" reward_xp="200" silver_reward_amount="1600" bonus_gold_reward_amount="9" tour_length="8"/>
</tours>
)";

class TourScreensTest : public ::testing::Test
{
protected:
    TourScreensTest()
    {
        m_rig.m_decks.m_model.m_tables.InstallBundle({{"tours_data", TOURS}});
        m_table.Allocate();
        m_rig.m_decks.ReadRecords("", "", "");
        // Empty scenes are enough for these names, since the tests look only at the popup stack or
        // the active scene's name and not at what is inside.
        for (const char* name : {"ErrorPopup", "CardLimitPopup", "SelectPlayer", "PlayMenu", "TourSale"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        TourLuaFunctions::Register();
        menus::testing::InstallBuiltInClips({TourLuaFunctions::CLIPS, TourLuaFunctions::COMPLETE_CLIPS, TourRewardLuaFunctions::CLIPS});
        SceneObject* managers = SceneObject::Create("Managers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        managers->AddComponent<Tarnby::Orvane::OrvaneManager>();
        managers->AddComponent<TeamManager>();
        m_transitions = managers->AddComponent<UITransitionManager>();
        (void)m_transitions->History();
        m_manager = SceneObject::Create("TourManager")->AddComponent<TourManager>();
        m_manager->m_tourData = &m_table;
        m_manager->InitializeVarsValues();
        m_sale = SceneObject::Create("TourSale")->AddComponent<TourSale>();
        // Changing the screen replaces the active scene, and the fixture keeps raw pointers to
        // components on these objects. The loop has to come after the last of them is created, as
        // it covers only the roots present at that moment.
        for (SceneObject* object : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
            engine::Object::DontDestroyOnLoad(object);
        TourClock::SetSource({[this] { return m_now; }, [] { return TourClock::Reliability::TimeReliable; }});
        // Fifteen cards make five for each of the three slots, so all three tours can run together
        // without sharing a card. The second argument repeats after ten cards, but no group of
        // five holds the same one twice.
        for (int i = 0; i < 15; ++i)
            m_cards.push_back(m_rig.Collection().AddCardInstance(std::to_string(900 + i), 110 + i % 10));
    }
    // The clock source captures this fixture, so it is reset before m_now goes away; a later read
    // of the clock would otherwise use a dead object.
    ~TourScreensTest() override { TourClock::ResetSource(); }

    // One step is a sixtieth of a second, so 30 frames stand for half a second. Engine time and
    // m_now are separate: stepping does not move the tour clock.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    // Slot 1 takes cards 5 to 9, slot 2 cards 10 to 14. The length comes from TOUR_LENGTHS at the
    // slot's index, the same value the progress bar divides by. A failed assertion leaves only
    // this helper, not the test that called it.
    void Start(int slot, bool silver = false)
    {
        const TourManager::CardList cards(m_cards.begin() + 5 * slot, m_cards.begin() + 5 * slot + 5);
        ASSERT_TRUE(m_manager->StartTour(m_now, cards, slot, DWKConstants::TOUR_LENGTHS[static_cast<std::size_t>(slot)], silver));
    }
    // Gives null when the screen did not open within three frames, so tests check the result
    // before using it.
    TourLuaFunctions* OpenSlots()
    {
        m_transitions->ChangeToScreen(TourLuaFunctions::SCENE_NAME, false, false);
        Frames(3);
        return engine::Object::FindObjectOfType<TourLuaFunctions>();
    }
    static void Press(SceneObject* node)
    {
        ASSERT_NE(node, nullptr);
        // Invokes the event directly, which works whether or not the button is visible; tests that
        // care about visibility check it separately.
        node->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    // A missing parent or path gives null, which Press then reports as a failure instead of
    // crashing.
    static SceneObject* Child(SceneObject* parent, const std::string& path)
    {
        engine::Transform* found = parent ? parent->GetTransform()->Find(path) : nullptr;
        return found ? found->GetSceneObject() : nullptr;
    }
    std::string Screen() const { return engine::SceneManager::GetActiveScene().Name(); }
    // Reads the node's own flag, the one the screens set, and not whether its parents are active.
    // A null reference counts as hidden.
    bool Shown(const engine::Ref<SceneObject>& node) const { return node && node->ActiveSelf(); }

    engine::testing::ConsoleCapture m_console;
    TransactionRig m_rig;
    // Declared after m_rig because it is built from the rig's user, and for the same reason it is
    // destroyed first.
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    TourDataResource m_table;
    UITransitionManager* m_transitions = nullptr;
    TourManager* m_manager = nullptr;
    TourSale* m_sale = nullptr;
    std::vector<std::shared_ptr<CardInstance>> m_cards;
    // In seconds, like the tour end times, so adding 3600 moves the clock an hour.
    std::int64_t m_now = 100'000;
};

TEST_F(TourScreensTest, TheSlotsShowTheirButtonsABarWithItsCountdownOrTheCollectNode)
{
    Start(1);
    Start(2, true);
    // The three hours pass before the screen opens, so the bar has to be worked out from the
    // tour's end time and not from when the screen appeared.
    m_now += 3 * 3600;
    TourLuaFunctions* screen = OpenSlots();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Screen(), TourLuaFunctions::SCENE_NAME);
    // The 4-hour tour has an hour left.
    EXPECT_EQ(screen->m_tourProgressTimers[1]->GetText(), "60m 0s");
    EXPECT_FLOAT_EQ(screen->m_tourProgressBarsFills[1]->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(screen->m_tourProgressBarsWhite[1]->FillAmount(), 0.76f);
    EXPECT_TRUE(Shown(screen->m_tourNode[1].m_bar));
    EXPECT_TRUE(Shown(screen->m_tourNode[1].m_xpIconInProgress));
    EXPECT_FALSE(Shown(screen->m_tourNode[1].m_silverIconInProgress));
    EXPECT_TRUE(Shown(screen->m_tourNode[2].m_silverIconInProgress));
    EXPECT_TRUE(Shown(screen->m_tourNode[0].m_buttons[0]));
    EXPECT_FALSE(Shown(screen->m_tourNode[1].m_buttons[0]));
    EXPECT_EQ(screen->m_CoachtxtSpeechLocalise->Key(), TourLuaFunctions::INSTRUCTIONS_KEY);

    Start(0);
    // Called directly, so the coach line is checked without relying on an event or a frame. With
    // slot 0 started as well, three tours are active.
    screen->UpdateTourSelectUI();
    EXPECT_EQ(screen->m_CoachtxtSpeechLocalise->Key(), TourLuaFunctions::ALL_IN_PROGRESS_KEY);

    // One second more than the hour left on the 4-hour tour. The other two still run, with 3599 s
    // left in slot 0 and 14399 s in slot 2.
    m_now += 3601;
    Frames(2);
    EXPECT_EQ(screen->m_tourProgressTimers[1]->GetText(), "") << "the end has passed";
    EXPECT_FLOAT_EQ(screen->m_tourProgressBarsFills[1]->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(screen->m_tourProgressBarsWhite[1]->FillAmount(), 1.0f);
    EXPECT_TRUE(Shown(screen->m_tourNode[1].m_complete)) << "the expiry redrew the slot";
    EXPECT_TRUE(Shown(screen->m_tourNode[1].m_xpIconCompleted));
    EXPECT_TRUE(screen->m_completedNodeAnimComp[1]->IsAnimationPlaying(TourLuaFunctions::CYCLING_CLIP));
}

TEST_F(TourScreensTest, CollectingAValidTourShowsThePrizePaysSavesAndUnloadsThePopupHalfASecondLater)
{
    Start(0);
    TourLuaFunctions* screen = OpenSlots();
    // Lands exactly on the end time, which already counts as expired.
    m_now += 2 * 3600;
    Frames(2);
    ASSERT_TRUE(Shown(screen->m_tourNode[0].m_complete));
    const std::size_t xpCards = m_rig.User().GetUserStateSave()->VariableXpCardValues.size();
    Press(Child(screen->m_tourNode[0].m_complete.Get(), "CollectButton"));
    Frames(3);
    EXPECT_TRUE(m_transitions->PopupStackContains(TourRewardLuaFunctions::SCENE_NAME));
    auto* popup = engine::Object::FindObjectOfType<TourRewardLuaFunctions>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CurrentlySelectedTour::Shared()->m_prizeTourIndex, 0);
    // The first of the rewards 100, 100 and 250; the count below covers all three.
    EXPECT_EQ(CurrentlySelectedTour::Shared()->m_prizeVariableXpAmount, 100);
    EXPECT_EQ(popup->m_numberCardsTxt->GetText(), "3");
    EXPECT_TRUE(Shown(popup->m_xpPrizeObj));
    EXPECT_TRUE(popup->m_animationComponent->IsAnimationPlaying(TourRewardLuaFunctions::XP_CLIP));
    // The expected value is read from the manager because the table does not fix whether gold is
    // paid. The next check holds either way: exactly one of the two gold nodes is shown.
    EXPECT_EQ(Shown(popup->m_goldObj), m_manager->GetTour(0).m_shouldRewardGold);
    EXPECT_NE(Shown(popup->m_noGoldObj), Shown(popup->m_goldObj));

    Press(Child(popup->GetSceneObject(), "Window/CloseButton"));
    // No frame is stepped between the press and these checks, so payment, save and redraw have to
    // happen within the press itself.
    EXPECT_EQ(m_rig.User().GetUserStateSave()->VariableXpCardValues.size(), xpCards + 3);
    EXPECT_NE(std::find(m_rig.m_effects.begin(), m_rig.m_effects.end(), "save"), m_rig.m_effects.end());
    EXPECT_TRUE(Shown(screen->m_tourNode[0].m_buttons[0])) << "the slot is free again";
    // Twenty frames are a third of a second, inside the unload delay; 25 more make 0.75 s, past
    // it.
    Frames(20);
    EXPECT_TRUE(m_transitions->PopupStackContains(TourRewardLuaFunctions::SCENE_NAME)) << "still there before 0.5 s";
    Frames(25);
    EXPECT_FALSE(m_transitions->PopupStackContains(TourRewardLuaFunctions::SCENE_NAME));
    EXPECT_EQ(m_manager->GetNumToursCompleteTotal(), 1);
}

TEST_F(TourScreensTest, ASilverPrizeShowsItsDigitsGrouped)
{
    Start(0, true);
    m_now += 2 * 3600;
    Frames(1);
    // Validates and sets the prize slot by hand, doing what a collect press would do before it
    // opens the popup.
    m_manager->ValidateExpiredTours(true, m_now);
    CurrentlySelectedTour::Shared()->m_prizeTourIndex = 0;
    m_transitions->ShowPopup(TourRewardLuaFunctions::SCENE_NAME);
    Frames(3);
    auto* popup = engine::Object::FindObjectOfType<TourRewardLuaFunctions>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_numSilverTxt->GetText(), "12,345");
    EXPECT_TRUE(Shown(popup->m_cashPrizeObj));
    EXPECT_FALSE(Shown(popup->m_xpPrizeObj));
    EXPECT_EQ(popup->m_numberNoGoldTxt->GetText(), "0");
}

TEST_F(TourScreensTest, ACollectWhoseServerTimeFailsShowsTheTimeErrorAndPaysNothing)
{
    Start(0);
    TourLuaFunctions* screen = OpenSlots();
    // Called directly, because a running tour hides its collect node. The clock has not moved, so
    // validation finds the tour still running.
    screen->AttemptClaim(0);
    Frames(2);
    EXPECT_TRUE(m_transitions->PopupStackContains("ErrorPopup")) << "the tour still runs";
    EXPECT_EQ(engine::Resources::Load<StringVar>(UITransitionManager::ERROR_KEY_ASSET)->sVal, TourLuaFunctions::TIME_INVALID_KEY);
    EXPECT_FALSE(m_transitions->PopupStackContains(TourRewardLuaFunctions::SCENE_NAME));
    // A refused claim has to release the pending slot too, or the next attempt would be ignored.
    EXPECT_EQ(CurrentlySelectedTour::Shared()->m_delayedTourSlotClaim, -1);
    EXPECT_EQ(m_manager->GetNumToursCompleteTotal(), 0);
}

TEST_F(TourScreensTest, AStartButtonStoresTheChoiceAndOpensTheTeamSelectionUnlessTheCollectionIsFull)
{
    TourLuaFunctions* screen = OpenSlots();
    ASSERT_NE(screen, nullptr);
    // A limit of 1 under the fixture's fifteen cards puts the collection over it.
    m_rig.User().GetUserStateSave()->MaxDeckSize = 1;
    // Entry 1 in slot 1 is the silver button of the 4-hour slot, which the checks at the end of
    // the test rely on.
    Press(screen->m_tourNode[1].m_buttons[1].Get());
    Frames(3);
    EXPECT_TRUE(m_transitions->PopupStackContains("CardLimitPopup"));
    EXPECT_EQ(CurrentlySelectedTour::Shared()->m_selectedTourSlot, -1) << "no team selection";
    m_transitions->ClosePopup("CardLimitPopup");
    // A finished tour waits: its collect button does nothing while the collection is full.
    Start(0);
    m_now += 2 * 3600;
    Frames(3);
    Press(Child(screen->m_tourNode[0].m_complete.Get(), "CollectButton"));
    Frames(3);
    // Neither popup opens: the checker stops the press before a claim is attempted, so not even
    // the time error appears.
    EXPECT_FALSE(m_transitions->PopupStackContains(TourRewardLuaFunctions::SCENE_NAME));
    EXPECT_FALSE(m_transitions->PopupStackContains("ErrorPopup"));

    m_rig.User().GetUserStateSave()->MaxDeckSize = 250;
    Press(screen->m_tourNode[1].m_buttons[1].Get());
    // Longer than the usual three frames, because the screen changes only after the select-out
    // clip has played.
    Frames(30);
    const CurrentlySelectedTour& choice = *CurrentlySelectedTour::Shared();
    EXPECT_TRUE(choice.m_isSilver);
    EXPECT_EQ(choice.m_selectedTourSlot, 1);
    EXPECT_EQ(choice.m_selectedTourLength, 4);
    EXPECT_EQ(Screen(), TourLuaFunctions::TEAM_SELECTION_SCENE);
}

TEST_F(TourScreensTest, TheTourSaleClearsTheOfferFlagOfTheToursAndSavesIt)
{
    IHudTours* tours = FindSingleton<IHudTours>();
    // The tours interface has to resolve to the fixture's own manager, or the flag checks below
    // would look at different objects.
    ASSERT_EQ(tours, m_manager);
    EXPECT_TRUE(tours->ShouldShowOffer()) << "a new save shows the offer once";
    // The name passed here is the screen that CloseSale returns to at the end.
    FindSingleton<IHudTourSale>()->LaunchSale("PlayMenu");
    Frames(3);
    EXPECT_EQ(Screen(), TourSale::SCENE_NAME);
    EXPECT_FALSE(tours->ShouldShowOffer());
    EXPECT_FALSE(m_manager->GetTourManagement().ShouldShowOffer);
    // Checks the saved text as well as the flag in memory, so the offer stays off after a reload.
    EXPECT_NE(m_manager->GetTourManagement().Save().find(R"("off":0)"), std::string::npos);
    EXPECT_NE(std::find(m_rig.m_effects.begin(), m_rig.m_effects.end(), "save"), m_rig.m_effects.end());
    m_sale->CloseSale();
    Frames(3);
    EXPECT_EQ(Screen(), "PlayMenu");
}

}  // namespace
