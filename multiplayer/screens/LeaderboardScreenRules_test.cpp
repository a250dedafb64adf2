/*
 * Checks the leaderboard rules with small hand-made lists and tier tables, without any widget or
 * scene. Leaders builds ranked rows from scores, and TenWithPlayerAt marks one of ten as the
 * player. The coach and peer window tests run tables of cases under a scoped trace, so a failure
 * names its case. Several expectations fix boundary behaviour, such as ties, ranks outside the
 * tiers, half rows and ids outside the table, so a change to a threshold should show up here.
 */
#include "multiplayer/screens/LeaderboardScreenRules.h"

#include <gtest/gtest.h>

#include "gamedata/teams/StripColors.h"

namespace {

// Ranks follow the order of the scores, starting at 1; nothing sorts them, so pass the scores
// highest first. No row is marked as the player's.
std::vector<LeaderboardEntry> Leaders(std::initializer_list<int> scores)
{
    std::vector<LeaderboardEntry> rows;
    for (const int score : scores) {
        LeaderboardEntry row;
        row.Rank = static_cast<int>(rows.size()) + 1;
        row.Score = score;
        rows.push_back(row);
    }
    return rows;
}

// Ten rows with the player at `player` (0 based).
std::vector<LeaderboardEntry> TenWithPlayerAt(int player)
{
    std::vector<LeaderboardEntry> rows = Leaders({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    rows[static_cast<std::size_t>(player)].IsCurrentUser = true;
    return rows;
}

// The cases fill this by position, so a field that is moved or added must be matched in each of
// them.
struct SpeechCase
{
    const char* m_what;
    std::vector<TierRange> m_tiers;
    std::vector<int> m_leaderScores;
    int m_rank;
    int m_score;
    const char* m_key;
    std::optional<int> m_value;
    int m_banner;
};

TEST(LeaderboardScreenRulesTest, TheCoachSpeaksOfTheNextTierOrTheNextPlace)
{
    const std::vector<TierRange> top = {TierRange(1, 100)};
    // Single-rank and wider tiers that join without gaps: rank 12 lies in index 3, two places
    // below the end of index 2, and rank 60 lies past the last tier.
    const std::vector<TierRange> ladder = {TierRange(1, 1), TierRange(2, 5), TierRange(6, 10), TierRange(11, 50)};
    // Near the top by one: rank 4 with 24 points meets 25 at index 2, a gap of 1 that is not to
    // first place. Beyond every tier: 60 - 50 = 10, with the last tier's banner.
    const SpeechCase cases[] = {
        {"first place", top, {30, 25}, 1, 30, "LEADERBOARD_COACH_SPEECH_TOP_TIER_FIRST_PLACE", std::nullopt, 0},
        {"near the top by one", top, {30, 25, 25, 24}, 4, 24, "LEADERBOARD_COACH_SPEECH_TOP_TIER_NEAR_TOP_SINGULAR", std::nullopt, 0},
        {"second place behind a tie", top, {30, 28, 28}, 3, 28, "LEADERBOARD_COACH_SPEECH_TOP_TIER_SECOND_PLACE_PLURAL", 2, 0},
        {"tied with everyone above", top, {28, 28, 28}, 3, 28, "LEADERBOARD_COACH_SPEECH_TOP_TIER_FIRST_PLACE", std::nullopt, 0},
        {"below the shown leaders", top, {30, 25}, 7, 10, "LEADERBOARD_COACH_SPEECH_TOP_TIER", 20, 0},
        {"a lower tier", ladder, {30}, 12, 5, "LEADERBOARD_COACH_SPEECH_LOW_TIER_PLURAL", 2, 2},
        {"one below a tier", ladder, {30}, 11, 5, "LEADERBOARD_COACH_SPEECH_LOW_TIER_SINGULAR", std::nullopt, 2},
        {"beyond every tier", ladder, {30}, 60, 1, "LEADERBOARD_COACH_SPEECH_LOW_TIER_PLURAL", 10, 3},
    };
    for (const SpeechCase& test : cases) {
        SCOPED_TRACE(test.m_what);
        std::vector<LeaderboardEntry> leaders;
        // Leaders takes only an initializer list, so the rows are made one at a time and each has
        // Rank 1. That does no harm here, since the coach's rule goes by position and Score.
        for (const int score : test.m_leaderScores)
            leaders.push_back(Leaders({score}).front());
        const std::optional<CoachSpeech> speech =
            LeaderboardScreenRules::ChooseCoachSpeech(test.m_tiers, leaders, test.m_rank, test.m_score, false);
        // Stops the whole test when there is no speech, because the lines below dereference it.
        ASSERT_TRUE(speech);
        EXPECT_EQ(speech->m_key, test.m_key);
        EXPECT_EQ(speech->m_value, test.m_value);
        EXPECT_EQ(speech->m_bannerTier, test.m_banner);
    }
    // The same rank 12 gave banner 2 in the table above; only the last argument differs.
    EXPECT_EQ(LeaderboardScreenRules::ChooseCoachSpeech(ladder, Leaders({30}), 12, 5, true)->m_bannerTier, 3)
        << "the general screen shows the holding tier's banner";
    EXPECT_FALSE(LeaderboardScreenRules::ChooseCoachSpeech({}, Leaders({30}), 1, 30, false));
    EXPECT_EQ(LeaderboardScreenRules::PlayerTier(ladder, 12), 3);
    // The two lookups part ways here: a rank outside the tiers falls back to 2 in one and is
    // reported as -1 in the other.
    EXPECT_EQ(LeaderboardScreenRules::PlayerTier(ladder, 60), 2);
    EXPECT_EQ(LeaderboardScreenRules::TierOfRank(ladder, 60), -1);
}

TEST(LeaderboardScreenRulesTest, ThePlayerLastOfTenInResultsShowsInTheFourthOfFiveRows)
{
    const std::vector<LeaderboardEntry> peers = TenWithPlayerAt(9);
    const std::vector<int> first = LeaderboardScreenRules::FirstPeerPass(peers, 5);
    // No row lies below the player, so four above are taken: 9 - 4 = 5.
    EXPECT_EQ(first, (std::vector<int>{5, 6, 7, 8, 9}));

    const PeerWindow second = LeaderboardScreenRules::SecondPeerPass(peers, 5, false);
    // The start is 9 - 5 + 2 = 6 and the count drops to 4, so the player's shown row is 9 - 6 = 3,
    // which selects clip 4.
    EXPECT_EQ(second.m_listRows, (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(LeaderboardScreenRules::TournamentPlacingClip(*second.m_playerRow), "leaderboard_results_placing_4");

    const PeerWindow general = LeaderboardScreenRules::GeneralPeerWindow(peers, 5, false);
    EXPECT_EQ(general.m_listRows, (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(LeaderboardScreenRules::GeneralPlacingClip(*general.m_playerRow), "leaderboard_results_placing_4");
}

TEST(LeaderboardScreenRulesTest, PeerWindowsKeepThePlayerInViewByTheirOwnRules)
{
    // The menu flag reaches only the second and general windows; FirstPeerPass does not take it,
    // so its expected rows stay at five.
    struct Case { int m_player; bool m_fromMenu; std::vector<int> m_first, m_second, m_general; };
    // Player 8 from a menu: the count is 4 and the start 8 - 4 + 2 = 6. Player 5 from results: the
    // start is 5 - 5 + 3 = 3, the same rows the first pass finds as two on either side.
    const Case cases[] = {
        {2, true, {0, 1, 2, 3, 4}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {0, false, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {5, false, {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}},
        {8, true, {5, 6, 7, 8, 9}, {6, 7, 8, 9}, {6, 7, 8, 9}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_player);
        const std::vector<LeaderboardEntry> peers = TenWithPlayerAt(test.m_player);
        EXPECT_EQ(LeaderboardScreenRules::FirstPeerPass(peers, 5), test.m_first);
        EXPECT_EQ(LeaderboardScreenRules::SecondPeerPass(peers, 5, test.m_fromMenu).m_listRows, test.m_second);
        EXPECT_EQ(LeaderboardScreenRules::GeneralPeerWindow(peers, 5, test.m_fromMenu).m_listRows, test.m_general);
    }
    // A list shorter than the screen is shown whole, and without a marked row the window starts at
    // 0 and has no player row.
    std::vector<LeaderboardEntry> three = Leaders({3, 2, 1});
    EXPECT_EQ(LeaderboardScreenRules::FirstPeerPass(three, 5), (std::vector<int>{0, 1, 2})) << "no player row";
    EXPECT_FALSE(LeaderboardScreenRules::SecondPeerPass(three, 5, false).m_playerRow);
    EXPECT_TRUE(LeaderboardScreenRules::GeneralPeerWindow({}, 5, true).m_listRows.empty());
}

TEST(LeaderboardScreenRulesTest, TheListAreaSizesTheBlocksAndTheRatioPicksThePlacement)
{
    // The leaders take 152 of 600, and the remaining 448 holds 5.6 peer rows, of which 5 count.
    const auto tall = LeaderboardScreenRules::EntriesLayoutSize(600.0f, 76.0f, 80.0f);
    EXPECT_EQ(tall.m_rows, 8) << "7.5 rounds half to even";
    EXPECT_EQ(tall.m_peerRows, 5);
    EXPECT_FLOAT_EQ(tall.m_peerBlockHeight, 400.0f);
    EXPECT_FLOAT_EQ(tall.m_leaderBlockHeight, 152.0f);
    // 500 / 80 = 6.25 rounds to 6, the highest row count that still gets the fixed four peer rows.
    const auto shorter = LeaderboardScreenRules::EntriesLayoutSize(500.0f, 76.0f, 80.0f);
    EXPECT_EQ(shorter.m_rows, 6);
    EXPECT_EQ(shorter.m_peerRows, 4);
    EXPECT_FLOAT_EQ(shorter.m_peerBlockHeight, 320.0f);
    EXPECT_EQ(LeaderboardScreenRules::EntriesLayoutSize(540.0f, 76.0f, 80.0f).m_rows, 7) << "6.75 rounds up";

    // 57 / 80 is exactly the threshold, which shows that the comparison includes it.
    EXPECT_EQ(LeaderboardScreenRules::AspectRatioClip(57.0f, 80.0f), "leaderboard_common_setpos_ipad");
    EXPECT_EQ(LeaderboardScreenRules::AspectRatioClip(70.0f, 100.0f), "leaderboard_common_setpos_normal");
}

TEST(LeaderboardScreenRulesTest, TheBracketTemplateTakesTheRanksInTurnARivalsColoursStayInTheTableAndTheSpeechGetsItsMarkup)
{
    EXPECT_EQ(LeaderboardScreenRules::FillBracketTemplate("Ranks %s to %s (%s)", TierRange(6, 10)), "Ranks 6 to 10 (6)");
    EXPECT_EQ(LeaderboardScreenRules::FillBracketTemplate("No ranks", TierRange(1, 2)), "No ranks");
    std::vector<StripColor> colours(3);
    colours[2].id = 2;
    EXPECT_EQ(LeaderboardScreenRules::OpponentColours(colours, 2)->id, 2);
    // Compares addresses, not ids, so it also proves that the result is the table's own first row
    // and not a copy.
    for (const int outside : {3, -1, 9999})
        EXPECT_EQ(LeaderboardScreenRules::OpponentColours(colours, outside), &colours[0]) << outside;
    EXPECT_EQ(LeaderboardScreenRules::OpponentColours({}, 0), nullptr);
    EXPECT_EQ(LeaderboardScreenRules::SpeechMarkup("Just <COL=26,129,254,255>2</COL> more!"), "Just <color=#1A81FE>2</color> more!");
}

}  // namespace
