#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"

namespace Tarnby::Server {

void AddUserStateRoutes(Router&) {}

}  // namespace Tarnby::Server
