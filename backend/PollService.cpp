/*
 * Sends the poll requests on behalf of the current user and turns the replies into lists. Each of
 * the four calls has its own member list, emptied when the call is made and filled when its reply
 * is read; the operation's reader returns a reference to that member. Start finds the user
 * service, and each call then asks it for the user of that moment.
 */
#include "backend/PollService.h"

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "backend/UserService.h"
#include "core/logging/Log.h"

namespace Tarnby::Orvane::Services {

namespace {

// A request without a status counts as free of errors, so callers also check that there is
// response data before reading it.
bool CompletedWithoutError(const Request& request)
{
    return !request.Status() || request.Status()->OrvaneError() == Error::None;
}

}  // namespace

void PollService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

std::shared_ptr<User> PollService::CurrentUser() const
{
    // With no user service the request is built with a null user.
    return m_userService != nullptr ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<PollService::PollsOperation> PollService::GetAll(PollsCallback onServiceCompleted)
{
    m_allPolls = PollList();
    auto request = std::make_shared<Request>(GetServiceURL("all"), CurrentUser());
    // The reader writes into a member through this, so the service has to be alive when the reply
    // is read. The spelled-out return type makes it hand back the member itself; a deduced one
    // would copy the list.
    return SendOperation<PollsOperation>(request, [this](Request& r) -> const PollList& {
        if (CompletedWithoutError(r) && r.ResponseData())
            if (const JsonValue* polls = r.ResponseData()->Find("polls"); polls != nullptr && polls->IsList())
                for (const JsonValue& element : polls->AsList())
                    m_allPolls.push_back(PollServiceModel::PollAndEvent::CreateFromDataTree(
                        element.IsDictionary() ? &element.AsDictionary() : nullptr));
        return m_allPolls;
    }, std::move(onServiceCompleted));
}

std::shared_ptr<PollService::ResultsOperation> PollService::Vote(std::int32_t eventId,
                                                                 const std::map<std::string, std::int32_t>& response,
                                                                 ResultsCallback onServiceCompleted)
{
    m_voteResults = ResultList();
    auto request = std::make_shared<Request>(GetServiceURL("user/vote"), CurrentUser());
    request->SetArgument("event_id", eventId);
    JsonDictionary responseObject;
    // The map yields its keys in sorted order and without duplicates, whatever order the caller
    // added the answers in.
    for (const auto& [key, value] : response)
        responseObject.Set(key, value);
    request->SetArgument("response", std::move(responseObject));
    return SendResultsRequest(std::move(request), &PollService::m_voteResults, std::move(onServiceCompleted));
}

std::shared_ptr<PollService::ResultsOperation> PollService::GetResult(std::int32_t eventId,
                                                                      ResultsCallback onServiceCompleted)
{
    m_pollResults = ResultList();
    auto request = std::make_shared<Request>(GetServiceURL("results"), CurrentUser());
    request->SetArgument("event_id", eventId);
    return SendResultsRequest(std::move(request), &PollService::m_pollResults, std::move(onServiceCompleted));
}

std::shared_ptr<PollService::ResultsOperation> PollService::GetUserResponse(std::int32_t eventId, std::int32_t userId,
                                                                            ResultsCallback onServiceCompleted)
{
    m_userResponse = ResultList();
    // Fetched once, so the user who makes the request and the default id below cannot differ.
    const std::shared_ptr<User> user = CurrentUser();
    auto request = std::make_shared<Request>(GetServiceURL("user/status"), user);
    request->SetArgument("event_id", eventId);
    // Ids start at 1; zero or less means the current user. With user 9001 signed in, a userId of 0
    // sends 9001, and with nobody signed in it sends 0.
    if (userId >= 1)
        request->SetArgument("user_id", userId);
    else
        request->SetArgument("user_id", user != nullptr ? user->OrvaneID() : std::int64_t{0});
    return SendResultsRequest(std::move(request), &PollService::m_userResponse, std::move(onServiceCompleted));
}

// Shared by the three calls that return results; the member pointer says which list this reply
// fills. The caller must have emptied that list already, as the reader only appends.
std::shared_ptr<PollService::ResultsOperation> PollService::SendResultsRequest(std::shared_ptr<Request> request,
                                                                               ResultList PollService::*list,
                                                                               ResultsCallback callback)
{
    return SendOperation<ResultsOperation>(request, [this, list](Request& r) -> const ResultList& {
        // All list members of the reply go into one list and their names are dropped. A reply with
        // two results under one name, a number under another and one result under a third gives
        // three entries and one warning.
        if (CompletedWithoutError(r) && r.ResponseData())
            for (const auto& [member, value] : *r.ResponseData())
            {
                // Only lists hold results; anything else in the reply is not ours to read.
                if (!value.IsList())
                {
                    Log::Warning(LogID::ORVANE, "Poll reply member \"{0}\" is not a list.", member);
                    continue;
                }
                for (const JsonValue& element : value.AsList())
                    (this->*list).push_back(PollServiceModel::QuestionAndResult::CreateFromDataTree(
                        element.IsDictionary() ? &element.AsDictionary() : nullptr));
            }
        return this->*list;
    }, std::move(callback));
}

}  // namespace Tarnby::Orvane::Services
