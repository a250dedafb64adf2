#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"

namespace Tarnby::Server {

void AddInboxRoutes(Router&) {}

}  // namespace Tarnby::Server
