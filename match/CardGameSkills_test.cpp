/*
 * Gives chosen cards hand-made skills, loads a match and checks when those skills switch on and
 * off, whom they affect and what remains afterwards. Skills have to be placed in the decks before
 * the match is loaded, because the match works on the cards it takes from there. Most tests then
 * call Load, which pauses the event stream, and move the match themselves through quarters, goals
 * or direct skill updates. Results are read mainly as the attack bonus on each card, along with
 * skill status and the count of running presentations.
 */
#include <gtest/gtest.h>

#include "match/UICardGameWindowPause.h"

#include <memory>
#include <vector>

#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameBallPathComponent.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameManager.h"
#include "match/testing/MatchTestScene.h"

namespace {

using Skill = CardGameManager::Skill;
using Status = CardInstance::SkillStatus;

// Describes a skill by its differences from a plain attack bonus of 50 on the card itself. Tests
// fill it with designated initializers, which must follow the order of the fields here.
struct SkillSpec
{
    SkillActivation m_by = SkillActivation::None;
    SkillTarget m_target = SkillTarget::Self;
    SkillAffectedStat m_stat = SkillAffectedStat::Attack;
    float m_amount = 50.0f;
    // A value of -1 stands for no limit to a quarter.
    int m_quarter = -1;
    int m_quarterB = -1;
    bool m_cumulative = false;
    float m_data = 0.0f;
};

Skill MakeSkill(const SkillSpec& spec)
{
    auto skill = std::make_shared<SkillData>();
    skill->Id = "TEST_SKILL";
    skill->ActivatedBy = spec.m_by;
    skill->Target = spec.m_target;
    skill->AffectedStat = spec.m_stat;
    // Each entry gets the same amount, so the result does not depend on which one the card's level
    // selects.
    skill->Amounts.fill(spec.m_amount);
    skill->Data.fill(spec.m_data);
    skill->Quarter = spec.m_quarter;
    skill->QuarterB = spec.m_quarterB;
    skill->Cumulative = spec.m_cumulative;
    return {skill, 0};
}

/// Both line-ups of the match scene with no skills but those a test gives.
class CardGameSkillsTest : public MatchTestScene
{
protected:
    // Strips the skills from both decks before a test adds its own, so any bonus seen later comes
    // from the test's skills.
    CardGameSkillsTest()
    {
        for (const bool player : {true, false})
            for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
                SetCard(player, slot, {});
    }

    DeckData& Deck(bool player)
    {
        return player ? *m_fixture->m_deckManager->GetDeck(DeckManager::DEFAULT_DECK) : *m_teams->GetOpponentsDeck();
    }
    // Replaces a card in the deck by a copy that has the given skills. This must happen before the
    // match is loaded.
    void SetCard(bool player, int slot, std::vector<Skill> skills, std::vector<Skill> captainSkills = {})
    {
        const std::shared_ptr<CardInstance> card = Deck(player).GetCardSlot(slot);
        ASSERT_TRUE(card);
        // Copies the card data before changing it, so other cards that share the original
        // definition keep their skills.
        auto data = std::make_shared<CardData>(card->GetCardData());
        data->m_skills = std::move(skills);
        data->m_captainSkills = std::move(captainSkills);
        // Instance id and level are carried over, so the new card still counts as the same one
        // wherever it is looked up by id.
        const CardInstance fresh(card->GetInstanceID(), data, card->GetLevel());
        Deck(player).SetCardSlot(&fresh, slot);
    }
    void Load()
    {
        LoadMatch();
        // The stream waits, so only what a test does moves the cards.
        CardGame().PauseGame(true);
        RunUntil([&] { return CardGame().GetHoopEffects()->GetNumBallsInFlight() == 0; }, 2.0f);
    }
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    CardInstance& Card(bool player, int slot) { return *CardGame().GetCardInstances(player)[static_cast<std::size_t>(slot)]; }
    int AttackBonus(bool player, int slot) { return Card(player, slot).GetStatBonus(CardStat::StatAttack); }
};

TEST_F(CardGameSkillsTest, QuarterRulesSwitchASkillOnlyInsideItsQuarters)
{
    SetCard(true, 1, {MakeSkill({.m_by = SkillActivation::QuarterStart, .m_quarter = 2, .m_quarterB = -1}),
                      MakeSkill({.m_by = SkillActivation::QuarterStart, .m_quarter = 5, .m_quarterB = 0})});
    Load();
    // The second skill, with quarters 5 and 0, is bound to a quarter drawn at random. The test
    // asks the card which one it got and expects the skill to be on in that quarter alone.
    const int random = Card(true, 1).GetSkillRandomQuarter(1);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        // Loading has already started quarter 1, so only the later ones are started here.
        if (quarter > 1)
            CardGame().StartQuarter();
        ASSERT_EQ(CardGame().Quarter(), quarter);
        EXPECT_TRUE(Card(true, 1).IsSkillActive(0)) << "a -1 quarter wins in quarter " << quarter;
        EXPECT_EQ(Card(true, 1).IsSkillActive(1), quarter == random) << "quarter " << quarter << ", random " << random;
    }
}

TEST_F(CardGameSkillsTest, ScoreConditionsFollowTheMatchScore)
{
    SetCard(true, 0, {MakeSkill({.m_by = SkillActivation::Losing}), MakeSkill({.m_by = SkillActivation::Winning})});
    SetCard(false, 2, {MakeSkill({.m_by = SkillActivation::XPointsConceded, .m_data = 4.0f}),
                       MakeSkill({.m_by = SkillActivation::LessThanXTeamPoints, .m_data = 3.0f})});
    Load();
    // One goal and the four states expected after it. The scores run 0-0, 0-2, 2-2, 4-2 and 4-5,
    // with the player first.
    struct Step { bool m_player; int m_points; bool m_losing; bool m_winning; bool m_conceded; bool m_fewPoints; };
    const Step steps[] = {
        {true, 0, false, false, false, true},  // level at 0: neither losing nor winning
        {false, 2, true, false, false, true},
        {true, 2, false, false, false, true},  // level again
        {true, 2, false, true, true, true},
        {false, 3, true, false, true, false},
    };
    for (const Step& step : steps) {
        // For the opponent's card, points conceded are the player's points, so that skill turns on
        // at 4. Its own team's points must be below 3, which holds for 0 and 2 but not for 5.
        CardGame().OnGoalScored(step.m_player, step.m_points, false, false, -1);
        const std::string score = std::to_string(CardGame().GetPlayerScore()) + "-" + std::to_string(CardGame().GetOpponentScore());
        EXPECT_EQ(Card(true, 0).IsSkillActive(0), step.m_losing) << score;
        EXPECT_EQ(Card(true, 0).IsSkillActive(1), step.m_winning) << score;
        EXPECT_EQ(Card(false, 2).IsSkillActive(0), step.m_conceded) << score;
        EXPECT_EQ(Card(false, 2).IsSkillActive(1), step.m_fewPoints) << score;
    }
    // At 4-5 the losing skill has gone on, off and on again, and the winning skill on and off.
    // Exactly one bonus of 50 may remain.
    EXPECT_EQ(AttackBonus(true, 0), 50) << "each switch on or off adds or takes back its effect once";
}

TEST_F(CardGameSkillsTest, AReflectedDebuffLandsOnItsOwnersTeamAndComesOffThere)
{
    // Each of the two cards gets two charges, so the test can see that one reflection takes one
    // charge from both holders.
    const Skill charge = MakeSkill({.m_by = SkillActivation::GameStart, .m_stat = SkillAffectedStat::ReflectDebuff, .m_amount = 2});
    SetCard(true, 1, {charge});
    SetCard(true, 3, {charge});
    SetCard(false, 4, {MakeSkill({.m_by = SkillActivation::QuarterStart, .m_target = SkillTarget::Opponents,
                                  .m_amount = -60, .m_quarter = 1, .m_quarterB = 1})});
    Load();
    // The debuff of -60 was aimed at the player's team but sits on all five cards of the
    // opponent's own team, the skill's owner included.
    EXPECT_EQ(Card(false, 4).GetSkillStatus(0), Status::SkillStatusReflected);
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
        EXPECT_EQ(AttackBonus(true, slot), 0) << slot;
        EXPECT_EQ(AttackBonus(false, slot), -60) << slot;
    }
    EXPECT_EQ(Card(true, 1).GetNumReflectDebuffs(), 1);
    EXPECT_EQ(Card(true, 3).GetNumReflectDebuffs(), 1);

    // Quarter 2 is outside the skill's range of 1 to 1. Removal has to follow the reflected
    // target: taking -60 off the player's team would leave it at +60 and the opponents at -60.
    CardGame().StartQuarter();
    EXPECT_EQ(Card(false, 4).GetSkillStatus(0), Status::SkillStatusInactive);
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
        EXPECT_EQ(AttackBonus(true, slot), 0) << slot;
        EXPECT_EQ(AttackBonus(false, slot), 0) << slot;
    }
}

TEST_F(CardGameSkillsTest, ARandomTargetKeepsItsEffectWhenTheSkillSwitchesOff)
{
    SetCard(true, 2, {MakeSkill({.m_by = SkillActivation::QuarterStart, .m_target = SkillTarget::TeammateRandom,
                                 .m_quarter = 1, .m_quarterB = 1})});
    Load();
    // Lists the slots that currently have the bonus, so the same card can be recognised before and
    // after the quarter changes.
    const auto boosted = [&] {
        std::vector<int> slots;
        for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
            if (AttackBonus(true, slot) == 50)
                slots.push_back(slot);
        return slots;
    };
    const std::vector<int> before = boosted();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NE(before.front(), 2) << "never the card itself";
    CardGame().StartQuarter();
    EXPECT_FALSE(Card(true, 2).IsSkillActive(0));
    // The skill is off, yet the same card keeps its 50: a bonus given to a random target is not
    // taken back.
    EXPECT_EQ(boosted(), before);
}

TEST_F(CardGameSkillsTest, TwoQueuedBuffsHoldTheBasketBallsUntilTheSecondOnesTail)
{
    const Skill buff = MakeSkill({.m_by = SkillActivation::WinOneOnOne, .m_target = SkillTarget::Team});
    SetCard(true, 0, {buff});
    SetCard(true, 1, {buff});
    Load();
    CardGame().GetHoopEffects()->CreateShootEffect(nullptr, 2, true, Card(true, 0).GetInstanceID(),
                                                   CardGameManager::PinballEventType::PET2Pointer);
    ASSERT_EQ(CardGame().GetHoopEffects()->AllBallPaths().size(), 1u);
    const CardGameBallPathComponent& ball = *CardGame().GetHoopEffects()->AllBallPaths().front();
    // Lets the ball travel a little first, so the frozen position is one from the middle of its
    // flight.
    Frames(6);
    CardGame().UpdateSkills(Card(true, 0), true, SkillActivation::WinOneOnOne);
    EXPECT_TRUE(ball.GetPaused());
    const float frozenAt = ball.GetFracJourney();
    Frames(12);  // 0.2 s
    CardGame().UpdateSkills(Card(true, 1), true, SkillActivation::WinOneOnOne);
    EXPECT_EQ(CardGame().GetNumSkillPresentationsRunning(), 2);
    // 36 frames have passed since the first buff and 24 since the second. The ball must stay
    // paused while either presentation runs, so the end of the first alone may not release it.
    Frames(24);  // 0.6 s after the first: its tail is over, the second's is not
    EXPECT_EQ(CardGame().GetNumSkillPresentationsRunning(), 1);
    EXPECT_TRUE(ball.GetPaused());
    EXPECT_EQ(ball.GetFracJourney(), frozenAt);
    Frames(9);  // 0.75 s
    EXPECT_EQ(CardGame().GetNumSkillPresentationsRunning(), 0);
    EXPECT_FALSE(ball.GetPaused());
    EXPECT_TRUE(CardGame().GetPendingSkills().empty());
    // Both buffs reach the whole team, the givers included: 50 + 50 = 100.
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
        EXPECT_EQ(AttackBonus(true, slot), 100) << slot;
    Frames(2);
    EXPECT_GT(ball.GetFracJourney(), frozenAt);
}

TEST_F(CardGameSkillsTest, DuringAClutchAMultiTargetBuffAppliesAtOnce)
{
    SetCard(true, 0, {MakeSkill({.m_by = SkillActivation::WinClutch, .m_target = SkillTarget::Team})});
    Load();
    // Set directly so that the skill update sees an active clutch without a clutch being played.
    // The buff then skips its presentation and is on the cards when the call returns.
    CardGame().m_clutchEventActive = true;
    CardGame().UpdateSkillsTriggeredByClutchWin(true);
    EXPECT_EQ(CardGame().GetNumSkillPresentationsRunning(), 0);
    EXPECT_TRUE(CardGame().GetPendingSkills().empty());
    EXPECT_EQ(AttackBonus(true, 4), 50);
    CardGame().m_clutchEventActive = false;
}

TEST_F(CardGameSkillsTest, AnAppliedSkillRaisesThePauseWindowsSkillPanelForAMoment)
{
    SetCard(true, 0, {MakeSkill({.m_by = SkillActivation::WinClutch, .m_target = SkillTarget::Team})});
    // Loads the match directly, with the option that this test needs for the pause window, so the
    // event stream is not paused as it is in Load.
    LoadMatch({true});
    const UICardGameWindowPause* pause = m_parts.m_cardGameWindowPause;
    ASSERT_TRUE(pause && pause->m_root);
    ASSERT_FALSE(pause->m_root->ActiveSelf());
    CardGame().m_clutchEventActive = true;
    CardGame().UpdateSkillsTriggeredByClutchWin(true);
    EXPECT_TRUE(pause->m_root->ActiveSelf()) << "its card widgets take the effects";
    // The panel is raised within the call and has closed again by itself 60 frames later.
    Frames(60);
    EXPECT_FALSE(pause->m_root->ActiveSelf());
    CardGame().m_clutchEventActive = false;
}

TEST_F(CardGameSkillsTest, ALockIsPresentedThenLocksItsTarget)
{
    SetCard(true, 0, {MakeSkill({.m_by = SkillActivation::WinOneOnOne, .m_target = SkillTarget::OpponentBestAtk,
                                 .m_stat = SkillAffectedStat::Locked, .m_amount = 3.0f})});
    Load();
    // The lock is already on one opponent when this call returns, while its presentation is still
    // running.
    CardGame().UpdateSkills(Card(true, 0), true, SkillActivation::WinOneOnOne);
    EXPECT_EQ(CardGame().GetNumSkillPresentationsRunning(), 1);
    int locked = 0;
    // Counts over the whole team, so a lock that hit several cards would fail as well as one that
    // hit none.
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
        locked += Card(false, slot).IsLocked() ? 1 : 0;
    EXPECT_EQ(locked, 1);
    Frames(31);
    EXPECT_EQ(CardGame().GetNumSkillPresentationsRunning(), 0);
}

TEST_F(CardGameSkillsTest, ACumulativeSkillStacksWhileOnAndIsTakenOffOnce)
{
    SetCard(true, 3, {MakeSkill({.m_by = SkillActivation::None, .m_amount = 10.0f, .m_quarter = 1, .m_quarterB = 1,
                                 .m_cumulative = true})});
    Load();
    // With no activating occasion and a matching quarter, each goal updates the skill and adds
    // another 10, giving 30 after three goals.
    for (int goal = 0; goal < 3; ++goal)
        CardGame().OnGoalScored(true, 2, false, false, -1);
    EXPECT_EQ(AttackBonus(true, 3), 30);
    CardGame().StartQuarter();
    // Leaving quarter 1 takes back one amount and not the whole stack, 30 - 10 = 20, and three
    // more goals must not lower it further.
    for (int goal = 0; goal < 3; ++goal)
        CardGame().OnGoalScored(false, 2, false, false, -1);
    // Out of its quarter it is off: later goals have nothing left to take back.
    EXPECT_EQ(AttackBonus(true, 3), 20);
}

// The parameter says whether the player's card in slot 0 has the blocking skill.
class CaptainBlockTest : public CardGameSkillsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CaptainBlockTest, ABlockingCaptainSilencesTheOtherCaptainsSkills)
{
    const bool blocks = GetParam();
    if (blocks)
        SetCard(true, 0, {MakeSkill({.m_stat = SkillAffectedStat::NoOpponentCaptainSkill, .m_amount = 1.0f})});
    // The empty second list leaves the card without ordinary skills; the skill goes in as a
    // captain skill. Slot 1 gets the same one to show that it has no effect outside slot 0.
    SetCard(false, 0, {}, {MakeSkill({.m_by = SkillActivation::GameStart})});
    SetCard(false, 1, {}, {MakeSkill({.m_by = SkillActivation::GameStart})});
    Load();
    EXPECT_EQ(CardGame().IsOpponentsCaptainSkillBlocked(), blocks);
    EXPECT_FALSE(CardGame().IsPlayersCaptainSkillBlocked());
    // Without the block the captain's skill gives its own card 50 at the start of the game; with
    // it the bonus stays at 0.
    EXPECT_EQ(AttackBonus(false, 0), blocks ? 0 : 50);
    EXPECT_EQ(AttackBonus(false, 1), 0) << "only the card in slot 0 is a captain";
}

INSTANTIATE_TEST_SUITE_P(Blocks, CaptainBlockTest, ::testing::Bool());

}  // namespace
