/*
 * Keeps three process-wide provider pointers and answers the player state's reads through them.
 * The table, clock and locator reads test their pointer first, so they also work before a provider
 * is set and after it is cleared, when they give a fallback value.
 */
#include "storage/playerstate/PlayerStateServices.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/Clock.h"
#include "storage/playerstate/UserState.h"

namespace {

const IPlayerStateTables* s_tables = nullptr;
const IServerClock* s_serverClock = nullptr;
const IUserStateLocator* s_userStateLocator = nullptr;

}  // namespace

void PlayerStateServices::SetTables(const IPlayerStateTables* tables) { s_tables = tables; }
void PlayerStateServices::SetServerClock(const IServerClock* clock) { s_serverClock = clock; }
void PlayerStateServices::SetUserStateLocator(const IUserStateLocator* locator) { s_userStateLocator = locator; }

const IPlayerStateTables* PlayerStateServices::Tables() { return s_tables; }
const IServerClock* PlayerStateServices::ServerClock() { return s_serverClock; }
const IUserStateLocator* PlayerStateServices::UserStateLocator() { return s_userStateLocator; }

std::int32_t PlayerStateServices::NumInventoryItems()
{
    return s_tables != nullptr ? s_tables->GetNumInventoryItems() : 0;
}

std::int32_t PlayerStateServices::NumSinglePlayerMatches()
{
    return s_tables != nullptr ? s_tables->GetNumSinglePlayerMatches() : 0;
}

std::int32_t PlayerStateServices::NumDraftTokens()
{
    return s_tables != nullptr ? s_tables->GetNumDraftTokens() : 0;
}

std::optional<DraftType> PlayerStateServices::DraftTokenType(std::int32_t itemId)
{
    // None stands both for unset tables and for an id without a row, so a caller cannot tell the
    // two apart.
    return s_tables != nullptr ? s_tables->GetDraftTokenType(itemId) : std::nullopt;
}

std::int64_t PlayerStateServices::ServerTime()
{
    return s_serverClock != nullptr ? s_serverClock->GetServerTime() : engine::Clock::UtcNowUnixSecondsCoarse();
}

UserState* PlayerStateServices::FindUserState()
{
    return s_userStateLocator != nullptr ? s_userStateLocator->GetUserState() : nullptr;
}

UserState* PlayerStateServices::FindLiveUserState()
{
    if (UserState* user = FindUserState())
        return user;
    // The registry is asked when the locator is unset and also when it is set but returns null; a
    // state from the locator wins.
    return FindSingleton<UserState>();
}
