/*
 * Checks flag and zone display on widgets built in code, mostly by the order in which clips start.
 * Each test clip appends its name to a shared log when it starts, so a transition can be compared
 * with an exact list. The flag tests cover transitions, the pose table, elite medals and prizes.
 * The zone fixture builds on the flag fixture and adds a screen with three zones. Where a test
 * must show that something was left alone, it first puts it in a state that the code under test
 * would have changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimComponentAnimation.h"
#include "app/testing/ShellTestScene.h"
#include "app/ui/LocaliseText.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/map/CupSelectUIManager.h"
#include "model/MapState.h"
#include "progression/map/UICupFlag.h"
#include "progression/map/UIMap.h"

namespace {

using Lock = FlagState::LockStatus;
using Complete = FlagState::CompleteStatus;
using Crest = FlagState::CrestStatus;
using M = MatchComplete;

// Holds the plain and "final" names but none of the semifinal ones, so the transitions below use
// no crest or a gold one.
const std::vector<std::string> FLAG_CLIPS = {
    "cup_flag_setpos_current", "cup_flag_setpos_completed", "cup_flag_setpos_locked", "cup_flag_setpos_ticked",
    "cup_flag_setpos_final_current", "cup_flag_setpos_final_completed", "cup_flag_setpos_final_locked", "cup_flag_setpos_final_ticked",
    "map_banner_locked_zone", "map_banner_locked_zone_final", "cup_flag_current_bounce", "cup_flag_current_to_complete",
    "cup_flag_locked_to_current", "map_banner_locked_zone_to_final", "map_banner_locked_zone_to_blue", "cup_flag_complete_to_ticked"};

/// Flag widgets whose clips write their names into a log as they start.
class FlagDisplayTest : public ShellTestScene
{
protected:
    // The mode is a static and would otherwise carry over into the tests that follow.
    ~FlagDisplayTest() override { CupSelectUIManager::EliteModeStatic = false; }

    // Gives the node a clip component whose clips do nothing but run for their time and log their
    // start.
    UIAnimationComp* Clips(engine::SceneObject& node, const std::vector<std::string>& names)
    {
        auto* clips = node.AddComponent<UIAnimationComp>();
        for (const std::string& name : names) {
            auto clip = std::make_unique<UIAnimComponentAnimation>();
            clip->AnimationName = name;
            // The bounce runs on past the test; the others end within it.
            clip->m_animContainer = EVDSContainer{false, 0.0f, name == "cup_flag_current_bounce" ? 60.0f : 0.2f};
            clip->UseOnStartEvent = true;
            // The name is captured as a copy, because the reference belongs to the caller's list
            // and the clip outlives this loop.
            clip->OnStart.Add([this, name] { m_played.push_back(name); });
            clips->AddAnimation(std::move(clip));
        }
        return clips;
    }

    engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name)
    {
        return engine::SceneObject::Create(name, parent.GetTransform());
    }

    /// Stars with three medal objects each except where `oneObject` says so.
    UICupFlag* Flag(std::vector<bool> oneObject = {false, false, false, false})
    {
        engine::SceneObject* widget = engine::SceneObject::Create("Flag");
        Clips(*widget, FLAG_CLIPS);
        auto* flag = widget->AddComponent<UICupFlag>();
        flag->m_button = engine::Ref<engine::ui::Button>(Child(*widget, "Button")->AddComponent<engine::ui::Button>());
        flag->m_rewardRegular = engine::Ref<engine::SceneObject>(Child(*widget, "RewardRegular"));
        flag->m_rewardFinal = engine::Ref<engine::SceneObject>(Child(*widget, "RewardFinal"));
        UICupFlag::UIStar* stars[] = {&flag->m_star0, &flag->m_star1, &flag->m_star2, &flag->m_star3};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* star = Child(*widget, "Star" + std::to_string(i));
            // Each star has its own component but writes to the same log, so its clip appears in
            // order among the flag's.
            Clips(*star, {"cup_flag_star_complete"});
            stars[i]->Star = engine::Ref<engine::SceneObject>(star);
            stars[i]->StarEmpty = engine::Ref<engine::SceneObject>(Child(*star, "Empty"));
            // A star with a single medal object is the one that elite mode treats as unfit.
            for (int k = 0; k < (oneObject[static_cast<std::size_t>(i)] ? 1 : 3); ++k)
                stars[i]->StarComplete.emplace_back(Child(*star, "Medal" + std::to_string(k)));
        }
        return flag;
    }

    // A state without a final prize: the three ids are −1. The crest comes after the completion
    // here but before it in the constructor, so that it can be left out.
    static FlagState State(Lock lock, Complete complete, Crest crest = Crest::None, FlagState::Stars stars = {}, int gold = 0)
    {
        return FlagState(lock, crest, complete, stars, gold, -1, -1, -1);
    }

    // Clip names in the order they started, shared by all flags and separators of the test.
    std::vector<std::string> m_played;
};

struct TransitionCase
{
    const char* m_name;
    FlagState m_from;
    FlagState m_to;
    // The whole expected log in order, so an extra clip fails the row as surely as a missing one.
    std::vector<std::string> m_clips;
};

TEST_F(FlagDisplayTest, ATransitionPlaysOnlyTheClipsItsChangeCallsForThenShowsTheDestination)
{
    // The two sets differ at stars 2 and 3, yet a single star clip is expected, since only the
    // last changed star animates.
    const FlagState::Stars some{M::MatchSilverComplete, M::MatchSilverComplete, M::MatchNotComplete, M::MatchNotComplete};
    const FlagState::Stars all{M::MatchSilverComplete, M::MatchSilverComplete, M::MatchSilverComplete, M::MatchSilverComplete};
    // The first row changes stars as well, but closing the cup suppresses the star and completion
    // clips. In the third row the bounce is logged before the pose, because the closing SetState
    // starts it first. In the last row the completion clip comes first, then the star's, and the
    // pose follows from the closing callback.
    const TransitionCase cases[] = {
        {"current cup closed with its zone", State(Lock::Unlocked, Complete::Current, Crest::None, some),
         State(Lock::LockedFinished, Complete::Played, Crest::None, all), {"cup_flag_complete_to_ticked", "cup_flag_setpos_ticked"}},
        {"gold zone opens", State(Lock::LockedZone, Complete::Unplayed, Crest::Gold),
         State(Lock::LockedNormal, Complete::Unplayed, Crest::Gold), {"map_banner_locked_zone_to_final", "cup_flag_setpos_final_locked"}},
        {"cup reached", State(Lock::LockedNormal, Complete::Unplayed), State(Lock::Unlocked, Complete::Current),
         {"cup_flag_locked_to_current", "cup_flag_current_bounce", "cup_flag_setpos_current"}},
        {"last match won", State(Lock::Unlocked, Complete::Current, Crest::None, some),
         State(Lock::Unlocked, Complete::Played, Crest::None, all),
         {"cup_flag_current_to_complete", "cup_flag_star_complete", "cup_flag_setpos_completed"}},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.m_name);
        UICupFlag* flag = Flag();
        // The log is shared, so anything from the row before or from building this flag is
        // dropped.
        m_played.clear();
        c.m_from.ApplyTransition(c.m_to, *flag);
        // Gives the queued 0.2-second clips time to finish, so that the closing callback has run
        // before the checks.
        Frames(60);
        EXPECT_EQ(m_played, c.m_clips);
        EXPECT_EQ(flag->Interactable(), c.m_to.m_lockStatus == Lock::Unlocked);
        EXPECT_EQ(flag->AnimationComp()->IsAnimationPlaying("cup_flag_current_bounce"), c.m_to.m_completeStatus == Complete::Current);
        // Removed at once, as the bounce of a current cup would otherwise run on beside the next
        // row's flag.
        engine::Object::DestroyImmediate(flag->GetSceneObject());
    }
}

TEST_F(FlagDisplayTest, FixedPosesSetExactlyTheTablesChildren)
{
    // The table's own list is private to its source file, so the order is repeated here. Digit n
    // of the strings below stands for entry n.
    const std::vector<std::string> children = {
        "flag/cup_info",           "flag/cup_info/match_icon_lock", "flag/cup_info/num_cup_outline", "flag/cup_info/match_icon_complete",
        "flag/map_banner_locked",  "flag/map_banner_current",       "flag/map_banner_unlocked",      "flag/map_banner_final",
        "flag/map_bannercrest_final", "flag/map_bannercrest_silver", "flag/crests",                 "flag/card_starburst",
        "flag/map_locked_zone"};
    engine::SceneObject* root = engine::SceneObject::Create("Target");
    std::vector<engine::SceneObject*> nodes;
    for (const std::string& path : children) {
        engine::Transform* parent = root->GetTransform();
        std::string walked;
        // Walks the path one part at a time. For "flag/cup_info" the first part is 0 to 4 and the
        // second 5 to 13; start then becomes 14, past the length, and the loop ends. Taking the
        // smaller of find's result and the length handles the last part, which has no slash after
        // it.
        for (std::size_t start = 0; start <= path.size();) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, end - start);
            engine::Transform* next = parent->Find(part);
            // Existing parents are reused; a second "flag" would split the children between two
            // branches.
            parent = next ? next : engine::SceneObject::Create(part, parent)->GetTransform();
            start = end + 1;
        }
        nodes.push_back(parent->GetSceneObject());
    }
    // Entry 7 is the only column with dimmed cells, so only this node needs an image.
    nodes[7]->AddComponent<engine::ui::Image>();
    const auto setAll = [&](bool on) {
        for (engine::SceneObject* node : nodes)
            node->SetActive(on);
    };
    // Reads each node's own flag, so a hidden parent such as cup_info does not turn its children's
    // digits to 0.
    const auto states = [&] {
        std::string out;
        for (engine::SceneObject* node : nodes)
            out += node->ActiveSelf() ? '1' : '0';
        return out;
    };
    // From all shown and from all hidden: a dash leaves the child as it was.
    setAll(true);
    FlagState::StartFakeAnimationOn(root, "cup_flag_setpos_ticked");
    // Entries 0, 8, 9 and 10 are kept, so they read 1 here and 0 after the all-hidden run; the
    // other nine digits are the same in both.
    EXPECT_EQ(states(), "1001001011100");
    setAll(false);
    FlagState::StartFakeAnimationOn(root, "cup_flag_setpos_ticked");
    EXPECT_EQ(states(), "0001001000000");
    setAll(false);
    FlagState::StartFakeAnimationOn(root, "map_banner_locked_zone_final");
    EXPECT_EQ(states(), "0100000001001");
    // Applied on top of the previous pose. Entry 3 is the only one kept and stays 0, while entry 7
    // reads 1 because a dimmed child is also shown.
    FlagState::StartFakeAnimationOn(root, "cup_flag_setpos_semifinal_current");
    EXPECT_EQ(states(), "1010010101010");
    const engine::Color colour = nodes[7]->GetComponent<engine::ui::Image>()->GetColor();
    EXPECT_FLOAT_EQ(colour.r, 210.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    // A key without a row must leave the last pose untouched.
    const std::string before = states();
    FlagState::StartFakeAnimationOn(root, "cup_flag_setpos_nothing");
    EXPECT_EQ(states(), before);
}

TEST_F(FlagDisplayTest, EliteStarsShowTheirMedalAndStopAtAStarWithoutThreeObjects)
{
    CupSelectUIManager::EliteModeStatic = true;
    // The second star gets one medal object, so the loop should stop there.
    UICupFlag* flag = Flag({false, true, false, false});
    // With all the medals shown first, a hidden one proves that the code reached it.
    for (auto* star : flag->Stars())
        for (auto& medal : star->StarComplete)
            medal->SetActive(true);
    const FlagState state = State(Lock::Unlocked, Complete::Current, Crest::None,
                                  {M::MatchGoldComplete, M::MatchSilverComplete, M::MatchBronzeComplete, M::MatchNotComplete});
    FlagState::SetFlagStarState(state, *flag);
    const auto& stars = flag->Stars();
    EXPECT_FALSE(stars[0]->StarComplete[0]->ActiveSelf());
    EXPECT_FALSE(stars[0]->StarComplete[1]->ActiveSelf());
    EXPECT_TRUE(stars[0]->StarComplete[2]->ActiveSelf()) << "gold";
    // Star and StarEmpty are set before the medal count is looked at, so they are right even on
    // the unfit star.
    EXPECT_TRUE(stars[1]->Star->ActiveSelf());
    EXPECT_FALSE(stars[1]->StarEmpty->ActiveSelf());
    EXPECT_TRUE(stars[1]->StarComplete[0]->ActiveSelf()) << "a star unfit for medals keeps what it showed";
    EXPECT_TRUE(stars[2]->StarComplete[0]->ActiveSelf()) << "the later stars are left as they were";
    // Bronze would have hidden this second medal, so its being visible shows that the loop never
    // got to the third star.
    EXPECT_TRUE(stars[2]->StarComplete[1]->ActiveSelf());
}

TEST_F(FlagDisplayTest, APrizeShowsOnlyWhileTheCupIsOpen)
{
    UICupFlag* flag = Flag();
    // The same flag is used for all four states, so each one must also undo what the last one
    // showed.
    State(Lock::Unlocked, Complete::Current, Crest::None, {}, 25).Apply(*flag);
    EXPECT_TRUE(flag->RewardRegular()->ActiveSelf());
    EXPECT_FALSE(flag->RewardFinal()->ActiveSelf()) << "no final prize";
    State(Lock::Unlocked, Complete::Played, Crest::None, {}, 25).Apply(*flag);
    EXPECT_FALSE(flag->RewardRegular()->ActiveSelf()) << "a finished cup shows no prize";
    // Both prizes exist here, 25 coins and card 900, and only the locked zone hides them.
    FlagState(Lock::LockedZone, Crest::None, Complete::Unplayed, {}, 25, 900, -1, -1).Apply(*flag);
    EXPECT_FALSE(flag->RewardRegular()->ActiveSelf());
    EXPECT_FALSE(flag->RewardFinal()->ActiveSelf());
    // With no coins and no other ids, the card id alone has to bring up RewardFinal.
    FlagState(Lock::LockedNormal, Crest::None, Complete::Unplayed, {}, 0, 900, -1, -1).Apply(*flag);
    EXPECT_TRUE(flag->RewardFinal()->ActiveSelf()) << "an athlete card is a final prize";
    EXPECT_FALSE(flag->Interactable());
}

/// Zones of a screen with their icons, separators and elite labels.
class ZoneDisplayTest : public FlagDisplayTest
{
protected:
    // Builds three zones with two separators of each kind, since none stands before the first
    // zone.
    ZoneDisplayTest()
    {
        engine::SceneObject* root = engine::SceneObject::Create("SinglePlayerCampaign");
        m_screen = root->AddComponent<CupSelectUIManager>();
        // Only zones 1 and 2 have an unlock state; the animators rest in "idle" until one is
        // played.
        const auto controller = engine::AnimatorController::FromJson(
            R"({"parameters": [], "clips": [{"name": "c", "length": 1.0}], "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [{"name": "idle", "clip": "c"}, {"name": "map_001_unlock", "clip": "c"}, {"name": "map_002_unlock", "clip": "c"}]}]})",
            "zones");
        for (int zone = 0; zone < 3; ++zone) {
            auto* model = Child(*root, "Zone" + std::to_string(zone))->AddComponent<UIMap>();
            model->Darkenator = engine::Ref<engine::SceneObject>(Child(*model->GetSceneObject(), "Darkenator"));
            auto* animator = model->GetSceneObject()->AddComponent<engine::Animator>();
            animator->SetRuntimeAnimatorController(controller);
            model->Animator = engine::Ref<engine::Animator>(animator);
            m_screen->m_normalZoneModels.emplace_back(model);
            m_screen->m_normalIcons.emplace_back(Child(*root, "Icon"));
            m_screen->m_eliteIcons.emplace_back(Child(*root, "EliteIcon"));
            if (zone < 2) {
                // The clip names differ by mode, so the log tells which kind of separator ran.
                m_screen->m_normalSeparators.emplace_back(Clips(*Child(*root, "Separator"), {"map_separator_unlock_anim"}));
                m_screen->m_eliteSeparators.emplace_back(Clips(*Child(*root, "EliteSeparator"), {"map_separator_unlock_elite_anim"}));
            }
        }
        for (auto* label : {&m_screen->zone2separatorTxt, &m_screen->zone3separatorTxt}) {
            engine::SceneObject* node = Child(*root, "SeparatorText");
            node->AddComponent<engine::ui::Text>();
            *label = engine::Ref<LocaliseText>(node->AddComponent<LocaliseText>());
        }
    }

    CupSelectUIManager* m_screen = nullptr;
};

TEST_F(ZoneDisplayTest, AnEliteLockedZoneShowsItsSeparatorWithOneVipLevelReplacement)
{
    CupSelectUIManager::EliteModeStatic = true;
    const ZoneState locked(ZoneState::ZoneLockStatus::ZoneLocked);
    // Applied twice on purpose: without the removal, the second call would leave two replacements
    // in the list.
    locked.Apply(2, *m_screen);
    locked.Apply(2, *m_screen);
    EXPECT_TRUE(m_screen->GetNormalZoneModel(2)->Darkenator->ActiveSelf());
    EXPECT_TRUE(m_screen->GetEliteSeparator(1)->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m_screen->GetNormalSeparator(1)->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m_screen->GetEliteZoneIcon(2)->ActiveSelf());
    ASSERT_EQ(m_screen->zone2separatorTxt->Replacements().size(), 1u) << "the old replacement goes first";
    // Zone 2's label is filled and so is zone 3's, although only zone index 2 was applied.
    EXPECT_EQ(m_screen->zone2separatorTxt->Replacements()[0].Value, "5");
    EXPECT_EQ(m_screen->zone3separatorTxt->Replacements()[0].Value, "8");
    EXPECT_EQ(m_screen->zone2separatorTxt->Key(), "VIP_UNLOCK_MESSAGE_ON_MAP");

    // The same screen is unlocked next, so the darkening and separator shown above must be taken
    // away again, and only the elite icon appears.
    ZoneState(ZoneState::ZoneLockStatus::ZoneUnlocked).Apply(2, *m_screen);
    EXPECT_FALSE(m_screen->GetNormalZoneModel(2)->Darkenator->ActiveSelf());
    EXPECT_FALSE(m_screen->GetEliteSeparator(1)->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(m_screen->GetEliteZoneIcon(2)->ActiveSelf());
    EXPECT_FALSE(m_screen->GetZoneIcon(2)->ActiveSelf());
}

TEST_F(ZoneDisplayTest, UnlockingAZonePlaysItsStateAndTheSeparatorBeforeIt)
{
    // Building the screen may already have logged something, and the next check needs an empty
    // log.
    m_played.clear();
    const ZoneState locked(ZoneState::ZoneLockStatus::ZoneLocked);
    const ZoneState open(ZoneState::ZoneLockStatus::ZoneUnlocked);
    open.ApplyTransition(2, open, *m_screen);
    EXPECT_TRUE(m_played.empty()) << "only a locked zone unlocks";
    // Zone 1 uses the separator at index 0, and with elite mode off it is the normal one.
    locked.ApplyTransition(1, open, *m_screen);
    engine::Animator* animator = m_screen->GetNormalZoneModel(1)->Animator.Get();
    // An update of no length lets the animator take up the requested state, so that it can be read
    // without time passing.
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("map_001_unlock"));
    EXPECT_EQ(m_played, std::vector<std::string>{"map_separator_unlock_anim"});
    EXPECT_TRUE(m_screen->GetZoneIcon(1)->ActiveSelf());
}

}  // namespace
