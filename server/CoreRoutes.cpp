/*
 * Registers two small calls that use neither an account nor the store, and gathers the server's
 * route groups on one router.
 */
#include "server/Router.h"
#include "server/Routes.h"

namespace Tarnby::Server {

void AddCoreRoutes(Router& router)
{
    router.Add("/handshake", {true, false}, [](const Call&, StoreTransaction&) {
        JsonDictionary reply;
        reply.Set("address", "dwk-server");
        return Reply::Ok(std::move(reply));
    });
    router.Add("/time", {true, false}, [](const Call& call, StoreTransaction&) {
        JsonDictionary reply;
        reply.Set("utc", call.m_now);
        return Reply::Ok(std::move(reply));
    });
}

// AddGameRoutes writes to the router's storage while it registers, so the storage must be ready
// for transactions before this is called.
void AddAllRoutes(Router& router, const ServerContent& content)
{
    AddCoreRoutes(router);
    AddAccountRoutes(router);
    AddUserStateRoutes(router);
    AddInboxRoutes(router);
    AddConfigRoutes(router, content);
    AddLeaderboardRoutes(router, content);
    AddGameRoutes(router, content);
    AddStoreRoutes(router, content);
}

}  // namespace Tarnby::Server
