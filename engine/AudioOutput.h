#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// One sound playing on an audio output; 0 is none.
using AudioVoice = std::uint64_t;

/// Where sound events become sound: the desktop front end's mixer. Sounds are named by event
/// path ("event:/master/sfx/ui/..."), and whether one loops is the sound's own (the content
/// says). A bus ("bus:/" the master, "bus:/sfx", "bus:/sfx/ui", ...) governs the events below its
/// path; a voice sounds at its own volume times its buses' volumes, silent while any of them is
/// muted. Main thread only.
class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;

    /// Whether the event path has a sound.
    virtual bool HasSound(std::string_view eventPath) const = 0;
    /// Starts the event's sound; none when the path has no sound or every channel is busy.
    virtual AudioVoice Play(std::string_view eventPath, float volume, float pitch) = 0;
    /// Reads the event's sound now, so its first Play starts at once (a long one takes a while to
    /// read); an output with nothing to read ignores it.
    virtual void Preload(std::string_view /*eventPath*/) {}
    /// A looping voice ends at the end of its current pass; a single pass plays out.
    virtual void LetGo(AudioVoice voice) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    /// True while the voice holds a channel, paused or not.
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void SetPaused(AudioVoice voice, bool paused) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    /// 1 is the sound as recorded. An output may fix a voice's pitch when it starts.
    virtual void SetPitch(AudioVoice voice, float pitch) = 0;

    virtual void SetBusVolume(std::string_view busPath, float volume) = 0;
    virtual void SetBusMute(std::string_view busPath, bool muted) = 0;
    /// Every voice the bus governs fades to silence over `fadeMilliseconds` (0: stops at once) and
    /// then ends; a looping one does not come round again.
    virtual void StopBus(std::string_view busPath, std::uint32_t fadeMilliseconds) = 0;
};

/// Whether the bus ("bus:/sfx", the master "Bus:/" or "bus:/", however its scheme is spelt)
/// governs the event ("event:/master/sfx/ui/click" is under "bus:/sfx" and "bus:/sfx/ui").
bool AudioBusGoverns(std::string_view busPath, std::string_view eventPath);

/// The output sound goes to: the front end installs one while its audio device is open; none
/// headless.
class AudioOutput
{
public:
    static IAudioOutput* Current();
    static void Install(IAudioOutput* output);
    /// Uninstalls it only if it is the current one.
    static void Uninstall(const IAudioOutput* output);
};

}  // namespace engine
