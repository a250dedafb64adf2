/*
 * Requests polls, votes, results and a user's answers from the backend and keeps the last list of
 * each kind. Start comes first, since it receives the request manager. Each call returns an
 * operation and takes an optional callback, and its list also stays readable through an accessor.
 * A failed GetAll empties its list instead of keeping the earlier one, so an empty list does not
 * by itself mean that there are no polls.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/OnlineService.h"
#include "backend/PollServiceModel.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// The backend's polls: every poll with its event, the user's vote, an event's results and one
/// user's answers. An entry that fails to read stays in its list as none, at its position.
class PollService : public OnlineService
{
public:
    using PollList = std::vector<std::shared_ptr<PollServiceModel::PollAndEvent>>;
    using ResultList = std::vector<std::shared_ptr<PollServiceModel::QuestionAndResult>>;
    using PollsOperation = AsyncOrvaneOperation<PollList>;
    using ResultsOperation = AsyncOrvaneOperation<ResultList>;
    using PollsCallback = std::function<void(const PollList&)>;
    using ResultsCallback = std::function<void(const ResultList&)>;

    // Forms the start of the request paths together with the version below, as in /poll/v1.2/all.
    std::optional<std::string> ServiceURLName() const override { return "poll"; }
    std::optional<std::string> ServiceVersionString() const override { return "v1.2"; }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    std::shared_ptr<PollsOperation> GetAll(PollsCallback onServiceCompleted = {});
    // `response` is sent as a JSON object beside `event_id`: {{"Who?", 1}} goes out as {"Who?":1}.
    std::shared_ptr<ResultsOperation> Vote(std::int32_t eventId, const std::map<std::string, std::int32_t>& response,
                                           ResultsCallback onServiceCompleted = {});
    std::shared_ptr<ResultsOperation> GetResult(std::int32_t eventId, ResultsCallback onServiceCompleted = {});
    /// A `userId` of 0 or less asks for the current user.
    std::shared_ptr<ResultsOperation> GetUserResponse(std::int32_t eventId, std::int32_t userId,
                                                      ResultsCallback onServiceCompleted = {});

    // Entries can be null, so test each one before use.
    const PollList& AllPolls() const { return m_allPolls; }
    const ResultList& VoteResults() const { return m_voteResults; }
    const ResultList& PollResults() const { return m_pollResults; }
    const ResultList& UserResponse() const { return m_userResponse; }

private:
    std::shared_ptr<User> CurrentUser() const;
    // `list` is a pointer to member that picks one of the three ResultList fields.
    std::shared_ptr<ResultsOperation> SendResultsRequest(std::shared_ptr<Request> request, ResultList PollService::*list,
                                                         ResultsCallback callback);

    // Not owned, and null until it is set.
    UserService* m_userService = nullptr;
    PollList m_allPolls;
    ResultList m_voteResults;
    ResultList m_pollResults;
    ResultList m_userResponse;
};

}  // namespace Tarnby::Orvane::Services
