#pragma once

#include <functional>
#include <string>
#include <vector>

#include "multiplayer/dailycup/DailyCupLinks.h"

namespace multiplayer::testing {

/// Installs itself as the daily cup's links while it lives. Logins and opponents requests are
/// held until the test finishes them; everything else is recorded.
class FakeDailyCupLinks final : public IDailyCupLinks
{
public:
    FakeDailyCupLinks() { DailyCupLinks::Install(this); }
    ~FakeDailyCupLinks() override { DailyCupLinks::Install(nullptr); }
    FakeDailyCupLinks(const FakeDailyCupLinks&) = delete;
    FakeDailyCupLinks& operator=(const FakeDailyCupLinks&) = delete;

    bool IsInProdServer() const override { return m_production; }
    bool IsUserBanned() const override { return m_banned; }
    void DoLogin(std::function<void(bool)> finished) override { m_logins.push_back(std::move(finished)); }
    bool RequestOpponents(int fameLevel, std::function<void()> succeeded) override
    {
        m_requestLevels.push_back(fameLevel);
        m_requestCallbacks.push_back(std::move(succeeded));
        return m_hasOpponentsService;
    }
    bool CanPostUserState() const override { return m_canPost; }
    void PostUserState(int fameLevel, const std::string& publicUserState) override
    {
        m_posts.push_back(std::to_string(fameLevel) + " " + publicUserState);
    }
    void LogDailyCupGamePlayed() override { m_analytics.emplace_back("played"); }
    void LogDailyCupEntry(bool won) override { m_analytics.emplace_back(won ? "entry won" : "entry lost"); }

    bool m_production = false;
    bool m_banned = false;
    bool m_hasOpponentsService = true;
    bool m_canPost = true;
    std::vector<std::function<void(bool)>> m_logins;
    std::vector<int> m_requestLevels;
    /// Empty for a request that asked for no callback.
    std::vector<std::function<void()>> m_requestCallbacks;
    std::vector<std::string> m_posts;
    std::vector<std::string> m_analytics;
};

}  // namespace multiplayer::testing
