/*
 * Keeps a cache of limited-time events, m_events, in step with the backend and with a copy in
 * key-value storage. Start loads the stored copy; RefreshEvents then fetches the ids it lacks and
 * checks the hashes of those it has, fetching again the ones reported changed. Event replies
 * arrive through SetCallback, which drops them if the owning service has gone, and then update the
 * cache, complete the operation and call the caller's callback. The unauthenticated queries end
 * the same way but only replace events already cached. Score submission and ranked rewards need an
 * authenticated user.
 */
#include "backend/LimitedTimeEventService.h"

#include <algorithm>
#include <exception>

#include "backend/CoreObjectManager.h"
#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/LogID.h"
#include "backend/MessagingService.h"
#include "backend/Request.h"
#include "backend/TimeService.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "platform/device/InvariantText.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Services {

using Core::Storage::DictionaryValue;
using Core::Storage::KeyValueStorage;

namespace {

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

JsonList IdList(const std::vector<std::int32_t>& ids)
{
    JsonList list;
    list.reserve(ids.size());
    for (std::int32_t id : ids)
        list.emplace_back(id);
    return list;
}

// Ends an events request for both kinds of listener. The operation is held weakly, so a caller
// that dropped it still gets the callback, and it is completed first so that the callback runs
// after Complete. Null events stand for a failed request.
template <class Operation>
void CompleteAndCall(const std::weak_ptr<Operation>& operation, const LimitedTimeEventService::Events& events,
                     const LimitedTimeEventService::EventsCallback& callback)
{
    if (auto op = operation.lock())
        op->Complete(events);
    if (callback)
        callback(events);
}

}  // namespace

// Never returns null: the status is stored before the tree is looked at, so a failed request still
// reports it. Score, Rank and Reward are set together or not at all, while "partition" and "meta"
// are optional and read only once those three are present.
std::shared_ptr<LimitedTimeEventService::RankedRewardResult> LimitedTimeEventService::RankedRewardResult::
    CreateFromDataTree(const JsonDictionary* dataTree, std::optional<RequestStatus> status)
{
    auto result = std::make_shared<RankedRewardResult>();
    result->RequestResult = std::move(status);
    if (dataTree == nullptr)
        return result;
    std::int64_t score = 0;
    std::int64_t rank = 0;
    JsonDictionary reward;
    if (!Helpers::TryGetTypedValue(*dataTree, "score", score) || !Helpers::TryGetTypedValue(*dataTree, "rank", rank) ||
        !Helpers::TryGetTypedValue(*dataTree, "reward", reward))
        return result;
    result->Score = score;
    result->Rank = rank;
    result->Reward = Reward::CreateFromDataTree(&reward);
    std::int16_t partition = 0;
    if (Helpers::TryGetTypedValue(*dataTree, "partition", partition))
        result->Partition = partition;
    std::string meta;
    if (Helpers::TryGetTypedValue(*dataTree, "meta", meta))
        result->ScoreMetaData = std::move(meta);
    return result;
}

void LimitedTimeEventService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetServiceShared<UserService>();
    // Events kept from an earlier run enter the cache here, so the first RefreshEvents can
    // validate them by hash instead of fetching them whole.
    LoadEventsFromDisc();
}

std::shared_ptr<Request> LimitedTimeEventService::MakeRequest(std::string_view subPart) const
{
    return std::make_shared<Request>(GetServiceURL(subPart), m_userService ? m_userService->CurrentUser() : nullptr);
}

std::shared_ptr<Request> LimitedTimeEventService::MakeUnAuthedRequest(const std::string& url)
{
    auto request = std::make_shared<Request>(url);
    request->SetVerifyMessage(false);
    request->SetRequiresSession(false);
    return request;
}

// Wraps a handler so that it gets the service as an argument and does not run on a destroyed one.
// Handlers should use that argument rather than capture the service themselves.
void LimitedTimeEventService::SetCallback(Request& request, RequestCallback callback)
{
    std::weak_ptr<LimitedTimeEventService> self = weak_from_this();
    // An expired weak pointer at this point means no shared_ptr owns the service. The lifetime
    // check is then skipped and the raw pointer is used, so such a service must outlive its
    // requests.
    const bool owned = !self.expired();
    request.SetCompleteCallback([this, self, owned, callback = std::move(callback)](Request& r) {
        std::shared_ptr<LimitedTimeEventService> alive;
        if (owned)
        {
            // Holding the locked pointer until the lambda returns keeps the service alive even if
            // the handler releases the last other reference.
            alive = self.lock();
            if (alive == nullptr)
                return;
        }
        callback(*this, r);
    });
}

// Sorts the ids into those to fetch and those whose cached copy only needs a hash check. With 5
// cached, ids 5, 7, 5 give fetchIds 7 and validationIds 5; with force, fetchIds is 5, 7 and
// nothing is validated.
std::shared_ptr<LimitedTimeEventService::EventsOperation> LimitedTimeEventService::RefreshEvents(
    const std::vector<std::int32_t>& eventIds, bool force, EventsCallback eventDataReceived)
{
    std::vector<std::int32_t> fetchIds;
    std::vector<std::int32_t> validationIds;
    for (std::int32_t id : eventIds)
    {
        // Repeated ids are dropped here, which also keeps the two lists free of common members.
        // OnCacheResultsReceived relies on that.
        if (Contains(fetchIds, id) || Contains(validationIds, id))
            continue;
        if (force || !m_events.contains(id))
            fetchIds.push_back(id);
        else
            validationIds.push_back(id);
    }

    // Ids that need fetching wait for the hash check, so they and the changed ones go out in one
    // fetch.
    if (!validationIds.empty())
        return DoCacheValidationCheck(std::move(fetchIds), std::move(validationIds), std::move(eventDataReceived));

    // An empty eventIds also arrives here and sends a request with an empty id list.
    std::shared_ptr<Request> request = MakeFetchRequest(fetchIds);
    auto operation = std::make_shared<EventsOperation>(request);
    DoActualEventRefresh(request, {}, operation, std::move(eventDataReceived));
    return operation;
}

// Each of validationIds must be in m_events, because at() throws for an absent key. RefreshEvents
// puts only cached ids in that list.
std::shared_ptr<LimitedTimeEventService::EventsOperation> LimitedTimeEventService::DoCacheValidationCheck(
    std::vector<std::int32_t> fetchIds, std::vector<std::int32_t> validationIds, EventsCallback callback)
{
    std::shared_ptr<Request> request = MakeRequest("hashes/valid");
    JsonDictionary hashes;
    for (std::int32_t id : validationIds)
        hashes.Set(std::to_string(id), m_events.at(id)->Hash());
    request->SetArgument("hashes", std::move(hashes));

    // A multi-part operation is used because a fetch may follow the hash check, and the caller
    // should see both as one operation.
    auto operation = std::make_shared<MultiPartAsyncOrvaneOperation<Events>>(request);
    // The callback lives in the request, so a strong pointer there would keep the operation alive
    // as long as the request.
    std::weak_ptr<MultiPartAsyncOrvaneOperation<Events>> weakOperation = operation;
    SetCallback(*request, [fetchIds = std::move(fetchIds), validationIds = std::move(validationIds), weakOperation,
                           callback = std::move(callback)](LimitedTimeEventService& service, Request& r) {
        service.OnCacheResultsReceived(r, fetchIds, validationIds, weakOperation, callback);
    });
    Send(request);
    return operation;
}

// Second step of a refresh with cached ids. The two id lists are taken by value because they are
// edited here, while the lambda that passes them holds constant copies.
void LimitedTimeEventService::OnCacheResultsReceived(
    Request& request, std::vector<std::int32_t> fetchIds, std::vector<std::int32_t> validationIds,
    const std::weak_ptr<MultiPartAsyncOrvaneOperation<Events>>& operation, const EventsCallback& callback)
{
    JsonList changed;
    // A failed check ends the whole refresh with null: the ids in fetchIds are not requested, and
    // the cache stays as it was.
    if (!request.IsSuccessful() || !request.ResponseData() ||
        !Helpers::TryGetTypedValue(*request.ResponseData(), "changed_hashes", changed))
    {
        CompleteAndCall(operation, nullptr, callback);
        return;
    }
    for (const JsonValue& element : changed)
    {
        if (!element.IsInteger())
            continue;
        // Wider numbers keep their low 32 bits, as an integer cast does.
        const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(element.AsUInt64()));
        // An id already listed for fetching needs no move, and this also absorbs repeats in the
        // reply.
        if (Contains(fetchIds, id))
            continue;
        // Moves a changed id from one list to the other. With fetchIds 7, validationIds 5, 6 and a
        // reply of 6, the lists become 7, 6 and 5.
        fetchIds.push_back(id);
        validationIds.erase(std::remove(validationIds.begin(), validationIds.end(), id), validationIds.end());
    }

    if (!fetchIds.empty())
    {
        std::shared_ptr<Request> fetch = MakeFetchRequest(fetchIds);
        // The new request joins the operation before it is sent, and only if the caller still
        // holds the operation.
        if (auto op = operation.lock())
            op->AddRequest(fetch);
        // The ids left in validationIds are unchanged, so they travel along as extraIds and are
        // answered from the cache.
        DoActualEventRefresh(fetch, std::move(validationIds), operation, callback);
        return;
    }

    // Nothing needs fetching, so the answer is built from the cache alone. The lookup is repeated
    // because an id may have been purged while the check was under way.
    auto events = std::make_shared<EventList>();
    for (std::int32_t id : validationIds)
        if (const auto found = m_events.find(id); found != m_events.end())
            events->push_back(found->second);
    CompleteAndCall(operation, events, callback);
}

std::shared_ptr<Request> LimitedTimeEventService::MakeFetchRequest(const std::vector<std::int32_t>& fetchIds) const
{
    std::shared_ptr<Request> request = MakeRequest("ids/get");
    request->SetArgument("ids", IdList(fetchIds));
    return request;
}

// Shared last step of both refresh paths. The callback is set before Send so that it is in place
// whenever the reply comes.
void LimitedTimeEventService::DoActualEventRefresh(const std::shared_ptr<Request>& request,
                                                   std::vector<std::int32_t> extraIds,
                                                   std::weak_ptr<EventsOperation> operation, EventsCallback callback)
{
    SetCallback(*request, [extraIds = std::move(extraIds), operation = std::move(operation),
                           callback = std::move(callback)](LimitedTimeEventService& service, Request& r) {
        service.OnEventsRetreived(r, extraIds, operation, callback);
    });
    Send(request);
}

void LimitedTimeEventService::OnEventsRetreived(Request& request, const std::vector<std::int32_t>& extraIds,
                                                const std::weak_ptr<EventsOperation>& operation,
                                                const EventsCallback& callback)
{
    std::shared_ptr<EventList> events = ReadEvents(request);
    if (events != nullptr)
    {
        // Only the map entry is replaced; callers holding the earlier event keep that object
        // unchanged.
        for (const auto& event : *events)
            m_events[event->ID()] = event;
        for (std::int32_t id : extraIds)
        {
            // The reply may itself contain one of extraIds. Testing for it keeps the result from
            // listing that event twice.
            const bool fetched = std::any_of(events->begin(), events->end(),
                                             [id](const auto& event) { return event->ID() == id; });
            if (const auto found = m_events.find(id); !fetched && found != m_events.end())
                events->push_back(found->second);
        }
    }
    CompleteAndCall(operation, events, callback);
    // Storing after the callback means that purges made inside it are already reflected in what is
    // written.
    StoreEventsOnDisc();
}

// Refreshes the events that inbox messages refer to. Without a messaging service it returns null
// and does not call the callback. Several messages may name one event, since RefreshEvents drops
// repeats.
std::shared_ptr<LimitedTimeEventService::EventsOperation> LimitedTimeEventService::RefreshInboxEvents(
    bool force, EventsCallback eventDataReceived)
{
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    MessagingService* inbox = services != nullptr ? services->GetService<MessagingService>() : nullptr;
    if (inbox == nullptr)
        return nullptr;
    std::vector<std::int32_t> ids;
    for (const auto& message : inbox->AllMessages())
        if (message != nullptr && message->EventID() > 0)
            ids.push_back(message->EventID());
    return RefreshEvents(ids, force, std::move(eventDataReceived));
}

// Ids that are not cached are ignored, as erasing an absent key does nothing. The store is written
// in either case.
void LimitedTimeEventService::PurgeEvents(const std::vector<std::int32_t>& eventIds)
{
    for (std::int32_t id : eventIds)
        m_events.erase(id);
    StoreEventsOnDisc();
}

// Returns true when the check could be made, even if nothing had expired, and false when server
// time is unavailable or not reliable. In that case no event is removed.
bool LimitedTimeEventService::PurgeAllExpiredEvents(std::int32_t withDaysGrace, const std::set<std::int32_t>* excluded)
{
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    TimeService* time = services != nullptr ? services->GetService<TimeService>() : nullptr;
    if (time == nullptr || time->ServerTimeReliability() != TimeService::Reliability::TimeReliable)
        return false;

    // Beyond the calendar's span every cutoff is out of reach; clamping keeps the sum in range.
    constexpr std::int64_t CALENDAR_DAYS = DateTime::MAX_TICKS / DateTime::TICKS_PER_DAY + 1;
    const std::int64_t graceDays = std::clamp<std::int64_t>(withDaysGrace, -CALENDAR_DAYS, CALENDAR_DAYS);
    // The cutoff lies graceDays before now. With a grace of 3, an event that ended two days ago
    // stays and one that ended four days ago goes. A negative grace moves the cutoff into the
    // future.
    const std::int64_t cutoff = time->ComputedCurrentServerTime().Ticks() - graceDays * DateTime::TICKS_PER_DAY;

    // Ids are collected first because PurgeEvents erases from m_events, which would invalidate the
    // iterator of a loop still running over it.
    std::vector<std::int32_t> expired;
    for (const auto& [id, event] : m_events)
    {
        if (excluded != nullptr && excluded->contains(event->ID()))
            continue;
        if (event->EndTime().Ticks() < cutoff)
            expired.push_back(id);
    }
    PurgeEvents(expired);
    return true;
}

std::shared_ptr<LimitedTimeEventService::SubmitOperation> LimitedTimeEventService::SubmitScoreForEvent(
    const LimitedTimeEvent& event, std::int64_t score, const std::string& scoreMetaData, SubmitCallback callback)
{
    // Without an authenticated user the result is null, no request is sent and the callback is not
    // called.
    if (m_userService == nullptr || !m_userService->IsCurrentUserAuthenticated())
        return nullptr;
    std::shared_ptr<Request> request = MakeRequest("submit_score");
    request->SetArgument("score", score);
    request->SetArgument("event_id", event.ID());
    if (!scoreMetaData.empty())
        request->SetArgument("score_metadata", scoreMetaData);

    return SendOperation<SubmitOperation>(request, [](Request& r) {
        auto result = std::make_shared<LeaderboardSubmitResult>();
        result->ReadReply(r);
        return result;
    }, std::move(callback));
}

std::shared_ptr<LimitedTimeEventService::RankedRewardOperation> LimitedTimeEventService::GetRankedRewardData(
    const LimitedTimeEvent& event, RankedRewardCallback callback)
{
    if (m_userService == nullptr || !m_userService->IsCurrentUserAuthenticated())
        return nullptr;
    std::shared_ptr<Request> request = MakeRequest("get_ranked_reward");
    request->SetArgument("event_id", event.ID());

    return SendOperation<RankedRewardOperation>(request, [](Request& r) {
        // A reply without data passes null, which still yields a result carrying the request's
        // status.
        return RankedRewardResult::CreateFromDataTree(r.ResponseData() ? &*r.ResponseData() : nullptr, r.Status());
    }, std::move(callback));
}

std::shared_ptr<LimitedTimeEventService::EventsOperation> LimitedTimeEventService::GetCurrentEventsUnAuthed(
    EventsCallback eventDataReceived)
{
    return SendUnAuthed(MakeUnAuthedRequest(GetServiceURL("current")), std::move(eventDataReceived));
}

std::shared_ptr<LimitedTimeEventService::EventsOperation> LimitedTimeEventService::GetUpcomingEventsUnAuthed(
    EventsCallback eventDataReceived)
{
    return SendUnAuthed(MakeUnAuthedRequest(GetServiceURL("upcoming")), std::move(eventDataReceived));
}

std::shared_ptr<LimitedTimeEventService::EventsOperation> LimitedTimeEventService::GetPastEventsUnAuthed(
    std::int64_t startTime, std::int64_t endTime, EventsCallback eventDataReceived)
{
    std::shared_ptr<Request> request = MakeUnAuthedRequest(GetServiceURL("between"));
    // Bounds of zero or less are left out of the request. A start of 0 with an end of 1000 sends
    // only "end_time".
    if (startTime > 0)
        request->SetArgument("start_time", startTime);
    if (endTime > 0)
        request->SetArgument("end_time", endTime);
    return SendUnAuthed(std::move(request), std::move(eventDataReceived));
}

std::shared_ptr<LimitedTimeEventService::EventsOperation> LimitedTimeEventService::SendUnAuthed(
    std::shared_ptr<Request> request, EventsCallback callback)
{
    auto operation = std::make_shared<EventsOperation>(request);
    std::weak_ptr<EventsOperation> weakOperation = operation;
    SetCallback(*request, [weakOperation, callback = std::move(callback)](LimitedTimeEventService& service,
                                                                          Request& r) {
        service.OnUnAuthedEventsRetreived(r, weakOperation, callback);
    });
    Send(request);
    return operation;
}

// Refreshes cached events but adds none: if 5 is cached and the reply holds 5 and 9, both reach
// the caller and only 5 is updated in m_events.
void LimitedTimeEventService::OnUnAuthedEventsRetreived(Request& request,
                                                        const std::weak_ptr<EventsOperation>& operation,
                                                        const EventsCallback& callback)
{
    std::shared_ptr<EventList> events = ReadEvents(request);
    bool replaced = false;
    if (events != nullptr)
        for (const auto& event : *events)
            if (const auto found = m_events.find(event->ID()); found != m_events.end())
            {
                found->second = event;
                replaced = true;
            }
    CompleteAndCall(operation, events, callback);
    // The store is rewritten only when a cached event was replaced, as otherwise its content has
    // not changed.
    if (replaced)
        StoreEventsOnDisc();
}

// Null means the request failed or had no "events" list; an empty list means the reply was read
// but held no usable event. Elements that do not read are skipped, so one bad entry does not lose
// the others.
std::shared_ptr<LimitedTimeEventService::EventList> LimitedTimeEventService::ReadEvents(const Request& request)
{
    JsonList list;
    if (!request.IsSuccessful() || !request.ResponseData() ||
        !Helpers::TryGetTypedValue(*request.ResponseData(), "events", list))
        return nullptr;
    auto events = std::make_shared<EventList>();
    for (const JsonValue& element : list)
        if (element.IsDictionary())
            if (auto event = LimitedTimeEvent::CreateFromDataTree(&element.AsDictionary()))
                events->push_back(std::move(event));
    return events;
}

void LimitedTimeEventService::LoadEventsFromDisc()
{
    std::shared_ptr<DictionaryValue> stored;
    try
    {
        stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(c_lteStorageKey);
    }
    catch (const std::exception& error)
    {
        Log::Error(LogID::ORVANE, "Cached limited-time events could not be read: {0}", error.what());
        // A storage failure leaves the cache as it is, and the service starts without the stored
        // events.
        return;
    }
    if (stored == nullptr)
        return;
    for (const auto& [key, value] : *stored)
    {
        const std::optional<std::int32_t> id = InvariantText::ParseInt32(key);
        const std::optional<std::string> text = value.TryGet<std::string>();
        // Each stored item is judged alone: a key that is not a number, a value that is not text
        // or text that does not parse skips just that item.
        if (!id || !text)
            continue;
        JsonValue tree;
        try
        {
            tree = JSON::Deserialise(*text);
        }
        catch (const std::exception&)
        {
            continue;
        }
        if (!tree.IsDictionary())
            continue;
        // The item's key wins over the event's own id.
        if (auto event = LimitedTimeEvent::CreateFromDataTree(&tree.AsDictionary()))
            m_events[*id] = std::move(event);
    }
}

// Writes the whole cache, not just what changed. Each event becomes JSON text under its decimal
// id, the form LoadEventsFromDisc parses.
void LimitedTimeEventService::StoreEventsOnDisc()
{
    std::vector<std::pair<std::string, Core::Storage::Value>> items;
    items.reserve(m_events.size());
    for (const auto& [id, event] : m_events)
        items.emplace_back(std::to_string(id),
                           Core::Storage::Value(JSON::Serialise(JsonValue(event->GenerateDataTree()), false, false)));
    try
    {
        KeyValueStorage::SetDictionary(c_lteStorageKey, std::move(items));
        // The flush is inside the try block too, so its exceptions are logged and do not reach the
        // caller.
        KeyValueStorage::Flush();
    }
    catch (const std::exception& error)
    {
        // The memory cache still holds them; only the copy for the next start is missing.
        Log::Error(LogID::ORVANE, "Limited-time events could not be stored: {0}", error.what());
    }
}

}  // namespace Tarnby::Orvane::Services
