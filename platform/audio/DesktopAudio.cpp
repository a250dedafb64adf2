/*
 * Keeps a table of event instances and a list of buses, and passes changes on to the engine's
 * audio output when one is open. CreateInstance hands out a handle; Start, Stop and the other
 * playback calls resolve it through Live, set the instance's fields and then tell the output.
 * Validity is not stored: IsValid and Ended work it out on each call from the flags, the record
 * mode and whether the output still plays the voice. With Record::Nothing, CreateInstance takes
 * freed places again, which FindFreedPlaces collects.
 */
#include "platform/audio/DesktopAudio.h"

#include <algorithm>

namespace {

// Six decimals, as std::to_string prints a float: 0.5 gives "0.500000" in the call lines.
std::string Number(float value) { return std::to_string(value); }

// Asked for at each use and not kept, since an output may be installed or taken away between
// calls; null means nothing sounds.
engine::IAudioOutput* Output() { return engine::AudioOutput::Current(); }

}  // namespace

// Appends a bus with default values when the path is new. The reference holds only until the next
// new bus, which may move the vector's contents.
DesktopAudioSystem::Bus& DesktopAudioSystem::BusAt(std::string_view busPath)
{
    const auto it = std::find_if(m_buses.begin(), m_buses.end(), [&](const auto& bus) { return bus.first == busPath; });
    if (it != m_buses.end())
        return it->second;
    return m_buses.emplace_back(std::string(busPath), Bus{}).second;
}

// Does not go through BusAt, so reading an untouched bus adds no entry to Buses().
DesktopAudioSystem::Bus DesktopAudioSystem::GetBus(std::string_view busPath) const
{
    const auto it = std::find_if(m_buses.begin(), m_buses.end(), [&](const auto& bus) { return bus.first == busPath; });
    return it == m_buses.end() ? Bus{} : it->second;
}

void DesktopAudioSystem::SetBusVolume(std::string_view busPath, float volume)
{
    BusAt(busPath).m_volume = volume;
    if (engine::IAudioOutput* output = Output())
        output->SetBusVolume(busPath, volume);
    Note([&] { return "volume " + std::string(busPath) + " " + Number(volume); });
}

void DesktopAudioSystem::SetBusMute(std::string_view busPath, bool muted)
{
    BusAt(busPath).m_muted = muted;
    if (engine::IAudioOutput* output = Output())
        output->SetBusMute(busPath, muted);
    Note([&] { return "mute " + std::string(busPath) + (muted ? " true" : " false"); });
}

void DesktopAudioSystem::StopAllEvents(std::string_view busPath, bool fadeOut)
{
    Note([&] { return "stop all " + std::string(busPath) + (fadeOut ? " fading" : " at once"); });
    // Marked even when fading, so the handles are invalid while the output still fades their
    // voices.
    for (Instance& instance : m_instances)
        if (IsValid(instance.m_handle) && engine::AudioBusGoverns(busPath, instance.m_path))
            instance.m_stopped = true;
    // The output also holds the one-shots, which have no instance here.
    if (engine::IAudioOutput* output = Output())
        output->StopBus(busPath, fadeOut ? FADE_OUT_MILLISECONDS : 0);
}

// A handle is its place + 1 in the low half and, once places are taken again, the place's use
// count in the high half.
constexpr int PLACE_BITS = 32;
constexpr AudioEventHandle PLACE_MASK = (AudioEventHandle{1} << PLACE_BITS) - 1;

AudioEventHandle DesktopAudioSystem::CreateInstance(std::string_view eventPath)
{
    // A look is made only when no known free place is left; with places still in the list, a
    // second look would list them twice.
    if (m_record == Record::Nothing && m_freePlaces.empty() && m_instances.size() >= m_lookForFreedAt)
        FindFreedPlaces();
    Instance* made = nullptr;
    if (!m_freePlaces.empty()) {
        const std::size_t place = m_freePlaces.back();
        m_freePlaces.pop_back();
        // The use count must be read before the entry is reset below, which clears the handle. The
        // third place first gives handle 3, then (1 << 32) | 3 = 4294967299, so the old 3 no
        // longer matches.
        const AudioEventHandle uses = (m_instances[place].m_handle >> PLACE_BITS) + 1;
        made = &m_instances[place];
        *made = Instance{};
        made->m_handle = (uses << PLACE_BITS) | (place + 1);
    } else {
        // Growing the table may move every instance, so pointers from Find or InstancesOf hold
        // only until the next CreateInstance.
        made = &m_instances.emplace_back();
        made->m_handle = m_instances.size();
    }
    made->m_path = eventPath;
    Note([&] { return "create " + std::to_string(made->m_handle) + " " + made->m_path; });
    return made->m_handle;
}

void DesktopAudioSystem::FindFreedPlaces()
{
    std::size_t live = 0;
    for (std::size_t place = 0; place < m_instances.size(); ++place) {
        Instance& instance = m_instances[place];
        if (IsValid(instance.m_handle)) {
            ++live;
            continue;
        }
        // Its voice, if any, was stopped or let go when it was freed.
        instance.m_path.clear();
        instance.m_parameters.clear();
        // The entry keeps its old handle, from which CreateInstance counts the next use.
        m_freePlaces.push_back(place);
    }
    // Looked at again once the live ones have doubled, so the look costs little per instance.
    m_lookForFreedAt = std::max<std::size_t>(64, 2 * live);
    // Places are taken from the back, so the reversed list gives out the lowest first.
    std::reverse(m_freePlaces.begin(), m_freePlaces.end());
}

const DesktopAudioSystem::Instance* DesktopAudioSystem::Find(AudioEventHandle instance) const
{
    const AudioEventHandle place = instance & PLACE_MASK;
    if (place == 0 || place > m_instances.size())
        return nullptr;
    const Instance& found = m_instances[place - 1];
    // The whole handle is compared, not just its place: 3 and 4294967299 share a place, but only
    // the one given last is found. A stopped instance is still found until its place is taken
    // again.
    return found.m_handle == instance ? &found : nullptr;
}

// The way to a changeable instance for the playback calls; null for a freed or unknown handle
// turns them into no-ops.
DesktopAudioSystem::Instance* DesktopAudioSystem::Live(AudioEventHandle instance)
{
    return IsValid(instance) ? &m_instances[(instance & PLACE_MASK) - 1] : nullptr;
}

bool DesktopAudioSystem::IsValid(AudioEventHandle instance) const
{
    const Instance* found = Find(instance);
    // Ending alone does not free an instance: one that is held stays valid after its sound, so it
    // can be started again.
    return found && !found->m_stopped && !(found->m_released && Ended(*found));
}

bool DesktopAudioSystem::Ended(const Instance& instance) const
{
    if (instance.m_ended)
        return true;
    const engine::IAudioOutput* output = Output();
    // An open output decides for a started instance in both record modes, unless FinishPlaying has
    // already ended it.
    if (output && instance.m_started)
        return !output->IsPlaying(instance.m_voice);
    // Nothing sounds for it (no output, or never started): the game's own system lets it end, so
    // one let go frees its place; the recording stand-in waits to be told (FinishPlaying).
    return m_record == Record::Nothing;
}

std::vector<const DesktopAudioSystem::Instance*> DesktopAudioSystem::InstancesOf(std::string_view eventPath) const
{
    std::vector<const Instance*> found;
    for (const Instance& instance : m_instances)
        if (instance.m_path == eventPath)
            found.push_back(&instance);
    return found;
}

// With Record::Nothing an instance released before its start is freed at once, so Start has to
// come before Release there.
void DesktopAudioSystem::Start(AudioEventHandle instance)
{
    if (Instance* live = Live(instance)) {
        live->m_started = true;
        Note([&] { return "start " + std::to_string(instance); });
        if (engine::IAudioOutput* output = Output()) {
            // Starting again starts over.
            if (live->m_voice != 0)
                output->Stop(live->m_voice);
            // Volume and pitch set before the start reach the voice here; pause and release have
            // no place in Play and are applied to the new voice afterwards.
            live->m_voice = output->Play(live->m_path, live->m_volume, live->m_pitch);
            if (live->m_paused)
                output->SetPaused(live->m_voice, true);
            if (live->m_released)
                output->LetGo(live->m_voice);
        }
    }
}

void DesktopAudioSystem::Stop(AudioEventHandle instance)
{
    if (Instance* live = Live(instance)) {
        live->m_stopped = true;
        Note([&] { return "stop " + std::to_string(instance); });
        if (engine::IAudioOutput* output = Output())
            output->Stop(live->m_voice);
    }
}

// The instance stays valid, and can still be changed, until Ended says so; with nothing sounding
// under Record::Nothing that is at once.
void DesktopAudioSystem::Release(AudioEventHandle instance)
{
    if (Instance* live = Live(instance)) {
        live->m_released = true;
        Note([&] { return "release " + std::to_string(instance); });
        if (engine::IAudioOutput* output = Output())
            output->LetGo(live->m_voice);
    }
}

void DesktopAudioSystem::SetPaused(AudioEventHandle instance, bool paused)
{
    if (Instance* live = Live(instance)) {
        live->m_paused = paused;
        Note([&] { return (paused ? "pause " : "resume ") + std::to_string(instance); });
        if (engine::IAudioOutput* output = Output())
            output->SetPaused(live->m_voice, paused);
    }
}

void DesktopAudioSystem::SetVolume(AudioEventHandle instance, float volume)
{
    if (Instance* live = Live(instance)) {
        live->m_volume = volume;
        Note([&] { return "volume " + std::to_string(instance) + " " + Number(volume); });
        if (engine::IAudioOutput* output = Output())
            output->SetVolume(live->m_voice, volume);
    }
}

void DesktopAudioSystem::SetPitch(AudioEventHandle instance, float pitch)
{
    if (Instance* live = Live(instance)) {
        live->m_pitch = pitch;
        Note([&] { return "pitch " + std::to_string(instance) + " " + Number(pitch); });
        if (engine::IAudioOutput* output = Output())
            output->SetPitch(live->m_voice, pitch);
    }
}

float DesktopAudioSystem::GetParameter(AudioEventHandle instance, std::string_view name) const
{
    if (!IsValid(instance))
        return 0.0f;
    const Instance& live = *Find(instance);
    // The map's std::less<> lets the string_view be looked up without making a std::string.
    const auto it = live.m_parameters.find(name);
    return it == live.m_parameters.end() ? 0.0f : it->second;
}

// The value is only kept for GetParameter; the output is not told of it.
void DesktopAudioSystem::SetParameter(AudioEventHandle instance, std::string_view name, float value)
{
    if (Instance* live = Live(instance)) {
        live->m_parameters.insert_or_assign(std::string(name), value);
        Note([&] { return "parameter " + std::to_string(instance) + " " + std::string(name) + " " + Number(value); });
    }
}

// The position is only recorded; the output plays the event at volume 1 and pitch 1. The voice is
// let go at once, as no handle exists to release it later.
void DesktopAudioSystem::PlayOneShot(std::string_view eventPath, const engine::Vector3& position)
{
    if (m_record == Record::Everything)
        m_oneShots.push_back({std::string(eventPath), position});
    Note([&] { return "oneshot " + std::string(eventPath); });
    if (engine::IAudioOutput* output = Output())
        output->LetGo(output->Play(eventPath, 1.0f, 1.0f));
}

void DesktopAudioSystem::FinishPlaying(AudioEventHandle instance)
{
    // Uses Find and not Live, so an instance already stopped is marked too; an unknown handle is
    // ignored.
    if (Find(instance))
        m_instances[(instance & PLACE_MASK) - 1].m_ended = true;
}
