#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/LeaderboardServiceV1.h"
#include "backend/LimitedTimeEvent.h"
#include "backend/OnlineService.h"
#include "backend/RequestStatus.h"
#include "backend/Reward.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// The backend's time-boxed events. Events fetched by id are cached in memory and on the device
/// under "orvn.lte.all", so a later refresh downloads only those whose hash the backend reports
/// changed. Also lists current, upcoming and past events without a login, submits event scores
/// and fetches ranked rewards.
///
/// Every returned operation completes once, and its data is the object the callback then gets.
/// Where a call returns none it has sent nothing and never calls back. Nothing expires by itself:
/// an ended event stays cached until a purge removes it.
class LimitedTimeEventService : public OnlineService, public std::enable_shared_from_this<LimitedTimeEventService>
{
public:
    using EventList = std::vector<std::shared_ptr<LimitedTimeEvent>>;
    /// None when the call failed.
    using Events = std::shared_ptr<const EventList>;
    using EventsCallback = std::function<void(const Events& events)>;
    using EventsOperation = AsyncOrvaneOperation<Events>;
    using EventMap = std::map<std::int32_t, std::shared_ptr<LimitedTimeEvent>>;

    struct RankedRewardResult
    {
        std::int64_t Score = 0;
        std::int64_t Rank = 0;
        std::optional<std::int16_t> Partition;
        std::optional<std::string> ScoreMetaData;
        std::shared_ptr<Orvane::Reward> Reward;
        std::optional<Orvane::RequestStatus> RequestResult;

        /// Always carries the status; the rest only when the reply has "score", "rank" and a
        /// "reward" object.
        static std::shared_ptr<RankedRewardResult> CreateFromDataTree(const JsonDictionary* dataTree,
                                                                      std::optional<RequestStatus> status);
    };

    using SubmitCallback = std::function<void(const std::shared_ptr<LeaderboardSubmitResult>&)>;
    using SubmitOperation = AsyncOrvaneOperation<std::shared_ptr<LeaderboardSubmitResult>>;
    using RankedRewardCallback = std::function<void(const std::shared_ptr<RankedRewardResult>&)>;
    using RankedRewardOperation = AsyncOrvaneOperation<std::shared_ptr<RankedRewardResult>>;

    static constexpr std::string_view c_lteStorageKey = "orvn.lte.all";

    std::optional<std::string> ServiceURLName() const override { return "event"; }
    std::optional<std::string> ServiceVersionString() const override { return "v1"; }
    /// Looks up the user service and loads the device cache.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The cached events by id; the events are shared with every caller that was handed them.
    const EventMap& CurrentEvents() const { return m_events; }

    /// Ids not cached (all of them when `force`) are fetched; the hashes of the others are first
    /// checked with the backend and only the changed ones fetched too. A failed check ends the
    /// whole refresh with none. The result holds the fetched events in reply order, then the
    /// unchanged cached ones in the order of the ids.
    std::shared_ptr<EventsOperation> RefreshEvents(const std::vector<std::int32_t>& eventIds, bool force,
                                                   EventsCallback eventDataReceived = {});
    /// The same for the events the current inbox messages link to; none without the inbox service.
    std::shared_ptr<EventsOperation> RefreshInboxEvents(bool force, EventsCallback eventDataReceived = {});

    /// Removes the events from the cache and rewrites the device cache.
    void PurgeEvents(const std::vector<std::int32_t>& eventIds);
    /// Purges every cached event that ended more than `withDaysGrace` days before the server's
    /// time, except the excluded ones (none excludes nothing). False, changing nothing, unless
    /// the server time is reliable.
    bool PurgeAllExpiredEvents(std::int32_t withDaysGrace, const std::set<std::int32_t>* excluded = nullptr);

    /// None without an authenticated current user. "score_metadata" is sent only when not empty.
    std::shared_ptr<SubmitOperation> SubmitScoreForEvent(const LimitedTimeEvent& event, std::int64_t score,
                                                         const std::string& scoreMetaData,
                                                         SubmitCallback callback = {});
    /// None without an authenticated current user.
    std::shared_ptr<RankedRewardOperation> GetRankedRewardData(const LimitedTimeEvent& event,
                                                               RankedRewardCallback callback = {});

    /// Sent without a user, signature or session. Listed events replace cached ones of the same id;
    /// others are returned but not cached.
    std::shared_ptr<EventsOperation> GetCurrentEventsUnAuthed(EventsCallback eventDataReceived = {});
    std::shared_ptr<EventsOperation> GetUpcomingEventsUnAuthed(EventsCallback eventDataReceived = {});
    /// "start_time" and "end_time" (seconds since 1970 UTC) are sent only when above 0.
    std::shared_ptr<EventsOperation> GetPastEventsUnAuthed(std::int64_t startTime, std::int64_t endTime,
                                                           EventsCallback eventDataReceived = {});

private:
    using RequestCallback = std::function<void(LimitedTimeEventService&, Request&)>;

    /// The default request: the current user, signed, with a session.
    std::shared_ptr<Request> MakeRequest(std::string_view subPart) const;
    static std::shared_ptr<Request> MakeUnAuthedRequest(const std::string& url);
    /// Routes the reply to `callback` while the service lives; a service not held by a shared
    /// handle must outlive its requests.
    void SetCallback(Request& request, RequestCallback callback);

    std::shared_ptr<EventsOperation> DoCacheValidationCheck(std::vector<std::int32_t> fetchIds,
                                                            std::vector<std::int32_t> validationIds,
                                                            EventsCallback callback);
    void OnCacheResultsReceived(Request& request, std::vector<std::int32_t> fetchIds,
                                std::vector<std::int32_t> validationIds,
                                const std::weak_ptr<MultiPartAsyncOrvaneOperation<Events>>& operation,
                                const EventsCallback& callback);
    /// The fetch of `fetchIds`; DoActualEventRefresh sends it once an operation is bound to it.
    std::shared_ptr<Request> MakeFetchRequest(const std::vector<std::int32_t>& fetchIds) const;
    void DoActualEventRefresh(const std::shared_ptr<Request>& request, std::vector<std::int32_t> extraIds,
                              std::weak_ptr<EventsOperation> operation, EventsCallback callback);
    void OnEventsRetreived(Request& request, const std::vector<std::int32_t>& extraIds,
                           const std::weak_ptr<EventsOperation>& operation, const EventsCallback& callback);
    std::shared_ptr<EventsOperation> SendUnAuthed(std::shared_ptr<Request> request, EventsCallback callback);
    void OnUnAuthedEventsRetreived(Request& request, const std::weak_ptr<EventsOperation>& operation,
                                   const EventsCallback& callback);

    /// The events of a reply's "events" list that read, in order; none when the request failed
    /// or the list is missing.
    static std::shared_ptr<EventList> ReadEvents(const Request& request);
    void LoadEventsFromDisc();
    void StoreEventsOnDisc();

    std::shared_ptr<UserService> m_userService;
    EventMap m_events;
};

}  // namespace Tarnby::Orvane::Services
