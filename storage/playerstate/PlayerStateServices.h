#pragma once

#include <cstdint>
#include <optional>

#include "storage/playerstate/UserStateTypes.h"

class UserState;

/// What the player state reads of the game's data tables; the game-data subsystem implements it.
class IPlayerStateTables
{
public:
    virtual ~IPlayerStateTables() = default;
    /// Rows of the inventory items table; row i is inventory item id i.
    virtual std::int32_t GetNumInventoryItems() const = 0;
    /// Rows of the single-player matches table.
    virtual std::int32_t GetNumSinglePlayerMatches() const = 0;
    /// Rows of the draft tokens table; row i is draft token id i.
    virtual std::int32_t GetNumDraftTokens() const = 0;
    /// The kind of draft that token `itemId` opens, or none when the table has no such row.
    virtual std::optional<DraftType> GetDraftTokenType(std::int32_t itemId) const = 0;
};

/// The game's server clock; the server manager implements it.
class IServerClock
{
public:
    virtual ~IServerClock() = default;
    /// The current server time in seconds.
    virtual std::int64_t GetServerTime() const = 0;
};

/// Finds the data controller's user state; the app shell implements it through the registry.
class IUserStateLocator
{
public:
    virtual ~IUserStateLocator() = default;
    /// The live user state, or null when there is none.
    virtual UserState* GetUserState() const = 0;
};

/// Where the player state finds the managers above. Each subsystem sets its own at start-up and
/// clears it (null) before the object goes away; the pointers are not owned. Main thread only.
class PlayerStateServices
{
public:
    static void SetTables(const IPlayerStateTables* tables);
    static void SetServerClock(const IServerClock* clock);
    static void SetUserStateLocator(const IUserStateLocator* locator);

    static const IPlayerStateTables* Tables();
    static const IServerClock* ServerClock();
    static const IUserStateLocator* UserStateLocator();

    // The reads the player state makes, with what each gives while its provider is unset:
    // no table rows, the device's UTC time, no user state.
    static std::int32_t NumInventoryItems();
    static std::int32_t NumSinglePlayerMatches();
    static std::int32_t NumDraftTokens();
    static std::optional<DraftType> DraftTokenType(std::int32_t itemId);
    static std::int64_t ServerTime();
    static UserState* FindUserState();
    /// The data controller's player state, else the registry's.
    static UserState* FindLiveUserState();
};
