#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

// The event-based audio middleware as the game calls it: mixing buses by path, and event
// instances made from an event path. Without the middleware the desktop stand-in plays them.

/// One playing occurrence of a sound event; 0 is none. A handle stays valid while its instance
/// exists: until it is stopped, or until it has ended after a release.
using AudioEventHandle = std::uint64_t;

class IAudioSystem
{
public:
    virtual ~IAudioSystem() = default;

    /// A bus path the middleware does not know is ignored.
    virtual void SetBusVolume(std::string_view busPath, float volume) = 0;
    virtual void SetBusMute(std::string_view busPath, bool muted) = 0;
    /// Stops every event instance under the bus, one-shots included; with `fadeOut` each fades
    /// out first, else it stops at once. The instances are no longer valid afterwards.
    virtual void StopAllEvents(std::string_view busPath, bool fadeOut) = 0;

    /// None when the path names no event.
    virtual AudioEventHandle CreateInstance(std::string_view eventPath) = 0;
    virtual bool IsValid(AudioEventHandle instance) const = 0;
    // Calls on a handle that is not valid do nothing.
    virtual void Start(AudioEventHandle instance) = 0;
    /// Stops at once (no fade-out); the instance is freed once stopped.
    virtual void Stop(AudioEventHandle instance) = 0;
    /// The instance frees itself when it has ended.
    virtual void Release(AudioEventHandle instance) = 0;
    virtual void SetPaused(AudioEventHandle instance, bool paused) = 0;
    virtual void SetVolume(AudioEventHandle instance, float volume) = 0;
    virtual void SetPitch(AudioEventHandle instance, float pitch) = 0;
    /// 0 for a parameter never set.
    virtual float GetParameter(AudioEventHandle instance, std::string_view name) const = 0;
    virtual void SetParameter(AudioEventHandle instance, std::string_view name, float value) = 0;

    /// Plays the event once at a world position and frees it when it ends.
    virtual void PlayOneShot(std::string_view eventPath, const engine::Vector3& position) = 0;
};

/// Which audio middleware the game talks to. Main thread only.
class NativeAudio
{
public:
    /// The installed middleware; a desktop stand-in until another is installed.
    static std::shared_ptr<IAudioSystem> System();
    /// None installs a fresh desktop stand-in.
    static void SetSystem(std::shared_ptr<IAudioSystem> system);
};
