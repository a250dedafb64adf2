#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"
#include "platform/audio/NativeAudio.h"

/// The desktop stand-in for the audio middleware: it keeps what it was asked, for a tester to read
/// back, and plays it on the engine's audio output when a front end has one open. Every event
/// path is known. With an output, a started instance has ended when its sound has. Without one
/// (or unstarted), the recording system's instances end only when a tester says so
/// (FinishPlaying); the game's (Record::Nothing) have ended at once, as nothing sounds for them.
class DesktopAudioSystem final : public IAudioSystem
{
public:
    static constexpr std::uint32_t FADE_OUT_MILLISECONDS = 400;

    /// What it keeps for a tester. The game's keeps nothing: no call lines, no one-shots, and a
    /// freed instance's place goes to a later one (its handle stays invalid), so a long session's
    /// sounds do not pile up.
    enum class Record
    {
        Everything,
        Nothing,
    };
    explicit DesktopAudioSystem(Record record = Record::Everything) : m_record(record) {}

    struct Bus
    {
        float m_volume = 1.0f;
        bool m_muted = false;
    };

    struct Instance
    {
        AudioEventHandle m_handle = 0;
        std::string m_path;
        bool m_started = false;
        bool m_stopped = false;
        bool m_released = false;
        bool m_paused = false;
        bool m_ended = false;
        float m_volume = 1.0f;
        float m_pitch = 1.0f;
        std::map<std::string, float, std::less<>> m_parameters;
        // What the audio output plays for it; 0 for none.
        engine::AudioVoice m_voice = 0;
    };

    struct OneShot
    {
        std::string m_path;
        engine::Vector3 m_position;
    };

    void SetBusVolume(std::string_view busPath, float volume) override;
    void SetBusMute(std::string_view busPath, bool muted) override;
    /// The output fades the bus's voices over FADE_OUT_MILLISECONDS.
    void StopAllEvents(std::string_view busPath, bool fadeOut) override;
    AudioEventHandle CreateInstance(std::string_view eventPath) override;
    bool IsValid(AudioEventHandle instance) const override;
    void Start(AudioEventHandle instance) override;
    void Stop(AudioEventHandle instance) override;
    void Release(AudioEventHandle instance) override;
    void SetPaused(AudioEventHandle instance, bool paused) override;
    void SetVolume(AudioEventHandle instance, float volume) override;
    void SetPitch(AudioEventHandle instance, float pitch) override;
    float GetParameter(AudioEventHandle instance, std::string_view name) const override;
    void SetParameter(AudioEventHandle instance, std::string_view name, float value) override;
    void PlayOneShot(std::string_view eventPath, const engine::Vector3& position) override;

    /// The instance's content has played to its end; a released one is then freed.
    void FinishPlaying(AudioEventHandle instance);

    /// Buses in the order first touched; a bus never touched reads as volume 1, not muted.
    const std::vector<std::pair<std::string, Bus>>& Buses() const { return m_buses; }
    Bus GetBus(std::string_view busPath) const;
    /// Every instance made, freed or not, in creation order (with Record::Nothing, those whose
    /// places were not yet taken again); null for an unknown handle.
    const std::vector<Instance>& Instances() const { return m_instances; }
    const Instance* Find(AudioEventHandle instance) const;
    /// The instances of that path, in creation order.
    std::vector<const Instance*> InstancesOf(std::string_view eventPath) const;
    const std::vector<OneShot>& OneShots() const { return m_oneShots; }
    /// The calls in order, one line each ("mute bus:/music true", "start 3", ...).
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    Instance* Live(AudioEventHandle instance);
    bool Ended(const Instance& instance) const;
    Bus& BusAt(std::string_view busPath);
    // The line is made only when calls are recorded: the game's own system records none.
    template <class MakeLine>
    void Note(MakeLine&& line)
    {
        if (m_record == Record::Everything)
            m_calls.push_back(line());
    }
    /// With Record::Nothing: the places of instances that can never be valid again, found when
    /// the table has doubled since the last look.
    void FindFreedPlaces();

    Record m_record;
    std::vector<std::pair<std::string, Bus>> m_buses;
    std::vector<Instance> m_instances;
    std::vector<std::size_t> m_freePlaces;
    std::size_t m_lookForFreedAt = 64;
    std::vector<OneShot> m_oneShots;
    std::vector<std::string> m_calls;
};
