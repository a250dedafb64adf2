/*
 * Opens the menu screens through real navigation, with the HUD kept alive across them, and checks
 * how the tutorial scripts guide the player from one screen to the next. The scripts share the
 * player record's NUFPathProgress, a static sub-step, a list of logged steps and the HUD's tabs,
 * which they lift and lock. A test writes the record first, opens a screen, reads and closes its
 * story, then presses the button the lesson points at. Scripts belong to their screens, so they
 * are looked up again after each change. The last test reads the shipped story table without
 * opening a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/ScreenLayout.h"
#include "progression/map/CupSelectUIManager.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/DraftScenes.h"
#include "economy/drafts/UIDraftMenu.h"
#include "engine/io/Files.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "progression/map/CupMatchSelectMenu.h"
#include "progression/map/MapScrolling.h"
#include "progression/map/UICupFlag.h"
#include "match/MatchSetupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tutorial/NUFFinger.h"
#include "economy/store/StorePopup.h"
#include "economy/store/StoreScenes.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gamedata/StoryManager.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/tables/StoryDataResource.h"
#include "match/UIConfirmMatch.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"
#include "menus/testing/ResultsTestScene.h"
#include "tutorial/NUFCampaignScenes.h"
#include "tutorial/NUFDraftMenuScene.h"
#include "tutorial/NUFMainMenuScene.h"
#include "tutorial/NUFMenuStories.h"
#include "tutorial/NUFPlayMenuScene.h"
#include "tutorial/NUFSceneScripts.h"
#include "tutorial/NUFMenuSidePathScenes.h"
#include "progression/testing/ProgressionTables.h"
#include "services/DWKServerManager.h"
#include "services/ServiceRegistrations.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/RewardService.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

// Converts a named step for storage in NUFPathProgress[0]. The finished main path has no name in
// these tests and is written as a plain 7.
int Step(Progress progress) { return static_cast<int>(progress); }

/// The menu screens as the app opens them, over the HUD, with the real story popup (one panel per
/// story), navigation and a server manager that can grant draft tokens.
class NUFMenuScenesTest : public menus::testing::ResultsScreenTest
{
protected:
    // Registers services, stories and scenes before any screen opens, then puts the shared state
    // at zero. Scripts are registered last, after the HUD and the managers they may look up have
    // been made.
    NUFMenuScenesTest()
    {
        // Static storage keeps the rows alive after the constructor returns, whether or not the
        // server copies them.
        static const ServiceRegistration ROWS[] = {{"RewardService", &MakeService<RewardService>},
                                                   {"ModifyDraftTokenCountsService", &MakeService<ModifyDraftTokenCountsService>}};
        m_server->SetServiceRegistrations(ROWS);
        m_server->Initialise();
        // Built from the same id list the shipped-story test uses, so an id added there gets a
        // story here as well. With one panel each, CloseStory's single press is enough.
        std::vector<std::pair<int, int>> stories;
        for (int id : NUFMenuStories::IDS)
            stories.emplace_back(id, 1);
        m_fixture.m_model.m_tables.InstallBundle(
            {{std::string(StoryDataResource::TABLE_NAME), progression::testing::StoryTable(stories)}});
        EXPECT_TRUE(m_stories.Allocate());
        StoryManager::SetStoryTable(&m_stories);
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME),
                                            [](engine::Scene) { engine::SceneObject::Create("Story")->AddComponent<StoryManager>(); });
        // These two scenes hold just one bare object: the tests check that navigation arrives
        // there, not what the screens do.
        engine::SceneManager::RegisterScene("MatchPrototype", [](engine::Scene) { engine::SceneObject::Create("Match"); });
        engine::SceneManager::RegisterScene("CustomiseMenu", [](engine::Scene) { engine::SceneObject::Create("Customise"); });
        PlayMenuScenes::Register();
        CupSelectUIManager::Register();
        UIConfirmMatch::Register();
        DraftScenes::Register();
        StoreScenes::Register();
        engine::SceneObject* hudRoot = engine::SceneObject::Create("HUDRoot");
        m_hud = &HUDLayout::Build(*hudRoot);
        hudRoot->SetActive(true);
        // The HUD must outlive screen changes, since lessons lift its tabs on one screen and give
        // them back on the next.
        engine::Object::DontDestroyOnLoad(hudRoot);
        // The player, the card model and the managers live on across screens, as the app's do.
        for (engine::SceneObject* object : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
            engine::Object::DontDestroyOnLoad(object);
        Record().NUFPathProgress.fill(0);
        NUFControllerBase::NUFStepState(0);
        // The list is shared by all tests in the process; without this, Logged could find a step
        // from an earlier test.
        NUFScreenTools::LoggedSteps().clear();
        // Enough room that the confirm-match screen enters the match.
        Record().MaxTeamValue = 1000000;
        Record().MaxDeckSize = 1000;
        // The lambda reads m_online when called, so a test may change the member after
        // construction. It captures this, which is why the destructor clears the override.
        NUFScreenTools::OnlineOverride = [this] { return m_online; };
        NUFSceneScripts::Register();
    }
    // A failing test first prints the captured console, since a script's log is often the only
    // trace of the step it stopped at. After that the static hooks, tables and costs are reset for
    // the next test.
    ~NUFMenuScenesTest() override
    {
        if (::testing::Test::HasFailure())
            for (const auto& line : m_console.Lines())
                std::fprintf(stderr, "LOG %s\n", line.m_message.c_str());
        NUFScreenTools::OnlineOverride = nullptr;
        SceneScripts::Clear();
        StoryManager::SetStoryTable(nullptr);
        StoryManager::s_launchParameters = {};
        NUFControllerBase::NUFStepState(0);
        NUFControllerBase::ResetNextMatchCosts();
    }

    // The ten frames give the new screen time to load and its script time to start. They may also
    // carry it past its first sub-step, so tests that need the very beginning step the frames
    // themselves.
    void Go(const std::string& screen)
    {
        m_navigation->ChangeToScreen(screen, false, false);
        Frames(10);
    }
    /// Navigation ignores a change to the screen already shown: a short stop on the draft menu.
    void Revisit(const std::string& screen)
    {
        // The detour really opens the draft menu, whose own script is created too, so the current
        // main step should be one in which that does no harm to the test.
        Go(std::string(UIDraftMenu::SCENE_NAME));
        Go(screen);
    }
    /// Steps until the story popup shows; its id, or −1.
    int OpenedStory()
    {
        // Gives up after 300 frames. The -1 then fails the comparison with an expected id, instead
        // of leaving the test to hang.
        for (int i = 0; i < 300 && !(StoryManager::Current() && !m_navigation->LoadInProgress); ++i)
            Frames(1);
        return StoryManager::Current() ? StoryManager::Current()->CurrentStoryId() : -1;
    }
    void CloseStory()
    {
        ASSERT_NE(StoryManager::Current(), nullptr);
        StoryManager::Current()->ContinueOnClick();
        // Leaves time for the popup to close and for the script to show what follows, such as the
        // finger.
        Frames(30);
    }
    engine::ui::Button* Tab(HUDForeground tab) const { return NUFScreenTools::TabButton(tab); }
    // Gives -1 for a null object, for one without a Canvas and for one that does not override
    // sorting, so -1 reads as "not lifted". Lessons put the tab at 4 and the finger at 5, so that
    // the finger is drawn over the tab.
    static int SortingOrder(engine::SceneObject* object)
    {
        auto* canvas = object ? object->GetComponent<engine::ui::Canvas>() : nullptr;
        return canvas && canvas->OverrideSorting() ? canvas->SortingOrder() : -1;
    }
    static bool Logged(int step)
    {
        const auto& steps = NUFScreenTools::LoggedSteps();
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    static int StepState() { return NUFControllerBase::NUFStepState(); }
    /// A press whose screen may leave in the next frames: read the script before stepping.
    static void Click(engine::ui::Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->OnClick().Invoke();
    }
    // Steps three frames after the click, so pointers to the old screen's script may be dead
    // afterwards; Click is the one to use when they are still needed.
    void Press(engine::ui::Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->OnClick().Invoke();
        Frames(3);
    }

    StoryDataResource m_stories;
    UIHUDManager* m_hud = nullptr;
    bool m_online = true;
};

template <class T>
T* Find()
{
    return engine::Object::FindObjectOfType<T>();
}

// Traces the logged steps in order: 16 with the play menu's story, 17 with the draft menu's, 18
// once that closes and 19 on the premium press.
TEST_F(NUFMenuScenesTest, TheDraftStepLeadsFromThePlayMenuToThePremiumDraft)
{
    Record().NUFPathProgress[0] = Step(Progress::Draft);
    Go("PlayMenu");
    NUFPlayMenuScene* menu = Find<NUFPlayMenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Initialized());
    EXPECT_EQ(OpenedStory(), 1002000);
    EXPECT_TRUE(Logged(16));
    EXPECT_TRUE(NUFScreenTools::IsUnderHud(menu->m_darkenator.Get()));
    CloseStory();
    ASSERT_NE(menu->Finger(), nullptr);
    EXPECT_NE(menu->Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    EXPECT_EQ(SortingOrder(Tab(HUDForeground::Draft)->GetSceneObject()), 4);
    EXPECT_EQ(SortingOrder(menu->FingerObject()), 5);

    Press(Tab(HUDForeground::Draft));
    Frames(30);
    NUFDraftMenuScene* draft = Find<NUFDraftMenuScene>();
    ASSERT_NE(draft, nullptr);
    // The tab was lifted by the play menu's script, which is gone by now; it must have put the tab
    // back before leaving.
    EXPECT_EQ(SortingOrder(Tab(HUDForeground::Draft)->GetSceneObject()), -1);
    EXPECT_EQ(OpenedStory(), 1002001);
    EXPECT_TRUE(Logged(17));
    EXPECT_EQ(StepState(), 1);
    CloseStory();
    EXPECT_TRUE(Logged(18));
    ASSERT_NE(draft->Finger(), nullptr);
    Press(draft->PremiumDraftButton());
    EXPECT_TRUE(Logged(19));
    // The press completes the lesson: the stored step moves on and the sub-step returns to 0,
    // ready for the next lesson to count from.
    EXPECT_EQ(Record().NUFPathProgress[0], Step(Progress::TeamLineup));
    EXPECT_EQ(StepState(), 0);
}

// The player owns a token in slot 5 but none in slot 0. The play menu is then opened several
// times, and slot 0 must stop at 1 instead of growing with each visit.
TEST_F(NUFMenuScenesTest, APremiumTokenOfAnotherIdIsGrantedTheTutorialTokenOnlyOnce)
{
    Record().NUFPathProgress[0] = Step(Progress::Draft);
    Record().DraftTokens.assign(10, 0);
    Record().DraftTokens[5] = 1;
    Go("PlayMenu");
    Go(std::string(CupSelectUIManager::SCENE_NAME));
    Go("PlayMenu");
    Revisit("PlayMenu");
    EXPECT_EQ(Record().DraftTokens[0], 1);
    EXPECT_EQ(Record().DraftTokens[5], 1);
}

// Carries one player from the play menu over the map and the cup's list to the match, with steps
// 25 to 29 logged on the way. Energy is 0 throughout, so the start at the end has to come from the
// free entry.
TEST_F(NUFMenuScenesTest, TheCampaignStepLeadsFromThePlayButtonThroughTheFirstFlagAndTheSecondMatchToTheConfirmTap)
{
    Record().NUFPathProgress[0] = Step(Progress::SpFlow);
    // The index counts from 0, so 1 means the second match comes next.
    Record().SinglePlayerNextMatchIndex = 1;
    Record().Energy = 0;
    Go("PlayMenu");
    NUFPlayMenuScene* menu = Find<NUFPlayMenuScene>();
    ASSERT_NE(menu->Finger(), nullptr);
    EXPECT_TRUE(Logged(25));
    // The HUD is locked as a whole while the screen's own play button stays free, leaving the
    // player one way on.
    EXPECT_FALSE(m_hud->Interactable());
    EXPECT_TRUE(menu->m_playButton->Interactable());
    Click(menu->m_playButton.Get());
    // Read before any frame is stepped, while the menu's script surely still exists.
    EXPECT_EQ(menu->Finger(), nullptr);
    Frames(60);

    NUFSinglePlayerCampaignScene* map = Find<NUFSinglePlayerCampaignScene>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Logged(26));
    EXPECT_EQ(OpenedStory(), 1004000);
    EXPECT_EQ(StepState(), 1);
    ASSERT_NE(map->FirstFlag(), nullptr);
    EXPECT_FALSE(map->m_mapScroll->Enabled());
    ASSERT_NE(map->Finger(), nullptr);
    // Tapped while the story is still open, so the tap has to close the story as well as open the
    // cup; the next test taps after it has closed.
    map->FirstFlag()->Button()->OnClick().Invoke();
    EXPECT_TRUE(m_hud->Interactable());
    Frames(60);
    EXPECT_EQ(StoryManager::Current(), nullptr);

    NUFCupMatchSelectMenuScene* list = Find<NUFCupMatchSelectMenuScene>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Logged(27));
    ASSERT_NE(list->Finger(), nullptr);
    Click(list->m_match01Button.Get());
    EXPECT_EQ(list->Finger(), nullptr);
    Frames(30);

    NUFConfirmMatchMenuScene* confirm = Find<NUFConfirmMatchMenuScene>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(Logged(28));
    // Arriving on the confirm screen turns the overrides on, and the press uses them up, so they
    // are off again right after it.
    EXPECT_TRUE(UIConfirmMatch::UseNUFOverrides);
    ASSERT_NE(confirm->Finger(), nullptr);
    EXPECT_NE(confirm->Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    Press(confirm->m_playButton.Get());
    EXPECT_TRUE(Logged(29));
    // The one free entry was used: without energy the match still starts.
    EXPECT_FALSE(UIConfirmMatch::UseNUFOverrides);
    Frames(5);
    EXPECT_EQ(m_navigation->CurrentScreenName(), "MatchPrototype");
    // Starting the match does not finish the lesson; the step stays at SpFlow, and the match's own
    // script carries on from there.
    EXPECT_EQ(Record().NUFPathProgress[0], Step(Progress::SpFlow));
}

// Covers the order the previous test leaves out: the story is closed first, and the flag is tapped
// with no popup in the way.
TEST_F(NUFMenuScenesTest, TheFirstFlagTappedAfterTheStoryClosedOpensTheCupAndAReturnToTheMapTellsNoStoryAgain)
{
    Record().NUFPathProgress[0] = Step(Progress::SpFlow);
    Record().SinglePlayerNextMatchIndex = 1;
    Go(std::string(CupSelectUIManager::SCENE_NAME));
    NUFSinglePlayerCampaignScene* map = Find<NUFSinglePlayerCampaignScene>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(OpenedStory(), 1004000);
    CloseStory();
    Frames(10);
    ASSERT_EQ(StoryManager::Current(), nullptr);
    ASSERT_NE(map->FirstFlag(), nullptr);
    Click(map->FirstFlag()->Button());
    Frames(60);
    EXPECT_EQ(m_navigation->CurrentScreenName(), std::string(CupMatchSelectMenu::SCENE_NAME));
    EXPECT_NE(Find<NUFCupMatchSelectMenuScene>(), nullptr);

    // Back on the map the finger points at the flag again, with no story and the sub-step kept.
    m_console.Clear();
    Go(std::string(CupSelectUIManager::SCENE_NAME));
    map = Find<NUFSinglePlayerCampaignScene>();
    ASSERT_NE(map, nullptr);
    Frames(30);
    EXPECT_EQ(StoryManager::Current(), nullptr);
    // The kept sub-step 1 is what tells the script that the story has been shown, while the finger
    // still appears for it.
    EXPECT_EQ(StepState(), 1);
    ASSERT_NE(map->Finger(), nullptr);
    EXPECT_NE(map->Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    for (const auto& line : m_console.Lines())
        EXPECT_EQ(line.m_message.find("not in the story table"), std::string::npos) << line.m_message;
    Click(map->FirstFlag()->Button());
    Frames(60);
    EXPECT_EQ(m_navigation->CurrentScreenName(), std::string(CupMatchSelectMenu::SCENE_NAME));
}

// With index 3 the lesson about the second match no longer fits. The list ends it and moves the
// stored step to Feed, without showing a finger.
TEST_F(NUFMenuScenesTest, TheCupListSkipsTheRestOfTheCampaignStepUnlessTheSecondMatchIsNext)
{
    Record().NUFPathProgress[0] = Step(Progress::SpFlow);
    Record().SinglePlayerNextMatchIndex = 3;
    Go(std::string(CupMatchSelectMenu::SCENE_NAME));
    Frames(3);
    NUFCupMatchSelectMenuScene* list = Find<NUFCupMatchSelectMenuScene>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Finger(), nullptr);
    EXPECT_EQ(Record().NUFPathProgress[0], Step(Progress::Feed));
    // Nothing of the ended lesson stays locked.
    EXPECT_TRUE(m_hud->Interactable());
    // The lesson holds weak references to the rows it locks, so a row that no longer exists is
    // passed over; each one still alive must be pressable.
    for (const auto& row : list->m_spFlowInteractables.NonInteractableParents)
        if (engine::SceneObject* live = row.Get())
            EXPECT_TRUE(live->GetComponent<engine::ui::Button>()->Interactable()) << live->Name();

    // Back on the map the feed lesson's team tab answers.
    Go(std::string(CupSelectUIManager::SCENE_NAME));
    EXPECT_EQ(OpenedStory(), 1005000);
    CloseStory();
    EXPECT_TRUE(m_hud->BottomTrayInteractable());
    EXPECT_TRUE(Tab(HUDForeground::Team)->Interactable());
    // In the feed lesson the team tab is the way on, so the tray answers as a whole while the
    // office tab and the top tray stay locked.
    EXPECT_FALSE(Tab(HUDForeground::Office)->Interactable());
    EXPECT_FALSE(m_hud->TopTrayInteractable());
}

// Runs the same check on both screens that can show the feed lesson.
TEST_F(NUFMenuScenesTest, TheFeedLessonsTeamTabAnswersWhateverLockAnEarlierScreenLeft)
{
    Record().NUFPathProgress[0] = Step(Progress::Feed);
    for (const char* screen : {"PlayMenu", CupSelectUIManager::SCENE_NAME.data()}) {
        Revisit(screen);
        // Locks the whole HUD after the screen has opened, as an earlier lesson might have left
        // it. The lesson must unlock what it needs itself and not rely on the state it finds.
        m_hud->Interactable(false);
        EXPECT_EQ(OpenedStory(), 1005000) << screen;
        CloseStory();
        EXPECT_TRUE(m_hud->BottomTrayInteractable()) << screen;
        EXPECT_TRUE(Tab(HUDForeground::Team)->Interactable()) << screen;
    }
}

TEST_F(NUFMenuScenesTest, TheFeedStepPointsAtTheTeamTabAndGivesTheTabsBackWhenPressed)
{
    Record().NUFPathProgress[0] = Step(Progress::Feed);
    Go("PlayMenu");
    EXPECT_EQ(OpenedStory(), 1005000);
    CloseStory();
    NUFPlayMenuScene* menu = Find<NUFPlayMenuScene>();
    EXPECT_EQ(SortingOrder(Tab(HUDForeground::Team)->GetSceneObject()), 4);
    EXPECT_EQ(SortingOrder(menu->FingerObject()), 5);
    EXPECT_TRUE(Tab(HUDForeground::Team)->Interactable());
    EXPECT_FALSE(Tab(HUDForeground::Draft)->Interactable());
    EXPECT_FALSE(m_hud->TopTrayInteractable());
    // Counted while the lesson is listening, so that exactly one listener fewer is expected
    // afterwards.
    const std::size_t listeners = Tab(HUDForeground::Team)->OnClick().Count();
    // Calls the script's handler directly. A click on the tab would run its other listeners as
    // well, and the menu has to stay for the checks that follow.
    menu->OnTeamButtonClicked();
    EXPECT_EQ(Tab(HUDForeground::Team)->OnClick().Count(), listeners - 1);
    EXPECT_TRUE(Tab(HUDForeground::Draft)->Interactable());
    EXPECT_TRUE(m_hud->TopTrayInteractable());
    EXPECT_EQ(SortingOrder(Tab(HUDForeground::Team)->GetSceneObject()), -1);
    EXPECT_EQ(menu->Finger(), nullptr);
}

TEST_F(NUFMenuScenesTest, AfterTwoMapVisitsInTheMultiplayerStepThePlayMenuStillPointsAtTheMultiplayerButton)
{
    // The phone's portrait screen, where the hub's panels are laid out as the player sees them.
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    engine::Screen::SetResolution(static_cast<int>(ScreenLayout::DESIGN_WIDTH), static_cast<int>(ScreenLayout::DESIGN_HEIGHT), false);
    // Puts the old resolution back from its destructor, so this happens even when an ASSERT leaves
    // the test early.
    struct Restore
    {
        int m_width, m_height;
        ~Restore() { engine::Screen::SetResolution(m_width, m_height, false); }
    } restore{width, height};
    Record().NUFPathProgress[0] = Step(Progress::Multiplayer);
    // Index 6 with fame 4 is enough for the multiplayer lesson to run; a later test shows that
    // index 5 with the same fame makes it wait.
    Record().SinglePlayerNextMatchIndex = 6;
    Record().FameLevel = 4;
    // Unlike the campaign's story, this one is told again on the second visit, and the sub-step
    // reads 1 both times instead of climbing.
    for (int visit = 0; visit < 2; ++visit) {
        Revisit(std::string(CupSelectUIManager::SCENE_NAME));
        EXPECT_EQ(OpenedStory(), 1006001) << visit;
        EXPECT_EQ(StepState(), 1) << visit;
        CloseStory();
        EXPECT_EQ(SortingOrder(Tab(HUDForeground::Play)->GetSceneObject()), 4);
    }
    // Go would run ten frames before returning. Stepping one at a time catches the hub as soon as
    // it exists, so the tournament node can be switched on before the script settles for having no
    // button.
    m_navigation->ChangeToScreen("PlayMenu", false, false);
    PlayMenuLuaFunctions* hub = nullptr;
    for (int i = 0; i < 60 && !hub; ++i) {
        Frames(1);
        hub = Find<PlayMenuLuaFunctions>();
    }
    ASSERT_NE(hub, nullptr);
    hub->m_mpNodeTournament->SetActive(true);
    // As drawn: the tournament's button a bar along the bottom of its wider, taller panel.
    auto* tournament = dynamic_cast<engine::ui::RectTransform*>(hub->m_mpNodeTournament->GetTransform());
    ASSERT_NE(tournament, nullptr);
    if (auto* panel = dynamic_cast<engine::ui::RectTransform*>(tournament->Parent()))
        panel->SetSizeDelta({500.0f, 155.0f});
    // With the panel at 500 by 155, these anchors and zero offsets make the button 300 wide, from
    // 100 to 400, and 54.25 high, from 7.75 to 62. The panel's middle lies at 77.5, above the
    // button, so a finger aimed at the panel would miss.
    tournament->SetAnchorMin({0.2f, 0.05f});
    tournament->SetAnchorMax({0.8f, 0.4f});
    tournament->SetOffsetMin({0.0f, 0.0f});
    tournament->SetOffsetMax({0.0f, 0.0f});
    Frames(2);
    NUFPlayMenuScene* menu = Find<NUFPlayMenuScene>();
    ASSERT_NE(menu->Finger(), nullptr);
    EXPECT_FALSE(m_hud->Interactable());
    // The finger's tap lands on the button, not on the panel around it.
    const std::optional<NUFFinger::Pointing> pointing = menu->Finger()->Pointed();
    ASSERT_TRUE(pointing.has_value());
    const auto* button = dynamic_cast<const engine::ui::RectTransform*>(menu->m_multiplayerButton.Get()->GetSceneObject()->GetTransform());
    // The screen point must be tested with the camera that draws the button's canvas; null is
    // passed when there is no canvas.
    const engine::ui::Canvas* canvas = engine::ui::Canvas::CanvasOf(*button->GetSceneObject());
    EXPECT_TRUE(engine::ui::RectTransformUtility::RectangleContainsScreenPoint(*button, pointing->m_from,
                                                                               canvas ? canvas->EventCamera() : nullptr))
        << "the finger taps at (" << pointing->m_from.x << ", " << pointing->m_from.y << ")";
    Click(menu->m_multiplayerButton.Get());
    EXPECT_EQ(Record().NUFPathProgress[0], 7);
    EXPECT_EQ(menu->Finger(), nullptr);
    // The lesson over, the tabs and the hub's other buttons answer again.
    EXPECT_TRUE(m_hud->Interactable());
    EXPECT_TRUE(hub->m_campaignButton->GetComponent<engine::ui::Button>()->IsInteractable());
}

// The parameter says whether the game is online; both values must reach the same end by different
// ways.
class NUFMultiplayerSkipTest : public NUFMenuScenesTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(NUFMultiplayerSkipTest, OfflineOrWithoutAMultiplayerButtonTheMainPathEnds)
{
    // Set after construction but before the menu opens, which is in time because the override
    // reads the member at each call.
    m_online = GetParam();
    Record().NUFPathProgress[0] = Step(Progress::Multiplayer);
    Record().SinglePlayerNextMatchIndex = 6;
    Record().FameLevel = 4;
    Go("PlayMenu");
    if (m_online) {
        // Online the story comes first; the hub shows no multiplayer button here.
        EXPECT_EQ(OpenedStory(), 1006001);
        CloseStory();
    }
    // Neither case has a button to point at, so the path is closed with 7 instead of leaving the
    // player in a lesson that cannot be finished.
    EXPECT_EQ(Record().NUFPathProgress[0], 7);
}

INSTANTIATE_TEST_SUITE_P(OnlineOrNot, NUFMultiplayerSkipTest, ::testing::Bool());

TEST_F(NUFMenuScenesTest, BelowMatchSixOrFameFiveTheMultiplayerStepWaits)
{
    Record().NUFPathProgress[0] = Step(Progress::Multiplayer);
    // One short of the index that starts the lesson. Waiting means that no story opens and that
    // step and sub-step stay unchanged, unlike the skip above, which ends the path.
    Record().SinglePlayerNextMatchIndex = 5;
    Record().FameLevel = 4;
    Go("PlayMenu");
    Frames(5);
    EXPECT_EQ(StoryManager::Current(), nullptr);
    EXPECT_EQ(Record().NUFPathProgress[0], Step(Progress::Multiplayer));
    EXPECT_EQ(StepState(), 0);
}

// Slot 5 moves from 0 to 2 to 1: at match index 1 it stays 0, at index 2 a visit arms it with 2,
// and the next visit shows the popup and stores 1. The order of the values is not numeric, so a
// comparison such as "at least 1" would take armed for done.
TEST_F(NUFMenuScenesTest, TheStorePathArmsThenShowsThePopupOnceAndIsThenDone)
{
    Record().NUFPathProgress[0] = 7;
    Record().SinglePlayerNextMatchIndex = 1;
    Go("PlayMenu");
    EXPECT_EQ(Record().NUFPathProgress[5], 0);
    Record().SinglePlayerNextMatchIndex = 2;
    Revisit("PlayMenu");
    EXPECT_EQ(Record().NUFPathProgress[5], 2);
    // Arming and showing must fall on separate visits, so no popup is allowed on this one.
    EXPECT_NE(m_navigation->CurrentPopUpName(), StorePopup::SCENE_NAME);
    Revisit("PlayMenu");
    Frames(10);
    EXPECT_EQ(m_navigation->CurrentPopUpName(), StorePopup::SCENE_NAME);
    EXPECT_NE(Find<NUFStore>(), nullptr);
    EXPECT_EQ(Record().NUFPathProgress[5], 1);
    m_navigation->BackPressed();
    Frames(10);
    // Another visit with the slot at 1 proves that the popup does not return.
    Revisit("PlayMenu");
    Frames(10);
    EXPECT_NE(m_navigation->CurrentPopUpName(), StorePopup::SCENE_NAME);
    EXPECT_EQ(Record().NUFPathProgress[5], 1);
}

// The player finds the store unaided while slot 5 is still 0. That stores 1 straight away, and the
// later visit at index 2, which would otherwise arm the path, must leave it alone.
TEST_F(NUFMenuScenesTest, TheStoreOpenedBeforeThePathWasArmedClosesIt)
{
    Record().NUFPathProgress[0] = 7;
    m_navigation->ShowPopup(StorePopup::SCENE_NAME);
    Frames(10);
    EXPECT_EQ(Record().NUFPathProgress[5], 1);
    m_navigation->BackPressed();
    Frames(5);
    Record().SinglePlayerNextMatchIndex = 2;
    Go("PlayMenu");
    EXPECT_EQ(Record().NUFPathProgress[5], 1);
}

/// The title screen's exit by main-path value.
class NUFMainMenuSceneTest : public NUFMenuScenesTest
{
protected:
    // The stored step is written before the menu is built, because the script added with the play
    // button decides from it whether to take over the exit. The frames before the click let that
    // script start.
    void PressPlay(int mainPath)
    {
        Record().NUFPathProgress[0] = mainPath;
        engine::SceneObject* menu = engine::ui::CreateUIObject("MainMenu");
        PlayMenuScenes::AddMainMenuPlayButton(*menu);
        Frames(3);
        menu->GetTransform()->Find("PlayButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
        Frames(5);
    }
};

TEST_F(NUFMainMenuSceneTest, AnExitDuringTheFirstMatchSkipsTheCustomiseScreenAndEntersTheMatchFree)
{
    // With no energy, reaching the match shows that the entry cost nothing; the overrides being
    // off afterwards shows that the free entry was used.
    Record().Energy = 0;
    PressPlay(Step(Progress::FirstMatch));
    EXPECT_EQ(m_navigation->CurrentScreenName(), "MatchPrototype");
    EXPECT_FALSE(UIConfirmMatch::UseNUFOverrides);
    // The first match is cup 0, match 0, and the exit has to select it itself, since no map or
    // list was visited.
    EXPECT_EQ(m_setup->m_currentCupIndex, 0);
    EXPECT_EQ(m_setup->GetCurrentMatchIndex(), 0);
}

TEST_F(NUFMainMenuSceneTest, AStoredHundredStartsOverAndLeadsToTheCustomiseScreen)
{
    // The stored value is turned back into 0, so the player begins the main path again and does
    // not stay on a number that names no step.
    PressPlay(NUFMainMenuScene::RESTART_VALUE);
    EXPECT_EQ(Record().NUFPathProgress[0], 0);
    EXPECT_EQ(m_navigation->CurrentScreenName(), NUFMainMenuScene::CUSTOMISE_SCENE);
}

TEST_F(NUFMainMenuSceneTest, LaterStepsLeadToThePlayMenuAndAFinishedPathLeavesTheExitAlone)
{
    PressPlay(Step(Progress::SpFlow));
    EXPECT_EQ(m_navigation->CurrentScreenName(), "PlayMenu");
    PressPlay(7);
    EXPECT_EQ(m_navigation->CurrentScreenName(), "PlayMenu");
    // The screen is the same for both values; only this tells them apart, since on a finished path
    // the script does not set itself up.
    EXPECT_FALSE(Find<NUFMainMenuScene>()->Initialized());
}

TEST_F(NUFMenuScenesTest, TheDraftMenuOutsideItsStepsLeavesItsControlsAndThePathAlone)
{
    Record().NUFPathProgress[0] = Step(Progress::SpFlow);
    Go(std::string(UIDraftMenu::SCENE_NAME));
    NUFDraftMenuScene* draft = Find<NUFDraftMenuScene>();
    ASSERT_NE(draft, nullptr);
    // The script is present on the draft menu whatever the step, but SpFlow is not a step it
    // teaches, so it must not set up, lock controls or open a story.
    EXPECT_FALSE(draft->Initialized());
    EXPECT_TRUE(draft->m_draftInteractables.Interactable());
    EXPECT_EQ(StoryManager::Current(), nullptr);
}

TEST_F(NUFMenuScenesTest, BackFromTheRevealTheDraftMenuSendsThePlayerToTheTeamTab)
{
    Record().NUFPathProgress[0] = Step(Progress::TeamLineup);
    Go(std::string(UIDraftMenu::SCENE_NAME));
    EXPECT_EQ(OpenedStory(), 1003000);
    EXPECT_EQ(StepState(), 1);
    CloseStory();
    EXPECT_TRUE(Logged(20));
    NUFDraftMenuScene* draft = Find<NUFDraftMenuScene>();
    EXPECT_EQ(SortingOrder(Tab(HUDForeground::Team)->GetSceneObject()), 4);
    EXPECT_EQ(SortingOrder(draft->FingerObject()), 5);
    EXPECT_FALSE(Tab(HUDForeground::Office)->Interactable());
    // The handler gives back the other tabs, here the office tab, and takes the finger away; it is
    // called directly so that the draft menu stays open for the checks.
    draft->OnTeamButtonClicked();
    EXPECT_TRUE(Tab(HUDForeground::Office)->Interactable());
    EXPECT_EQ(draft->Finger(), nullptr);
}

TEST_F(NUFMenuScenesTest, APremiumPressBeforeTheStoryClosesDoesNotMoveThePath)
{
    Record().NUFPathProgress[0] = Step(Progress::Draft);
    m_navigation->ChangeToScreen(UIDraftMenu::SCENE_NAME, false, false);
    NUFDraftMenuScene* draft = nullptr;
    // Stops at the first frame in which the script exists. Go's ten frames could let the story
    // open and move the sub-step to 1, and the early press would no longer be tested.
    for (int i = 0; i < 60 && !draft; ++i) {
        Frames(1);
        draft = Find<NUFDraftMenuScene>();
    }
    ASSERT_NE(draft, nullptr);
    ASSERT_EQ(StepState(), 0);
    // Pressed at sub-step 0: neither the stored step nor the log may change, otherwise the lesson
    // would count as done before it was told.
    Press(draft->PremiumDraftButton());
    EXPECT_EQ(Record().NUFPathProgress[0], Step(Progress::Draft));
    EXPECT_FALSE(Logged(19));
}

/// The side paths on small screens that carry only their script.
TEST_F(NUFMenuScenesTest, TheCaptainSkillAndDailyCupStoriesShowOnceAndTheModeSelectResetsTheSubStep)
{
    // Main path finished, so whatever shows here comes from the side paths. Slot 9 marks the
    // captain skill story, slot 8 the daily cup's and slot 4 the mode select.
    Record().NUFPathProgress[0] = 7;
    engine::SceneObject* reveal = engine::SceneObject::Create("Reveal");
    NUFCardRevealScene::AddToCardReveal(*reveal);
    Frames(2);
    DraftManager::CaptainSkillCardRevealed.Raise();
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 10000000);
    EXPECT_EQ(Record().NUFPathProgress[9], 1);
    // Clearing the id after the first story makes a repeat visible: it stays -1 unless the second
    // event launches one.
    StoryManager::s_launchParameters = {};
    DraftManager::CaptainSkillCardRevealed.Raise();
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, -1);
    engine::Object::DestroyImmediate(reveal);
    // Raised once more with the screen gone: a listener that had not been removed would now run on
    // a destroyed script.
    DraftManager::CaptainSkillCardRevealed.Raise();

    for (int visit = 0; visit < 2; ++visit) {
        // Asked before the screen is built, because opening it stores 1 in slot 8 and changes the
        // answer for the second visit.
        EXPECT_EQ(NUFDailyCupScene::ShouldPerformEvolvePath(), visit == 0);
        StoryManager::s_launchParameters = {};
        engine::SceneObject* cup = engine::ui::CreateUIObject("DailyCup");
        NUFDailyCupScene::AddToDailyCup(*cup);
        Frames(3);
        EXPECT_EQ(StoryManager::s_launchParameters.StoryId, visit == 0 ? 9000000 : -1) << visit;
        EXPECT_EQ(Record().NUFPathProgress[8], 1);
        engine::Object::DestroyImmediate(cup);
    }

    Record().NUFPathProgress[0] = Step(Progress::Feed);
    // Starts from a sub-step other than 0, so that the reset can be seen.
    NUFControllerBase::NUFStepState(3);
    engine::SceneObject* modes = engine::SceneObject::Create("Modes");
    NUFMultiplayerModeSelectScene::AddToModeSelect(*modes);
    Frames(3);
    EXPECT_EQ(Record().NUFPathProgress[4], 1);
    EXPECT_EQ(StepState(), 0);
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, -1);
}

// One lesson that both the play menu and the map can give: the stored step, the story it opens and
// the tab it points at.
struct MapLessonCase
{
    Progress m_step;
    int m_story;
    HUDForeground m_tab;
};

class NUFMapLessonTest : public NUFMenuScenesTest, public ::testing::WithParamInterface<MapLessonCase>
{
};

// Runs once for each case with the same expectations as on the play menu, and adds that the map's
// scrolling stays off throughout.
TEST_P(NUFMapLessonTest, TheMapRepeatsThePlayMenusLessonWithTheMapHeldStill)
{
    const MapLessonCase& c = GetParam();
    Record().NUFPathProgress[0] = Step(c.m_step);
    Go(std::string(CupSelectUIManager::SCENE_NAME));
    NUFSinglePlayerCampaignScene* map = Find<NUFSinglePlayerCampaignScene>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->m_mapScroll->Enabled());
    EXPECT_EQ(OpenedStory(), c.m_story);
    EXPECT_TRUE(NUFScreenTools::IsUnderHud(map->m_darkenator.Get()));
    CloseStory();
    engine::SceneObject* tab = Tab(c.m_tab)->GetSceneObject();
    EXPECT_EQ(SortingOrder(tab), 4);
    EXPECT_EQ(SortingOrder(map->FingerObject()), 5);
    // The tab decides which of the script's two handlers ends the lesson; calling the other would
    // leave this tab lifted.
    if (c.m_tab == HUDForeground::Draft)
        map->OnDraftButtonClicked();
    else
        map->OnTeamButtonClicked();
    EXPECT_EQ(SortingOrder(tab), -1);
    EXPECT_EQ(map->Finger(), nullptr);
    // The tap is about to leave the map, so finishing the lesson does not turn scrolling on again.
    EXPECT_FALSE(map->m_mapScroll->Enabled());
}

INSTANTIATE_TEST_SUITE_P(DraftAndFeed, NUFMapLessonTest,
                         ::testing::Values(MapLessonCase{Progress::Draft, 1002000, HUDForeground::Draft},
                                           MapLessonCase{Progress::Feed, 1005000, HUDForeground::Team}));

// Leaves the lesson without the expected tap. The finger and the dimmer hang under the HUD, which
// survives the change of screen, so they do not vanish with the menu and the script has to remove
// them itself.
TEST_F(NUFMenuScenesTest, LeavingTheScreenTakesTheFingerAndDimmerOffTheHud)
{
    Record().NUFPathProgress[0] = Step(Progress::Feed);
    Go("PlayMenu");
    EXPECT_EQ(OpenedStory(), 1005000);
    CloseStory();
    ASSERT_NE(Find<NUFFinger>(), nullptr);
    // Counted while the lesson is still listening; after leaving, exactly that one listener must
    // be gone.
    const std::size_t listeners = Tab(HUDForeground::Team)->OnClick().Count();
    Go(std::string(UIDraftMenu::SCENE_NAME));
    EXPECT_EQ(Find<NUFFinger>(), nullptr);
    EXPECT_EQ(NUFScreenTools::HudRect()->Find("NUFDarkenator"), nullptr);
    EXPECT_EQ(Tab(HUDForeground::Team)->OnClick().Count(), listeners - 1);
}

TEST_F(NUFMainMenuSceneTest, TheOpponentUniformComesFromTheOpponentDecksStripNumber)
{
    // The number at the end of the strip's name becomes the index: "player_strip_7" gives 7.
    m_teams->GetOpponentsDeck()->SetTeamStrip("player_strip_7");
    NUFOpponentUniform applied;
    // The hook is static and writes to a local of this test, so it is cleared before the test
    // ends. The uniform is then checked twice, as returned and as passed to the hook.
    NUFMainMenuScene::ApplyOpponentUniform = [&applied](const NUFOpponentUniform& uniform) { applied = uniform; };
    engine::SceneObject* menu = engine::ui::CreateUIObject("MainMenu");
    PlayMenuScenes::AddMainMenuPlayButton(*menu);
    const NUFOpponentUniform uniform = Find<NUFMainMenuScene>()->GenerateOpponentTextures();
    NUFMainMenuScene::ApplyOpponentUniform = nullptr;
    EXPECT_EQ(uniform.m_stripIdx, 7);
    EXPECT_EQ(applied.m_stripIdx, 7);
}

TEST(NUFMenuStoriesTest, EveryMenuStoryIsShipped)
{
    DeckModelFixture fixture;
    fixture.m_model.m_tables.InstallBundle(
        {{std::string(StoryDataResource::TABLE_NAME),
          *engine::io::ReadAllText(std::filesystem::path(DWK_SOURCE_DIR) / "content/DWK/Android/coredata_android.bundle/tables/story_data.xml")}});
    StoryDataResource stories;
    ASSERT_TRUE(stories.Allocate());
    for (int id : NUFMenuStories::IDS) {
        const StoryData* story = stories.GetStoryData(id);
        ASSERT_NE(story, nullptr) << id;
        // A press on the last panel is what closes a menu story; if that panel took no input, the
        // player could not get past the popup.
        EXPECT_TRUE(story->Panels.back().TakesInput) << id;
    }
}

}  // namespace
