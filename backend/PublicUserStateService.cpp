#include "backend/PublicUserStateService.h"

#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/util/StringUtils.h"
#include "engine/Time.h"

namespace Tarnby::Orvane::Services {

float PublicUserState::TimeSinceLastRead() const { return engine::Time::RealtimeSinceStartup() - LastReadTime; }

std::string PublicUserState::ToString() const
{
    return StringUtils::Format("[PublicUserState: UserID={0}, State={1}, TimeSinceLastRead={2}]", UserID, State,
                               TimeSinceLastRead());
}

void PublicUserStateService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<User> PublicUserStateService::CurrentUser() const
{
    return m_userService ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<PublicUserState> PublicUserStateService::GetState(std::int64_t userID) const
{
    const auto found = m_states.find(userID);
    return found != m_states.end() ? found->second : nullptr;
}

std::shared_ptr<PublicUserState> PublicUserStateService::GetCurrentUserState() const
{
    const std::shared_ptr<User> user = CurrentUser();
    return user ? GetState(user->OrvaneID()) : nullptr;
}

std::shared_ptr<PublicUserStateService::SetStateOperation>
PublicUserStateService::SetCurrentUserState(const std::string& newUserState,
                                            std::function<void(bool success)> onCompleteCallback)
{
    auto request = std::make_shared<Request>(std::string(UpdateURL), CurrentUser());
    request->SetArgument("state", newUserState);
    return SendOperation<SetStateOperation>(request, [this, newUserState](Request& r) {
        const bool success = r.IsSuccessful();
        // The user of the moment: one who logged out meanwhile has no record to update.
        if (success)
            if (const std::shared_ptr<User> user = CurrentUser())
                UpdateState(user->OrvaneID(), newUserState);
        return success;
    }, std::move(onCompleteCallback));
}

std::shared_ptr<PublicUserStateService::StatesOperation>
PublicUserStateService::FetchCurrentUserState(StatesRetrieved onStateRetrieved)
{
    const std::shared_ptr<User> user = CurrentUser();
    if (user == nullptr)
        return nullptr;
    return FetchStates({user->OrvaneID()}, std::move(onStateRetrieved));
}

std::shared_ptr<PublicUserStateService::StatesOperation>
PublicUserStateService::FetchStates(const std::vector<std::int64_t>& userIDs, StatesRetrieved onStatesRetrieved)
{
    auto request = std::make_shared<Request>(std::string(GetURL));
    request->SetRequiresSession(false);
    JsonList users;
    users.reserve(userIDs.size());
    for (const std::int64_t id : userIDs)
        users.emplace_back(id);
    request->SetArgument("users", std::move(users));
    auto operation = std::make_shared<StatesOperation>(request);
    std::weak_ptr<StatesOperation> weakOperation = operation;
    request->SetCompleteCallback([this, weakOperation, callback = std::move(onStatesRetrieved)](Request& r) {
        const bool success = r.IsSuccessful();
        std::optional<StateList> result;
        if (success)
        {
            result.emplace();
            JsonList states;
            if (r.ResponseData() && Helpers::TryGetTypedValue(*r.ResponseData(), "states", states))
                for (const JsonValue& element : states)
                {
                    if (!element.IsDictionary())
                        continue;
                    std::int64_t id = 0;
                    std::string state;
                    if (!Helpers::TryGetTypedValue(element.AsDictionary(), "id", id) ||
                        !Helpers::TryGetTypedValue(element.AsDictionary(), "state", state))
                        continue;
                    result->push_back(UpdateState(id, state));
                }
        }
        if (callback)
            callback(success, result);
        if (auto op = weakOperation.lock())
            op->Complete(std::move(result));
    });
    Send(request);
    return operation;
}

std::shared_ptr<PublicUserState> PublicUserStateService::UpdateState(std::int64_t userID, const std::string& state)
{
    std::shared_ptr<PublicUserState>& record = m_states[userID];
    if (record == nullptr)
    {
        record = std::make_shared<PublicUserState>();
        record->UserID = userID;
    }
    record->LastReadTime = engine::Time::RealtimeSinceStartup();
    record->State = state;
    return record;
}

}  // namespace Tarnby::Orvane::Services
