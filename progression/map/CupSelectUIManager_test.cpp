/*
 * Drives the campaign map screen through its elite switch, post-match transitions, flags, paths,
 * checkpoints and scene. Most tests wire a map by hand over a small table of twelve cups, with
 * four matches to a cup, and a fake match setup that supplies the answers about the last match.
 * The last fixture builds the registered scene from the content folder's table instead. Elite
 * mode, the story launch parameters, the core data bundle and the screen size are process-wide, so
 * the fixtures put them back; otherwise one test's mode would leak into the next. Progress is set
 * on the user before a map is opened, because the map is built from it.
 */
#include "progression/map/CupSelectUIManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>
#include <memory>
#include <string>

#include "app/content/BuiltInResources.h"
#include "app/testing/ShellTestScene.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/content/ContentBundle.h"
#include "engine/ui/Button.h"
#include "engine/Transform.h"
#include "core/game/SharedVariables.h"
#include "economy/store/StoreManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "gamedata/StoryManager.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "progression/map/UICupFlag.h"
#include "progression/map/UIMap.h"
#include "engine/ui/Text.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimComponentAnimation.h"
#include "progression/testing/ProgressionTables.h"

namespace {

namespace fs = std::filesystem;

/// Match setup's answers about the match just played.
class FakeCampaignMatchSetup : public engine::Behaviour, public ICampaignMatchSetup
{
public:
    // The answers are plain public fields, so a test sets the outcome of a match directly instead
    // of playing one.
    bool MatchComplete() const override { return m_matchComplete; }
    bool EliteMatchComplete() const override { return m_eliteMatchComplete; }
    bool ShowCupComplete() const override { return m_showCupComplete; }
    bool EliteShowCupComplete() const override { return m_eliteShowCupComplete; }
    bool ShowCupCompleteStory() const override { return m_showStory; }
    // Clears the story flag alone; the match and cup flags keep their values.
    void ResetShowCupCompleteStory() override { m_showStory = false; }
    void ResetMatchComplete() override
    {
        // Both match flags drop together, but the cup-complete flags stay set. The counter lets a
        // test tell one reset from none, which the flags alone can't show when they were false
        // from the start.
        m_matchComplete = m_eliteMatchComplete = false;
        ++m_resets;
    }
    bool EliteMode() const override { return m_eliteMode; }
    int CurrentMatchIndex() const override { return 0; }
    // An unfilled state is reported as null, so the map can tell "nothing stored" from a stored
    // state without a separate flag.
    const MapState* PreMatchState() const override { return m_preMatch.A().empty() ? nullptr : &m_preMatch; }
    void CreatePreviousMapState(bool elite) override
    {
        m_preMatchElite = elite;
        // Cleared first so that a second call replaces the stored state rather than adding to it.
        m_preMatch.Clear();
        if (elite)
            m_preMatch.CreateCurrentEliteState();
        else
            m_preMatch.CreateCurrentNormalState(-1);
        ++m_preMatchBuilt;
    }
    bool IsPlayingMatch() const override { return m_playing; }
    // Nothing else in the fake lowers the playing flag, so a false value after it was set proves
    // that the map made this call.
    void ExitingResultsMenu() override { m_playing = false; }

    bool m_matchComplete = false, m_eliteMatchComplete = false, m_showCupComplete = false, m_eliteShowCupComplete = false;
    bool m_showStory = false, m_eliteMode = false;
    int m_resets = 0;
    int m_preMatchBuilt = 0;
    bool m_preMatchElite = false;
    bool m_playing = false;
    MapState m_preMatch;
};

/// The map screen over twelve cups in three zones of four cups, with match setup faked.
class CupSelectTest : public ShellTestScene
{
protected:
    CupSelectTest()
    {
        // Empty builders are enough here: the tests check which popup or screen is opened by name,
        // not what it holds.
        for (const char* scene : {"ErrorPopup", "VipEliteModeRulesPopup", "CupCompletePopup", "CupCompletePopupElite", "StoryPopup"})
            engine::SceneManager::RegisterScene(scene, [](engine::Scene) {});
        // Each number is the zone of one cup, so cup 4 is the first of zone 1. With four matches
        // per cup, match 22 belongs to cup 22 / 4 = 5, also in zone 1.
        EXPECT_TRUE(progression::testing::InstallCoreTables(
            m_folder, {{std::string(SinglePlayerMatchesDataResource::TABLE_NAME),
                        progression::testing::CampaignMatches({0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2})}}));
        EXPECT_TRUE(m_matches.Allocate());
        GoTo("PlayMenu");
        m_setup = engine::SceneObject::Create("MatchSetup")->AddComponent<FakeCampaignMatchSetup>();
    }
    ~CupSelectTest() override
    {
        // The mode is static and outlives the map, so a test that turned elite on would otherwise
        // start the next one in elite mode.
        CupSelectUIManager::EliteModeStatic = false;
        StoryManager::s_launchParameters = {};
        DataTableSource::SetCoreDataBundle(nullptr);
        fs::remove_all(m_folder);
    }

    /// The screen opened for a player at that match with that many VIP points.
    CupSelectUIManager* Open(int next, int vipPoints)
    {
        // Progress and points go in before the component exists. The frame at the end comes last,
        // so it runs with the table, error key, canvas group and buttons already wired.
        m_user->SetSinglePlayerNextMatchIndex(next);
        Record().IapPoints = vipPoints;
        engine::SceneObject* root = engine::SceneObject::Create("SinglePlayerCampaign");
        auto* map = root->AddComponent<CupSelectUIManager>();
        map->m_matchesTable = &m_matches;
        map->m_errorKey = m_errorKey;
        map->m_canvasGroup = engine::Ref<engine::ui::CanvasGroup>(root->AddComponent<engine::ui::CanvasGroup>());
        map->m_eliteModeButton = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Elite", root->GetTransform()));
        map->m_eliteLockedButton = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("EliteLocked", root->GetTransform()));
        map->m_normalModeButton = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Normal", root->GetTransform()));
        Frames(1);
        return map;
    }

    MapState NormalState(int next)
    {
        // The state is computed from the user's progress, so that is swapped for the call and then
        // restored. Open(8, 0) followed by NormalState(7) gives a "before" state one match behind
        // a player who still stands at match 8.
        const int kept = m_user->GetSinglePlayerNextMatchIndex();
        m_user->SetSinglePlayerNextMatchIndex(next);
        MapState state;
        state.CreateCurrentNormalState(-1, m_matches, *m_user, nullptr);
        m_user->SetSinglePlayerNextMatchIndex(kept);
        return state;
    }

    // Counts 60 frames to the second and adds two to get past the boundary: 3 seconds run 182
    // frames and 5 seconds run 302.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 2); }

    // The process id keeps test processes that run side by side out of each other's tables, which
    // matters because the destructor deletes the whole folder.
    fs::path m_folder = fs::temp_directory_path() / ("dwk_cups_" + std::to_string(::getpid()));
    SinglePlayerMatchesDataResource m_matches;
    FakeCampaignMatchSetup* m_setup = nullptr;
    std::shared_ptr<StringVar> m_errorKey = std::make_shared<StringVar>();
};

// One row of the elite check: the player's progress and points, whether the elite button shows,
// and the popup that refuses the switch. A null popup means that the switch succeeds.
struct EliteCase
{
    int m_next;
    int m_vipPoints;
    bool m_eliteButton;
    const char* m_popup;
};

// The rows sit on both sides of each threshold. With 43 wins, ten points don't help and the error
// popup appears; with 44 wins and 3 points the VIP rules appear; 44 and 4 is the first pair that
// passes.
TEST_F(CupSelectTest, TheEliteButtonNeedsFortyFourWinsAndFourVipPoints)
{
    const EliteCase cases[] = {{43, 10, false, "ErrorPopup"}, {44, 3, false, "VipEliteModeRulesPopup"}, {44, 4, true, nullptr}};
    for (const EliteCase& c : cases) {
        // Packs both inputs into one number for the failure message: 44 wins with 3 points reads
        // 4403.
        SCOPED_TRACE(c.m_next * 100 + c.m_vipPoints);
        CupSelectUIManager::EliteModeStatic = false;
        m_errorKey->SetValue(std::string());
        CupSelectUIManager* map = Open(c.m_next, c.m_vipPoints);
        EXPECT_EQ(map->m_eliteModeButton->ActiveSelf(), c.m_eliteButton);
        EXPECT_EQ(map->m_eliteLockedButton->ActiveSelf(), !c.m_eliteButton);

        map->SetElite(true);
        Frames(3);
        // A refused switch must leave the static mode off, not merely show the popup.
        EXPECT_EQ(CupSelectUIManager::EliteModeStatic, c.m_popup == nullptr);
        if (c.m_popup) {
            EXPECT_TRUE(m_manager->PopupStackContains(c.m_popup));
            // Closed before the next row, so that a popup left on the stack can't satisfy that
            // row's check.
            m_manager->ClosePopup(c.m_popup);
            Frames(3);
        }
        EXPECT_EQ(m_errorKey->sVal, c.m_next < 44 ? "MUST_COMPLETE_NORMAL_FIRST" : "");
        // Destroyed at once so that two maps never stand side by side in the loop, both reacting
        // to the same shared mode and events.
        engine::Object::DestroyImmediate(map->GetSceneObject());
    }
}

// The focus is the next match divided by four: 9 / 4 gives cup 2. For 130 the division gives 32,
// which the cap brings down to 30, even though this table has just twelve cups.
TEST_F(CupSelectTest, TheMapFocusesOnTheProgressCupUpToCupThirty)
{
    EXPECT_EQ(Open(9, 0)->MapFocusIndex(), 2);
    EXPECT_EQ(Open(130, 0)->MapFocusIndex(), 30);
}

TEST_F(CupSelectTest, WinningACupsLastMatchPlaysItsStoryThenTheCupCompleteScreen)
{
    CupSelectUIManager* map = Open(8, 0);
    // Match 7 is the last of cup 1 (matches 4 to 7), so going from 7 to 8 completes that cup. This
    // is why the story id expected below is 1.
    m_setup->m_preMatch = NormalState(7);
    m_setup->m_matchComplete = m_setup->m_showCupComplete = m_setup->m_showStory = true;
    map->GADoPostMatch();
    EXPECT_FALSE(map->m_canvasGroup->Interactable()) << "locked during the transition";
    EXPECT_EQ(m_setup->m_resets, 1);

    Seconds(5.0f);  // a new zone opens with match 8
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, 1) << "the cup just completed";
    EXPECT_FALSE(map->m_canvasGroup->Interactable()) << "the story leads on";
    // Raised by hand in place of a player closing the story. The cup-complete screen waits for
    // this event, and the frames after it give the screen change time to finish.
    StoryManager::StoryWindowClosed.Raise();
    Frames(4);
    EXPECT_EQ(m_manager->CurrentScreenName(), "CupCompletePopup");
}

TEST_F(CupSelectTest, AnEliteCupCompleteGoesStraightToItsScreen)
{
    // Set before the map opens, so that its first build is already the elite one.
    CupSelectUIManager::EliteModeStatic = true;
    CupSelectUIManager* map = Open(48, 10);
    m_setup->m_eliteMode = m_setup->m_eliteMatchComplete = m_setup->m_eliteShowCupComplete = true;
    map->GADoPostMatch();
    Seconds(3.0f);
    Frames(4);
    // The fixture's destructor resets the launch parameters after each test; without that, the id
    // 1 from the story test could still be standing here.
    EXPECT_EQ(StoryManager::s_launchParameters.StoryId, -1) << "no story";
    EXPECT_EQ(m_manager->CurrentScreenName(), "CupCompletePopupElite");
}

TEST_F(CupSelectTest, AMatchThatDidNotAdvanceLeavesTheMapAsBuilt)
{
    CupSelectUIManager* map = Open(6, 0);
    // No match flag is set, so the call has nothing to show: no reset is made, input stays
    // unlocked and the current screen remains.
    map->GADoPostMatch();
    Seconds(3.0f);
    EXPECT_EQ(m_setup->m_resets, 0);
    EXPECT_TRUE(map->m_canvasGroup->Interactable());
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");
}

TEST_F(CupSelectTest, AMapLeftDuringItsTransitionLeavesNoListenerBehind)
{
    CupSelectUIManager* map = Open(8, 0);
    m_setup->m_preMatch = NormalState(7);
    m_setup->m_matchComplete = true;
    map->GADoPostMatch();
    // Proves that the map did subscribe. Without this check, the empty list expected after the map
    // is destroyed would also pass if no listener had ever been added.
    ASSERT_FALSE(MapState::MapTransitionCompleteCleanMapStates.Empty());
    // The player taps a tab before the map's transition ends: the map goes, its transition's end still comes.
    engine::Object::DestroyImmediate(map->GetSceneObject());
    EXPECT_TRUE(MapState::MapTransitionCompleteCleanMapStates.Empty());
    // Ends the transition with the map already gone. The event is static, so a listener left
    // behind would be called for a destroyed object.
    MapState::MapTransitionComplete();
}

TEST_F(CupSelectTest, AVipPointsChangeRebuildsTheOpenMap)
{
    CupSelectUIManager* map = Open(44, 3);
    EXPECT_FALSE(map->m_eliteModeButton->ActiveSelf());
    Record().IapPoints = 4;
    // No frame runs between the event and the check, so the rebuild has to happen inside the
    // event's own call. The points are written first because the handler reads them.
    StoreManager::OnIAPointsChange.Raise();
    EXPECT_TRUE(map->m_eliteModeButton->ActiveSelf());
}

TEST_F(CupSelectTest, TheCameraShowsSevenAndAHalfUnitsAcrossAndRefitsWhenTheScreenChanges)
{
    // Orthographic size is half the visible height, and 7.5 units across means a half-width of
    // 3.75. At 750 by 1334 that gives 3.75 / 750 * 1334 = 6.67; on a square screen height equals
    // width, so 3.75 remains.
    engine::Screen::SetResolution(750, 1334);
    CupSelectUIManager::Register();
    GoTo("SinglePlayerCampaign");
    auto* camera = engine::Object::FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->OrthographicSize(), 3.75f / 750.0f * 1334.0f, 1e-4f);
    engine::Screen::SetResolution(1000, 1000);
    // The refit is done by the frame loop, not by the resolution call, so one frame has to pass.
    Frames(1);
    EXPECT_NEAR(camera->OrthographicSize(), 3.75f, 1e-4f);
    engine::Screen::Reset();
}

// Shown cup numbers start at 1 and stored ids at 0: the flag labelled 3 writes 2 into the shared
// variable when clicked. The click also has match setup store the map's state for the mode then in
// force.
TEST_F(CupSelectTest, AFlagKnowsItsCupAndTheHiddenModesFlagsLetGoOfTheirClips)
{
    CupSelectUIManager* map = Open(6, 0);
    engine::SceneObject* eliteParent = engine::SceneObject::Create("EliteFlags");
    // Wired after the first frame, so the parent is hidden only by the explicit Show further down.
    map->m_eliteFlagsParent = engine::Ref<engine::SceneObject>(eliteParent);
    engine::SceneObject* widget = engine::SceneObject::Create("Flag", eliteParent->GetTransform());
    auto* clips = widget->AddComponent<UIAnimationComp>();
    auto clip = std::make_unique<UIAnimComponentAnimation>();
    clip->AnimationName = "flag_in";
    clips->AddAnimation(std::move(clip));
    auto* flag = widget->AddComponent<UICupFlag>();
    flag->m_numCup = engine::Ref<engine::ui::Text>(engine::SceneObject::Create("Num", widget->GetTransform())->AddComponent<engine::ui::Text>());
    flag->SelectedCupId = std::make_shared<IntVariable>();
    flag->SetNumCup(3);
    EXPECT_EQ(flag->m_numCup->GetText(), "3");
    EXPECT_EQ(flag->GetDraftToken(6), nullptr);
    map->m_eliteFlags.emplace_back(flag);
    map->Show();
    EXPECT_FALSE(eliteParent->ActiveSelf()) << "normal mode hides the elite flags";

    // Switches the mode without rebuilding the map, so that the click is handled as an elite one
    // and match setup is asked for the elite state.
    CupSelectUIManager::EliteModeStatic = true;
    flag->GASinglePlayerCupOnClick();
    EXPECT_EQ(flag->SelectedCupId->Value, 2);
    EXPECT_EQ(m_setup->m_preMatchBuilt, 1) << "match setup keeps the map as it was before the match";
    EXPECT_TRUE(m_setup->m_preMatchElite);
    EXPECT_TRUE(clips->Animations().empty());
}

// A path animator with "resetSource" and the states of cups 1 to 12.
std::string PathController()
{
    // The first state is written without a leading comma and each cup state brings its own, which
    // keeps the list valid JSON. All states share one clip of one second; the tests tell them
    // apart by name.
    std::string states = R"({"name": "resetSource", "clip": "path"})";
    for (int cup = 1; cup <= 12; ++cup) {
        // State numbers have two digits and start at 1, as in cup_01Source1. There is none for cup
        // 0, which has no stretch of path leading to it.
        char name[32];
        std::snprintf(name, sizeof name, "cup_%02dSource1", cup);
        states += std::string(R"(, {"name": ")") + name + R"(", "clip": "path"})";
    }
    return R"({"parameters": [], "clips": [{"name": "path", "length": 1.0}], "layers": [{"name": "Base Layer", "defaultState": "resetSource", "states": [)" +
           states + "]}]}";
}

// Three zone models on the screen, each with a path animator.
std::vector<engine::Animator*> PathZones(CupSelectUIManager& map)
{
    // One controller serves all three animators, while each animator keeps its own current state,
    // so zones can be checked separately.
    const auto controller = engine::AnimatorController::FromJson(PathController(), "path");
    EXPECT_NE(controller, nullptr);
    std::vector<engine::Animator*> paths;
    for (int zone = 0; zone < 3; ++zone) {
        auto* model = engine::SceneObject::Create("Zone" + std::to_string(zone))->AddComponent<UIMap>();
        auto* animator = model->GetSceneObject()->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        model->Animator = engine::Ref<engine::Animator>(animator);
        // The position in this list is the zone number, and the returned animators keep the same
        // order, so paths[1] belongs to zone 1.
        map.m_normalZoneModels.emplace_back(model);
        paths.push_back(animator);
    }
    return paths;
}

TEST_F(CupSelectTest, TheNormalPathEndsAtTheCurrentCupAndFillsTheZonesBehind)
{
    // Match 22 lies in cup 5, so zone 1 stops at cup_05Source1. Zone 0 is finished and shows
    // cup_04Source1, the stretch that reaches cup 4, the first cup of zone 1. Zone 2 isn't reached
    // and keeps its reset state.
    CupSelectUIManager* map = Open(22, 0);  // cup 5, zone 1
    const std::vector<engine::Animator*> paths = PathZones(*map);
    // The map was first built without zone models, so it has to be shown again before their paths
    // are set.
    map->Show();
    // An update of zero seconds makes each animator take up the requested state without moving
    // time on, so the 0.97 read below is exactly what the map asked for.
    for (engine::Animator* path : paths)
        path->Update(0.0f);
    const auto state = [&](int zone) { return paths[static_cast<std::size_t>(zone)]->GetCurrentAnimatorStateInfo(0); };
    EXPECT_TRUE(state(0).IsName("cup_04Source1")) << "a zone behind is drawn to its end, into the next zone";
    EXPECT_NEAR(state(0).m_normalizedTime, 0.97f, 1e-4f);
    EXPECT_TRUE(state(1).IsName("cup_05Source1"));
    EXPECT_NEAR(state(1).m_normalizedTime, 0.97f, 1e-4f);
    EXPECT_TRUE(state(2).IsName("resetSource"));
    // With no flag states there is no playable cup to find, and -1 says so.
    EXPECT_EQ(map->GetHighestPlayableCupInBlock(2, {}), -1);
}

TEST_F(CupSelectTest, TheElitePathRunsToItsCupAndKeepsRunningWhenItHasJustGrown)
{
    CupSelectUIManager::EliteModeStatic = true;
    CupSelectUIManager* map = Open(48, 10);
    const std::vector<engine::Animator*> paths = PathZones(*map);
    // Only the completion status varies; lock, crest and the other values stay the same, so the
    // path's choice can depend on nothing else here.
    const auto flag = [](FlagState::CompleteStatus complete) {
        return FlagState(FlagState::LockStatus::Unlocked, FlagState::CrestStatus::None, complete, {}, 0, -1, -1, 0);
    };
    using C = FlagState::CompleteStatus;
    // Zone 0: cups 0 to 2 played, cup 3 current; zones 1 and 2 not reached.
    std::vector<FlagState> before, after;
    // In "before" cups 0 and 1 are played and cup 2 is current, so the path ends at cup_02Source1.
    // In "after" cup 2 is played and cup 3 is current, which moves the end to cup_03Source1.
    for (int cup = 0; cup < 12; ++cup) {
        before.push_back(flag(cup < 2 ? C::Played : cup == 2 ? C::Current : C::Unplayed));
        after.push_back(flag(cup < 3 ? C::Played : cup == 3 ? C::Current : C::Unplayed));
    }
    const auto state = [&](int zone) {
        paths[static_cast<std::size_t>(zone)]->Update(0.0f);
        return paths[static_cast<std::size_t>(zone)]->GetCurrentAnimatorStateInfo(0);
    };
    // Emptied so that the message looked for below must come from the next call and not from the
    // map's opening.
    m_console.Clear();
    // With no earlier states to compare, the path is put straight to its end instead of being
    // played.
    map->SetProgressAnimation(true, {}, before, nullptr);
    EXPECT_TRUE(state(0).IsName("cup_02Source1"));
    EXPECT_NEAR(state(0).m_normalizedTime, 0.97f, 1e-4f) << "set to its end";
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "!!! cup_02Source1 Zona: :0"));
    EXPECT_TRUE(state(1).IsName("resetSource"));

    // The cup before the path's end was current and is played now: the path grows from the start.
    map->SetProgressAnimation(false, {}, after, &before);
    EXPECT_TRUE(state(0).IsName("cup_03Source1"));
    EXPECT_LT(state(0).m_normalizedTime, 0.5f);
}

}  // namespace

// Sets one field of the row with that id.
std::string WithField(std::string table, int id, const std::string& field, const std::string& value)
{
    // The closing quote is part of the search text, so id 1 doesn't match the row of id 11. The
    // caller must name a row and a field that the table has.
    const std::string row = "<single_player_match id=\"" + std::to_string(id) + "\"";
    const std::size_t at = table.find(row);
    // Skips the leading space, the name, the equals sign and the opening quote: for
    // checkpoint_icon, 15 + 3 = 18 characters. The space keeps the name from matching the tail of
    // a longer one.
    const std::size_t start = table.find(" " + field + "=\"", at) + field.size() + 3;
    table.replace(start, table.find('"', start) - start, value);
    return table;
}

// Cup 0 is gold through a prize of rarity 2, cup 1 isn't with rarity 1, and cup 2 has the same
// rarity 1 but a draft token makes it gold. Cup 3 has a token without a checkpoint icon and counts
// as neither.
TEST_F(CupSelectTest, ACheckpointIsGoldByItsPrizesRarityAndAlwaysWithADraftToken)
{
    std::string items = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inventory_items>\n";
    for (int id = 0; id < 2; ++id)
        items += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"[ID_CASH]\" sell_value=\"100\" evo_cost=\"0\" xp_value=\"0\" rarity=\"" +
                 std::to_string(id + 1) + "\" anim_name=\"cashcard_%s_bronze\"/>\n";
    items += "</inventory_items>\n";
    std::string table = progression::testing::CampaignMatches({0, 0, 0, 0});
    // With four matches per cup, these are the last matches of cups 0, 1 and 2. The fields are set
    // there because a cup's checkpoint and prize are read from its final match.
    for (int last : {3, 7, 11})
        table = WithField(table, last, "checkpoint_icon", "1");
    table = WithField(table, 3, "inventory_reward", "1");   // rarity 2
    table = WithField(table, 7, "inventory_reward", "0");   // rarity 1
    table = WithField(table, 11, "inventory_reward", "0");
    table = WithField(table, 11, "draft_token_reward", "0");
    table = WithField(table, 15, "draft_token_reward", "0");  // no checkpoint
    ASSERT_TRUE(progression::testing::InstallCoreTables(
        m_folder, {{std::string(SinglePlayerMatchesDataResource::TABLE_NAME), table}, {"inventory_items_data", items}}));
    // A separate table object is used because the fixture's own was allocated from the twelve-cup
    // table before this one was installed.
    SinglePlayerMatchesDataResource matches;
    ASSERT_TRUE(matches.Allocate());
    InventoryItemsDataResource inventory;
    CardModelServices services;
    services.m_inventoryItemsDataResource = &inventory;
    CardModelServices::Install(services);

    CupSelectUIManager* map = Open(0, 0);
    map->m_matchesTable = &matches;
    // Places the flags again from the table just swapped in; the first build used the fixture's.
    map->PlaceUI();
    const bool gold[] = {true, false, true, false};
    for (int cup = 0; cup < 4; ++cup) {
        SCOPED_TRACE(cup);
        EXPECT_EQ(map->IsCheckPoint(cup), cup < 3);
        EXPECT_EQ(map->IsGoldCheckPoint(cup), gold[cup]);
    }
    MapState state;
    // The map is passed in this time, since the state gets each cup's crest from the map's
    // checkpoint answers.
    state.CreateCurrentNormalState(-1, matches, *m_user, map);
    EXPECT_EQ(state.B()[0].m_crestStatus, FlagState::CrestStatus::Gold);
    EXPECT_EQ(state.B()[1].m_crestStatus, FlagState::CrestStatus::Silver);
    EXPECT_EQ(state.B()[3].m_crestStatus, FlagState::CrestStatus::None);
    // The installed services point at the local inventory table, so they must be dropped before it
    // goes out of scope.
    CardModelServices::Reset();
}

TEST_F(CupSelectTest, BackFromAMatchTheScreenClearsMatchSetupsPlayingFlagOnceTheTutorialIsDone)
{
    m_setup->m_playing = true;
    Record().HasCompletedNUF = false;
    // The first map is removed before the flag is checked and the second map opens, so each
    // opening is judged alone.
    engine::Object::DestroyImmediate(Open(6, 0)->GetSceneObject());
    EXPECT_TRUE(m_setup->m_playing) << "no advert during the new-user flow";
    Record().HasCompletedNUF = true;
    Open(6, 0);
    EXPECT_FALSE(m_setup->m_playing);
}

/// The scene as the game builds it, over the built-in map assets and campaign table.
class CampaignSceneTest : public ShellTestScene
{
protected:
    CampaignSceneTest()
    {
        // Climbs from this source file through map and progression to the source root, where the
        // content folder lies.
        const fs::path content = fs::path(__FILE__).parent_path().parent_path().parent_path() / "content";
        engine::App::SetContentPath(content);
        BuiltInResources::Load();
        auto opened = engine::content::ContentBundle::LoadFromFile((content / "DWK/Android/coredata_android.bundle").string());
        EXPECT_TRUE(opened.m_bundle);
        // Ownership passes to the data source, which keeps the bundle alive while tables are read
        // from it; the destructor releases it.
        DataTableSource::SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle>(std::move(opened.m_bundle)));
        EXPECT_TRUE(m_matches.Allocate());
        engine::Screen::SetResolution(750, 1334);
        CupSelectUIManager::Register();
    }
    ~CampaignSceneTest() override
    {
        CupSelectUIManager::EliteModeStatic = false;
        DataTableSource::SetCoreDataBundle(nullptr);
        engine::App::SetContentPath({});
        engine::Screen::Reset();
    }

    CupSelectUIManager* Open(int next)
    {
        m_user->SetSinglePlayerNextMatchIndex(next);
        GoTo("SinglePlayerCampaign");
        auto* map = engine::Object::FindObjectOfType<CupSelectUIManager>();
        EXPECT_NE(map, nullptr);
        // The data controller is not in this world: the table arrives after the set-up.
        map->m_matchesTable = &m_matches;
        // The scene's own set-up ran without a table, so the flags are placed now, and only then
        // shown in their current state.
        map->PlaceUI();
        map->Show();
        return map;
    }

    static engine::Vector3 At(const UICupFlag& flag) { return flag.GetSceneObject()->GetTransform()->Position(); }

    SinglePlayerMatchesDataResource m_matches;
};

TEST_F(CampaignSceneTest, FlagsStandOnTheirLocatorsAndFollowTheCameraEveryFrame)
{
    CupSelectUIManager* map = Open(22);
    ASSERT_EQ(map->FlagBasePositions().size(), 12u);
    ASSERT_EQ(map->NormalFlags().size(), 12u);
    EXPECT_NEAR(map->FlagBasePositions()[0].y, 1.8f, 1e-4f) << "zone 0, first locator";
    EXPECT_GT(map->FlagBasePositions()[4].y, 10.0f) << "cup 4 opens zone 1";
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->GetSceneObject()->GetTransform()->Position().y, map->FlagBasePositions()[5].y, 1e-4f) << "focused on cup 22 / 4";
    const UICupFlag& flag = *map->NormalFlags()[5].Get();
    EXPECT_EQ(flag.m_numCup->GetText(), "6");
    // Reads the camera at the time of the call, so the same expression gives the expected position
    // both before and after the drag.
    const auto projected = [&](int cup) { return camera->WorldToScreenPoint(map->FlagBasePositions()[static_cast<std::size_t>(cup)]); };
    EXPECT_NEAR(At(flag).y, projected(5).y, 1e-3f);

    // A drag moves the camera; the flags follow in the same frame.
    engine::Input::QueueMousePosition({375.0f, 667.0f});
    engine::Input::QueueMouseButtonDown(0);
    Frames(1);
    engine::Input::QueueMousePosition({375.0f, 467.0f});
    Frames(1);
    EXPECT_NEAR(At(flag).y, projected(5).y, 1e-3f);
    EXPECT_NEAR(At(flag).y, 667.0f - 200.0f, 1.0f) << "the flag stays under the finger";
    engine::Input::QueueMouseButtonUp(0);
    Frames(1);
    // The scroll value is the flag's height in half-screens, less one half. A match outside the
    // table, such as 500, gives 0.
    EXPECT_NEAR(map->GetFlagScroll(22), map->FlagBasePositions()[5].y / camera->OrthographicSize() - 0.5f, 1e-5f);
    EXPECT_EQ(map->GetFlagScroll(500), 0.0f) << "no record";

    EXPECT_TRUE(flag.Interactable()) << "the current cup";
    EXPECT_FALSE(map->NormalFlags()[6]->Interactable());
    EXPECT_TRUE(map->NormalFlags()[5]->AnimationComp()->IsAnimationPlaying("cup_flag_current_bounce"));
    EXPECT_TRUE(map->GetZoneIcon(1)->ActiveSelf());
    EXPECT_FALSE(map->GetZoneIcon(2)->ActiveSelf()) << "zone 2 is locked";
    EXPECT_TRUE(map->GetNormalSeparator(1)->GetSceneObject()->ActiveSelf());
    engine::Input::Reset();
}

TEST_F(CampaignSceneTest, PressingAFlagChoosesItsCupAndOpensItsMatchList)
{
    CupSelectUIManager* map = Open(22);
    UICupFlag* flag = map->NormalFlags()[5].Get();
    // The flag goes with the map when the list opens; its shared variable stays.
    const auto selectedCup = flag->SelectedCupId;
    flag->Button()->OnClick().Invoke();
    Frames(4);
    // The stored id is 5 although the flag's label reads 6, as labels count from 1.
    EXPECT_EQ(selectedCup->Value, 5);
    EXPECT_EQ(Active(), "CupMatchSelectMenu");
}
