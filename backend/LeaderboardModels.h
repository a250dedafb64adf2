#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "core/util/DateTime.h"

/// The records of the current leaderboard service. Replies are read with the general value
/// conversions: a number, numeric text or boolean becomes an integer (fractions round half to
/// even), a number, boolean or "True"/"False" text becomes a boolean, any value becomes text, and
/// a null value gives 0, false or the empty text. A missing required key or a value that does not
/// convert is logged as an error in the backend's category and gives no record.
namespace Tarnby::Orvane::Services::Leaderboard {

/// What a read of some rows takes from the backend. A reply may be at most BASE_BYTES plus
/// BYTES_PER_ROW for each row asked (a row with its public state and metadata is far smaller);
/// a longer one fails as the transport's error before any of it is parsed. Of a reply within
/// that, only the rows asked for are read.
struct LeaderboardReadLimit
{
    static constexpr std::size_t BASE_BYTES = 64u * 1024u;
    static constexpr std::size_t BYTES_PER_ROW = 4096u;

    /// No rows for a count below 1.
    static std::size_t Rows(std::int64_t asked) { return asked > 0 ? static_cast<std::size_t>(asked) : 0u; }
    static std::size_t ReplyBytes(std::size_t rows) { return BASE_BYTES + rows * BYTES_PER_ROW; }
};

/// One accepted submission.
struct SubmissionResult
{
    std::string LeaderboardName;
    std::int32_t Rank = 0;
    bool IsHighScore = false;
    std::int32_t Score = 0;
    /// Always set on a read record.
    std::optional<std::int32_t> Partition;
    /// Set only when the reply has "sub_partition".
    std::optional<std::int32_t> SubPartition;

    static std::optional<SubmissionResult> Create(const JsonDictionary& dataTree);
    std::string ToString() const;
};

/// One row of a leaderboard.
struct UserScore
{
    std::int32_t UserId = 0;
    std::string UserAlias;
    std::int32_t Score = 0;
    std::optional<std::int32_t> Rank;
    std::optional<std::int32_t> Partition;
    std::optional<std::int32_t> SubPartition;
    std::optional<std::string> PublicUserState;
    std::optional<std::string> ScoreMetadata;

    static std::optional<UserScore> Create(const JsonDictionary& dataTree);
    std::string ToString() const;
};

/// Facts about a leaderboard as a whole.
struct LeaderboardInfo
{
    std::optional<std::int32_t> ResetSeconds;
    /// From "reset_time", read culture-invariant; a text without a zone is UTC.
    DateTime ResetUtcTime;
    DateTime ResetLocalTime;
    std::optional<std::int32_t> NumPartition;

    static std::optional<LeaderboardInfo> Create(const JsonDictionary& dataTree);
    std::string ToString() const;
};

struct GetScoresResult
{
    std::vector<UserScore> Scores;
    std::optional<Leaderboard::LeaderboardInfo> LeaderboardInfo;

    std::string ToString() const;
};

struct GenericResult
{
    bool IsSuccessful = false;
    std::int32_t ErrorCode = 0;
    std::string ErrorMessage;

    std::string ToString() const;
};

class ScoreUtility
{
public:
    /// A sorted copy, largest score first when `sortByDesc`; equal scores keep their order. The
    /// given list is not changed.
    static std::vector<UserScore> Sort(const std::vector<UserScore>& scores, bool sortByDesc);
};

}  // namespace Tarnby::Orvane::Services::Leaderboard
