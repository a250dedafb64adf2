#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/OnlineService.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// One account's public text as last sent or fetched. The service's cache owns these records;
/// lists handed out share them, so a later update of the account shows through every list.
class PublicUserState
{
public:
    std::int64_t UserID = 0;
    std::string State;
    /// Real seconds since start-up when State was last set.
    float LastReadTime = 0.0f;

    /// Now minus LastReadTime, on the real-time clock (the time scale plays no part).
    float TimeSinceLastRead() const;
    std::string ToString() const;
};

/// Publishes the current user's public text, fetches other accounts' texts and keeps every text
/// it has seen, one record per account, for as long as the service lives.
class PublicUserStateService : public OnlineService
{
public:
    using StateList = std::vector<std::shared_ptr<PublicUserState>>;
    /// None on failure.
    using StatesRetrieved = std::function<void(bool success, const std::optional<StateList>& states)>;
    using StatesOperation = AsyncOrvaneOperation<std::optional<StateList>>;
    using SetStateOperation = AsyncOrvaneOperation<bool>;

    static constexpr std::string_view UpdateURL = "/public/user/state/update";
    static constexpr std::string_view GetURL = "/public/user/state/get";

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The cached record, or none.
    std::shared_ptr<PublicUserState> GetState(std::int64_t userID) const;
    /// None without a user service or a current user.
    std::shared_ptr<PublicUserState> GetCurrentUserState() const;

    /// Publishes the current user's text; on success the cache takes it. The callback may be empty.
    std::shared_ptr<SetStateOperation> SetCurrentUserState(const std::string& newUserState,
                                                           std::function<void(bool success)> onCompleteCallback = {});
    /// None, and no callback, without a user service or a current user.
    std::shared_ptr<StatesOperation> FetchCurrentUserState(StatesRetrieved onStateRetrieved);
    /// The accounts the reply lists, in its order, each through the cache. The callback is called
    /// before the operation completes.
    std::shared_ptr<StatesOperation> FetchStates(const std::vector<std::int64_t>& userIDs,
                                                 StatesRetrieved onStatesRetrieved);
    /// The cache record of the account, made when missing, now holding `state`.
    std::shared_ptr<PublicUserState> UpdateState(std::int64_t userID, const std::string& state);

private:
    std::shared_ptr<User> CurrentUser() const;

    std::unordered_map<std::int64_t, std::shared_ptr<PublicUserState>> m_states;
    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services
