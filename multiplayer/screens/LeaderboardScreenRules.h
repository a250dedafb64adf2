#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "multiplayer/Leaderboard.h"

struct StripColor;

/// The inclusive rank range of one prize tier as the leaderboard screens show it.
struct TierRange
{
    TierRange(std::int32_t minRank, std::int32_t maxRank) : MinRank(minRank), MaxRank(maxRank) {}

    std::int32_t MinRank = 0;
    std::int32_t MaxRank = 0;
};

/// What the coach says: a string key (without brackets or "ID_"), the number its "%s" takes
/// (none for a key without one), and the tier whose banner goes with it.
struct CoachSpeech
{
    std::string m_key;
    std::optional<std::int32_t> m_value;
    int m_bannerTier = -1;
};

/// The rows of a peer window: which list row each screen row shows, how many rows are filled,
/// and the player's place among the shown rows (none without a player row).
struct PeerWindow
{
    std::vector<int> m_listRows;
    std::optional<int> m_playerRow;
};

/// The choices the two leaderboard screens share, apart from their widgets. Lists are in rank
/// order; nothing here keeps a list.
class LeaderboardScreenRules
{
public:
    /// The first tier that holds the rank, else 2.
    static int PlayerTier(const std::vector<TierRange>& tiers, int rank);
    /// The first tier that holds the rank, else -1.
    static int TierOfRank(const std::vector<TierRange>& tiers, int rank);
    /// The coach's line for the player's rank and score against the tiers and the shown leaders;
    /// none without tiers. `bannerOfHoldingTier`: a rank in a lower tier shows that tier's banner
    /// (the general screen) instead of the tier to climb into.
    static std::optional<CoachSpeech> ChooseCoachSpeech(const std::vector<TierRange>& tiers,
                                                        const std::vector<LeaderboardEntry>& leaders, int playerRank,
                                                        int playerScore, bool bannerOfHoldingTier);
    /// The tournament screen's first pass: a window of up to `rows` list rows around the
    /// player's first row, three above and two below where the list allows.
    static std::vector<int> FirstPeerPass(const std::vector<LeaderboardEntry>& peers, int rows);
    /// The tournament screen's second pass over `rows` peer rows; the offset into the list and
    /// the rows it fills, by the player's last row. A menu keeps one row free.
    static PeerWindow SecondPeerPass(const std::vector<LeaderboardEntry>& peers, int rows, bool cameFromMenu);
    /// The tournament screen's placing clip for the player's shown row (0 based).
    static std::string TournamentPlacingClip(int shownRow);
    /// The general screen's window: its rules for the same inputs as SecondPeerPass.
    static PeerWindow GeneralPeerWindow(const std::vector<LeaderboardEntry>& peers, int rows, bool cameFromMenu);
    /// The general screen's placing clip for the player's shown row (0 based).
    static std::string GeneralPlacingClip(int shownRow);

    struct LayoutSizes
    {
        int m_rows = 0;
        float m_leaderBlockHeight = 0.0f;
        int m_peerRows = 0;
        float m_peerBlockHeight = 0.0f;
    };
    /// The general screen's blocks for a list area: two leader rows, and four peer rows up to
    /// six rows in all, else as many as fit below the leaders.
    static LayoutSizes EntriesLayoutSize(float listHeight, float leaderRowHeight, float peerRowHeight);
    /// "leaderboard_common_setpos_ipad" from a width-to-height ratio of 0.7125, else the normal clip.
    static std::string AspectRatioClip(float width, float height);
    /// Every "%s" in turn takes the next of the two ranks, cycling.
    static std::string FillBracketTemplate(std::string text, const TierRange& tier);
    /// A rival's colour set: the table's row of the colours id, row 0 for an id outside it
    /// (the id comes from another device); none for an empty table.
    static const StripColor* OpponentColours(const std::vector<StripColor>& table, int coloursId);
    /// The text with the bubble's colour markup in the label's rich-text form.
    static std::string SpeechMarkup(std::string text);
};
