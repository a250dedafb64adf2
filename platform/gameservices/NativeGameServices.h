#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// The platform's games service as the game calls it: on a phone the platform's own service for
// achievements and leaderboards. Without a phone the desktop stand-in plays it.

class INativeGameServices
{
public:
    virtual ~INativeGameServices() = default;
    /// Makes this service the platform's social service.
    virtual void Activate() = 0;
    /// Signs the local player in; the completion gets whether it worked, on the main thread.
    virtual void Authenticate(std::function<void(bool)> completion) = 0;
    /// Loads the player's achievements; the completion gets how many there are.
    virtual void LoadAchievements(std::function<void(std::size_t)> completion) = 0;
    virtual bool IsAuthenticated() = 0;
    /// Reports progress (0 to 100) on one achievement; the completion gets whether it was taken.
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> completion) = 0;
    /// Reports a score to one leaderboard; the completion gets whether it was taken.
    virtual void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> completion) = 0;
    /// The service's own achievements and leaderboards screens.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

/// Which games service the game talks to. Main thread only.
class NativeGameServices
{
public:
    /// The installed service; a desktop stand-in until another is installed.
    static std::shared_ptr<INativeGameServices> Get();
    /// None installs a fresh desktop stand-in.
    static void Set(std::shared_ptr<INativeGameServices> service);
};
