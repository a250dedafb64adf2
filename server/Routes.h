#pragma once

namespace Tarnby::Server {

class Router;
struct ServerContent;

// Each group of paths is added by its own file.
void AddCoreRoutes(Router& router);                                   // handshake, time
void AddAccountRoutes(Router& router);                                // sign-up, login, devices, friends, alias
void AddUserStateRoutes(Router& router);                              // public and private user state, blobs
void AddInboxRoutes(Router& router);                                  // inbox, rewards, consent, polls
void AddConfigRoutes(Router& router, const ServerContent& content);   // remote and app config, payloads
void AddLeaderboardRoutes(Router& router, const ServerContent& content);  // leaderboards, seasons, events
void AddGameRoutes(Router& router, const ServerContent& content);     // matchups, results, daily cups
void AddStoreRoutes(Router& router, const ServerContent& content);    // receipts, subscriptions

/// Every group.
void AddAllRoutes(Router& router, const ServerContent& content);

}  // namespace Tarnby::Server
