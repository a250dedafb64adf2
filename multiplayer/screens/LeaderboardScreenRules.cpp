/*
 * Works out list rows, clip names, coach lines and layout sizes for the leaderboard screens from
 * plain values, without touching a widget. SecondPeerPass and GeneralPeerWindow follow one path:
 * count the rows to fill, find the player's row, derive a start offset, then let Window turn
 * offset and count into list indices. The coach's line goes from rank to tier, and only in the top
 * tier on to the leaders' scores. These paths rely on lists that are already in rank order,
 * because nothing here sorts.
 */
#include "multiplayer/screens/LeaderboardScreenRules.h"

#include <algorithm>
#include <cmath>

#include "core/util/StringUtils.h"
#include "gamedata/teams/StripColors.h"

namespace {

// Thresholds that pick the branch in FirstPeerPass near either end of the list; the span of its
// middle branch has its own numbers.
constexpr int ABOVE_PLAYER = 3;
constexpr int BELOW_PLAYER = 2;
constexpr float IPAD_RATIO = 0.7125f;

std::optional<int> FirstPlayerRow(const std::vector<LeaderboardEntry>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].IsCurrentUser)
            return static_cast<int>(i);
    return std::nullopt;
}

// Differs from FirstPlayerRow only when several rows carry the player's flag: the first pass
// centres on the earliest of them, the later windows on the last.
std::optional<int> LastPlayerRow(const std::vector<LeaderboardEntry>& rows)
{
    // The index is tested before it is lowered, so an empty list ends the loop without the
    // unsigned value being used after it wraps.
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].IsCurrentUser)
            return static_cast<int>(i);
    return std::nullopt;
}

// A menu keeps one peer row free.
int RowsToFill(int size, int rows, bool cameFromMenu)
{
    const int count = std::min(size, rows);
    // With 5 screen rows and 10 entries a menu fills 4 and a results screen 5; a list of 3 fills 3
    // either way.
    return cameFromMenu ? std::min(count, rows - 1) : count;
}

void AppendRange(std::vector<int>& rows, int first, int last)
{
    for (int i = first; i <= last; ++i)
        rows.push_back(i);
}

PeerWindow Window(const std::vector<LeaderboardEntry>& peers, int count, int start, std::optional<int> player)
{
    PeerWindow window;
    // The second condition ends the window at the list's end, so fewer than `count` rows may come
    // back.
    for (int k = 0; k < count && k + start < static_cast<int>(peers.size()); ++k)
        window.m_listRows.push_back(k + start);
    if (player)
        window.m_playerRow = *player - start;
    return window;
}

}  // namespace

int LeaderboardScreenRules::TierOfRank(const std::vector<TierRange>& tiers, int rank)
{
    // Both bounds are inclusive, and where ranges overlap the earlier tier wins.
    for (std::size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i].MinRank <= rank && rank <= tiers[i].MaxRank)
            return static_cast<int>(i);
    return -1;
}

int LeaderboardScreenRules::PlayerTier(const std::vector<TierRange>& tiers, int rank)
{
    const int tier = TierOfRank(tiers, rank);
    // The fallback 2 does not depend on the table's size, so it comes back for an empty table too;
    // check the size before indexing with it.
    return tier == -1 ? 2 : tier;
}

std::optional<CoachSpeech> LeaderboardScreenRules::ChooseCoachSpeech(const std::vector<TierRange>& tiers,
                                                                     const std::vector<LeaderboardEntry>& leaders,
                                                                     int playerRank, int playerScore, bool bannerOfHoldingTier)
{
    if (tiers.empty())
        return std::nullopt;
    CoachSpeech speech;
    // Only MaxRank is compared, so a rank in a gap between two tiers counts towards the tier after
    // the gap. The tiers must ascend for the first hit to be the right one.
    const auto tier = std::find_if(tiers.begin(), tiers.end(), [playerRank](const TierRange& range) { return playerRank <= range.MaxRank; });
    if (tier == tiers.end()) {
        speech.m_key = "LEADERBOARD_COACH_SPEECH_LOW_TIER_PLURAL";
        speech.m_value = playerRank - tiers.back().MaxRank;
        speech.m_bannerTier = static_cast<int>(tiers.size()) - 1;
        return speech;
    }
    const int index = static_cast<int>(tier - tiers.begin());
    if (index > 0) {
        // The search passed over the previous tier, so the distance is at least 1. With tiers
        // ending at 10 and 50, rank 12 is 2 places short and rank 11 is 1, which takes the
        // singular key and no number.
        const int distance = playerRank - tiers[static_cast<std::size_t>(index - 1)].MaxRank;
        speech.m_key = distance == 1 ? "LEADERBOARD_COACH_SPEECH_LOW_TIER_SINGULAR" : "LEADERBOARD_COACH_SPEECH_LOW_TIER_PLURAL";
        if (distance != 1)
            speech.m_value = distance;
        speech.m_bannerTier = bannerOfHoldingTier ? index : index - 1;
        return speech;
    }
    speech.m_bannerTier = 0;
    if (playerRank <= 1) {
        speech.m_key = "LEADERBOARD_COACH_SPEECH_TOP_TIER_FIRST_PLACE";
        return speech;
    }
    // A rank beyond the shown leaders has no row to compare with, so the gap is measured to first
    // place: 30 against 10 gives 20. Past this check `own` is a valid index of at least 1.
    if (leaders.empty() || playerRank > static_cast<int>(leaders.size())) {
        speech.m_key = "LEADERBOARD_COACH_SPEECH_TOP_TIER";
        speech.m_value = (leaders.empty() ? 0 : leaders.front().Score) - playerScore;
        return speech;
    }
    // The nearest row above with another score is the place to catch; ties all the way up share first place.
    const int own = playerRank - 1;
    // With scores 30, 28, 28 and rank 3, the walk skips the tie at index 1 and stops at index 0,
    // so the line is about second place with a gap of 2.
    int above = own - 1;
    while (above >= 0 && leaders[static_cast<std::size_t>(above)].Score == leaders[static_cast<std::size_t>(own)].Score)
        --above;
    if (above < 0) {
        speech.m_key = "LEADERBOARD_COACH_SPEECH_TOP_TIER_FIRST_PLACE";
        return speech;
    }
    // The gap uses the passed score while the tie walk used the row's own, so the two must agree
    // for the line to be right.
    const int gap = leaders[static_cast<std::size_t>(above)].Score - playerScore;
    if (gap == 1) {
        speech.m_key = above == 0 ? "LEADERBOARD_COACH_SPEECH_TOP_TIER_SECOND_PLACE_SINGULAR" : "LEADERBOARD_COACH_SPEECH_TOP_TIER_NEAR_TOP_SINGULAR";
    } else {
        speech.m_key = above == 0 ? "LEADERBOARD_COACH_SPEECH_TOP_TIER_SECOND_PLACE_PLURAL" : "LEADERBOARD_COACH_SPEECH_TOP_TIER_NEAR_TOP_PLURAL";
        speech.m_value = gap;
    }
    return speech;
}

std::vector<int> LeaderboardScreenRules::FirstPeerPass(const std::vector<LeaderboardEntry>& peers, int rows)
{
    const int size = static_cast<int>(peers.size());
    const int count = std::min(size, rows);
    std::vector<int> window;
    const std::optional<int> player = FirstPlayerRow(peers);
    if (!player) {
        AppendRange(window, 0, count - 1);
    } else {
        const int p = *player;
        const int above = p;
        const int below = size - p - 1;
        if (p == 0) {
            AppendRange(window, 0, std::min(below, count - 1));
        } else if (above < ABOVE_PLAYER) {
            // Rows missing above the player are made up below: player 2 of ten with 5 rows gives 0
            // to 4. The next branch mirrors this at the end of the list, where player 8 gives 5 to
            // 9.
            AppendRange(window, 0, p + std::min(count - 1 - above, below));
        } else if (below < BELOW_PLAYER) {
            AppendRange(window, p - std::min(count - 1 - below, above), size - 1);
        } else {
            AppendRange(window, p - 2, std::min(p + 2, size - 1));
        }
    }
    // The middle branch spans five rows whatever `count` is, so a smaller count cuts rows off the
    // end. The clamp to 0 keeps a negative row count from turning into a huge size.
    if (static_cast<int>(window.size()) > count)
        window.resize(static_cast<std::size_t>(std::max(count, 0)));
    return window;
}

PeerWindow LeaderboardScreenRules::SecondPeerPass(const std::vector<LeaderboardEntry>& peers, int rows, bool cameFromMenu)
{
    const int size = static_cast<int>(peers.size());
    int count = RowsToFill(size, rows, cameFromMenu);
    const std::optional<int> player = LastPlayerRow(peers);
    int start = 0;
    if (player) {
        const int f = *player;
        // Even a list that fits whole may start late: a player at index 4 gives start 1, which
        // puts them in the fourth shown row.
        if (size <= count)
            start = f < 4 ? 0 : f - 3;
        else if (f == size - 1) {
            // A player in last place ends the window. Ten entries and 5 rows give start 9 - 5 + 2
            // = 6 with one row fewer, so 6 to 9; a menu, already down to 4 rows, gets 9 - 4 + 1 =
            // 6.
            start = f - count + (cameFromMenu ? 1 : 2);
            if (!cameFromMenu)
                --count;
        } else
            start = cameFromMenu ? f - count + 2 : f - count + 3;
        start = std::max(start, 0);
    }
    return Window(peers, count, start, player);
}

std::string LeaderboardScreenRules::TournamentPlacingClip(int shownRow)
{
    switch (shownRow) {
    case 0:
        return "leaderboard_results_placing_1";
    case 1:
        return "leaderboard_results_placing_2";
    case 3:
        return "leaderboard_results_placing_4";
    // Covers row 2 and also rows outside 0 to 3; GeneralPlacingClip sends such outside rows to
    // clip 4 instead.
    default:
        return "leaderboard_results_placing_3";
    }
}

PeerWindow LeaderboardScreenRules::GeneralPeerWindow(const std::vector<LeaderboardEntry>& peers, int rows, bool cameFromMenu)
{
    const int size = static_cast<int>(peers.size());
    int count = RowsToFill(size, rows, cameFromMenu);
    const std::optional<int> player = LastPlayerRow(peers);
    int start = 0;
    if (player) {
        const int f = *player;
        // The branches are ordered differently from SecondPeerPass but give the same start and
        // count for equal inputs, so an edit to one alone makes the two screens differ.
        if (size > count && f == size - 1) {
            start = std::max(0, f - count + (cameFromMenu ? 1 : 2));
            if (!cameFromMenu)
                --count;
        } else if (size > count) {
            start = std::max(0, f - count + (cameFromMenu ? 2 : 3));
        } else {
            start = f > 3 ? f - 3 : 0;
        }
    }
    return Window(peers, count, start, player);
}

std::string LeaderboardScreenRules::GeneralPlacingClip(int shownRow)
{
    if (shownRow >= 0 && shownRow <= 2)
        return "leaderboard_results_placing_" + std::to_string(shownRow + 1);
    return "leaderboard_results_placing_4";
}

LeaderboardScreenRules::LayoutSizes LeaderboardScreenRules::EntriesLayoutSize(float listHeight, float leaderRowHeight, float peerRowHeight)
{
    LayoutSizes sizes;
    // Rounds to the nearest row, halves to even in the default rounding mode, while the peer rows
    // below are cut down. A list of 600 with rows of 76 and 80 gives 8 rows, but 448 / 80 = 5 peer
    // rows. The peer row height must not be 0.
    sizes.m_rows = static_cast<int>(std::nearbyint(listHeight / peerRowHeight));
    sizes.m_leaderBlockHeight = 2.0f * leaderRowHeight;
    sizes.m_peerRows = sizes.m_rows <= 6 ? 4 : static_cast<int>((listHeight - 2.0f * leaderRowHeight) / peerRowHeight);
    sizes.m_peerBlockHeight = peerRowHeight * static_cast<float>(sizes.m_peerRows);
    return sizes;
}

std::string LeaderboardScreenRules::AspectRatioClip(float width, float height)
{
    return width / height >= IPAD_RATIO ? "leaderboard_common_setpos_ipad" : "leaderboard_common_setpos_normal";
}

std::string LeaderboardScreenRules::FillBracketTemplate(std::string text, const TierRange& tier)
{
    const std::string values[2] = {std::to_string(tier.MinRank), std::to_string(tier.MaxRank)};
    std::size_t next = 0;
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) {
        const std::string& value = values[next++ % 2];
        text.replace(at, 2, value);
        // Moves past the inserted number, so the search goes on in the rest of the template.
        at += value.size();
    }
    return text;
}

std::string LeaderboardScreenRules::SpeechMarkup(std::string text)
{
    // 26, 129, 254 is 1A81FE in hex, and the fourth number is dropped. Only this exact tag is
    // matched, so another colour needs a replacement of its own.
    StringUtils::ReplaceAll(text, "<COL=26,129,254,255>", "<color=#1A81FE>");
    StringUtils::ReplaceAll(text, "</COL>", "</color>");
    return text;
}

const StripColor* LeaderboardScreenRules::OpponentColours(const std::vector<StripColor>& table, int coloursId)
{
    if (table.empty())
        return nullptr;
    const bool inRange = coloursId >= 0 && coloursId < static_cast<int>(table.size());
    // Points into the caller's table, so it holds only while that vector lives and is not resized.
    return &table[inRange ? static_cast<std::size_t>(coloursId) : 0];
}
