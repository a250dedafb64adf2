#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

/// The desktop front end's sound on SDL2_mixer. The content's resources folder holds
/// "Audio/event_map.json": {"events": {event path: file}}, the file under the folder, or
/// {"file": file, "loop": true} for a sound that loops. A sound is loaded on its first play. Each voice takes one mixer channel for as long as it sounds; a looping
/// voice repeats with no gap. SDL2_mixer has no pitch control: a voice's pitch is applied when it
/// starts, by resampling its sound (so a higher pitch also plays shorter), and a later change
/// reaches only the voices started after it. Installs itself as the engine's audio output while
/// it is open.
class SdlAudioOutput final : public IAudioOutput
{
public:
    static constexpr int CHANNELS = 32;

    /// None, with the reason logged, when no audio device opens. A missing or unreadable map
    /// is logged and leaves an output that knows no sound.
    static std::unique_ptr<SdlAudioOutput> Open(const std::filesystem::path& resourcesFolder);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool HasSound(std::string_view eventPath) const override;
    AudioVoice Play(std::string_view eventPath, float volume, float pitch) override;
    void Preload(std::string_view eventPath) override { (void)Sound(eventPath); }
    void LetGo(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetPaused(AudioVoice voice, bool paused) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetPitch(AudioVoice voice, float pitch) override;
    void SetBusVolume(std::string_view busPath, float volume) override;
    void SetBusMute(std::string_view busPath, bool muted) override;
    void StopBus(std::string_view busPath, std::uint32_t fadeMilliseconds) override;

    /// Frees what ended voices held; the front end calls it each frame.
    void Poll();
    /// The mixer volume (0 to 128) the voice's channel is at; -1 when it does not sound.
    int MixerVolume(AudioVoice voice) const;
    /// Whether the voice is fading out after a StopBus.
    bool IsFadingOut(AudioVoice voice) const;
    /// How long one pass of the voice's sound lasts, as it plays (after its pitch).
    std::uint32_t PassMilliseconds(AudioVoice voice) const;

private:
    struct Bus
    {
        float m_volume = 1.0f;
        bool m_muted = false;
    };

    struct SoundFile
    {
        std::filesystem::path m_path;
        bool m_loop = false;
    };

    struct Voice
    {
        int m_channel = -1;
        std::string m_route;
        Mix_Chunk* m_chunk = nullptr;
        // A pitched voice plays its own resampled copy.
        Mix_Chunk* m_ownChunk = nullptr;
        std::uint8_t* m_ownSamples = nullptr;
        float m_volume = 1.0f;
        bool m_loop = false;
        bool m_paused = false;
        std::uint32_t m_started = 0;
        std::uint32_t m_pausedAt = 0;
        std::uint32_t m_pausedFor = 0;
    };

    SdlAudioOutput() = default;
    void LoadMap(const std::filesystem::path& resourcesFolder);
    Mix_Chunk* Sound(std::string_view eventPath);
    bool Live(AudioVoice id, const Voice& voice) const;
    const Voice* LiveVoice(AudioVoice id) const;
    Voice* LiveVoice(AudioVoice id);
    float Gain(const std::string& route) const;
    void ApplyVolume(const Voice& voice) const;
    std::uint32_t PassMilliseconds(const Voice& voice) const;
    void Free(Voice& voice);
    void Sweep();

    bool m_open = false;
    int m_frequency = 0;
    std::uint16_t m_format = 0;
    int m_outputChannels = 0;
    std::map<std::string, SoundFile, std::less<>> m_files;
    std::map<std::string, Mix_Chunk*, std::less<>> m_sounds;
    std::set<std::string, std::less<>> m_unplayable;
    std::map<std::string, Bus, std::less<>> m_buses;
    std::map<AudioVoice, Voice> m_voices;
    std::vector<AudioVoice> m_channelVoice;
    AudioVoice m_nextVoice = 1;
};

}  // namespace engine
