#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/LeaderboardModels.h"
#include "backend/OnlineService.h"

namespace Tarnby::Orvane::Services {
class UserService;
}

namespace Tarnby::Orvane::Services::Leaderboard {

/// Submits scores to named or event leaderboards and reads them back, with the board's reset time
/// and partition count. Partition numbers are passed through, never computed. The "static" calls
/// address a board by name only and let the caller name a partition.
///
/// Every call first checks that there is an authenticated current user and a board name or an
/// event id; a refusal is logged as an error and the call returns none, sends nothing and never
/// calls back. A sent call completes its operation, then calls the callback.
class LeaderboardService : public OnlineService
{
public:
    enum class ScoreRequestType
    {
        AroundMe = 0,
        Leaders = 1,
        TopRanks = 2,
        User = 3,
        UserAndFriend = 4,
    };

    /// Raised by the request check and caught inside the service.
    class RequestNotVerified : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    using SubmitCallback = std::function<void(bool success, const std::optional<SubmissionResult>& result)>;
    using GetScoresCallback = std::function<void(bool success, const std::vector<UserScore>& scores,
                                                 const std::optional<LeaderboardInfo>& info)>;
    using SubmitOperation = AsyncOrvaneOperation<std::optional<SubmissionResult>>;
    using GetScoresOperation = AsyncOrvaneOperation<GetScoresResult>;

    /// The "lb_type" text of each request type.
    static const std::map<ScoreRequestType, std::string>& TypeMapper();

    std::optional<std::string> ServiceURLName() const override { return "leaderboard"; }
    std::optional<std::string> ServiceVersionString() const override { return "v1"; }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// "lb_name" is sent when not empty, "event_id" when given, "score_metadata" when not empty.
    /// The result is read from the first entry of the reply's "submissions".
    std::shared_ptr<SubmitOperation> Submit(std::int32_t score, const std::string& leaderboardName,
                                            std::optional<std::int32_t> eventId, const std::string& scoreMeta,
                                            SubmitCallback onServiceCompleted = {});
    /// Always refused for an empty name.
    std::shared_ptr<SubmitOperation> SubmitStatic(std::int32_t score, const std::string& leaderboardName,
                                                  std::optional<std::int32_t> partition, const std::string& scoreMeta,
                                                  SubmitCallback onServiceCompleted = {});

    /// A failed read gives an empty list and no info.
    std::shared_ptr<GetScoresOperation> GetScores(ScoreRequestType requestType, const std::string& leaderboardName,
                                                  std::optional<std::int32_t> eventId,
                                                  std::optional<std::int32_t> rankPartition, bool withPublicState,
                                                  bool withScoreMeta, bool withUserPartition, std::int32_t numResults,
                                                  GetScoresCallback onServiceCompleted = {});
    std::shared_ptr<GetScoresOperation> GetScoresStatic(ScoreRequestType requestType,
                                                        const std::string& leaderboardName,
                                                        std::optional<std::int32_t> rankPartition,
                                                        bool withPublicState, bool withScoreMeta,
                                                        bool withUserPartition, std::int32_t numResults,
                                                        GetScoresCallback onServiceCompleted = {});

private:
    /// Throws RequestNotVerified with the refusal's text.
    void VerifyRequest(const std::string& leaderboardName, std::optional<std::int32_t> eventId) const;
    /// The checked request for `subPart`, or none after logging the refusal.
    std::shared_ptr<Request> MakeVerifiedRequest(const char* subPart, const std::string& leaderboardName,
                                                 std::optional<std::int32_t> eventId) const;
    std::shared_ptr<SubmitOperation> SendSubmit(std::shared_ptr<Request> request, SubmitCallback callback);
    std::shared_ptr<GetScoresOperation> SendGetScores(const char* subPart, ScoreRequestType requestType,
                                                      const std::string& leaderboardName,
                                                      std::optional<std::int32_t> eventId,
                                                      std::optional<std::int32_t> rankPartition, bool withPublicState,
                                                      bool withScoreMeta, bool withUserPartition,
                                                      std::int32_t numResults, GetScoresCallback callback);

    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services::Leaderboard
