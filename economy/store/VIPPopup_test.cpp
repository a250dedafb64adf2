/*
 * Drives the VIP popup against a small VIP table held in memory and checks its perk lists, point
 * counts, texts, colours and idle loops. The fixture installs the table and a user state, and Make
 * then builds a popup for a given number of points and switches it on, which fills it. Points are
 * the input that picks the level, so the tests choose them at or just below a threshold of the
 * table. The helpers at the end of the fixture turn rows and labels into plain strings that a test
 * can compare in one line.
 */
#include "economy/store/VIPPopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/ui/LocaliseText.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using ::testing::ElementsAre;
using Perk = VIPPopup::VIPPerk;

// Builds one table row with each perk column set to "0", so a level starts out granting nothing.
// Extra attributes may be passed in perks, but they must not repeat a column that is already
// written here.
std::string Row(int level, int required, const std::string& perks)
{
    return "<vip_perks level=\"" + std::to_string(level) + "\" required=\"" + std::to_string(required) +
           "\" ads_disabled=\"0\" elite_zone1_unlocked=\"0\" elite_zone2_unlocked=\"0\" elite_zone3_unlocked=\"0\""
           " auto_power_play_unlocked=\"0\" energy_recharge_bonus=\"0\" friend_draft_bonus=\"0\" level_up_cost_bonus=\"0\""
           " evolve_bonus=\"0\" invite_code_bonus=\"0\" pro_pack_cost_bonus=\"0\" ace_pack_cost_bonus=\"0\" " + perks + "/>\n";
}

// Later attributes of the same name would be malformed XML, so the perks replace the zeros.
std::string Level(int level, int required, std::vector<std::pair<std::string, std::string>> perks)
{
    std::string row = Row(level, required, "");
    for (const auto& [name, value] : perks) {
        // The search text includes the quoted zero, so evolve_bonus="0" becomes evolve_bonus="10"
        // in place. A name that is not a column of Row is not found, and replace then throws
        // std::out_of_range, so a typing error in TABLE cannot pass unnoticed.
        const std::string zero = name + "=\"0\"";
        row.replace(row.find(zero), zero.size(), name + "=\"" + value + "\"");
    }
    return row;
}

// Level 1 needs 10 points, level 2 needs 20 and level 3 needs 10,000. From level 1 to 2 one bonus
// grows from 15 to 25, one stays at 10 and a flag is new, which gives the pruning and colour tests
// one case of each kind. Level 3 sets all twelve perks and gives its seven bonuses different
// numbers, so a mixed-up column shows in the expected list.
const std::string TABLE = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<vip_perks>\n" + Level(0, 0, {}) +
                          Level(1, 10, {{"level_up_cost_bonus", "15"}, {"evolve_bonus", "10"}}) +
                          Level(2, 20, {{"ads_disabled", "1"}, {"level_up_cost_bonus", "25"}, {"evolve_bonus", "10"}}) +
                          Level(3, 10'000, {{"ads_disabled", "1"}, {"elite_zone1_unlocked", "1"}, {"elite_zone2_unlocked", "1"},
                                            {"elite_zone3_unlocked", "1"}, {"auto_power_play_unlocked", "1"},
                                            {"energy_recharge_bonus", "5"}, {"friend_draft_bonus", "4"},
                                            {"level_up_cost_bonus", "30"}, {"evolve_bonus", "20"}, {"invite_code_bonus", "3"},
                                            {"pro_pack_cost_bonus", "2"}, {"ace_pack_cost_bonus", "1"}}) +
                          "</vip_perks>\n";

// One pose and one loop for level 0, and one pair for the levels above it. The tests look for the
// loop names, so these must match what the popup plays.
constexpr const char* CLIPS = R"({"clips": [
  {"name": "store_popup_vip_level_0_set_pose", "end": 0}, {"name": "store_popup_vip_level_0_loop", "loop": true, "end": 1},
  {"name": "store_popup_vip_level_1_22_set_pose", "end": 0}, {"name": "store_popup_vip_level_1_22_loop", "loop": true, "end": 1}]})";

// Each test gets its own engine, table and user record. A test calls Make once with the points it
// needs and then reads the popup's public members.
class VIPPopupTest : public ::testing::Test
{
protected:
    VIPPopupTest()
    {
        // The text has to be registered under the table's path before Allocate, which is expected
        // to load it.
        engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(VIPPerksDataResource::TABLE_NAME), TABLE);
        EXPECT_TRUE(m_table.Allocate());
        // The installed services are copied and only the VIP table is swapped, so the rest stays
        // as it was. The untouched copy in m_previous is what the destructor puts back.
        m_previous = CardModelServices::Current();
        CardModelServices services = m_previous;
        services.m_vipPerksDataResource = &m_table;
        CardModelServices::Install(std::move(services));
        m_userObject = engine::SceneObject::Create("UserState");
        m_user = m_userObject->AddComponent<UserState>();
        // The fixture keeps m_record as well, so Make can set the points after the user state has
        // been wired up.
        m_user->SetUserStateSave(m_record);
        m_services.m_userState = m_user;
    }
    // Runs before the members are destroyed, so the global services stop pointing at m_table while
    // it still exists.
    ~VIPPopupTest() override { CardModelServices::Install(m_previous); }

    engine::SceneObject* Part(engine::SceneObject& parent, const std::string& name)
    {
        return engine::ui::CreateUIObject(name, parent.GetTransform());
    }
    // The Text and the LocaliseText share one node. The colour checks reach the Text through the
    // label's TextComponent().
    engine::Ref<LocaliseText> Label(engine::SceneObject& parent, const std::string& name)
    {
        engine::SceneObject* node = Part(parent, name);
        node->AddComponent<engine::ui::Text>();
        return engine::Ref<LocaliseText>(node->AddComponent<LocaliseText>());
    }
    // Each row has an "unlocked" child that holds the label and a "locked" child that starts
    // hidden. Unlocked, Locked and RowLabel find the parts by this layout, so names and nesting
    // must stay in step with them.
    std::vector<engine::Ref<engine::SceneObject>> Rows(engine::SceneObject& parent, int count)
    {
        std::vector<engine::Ref<engine::SceneObject>> rows;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* row = Part(parent, "Row" + std::to_string(i));
            Label(*Part(*row, "unlocked"), "Text");
            Part(*row, "locked")->SetActive(false);
            rows.emplace_back(row);
        }
        return rows;
    }
    /// The store's panel (with its clips) or the level-up popup, filled as it is enabled.
    VIPPopup* Make(int points, bool levelUp, int rows = 4)
    {
        // Set before the popup is switched on, because the level is worked out from the points at
        // that moment.
        m_record->IapPoints = points;
        engine::SceneObject* root = engine::ui::CreateUIObject(levelUp ? "LevelUp" : "VipPanel");
        // The root stays inactive while the components and references are put in place. Otherwise
        // the popup could be enabled, and try to fill itself, before its labels and rows exist.
        root->SetActive(false);
        auto* popup = root->AddComponent<VIPPopup>();
        // The level-up form gets no clips and no m_uiAnim, so the tests that check a loop pass
        // false for levelUp.
        if (!levelUp) {
            root->AddComponent<engine::ui::CanvasGroup>();
            auto* clips = root->AddComponent<UIAnimationComp>();
            UIAnimClipLoader::LoadInto(*clips, CLIPS, "VipPanel");
            popup->m_uiAnim = engine::Ref<UIAnimationComp>(clips);
        }
        popup->m_upsellPointsToNextLevelText = Label(*root, "Upsell");
        popup->m_nomalPointsToNextLevelText = Label(*root, "Points");
        popup->m_currentVIPLevelText = engine::Ref<engine::ui::Text>(Part(*root, "Current")->AddComponent<engine::ui::Text>());
        engine::SceneObject* next = Part(*root, "Next");
        // The next level's text and rows are children of this node, so hiding it hides them as
        // well. The rows' own active flags do not change with it.
        popup->m_NextVIPLevelNode = engine::Ref<engine::SceneObject>(next);
        popup->m_NextVIPLevelText = engine::Ref<engine::ui::Text>(Part(*next, "Level")->AddComponent<engine::ui::Text>());
        popup->m_maxVipLevelNode = engine::Ref<engine::SceneObject>(Part(*root, "Max"));
        popup->m_currentLevelPerksListBox = Rows(*root, rows);
        popup->m_nextLevelPerksListBox = Rows(*next, rows);
        // This is the step that fills the popup. Anything assigned after it would come too late
        // for the checks.
        root->SetActive(true);
        return popup;
    }
    static LocaliseText* RowLabel(const engine::Ref<engine::SceneObject>& row)
    {
        return row.Get()->GetComponentInChildren<LocaliseText>(true);
    }
    // Reads the child's own flag, not whether it is visible on screen, so a hidden parent does not
    // affect the answer. Locked works the same way.
    static bool Unlocked(const engine::Ref<engine::SceneObject>& row)
    {
        return row.Get()->GetTransform()->Find("unlocked")->GetSceneObject()->ActiveSelf();
    }
    static bool Locked(const engine::Ref<engine::SceneObject>& row)
    {
        return row.Get()->GetTransform()->Find("locked")->GetSceneObject()->ActiveSelf();
    }
    /// The keys of the shown rows, then "locked" for each locked one.
    static std::vector<std::string> Shown(const std::vector<engine::Ref<engine::SceneObject>>& rows)
    {
        // A row counts as unlocked first, so its key is reported even if the locked half were also
        // on. A row with neither half on gives "?", which matches no expected entry and fails the
        // test.
        std::vector<std::string> keys;
        for (const auto& row : rows)
            keys.push_back(Unlocked(row) ? RowLabel(row)->Key() : Locked(row) ? "locked" : "?");
        return keys;
    }
    // Gives the value of the first replacement with this tag, or "none" when there is none. That
    // lets a test tell a label without a number from one whose number is wrong.
    static std::string Replacement(const LocaliseText& text, const std::string& tag)
    {
        for (const auto& replacement : text.Replacements())
            if (replacement.Tag == tag)
                return replacement.GetValue();
        return "none";
    }

    // Members are built from top to bottom, so the engine exists before the constructor body
    // creates scene objects.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    storage::testing::FakePlayerStateServices m_services;
    VIPPerksDataResource m_table;
    CardModelServices m_previous;
    std::shared_ptr<UserStateSave> m_record = std::make_shared<UserStateSave>();
    engine::SceneObject* m_userObject = nullptr;
    UserState* m_user = nullptr;
};

// Calls the static list functions directly, without a popup. They still depend on the fixture,
// which installs the table they read.
TEST_F(VIPPopupTest, PerkListsFollowTheTableOrderAndPruneWhatDoesNotImprove)
{
    // Level 0 has a row whose perks are all zero, while level 7 below has no row at all. Both must
    // give an empty list.
    EXPECT_TRUE(VIPPopup::GetListOfPerks(0).empty());
    EXPECT_TRUE(VIPPopup::GetListOfPerks(7).empty()) << "no row";
    std::vector<std::string> top;
    for (const Perk& perk : VIPPopup::GetListOfPerks(3))
        top.push_back(perk.msgTemplate + "=" + std::to_string(perk.value));
    // Perks that are plain flags carry -1 in place of a number, and the others carry the number
    // from the table. The order matters because a popup with too few rows shows the front of this
    // list.
    EXPECT_THAT(top, ElementsAre("VIP_00_ACHIEVED=-1", "VIP_01_ACHIEVED=-1", "VIP_09_ACHIEVED=-1", "VIP_10_ACHIEVED=-1",
                                 "VIP_02_ACHIEVED=5", "VIP_03_ACHIEVED=4", "VIP_04_ACHIEVED=30", "VIP_05_ACHIEVED=20",
                                 "VIP_08_ACHIEVED=3", "VIP_06_ACHIEVED=2", "VIP_07_ACHIEVED=1", "VIP_11_ACHIEVED=-1"));
    // The higher level goes first and the level it is compared with second. Level 2 gives 00=-1,
    // 04=25 and 05=10, and level 1 gives 04=15 and 05=10, so 00 is kept as new, 04 as larger, and
    // 05 is dropped as equal.
    const std::vector<Perk> added = VIPPopup::PruneDuplicatePerks(VIPPopup::GetListOfPerks(2), VIPPopup::GetListOfPerks(1));
    // An ASSERT, since the lines below index two elements and must not run on a shorter list.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], Perk("VIP_00_ACHIEVED", -1));
    EXPECT_EQ(added[1], Perk("VIP_04_ACHIEVED", 25)) << "grown from 15; the evolve perk stays at 10 and is pruned";
}

TEST_F(VIPPopupTest, NoPointsPlaysTheLevelZeroLoopAndCountsThePointsToLevelOne)
{
    VIPPopup* popup = Make(0, false);
    EXPECT_TRUE(popup->m_uiAnim.Get()->IsAnimationPlaying("store_popup_vip_level_0_loop"));
    const LocaliseText* upsell = popup->m_upsellPointsToNextLevelText.Get();
    EXPECT_EQ(upsell->Key(), "VIP_POINTS_TILL_NEXT_LEVEL");
    // Level 1 needs 10 points and the user has 0, so 10 are missing.
    EXPECT_EQ(Replacement(*upsell, "%i"), "10");
}

TEST_F(VIPPopupTest, OnePointShortUsesTheSingularText)
{
    // 19 points lie in level 1, which runs from 10 to 19, and 20 - 19 leaves one point to level 2.
    // That is the one count that takes the singular key.
    VIPPopup* popup = Make(19, false);
    EXPECT_TRUE(popup->m_uiAnim.Get()->IsAnimationPlaying("store_popup_vip_level_1_22_loop"));
    const LocaliseText* points = popup->m_nomalPointsToNextLevelText.Get();
    EXPECT_EQ(points->Key(), "VIP_POINT_TO_NEXT_LEVEL");
    EXPECT_EQ(Replacement(*points, "%i"), "1");
    EXPECT_EQ(popup->m_currentVIPLevelText.Get()->GetText(), "1");
    EXPECT_EQ(popup->m_NextVIPLevelText.Get()->GetText(), "2");
}

TEST_F(VIPPopupTest, NormalModeListsTheLevelAndOnlyWhatTheNextOneAddsWithSpareRowsLocked)
{
    // Exactly 10 points already reach level 1, so the threshold itself belongs to the level.
    VIPPopup* popup = Make(10, false);
    EXPECT_THAT(Shown(popup->m_currentLevelPerksListBox), ElementsAre("VIP_04_ACHIEVED", "VIP_05_ACHIEVED", "locked", "locked"));
    // The next level's list is pruned against the current one: level 2 also has VIP_05_ACHIEVED at
    // 10, but level 1 grants the same, so it is left out.
    EXPECT_THAT(Shown(popup->m_nextLevelPerksListBox), ElementsAre("VIP_00_ACHIEVED", "VIP_04_ACHIEVED", "locked", "locked"));
    // The label shows the full new value of 25, not the gain of 10 over level 1.
    EXPECT_EQ(Replacement(*RowLabel(popup->m_nextLevelPerksListBox[1]), "%i"), "25");
    EXPECT_EQ(Replacement(*RowLabel(popup->m_nextLevelPerksListBox[0]), "%i"), "none") << "a perk without a number";
    EXPECT_TRUE(popup->m_NextVIPLevelNode.Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_maxVipLevelNode.Get()->ActiveSelf());
    EXPECT_TRUE(popup->m_nomalPointsToNextLevelText.Get()->GetSceneObject()->ActiveSelf());
}

TEST_F(VIPPopupTest, TheTopLevelShowsTheMaxNodeAndNoPointsFromTenThousandOn)
{
    // 10,000 is what level 3 requires, and level 3 is the last row of the table, so there is no
    // next level to count towards.
    VIPPopup* popup = Make(10'000, false);
    EXPECT_EQ(popup->m_currentVIPLevelText.Get()->GetText(), "3");
    EXPECT_FALSE(popup->m_NextVIPLevelNode.Get()->ActiveSelf());
    EXPECT_TRUE(popup->m_maxVipLevelNode.Get()->ActiveSelf());
    EXPECT_FALSE(popup->m_nomalPointsToNextLevelText.Get()->GetSceneObject()->ActiveSelf());
    // Level 3 has twelve perks and the popup has four rows, so the first four in list order fill
    // them and no row is left to lock.
    EXPECT_THAT(Shown(popup->m_currentLevelPerksListBox), ElementsAre("VIP_00_ACHIEVED", "VIP_01_ACHIEVED", "VIP_09_ACHIEVED",
                                                                      "VIP_10_ACHIEVED"))
        << "more perks than rows: the rest are not shown";
}

TEST_F(VIPPopupTest, TheLevelUpPopupGreensOnlyNewOrBetterPerks)
{
    // 20 points reach level 2, and the perks are judged against level 1. Unlike the next-level
    // list, this one keeps the perk that did not improve and marks the difference by colour alone.
    VIPPopup* popup = Make(20, true);
    EXPECT_EQ(popup->m_currentVIPLevelText.Get()->GetText(), "VIP_UNLOCKED");
    const auto& rows = popup->m_currentLevelPerksListBox;
    EXPECT_THAT(Shown(rows), ElementsAre("VIP_00_ACHIEVED", "VIP_04_ACHIEVED", "VIP_05_ACHIEVED", "locked"));
    const engine::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(RowLabel(rows[0])->TextComponent()->GetColor(), green) << "new";
    EXPECT_EQ(RowLabel(rows[1])->TextComponent()->GetColor(), green) << "15 became 25";
    // Any colour other than pure green passes, so the normal text colour is free to change.
    EXPECT_NE(RowLabel(rows[2])->TextComponent()->GetColor(), green) << "still 10";
}

}  // namespace
