#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"

namespace Tarnby::Server {

void AddGameRoutes(Router&, const ServerContent&) {}

}  // namespace Tarnby::Server
