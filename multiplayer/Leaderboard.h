#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/LeaderboardServiceV1.h"

namespace Tarnby::Orvane {
class User;
}

using ScoreRequestType = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardService::ScoreRequestType;

/// One row of a leaderboard, with the team data that the player's public state adds.
class LeaderboardEntry
{
public:
    LeaderboardEntry() = default;
    LeaderboardEntry(std::int32_t userId, std::optional<std::string> alias, std::int32_t rank, std::int32_t score,
                     bool isCurrentUser, bool isDummyEntry, std::optional<std::string> imageUrl,
                     std::optional<std::string> teamName, std::int32_t stripColourId,
                     std::optional<std::string> teamStripResource, std::int32_t captainCardId,
                     std::optional<std::string> publicUserState)
        : UserId(userId), Alias(std::move(alias)), Rank(rank), Score(score), IsCurrentUser(isCurrentUser),
          IsDummyEntry(isDummyEntry), ImageUrl(std::move(imageUrl)), TeamName(std::move(teamName)),
          StripColourId(stripColourId), TeamStripResource(std::move(teamStripResource)), CaptainCardId(captainCardId),
          PublicUserState(std::move(publicUserState))
    {
    }

    /// Flags false, ids, rank and score -1, colours and rings 0, team texts empty; the alias
    /// and image stay.
    void defaultValue();
    void SetAlias(std::string value) { Alias = std::move(value); }

    /// The low 32 bits of the backend user id.
    std::int32_t UserId = 0;
    std::optional<std::string> Alias;
    std::int32_t Rank = 0;
    std::int32_t Score = 0;
    bool IsCurrentUser = false;
    bool IsDummyEntry = false;
    std::optional<std::string> ImageUrl;
    /// Set once the row was decorated from the player's public state.
    std::optional<std::string> TeamName;
    std::int32_t StripColourId = 0;
    std::optional<std::string> TeamStripResource;
    std::int32_t CaptainCardId = 0;
    std::optional<std::string> PublicUserState;
    std::int32_t RingsCount = 0;
};

/// One stored board: the rows of the last reply and of the one before it.
struct Leaderboard
{
    ScoreRequestType Type = ScoreRequestType::All;
    /// None in an empty record.
    std::optional<std::string> Name;
    std::vector<LeaderboardEntry> LeaderboardData;
    std::vector<LeaderboardEntry> PreviousLeaderboardData;
    LeaderboardEntry PreviousUserEntry;
    LeaderboardEntry CurrentUserEntry;
};

struct LeaderboardRequestState
{
    LeaderboardRequestState(std::int32_t requestId, bool enableErrorHandling, ScoreRequestType type,
                            std::string leaderboardName)
        : RequestId(requestId), EnableErrorHandling(enableErrorHandling), Type(type),
          LeaderboardName(std::move(leaderboardName))
    {
    }

    std::int32_t RequestId = 0;
    bool EnableErrorHandling = false;
    ScoreRequestType Type = ScoreRequestType::All;
    std::string LeaderboardName;
};

/// Finds a user's rows by id.
struct UserPredicate
{
    /// The text keeps all 64 bits; the number is the low 32, as the rows store it.
    explicit UserPredicate(std::int64_t userId)
        : UserIdStr(std::to_string(userId)), UserId(static_cast<std::int32_t>(static_cast<std::uint32_t>(userId)))
    {
    }

    /// The decimal text equals the backend user's 64-bit id.
    bool IsSameUser(const Tarnby::Orvane::User& user) const;
    bool IsSameUser(const LeaderboardEntry& entry) const { return UserId == entry.UserId; }

    std::string UserIdStr;
    std::int32_t UserId = 0;
};

enum class LEADERBOARD_STATE
{
    LeaderboardNone = 0,
    LeaderboardRequesting = 1,
    LeaderboardError = 2,
    LeaderboardSuccess = 3,
};
