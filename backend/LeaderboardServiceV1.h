#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/OnlineService.h"
#include "backend/RequestStatus.h"
#include "core/json/JsonValue.h"
#include "core/util/DateTime.h"

namespace Tarnby::Orvane::Services {
class UserService;
}

namespace Tarnby::Orvane::Services::Deprecated::V1 {

/// One row of a leaderboard as the backend gave it.
class LeaderboardScore
{
public:
    LeaderboardScore(std::int64_t userId, std::int64_t score, std::int64_t rank, std::string alias,
                     std::optional<std::string> publicUserState, std::optional<std::int16_t> partition,
                     std::optional<std::string> scoreMetaData);

    std::int64_t UserID() const { return m_userId; }
    std::int64_t Score() const { return m_score; }
    std::int64_t Rank() const { return m_rank; }
    const std::string& Alias() const { return m_alias; }
    const std::optional<std::string>& PublicUserState() const { return m_publicUserState; }
    const std::optional<std::int16_t>& Partition() const { return m_partition; }
    const std::optional<std::string>& ScoreMetaData() const { return m_scoreMetaData; }

    std::string ToString() const;

private:
    std::int64_t m_userId;
    std::int64_t m_score;
    std::int64_t m_rank;
    std::string m_alias;
    std::optional<std::string> m_publicUserState;
    std::optional<std::int16_t> m_partition;
    std::optional<std::string> m_scoreMetaData;
};

/// The answer to a leaderboard read. A failed read keeps every default but Error.
class LeaderboardReadResult
{
public:
    /// In reply order.
    const std::vector<LeaderboardScore>& Scores() const { return m_scores; }
    void AddScore(LeaderboardScore score) { m_scores.push_back(std::move(score)); }
    /// False, adding nothing, unless the element is an object with numeric "user_id", "score" and
    /// "rank" and a text "alias".
    bool AddScore(const JsonValue& element);

    /// The request's status; callers tell a failure by a non-zero backend error code.
    const std::optional<RequestStatus>& Error() const { return m_error; }
    void SetError(std::optional<RequestStatus> error) { m_error = std::move(error); }
    /// Local time; the largest date-time until a reply gives one.
    const DateTime& ResetTime() const { return m_resetTime; }
    std::int64_t ResetSeconds() const { return m_resetSeconds; }
    const std::optional<std::int16_t>& NumPartitions() const { return m_numPartitions; }
    bool IsExpired() const { return m_isExpired; }
    const std::optional<std::int16_t>& UserPartition() const { return m_userPartition; }

    /// Fills the result from a completed read, with at most `maxRows` rows: the first readable
    /// ones in reply order.
    void ReadReply(const Request& request, std::size_t maxRows);

private:
    std::vector<LeaderboardScore> m_scores;
    std::optional<RequestStatus> m_error;
    DateTime m_resetTime = DateTime::MaxValue();
    std::int64_t m_resetSeconds = 0;
    std::optional<std::int16_t> m_numPartitions;
    bool m_isExpired = false;
    std::optional<std::int16_t> m_userPartition;
};

/// The answer to a score post.
class LeaderboardSubmitResult
{
public:
    struct Submission
    {
        std::string Name;
        bool IsHighScore = false;
        std::int64_t Rank = 0;
        std::int64_t HighestScore = 0;
        std::optional<std::int16_t> Partition;

        bool operator==(const Submission&) const = default;
    };

    static constexpr const char* BAD_DATA_DESCRIPTION = "Bad Data on Leaderboard Response!";

    virtual ~LeaderboardSubmitResult() = default;

    /// None on success.
    const std::optional<RequestStatus>& Error() const { return m_error; }
    void SetError(std::optional<RequestStatus> error) { m_error = std::move(error); }
    const std::vector<Submission>& Submissions() const { return m_submissions; }
    /// False, adding nothing, unless the element is an object with a text "name", numeric "rank"
    /// and "score" and a boolean "highscore".
    bool AddSubmission(const JsonValue& element);

    /// Fills the result from a completed post ("submissions" in the reply). A bad entry stops the
    /// reading with error 1000 and keeps the entries before it; so does a successful reply
    /// without the list.
    void ReadReply(const Request& request);

    /// Code 1000, the bad-data description and HTTP status -1.
    static RequestStatus BadDataStatus();

private:
    std::optional<RequestStatus> m_error;
    std::vector<Submission> m_submissions;
};

/// The older leaderboard service, the one the game's own leaderboard code uses. It writes whole
/// paths. Every call needs an authenticated current user; without one it returns none, sends
/// nothing and never calls back. Each call completes its operation, then calls the callback with
/// the same result object.
class LeaderboardService : public OnlineService
{
public:
    enum class ScoreRequestType
    {
        All = 0,
        UserAndFriends = 1,
        TopScores = 2,
    };

    using SubmitCallback = std::function<void(const std::shared_ptr<LeaderboardSubmitResult>&)>;
    using ReadCallback = std::function<void(const std::shared_ptr<LeaderboardReadResult>&)>;
    using SubmitOperation = AsyncOrvaneOperation<std::shared_ptr<LeaderboardSubmitResult>>;
    using ReadOperation = AsyncOrvaneOperation<std::shared_ptr<LeaderboardReadResult>>;

    static constexpr const char* PostURL = "/leaderboards/post";
    static constexpr const char* GetURL = "/leaderboards/get";

    /// The "type" text of each request type.
    static const std::map<ScoreRequestType, std::string>& ScoreRequestMapping();

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    std::shared_ptr<SubmitOperation> PostScore(std::int64_t score, const std::string& leaderboardName,
                                               SubmitCallback callback = {});
    /// "score_metadata" is sent only when not empty.
    std::shared_ptr<SubmitOperation> PostScore(std::int64_t score, const std::string& leaderboardName,
                                               const std::string& scoreMetaData, SubmitCallback callback);

    std::shared_ptr<ReadOperation> RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName,
                                                      std::int32_t maxResults, ReadCallback callback = {});
    std::shared_ptr<ReadOperation> RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName,
                                                      std::int32_t maxResults, bool withPublicUserState,
                                                      bool withScoreMetadata, bool forceRetreiveUserPartition,
                                                      ReadCallback callback = {});
    std::shared_ptr<ReadOperation> RequestLeaderboardRanks(const std::vector<std::int32_t>& ranksToRequest,
                                                           const std::string& leaderboardName,
                                                           bool withPublicUserState, bool withScoreMetaData,
                                                           ReadCallback callback = {});

private:
    /// None unless there is an authenticated current user.
    std::shared_ptr<User> AuthenticatedUser() const;
    /// Takes a reply only as long as `rows` rows can make, and reads no more rows than that.
    std::shared_ptr<ReadOperation> SendRead(std::shared_ptr<Request> request, std::size_t rows, ReadCallback callback);

    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services::Deprecated::V1

namespace Tarnby::Orvane::Services {

/// The result of an event's score submission; read by the same rule as a leaderboard post.
class LeaderboardSubmitResult : public Deprecated::V1::LeaderboardSubmitResult
{
};

}  // namespace Tarnby::Orvane::Services
