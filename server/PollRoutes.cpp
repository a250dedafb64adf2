#include "server/InboxRoutes.h"
#include "server/Router.h"

// "/poll/v1.2/...": the server runs no polls, so the list is empty and every event is unknown.

namespace Tarnby::Server {

namespace {

constexpr std::int32_t EVENT_NOT_FOUND = 130001;

Reply UnknownEvent(const Call&, StoreTransaction&) { return Reply::Error(EVENT_NOT_FOUND, "No such poll"); }

}  // namespace

void AddPollRoutes(Router& router)
{
    router.Add("/poll/v1.2/all", RouteOptions{}, [](const Call&, StoreTransaction&) {
        JsonDictionary reply;
        reply.Set("polls", JsonList());
        return Reply::Ok(std::move(reply));
    });
    for (const char* path : {"/poll/v1.2/user/vote", "/poll/v1.2/results", "/poll/v1.2/user/status"})
        router.Add(path, RouteOptions{}, UnknownEvent);
}

}  // namespace Tarnby::Server
