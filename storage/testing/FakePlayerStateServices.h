#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "storage/playerstate/PlayerStateServices.h"

namespace storage::testing {

/// Stands in for the data tables, the server clock and the data controller's user state while
/// it lives, and clears all three when it goes.
class FakePlayerStateServices : public IPlayerStateTables, public IServerClock, public IUserStateLocator
{
public:
    FakePlayerStateServices();
    ~FakePlayerStateServices() override;
    FakePlayerStateServices(const FakePlayerStateServices&) = delete;
    FakePlayerStateServices& operator=(const FakePlayerStateServices&) = delete;

    std::int32_t GetNumInventoryItems() const override { return m_numInventoryItems; }
    std::int32_t GetNumSinglePlayerMatches() const override { return m_numSinglePlayerMatches; }
    std::int32_t GetNumDraftTokens() const override { return static_cast<std::int32_t>(m_draftTokenTypes.size()); }
    /// None for a row the fake table lacks, or one set to std::nullopt.
    std::optional<DraftType> GetDraftTokenType(std::int32_t itemId) const override;
    std::int64_t GetServerTime() const override { return m_serverTime; }
    UserState* GetUserState() const override { return m_userState; }

    std::int32_t m_numInventoryItems = 40;
    std::int32_t m_numSinglePlayerMatches = 124;
    /// Row i is token id i.
    std::vector<std::optional<DraftType>> m_draftTokenTypes;
    std::int64_t m_serverTime = 1'700'000'000;
    UserState* m_userState = nullptr;
};

/// Makes `user` the data controller's player state (where rewards and tokens land) while it lives.
class UserStateLocatorScope final : public IUserStateLocator
{
public:
    explicit UserStateLocatorScope(UserState& user) : m_user(&user) { PlayerStateServices::SetUserStateLocator(this); }
    ~UserStateLocatorScope() override { PlayerStateServices::SetUserStateLocator(nullptr); }
    UserStateLocatorScope(const UserStateLocatorScope&) = delete;
    UserStateLocatorScope& operator=(const UserStateLocatorScope&) = delete;
    UserState* GetUserState() const override { return m_user; }

private:
    UserState* m_user;
};

}  // namespace storage::testing
