/*
 * Checks the digit texts and board visibility of both score components on three boards. The
 * fixture is a template over the component type, so the same scene serves the plain and the
 * three-digit version. Each test feeds several scores to one component, and many expected values
 * depend on what the previous score left behind.
 */
#include "core/game/UpdateScore.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace {

using Digits = std::array<std::string, 3>;
using Boards = std::array<bool, 3>;

// Three boards (units, tens, hundreds), each an object with one digit text.
template <class Score>
class ScoreBoardFixture : public ::testing::Test
{
protected:
    ScoreBoardFixture()
    {
        engine::SceneObject* root = engine::SceneObject::Create("Score");
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* board = engine::SceneObject::Create("Board" + std::to_string(i), root->GetTransform());
            m_texts[i] = board->AddComponent<engine::ui::Text>();
            // No expected result contains an 8, so a text that was never written shows up as a
            // mismatch.
            m_texts[i]->SetText("8");
            m_boards[i] = board;
        }
        m_component = root->AddComponent<Score>();
        m_component->m_score = m_score;
        m_component->m_scoreBoardTxts.assign(m_texts.begin(), m_texts.end());
    }

    // The variable is set first and UpdateUi then called by hand. The result is read from the
    // units up: 472 comes back as 2, 7, 4.
    Digits Shown(int score)
    {
        m_score->SetValue(score);
        m_component->UpdateUi();
        return {m_texts[0]->GetText(), m_texts[1]->GetText(), m_texts[2]->GetText()};
    }
    Boards Visible() const
    {
        return {m_boards[0]->ActiveSelf(), m_boards[1]->ActiveSelf(), m_boards[2]->ActiveSelf()};
    }

    std::shared_ptr<IntVariable> m_score = std::make_shared<IntVariable>("Score");
    // Members are built before the constructor body runs, so the engine exists when the first
    // object is created.
    engine::Engine m_engine;
    std::array<engine::ui::Text*, 3> m_texts{};
    std::array<engine::SceneObject*, 3> m_boards{};
    Score* m_component = nullptr;
};

using UpdateScoreTest = ScoreBoardFixture<UpdateScore>;

TEST_F(UpdateScoreTest, DigitsGoUnitsFirstAndShorterScoresLeaveTheHigherTexts)
{
    // These steps build on each other: 35 leaves the 4 of 472 on the third text, 0 resets all
    // three, and 9 then finds zeros above it.
    EXPECT_EQ(Shown(472), (Digits{"2", "7", "4"}));
    EXPECT_EQ(Shown(35), (Digits{"5", "3", "4"}));
    EXPECT_EQ(Shown(0), (Digits{"0", "0", "0"}));
    EXPECT_EQ(Shown(9), (Digits{"9", "0", "0"}));
}

TEST_F(UpdateScoreTest, DigitsBeyondTheBoardsAreDropped)
{
    // Three texts take the last three digits of 12345; the 2 and the 1 have nowhere to go.
    EXPECT_EQ(Shown(12345), (Digits{"5", "4", "3"}));
    // With one text left in the list, 7 reaches only the units, and the other two still show the 4
    // and 3 from before.
    m_component->m_scoreBoardTxts.resize(1);
    EXPECT_EQ(Shown(7), (Digits{"7", "4", "3"}));

    m_component->m_score.reset();  // unbound: nothing changes
    m_component->UpdateUi();
    EXPECT_EQ(m_texts[0]->GetText(), "7");
}

using UpdateScorePrecisionTest = ScoreBoardFixture<UpdateScorePrecision>;

TEST_F(UpdateScorePrecisionTest, ShowsTheDigitsAndOnlyTheBoardsTheScoreNeeds)
{
    // Assigned here and not in the fixture, whose component may be the base class, which has no
    // board list.
    m_component->m_scoreBoardObjs.assign(m_boards.begin(), m_boards.end());
    struct Case { int m_score; Digits m_digits; Boards m_visible; };
    // The order of the rows matters: 42 must clear the hundreds 1 of the first row, and 7 relies
    // on the zeros written by the row before it. At 250 the hundreds text holds 2 while its board
    // is off, since that board shows only at exactly 100.
    const Case cases[] = {
        {100, {"0", "0", "1"}, {true, true, true}},
        {42, {"2", "4", "0"}, {true, true, false}},
        {0, {"0", "0", "0"}, {true, false, false}},
        {7, {"7", "0", "0"}, {true, true, false}},
        {100, {"0", "0", "1"}, {true, true, true}},
        {250, {"0", "5", "2"}, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_score);
        EXPECT_EQ(Shown(c.m_score), c.m_digits);
        EXPECT_EQ(Visible(), c.m_visible);
    }
}

TEST_F(UpdateScorePrecisionTest, WithoutHideBoardTheBoardsStayAsTheyAre)
{
    m_component->m_scoreBoardObjs.assign(m_boards.begin(), m_boards.end());
    m_component->hideBoard = false;
    EXPECT_EQ(Shown(0), (Digits{"0", "0", "0"}));
    // With hideBoard on, a score of 0 would have switched boards 1 and 2 off.
    EXPECT_EQ(Visible(), (Boards{true, true, true}));
    EXPECT_EQ(Shown(42), (Digits{"2", "4", "0"}));

    m_component->m_scoreBoardObjs.resize(1);  // fewer boards than digits: the missing ones are skipped
    m_score->SetValue(0);
    // Called directly, this does not depend on hideBoard, which only BeforeDigits reads. Boards 1
    // and 2 stay on because the list now ends at board 0.
    m_component->CheckActiveBoards();
    EXPECT_EQ(Visible(), (Boards{true, true, true}));
}

}  // namespace
