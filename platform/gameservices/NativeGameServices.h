#pragma once

#include <cstddef>
#include <functional>
#include <memory>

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
