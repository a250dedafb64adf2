#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the daily cup asks of the server session, its game services and analytics beyond the
// multiplayer links (screens, the match set-up, the team manager, challenges and saving). The
// game's implementation looks each one up at the call and skips what is not live; tests install
// a recording fake.
class IDailyCupLinks
{
public:
    virtual ~IDailyCupLinks() = default;
    virtual bool IsInProdServer() const = 0;
    virtual bool IsUserBanned() const = 0;
    /// Logs in; `finished` learns whether the login succeeded. Without a server session it is
    /// called at once with false.
    virtual void DoLogin(std::function<void(bool)> finished) = 0;
    /// Asks the opponents service for the cup's opponents of that fame level; its outcome reaches
    /// the daily cup manager, and `succeeded` (when set) follows a successful reply. False when
    /// the service is missing and nothing was asked.
    virtual bool RequestOpponents(int fameLevel, std::function<void()> succeeded) = 0;
    /// The backend user exists and is authenticated, and the game is online.
    virtual bool CanPostUserState() const = 0;
    virtual void PostUserState(int fameLevel, const std::string& publicUserState) = 0;
    virtual void LogDailyCupGamePlayed() = 0;
    virtual void LogDailyCupEntry(bool won) = 0;
};

/// The game's links, through the singleton registry and the game services.
class GameDailyCupLinks final : public IDailyCupLinks
{
public:
    bool IsInProdServer() const override;
    bool IsUserBanned() const override;
    void DoLogin(std::function<void(bool)> finished) override;
    bool RequestOpponents(int fameLevel, std::function<void()> succeeded) override;
    bool CanPostUserState() const override;
    void PostUserState(int fameLevel, const std::string& publicUserState) override;
    void LogDailyCupGamePlayed() override;
    void LogDailyCupEntry(bool won) override;
};

/// The links the daily cup uses: the game's unless a test installed others (not owned; null
/// restores the game's). Main thread only.
class DailyCupLinks
{
public:
    static IDailyCupLinks& Get();
    static void Install(IDailyCupLinks* links);
};
