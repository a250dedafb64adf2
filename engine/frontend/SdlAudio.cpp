/*
 * Turns event paths into sounds on mixer channels. An event path leads to its file through the map
 * read at opening, to its samples through a cache filled on first use, and to its loudness through
 * the buses its route lies under. Play hands out an id for a started voice; later calls look the
 * id up and check that the voice's channel still belongs to it, so an id whose sound has ended
 * does nothing. Ended voices keep their table entry until a sweep, which both Play and Poll run.
 */
#include "engine/frontend/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "engine/AsciiText.h"
#include "engine/Console.h"

namespace engine {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int SAMPLES = 1024;
// Play clamps to these, so a pitch of 10 plays at 4 and a pitch of 0 at 0.25; the resampling rate
// is thereby above zero.
constexpr float LOWEST_PITCH = 0.25f;
constexpr float HIGHEST_PITCH = 4.0f;
constexpr std::string_view EVENT_SCHEME = "event:/";
constexpr std::string_view BUS_SCHEME = "bus:/";
// The event tree's top folder is the master bus itself.
constexpr std::string_view MASTER_FOLDER = "master/";

// "bus:/sfx/ui" is "sfx/ui"; the master bus ("bus:/", however its scheme is spelt) is "".
std::string BusKey(std::string_view busPath)
{
    // Case is ignored in the scheme alone: "Bus:/sfx/" gives "sfx", while "bus:/SFX" gives "SFX",
    // which governs no route under "sfx". Trailing slashes go because Governs expects a key
    // without one.
    std::string_view key = busPath;
    if (key.size() >= BUS_SCHEME.size() && EqualsIgnoringAsciiCase(key.substr(0, BUS_SCHEME.size()), BUS_SCHEME))
        key.remove_prefix(BUS_SCHEME.size());
    while (!key.empty() && key.back() == '/')
        key.remove_suffix(1);
    return std::string(key);
}

// Where an event sits under the buses: "event:/master/sfx/ui/click" is "sfx/ui/click".
std::string RouteOf(std::string_view eventPath)
{
    // Unlike a bus's, an event's scheme and top folder must match exactly, and the folder is
    // looked for after the scheme has gone. A path with neither comes back whole.
    std::string_view route = eventPath;
    if (route.starts_with(EVENT_SCHEME))
        route.remove_prefix(EVENT_SCHEME.size());
    if (route.starts_with(MASTER_FOLDER))
        route.remove_prefix(MASTER_FOLDER.size());
    return std::string(route);
}

// The character after the key must be a slash, so that "sfx" governs "sfx/ui/click" but not
// "sfxtra/click". The master's empty key governs every route.
bool Governs(const std::string& busKey, const std::string& route)
{
    return busKey.empty() || route == busKey || (route.starts_with(busKey) && route.size() > busKey.size() && route[busKey.size()] == '/');
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const std::filesystem::path& resourcesFolder)
{
    // Without a sound card SDL's ALSA backend writes its failures to stderr: only the sound servers
    // are tried then, and the silent driver last, so such a machine plays on quietly.
    std::error_code error;
    if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", error))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire,dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, SAMPLES) != 0) {
        Console::Warning(std::string("No sound: ") + Mix_GetError());
        // Balances the successful init above; no output object exists yet whose destructor would
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->m_open = true;
    // The device's actual rate, format and channel count are read back here, since resampling and
    // pass lengths are worked out from them and not from what was asked for.
    Mix_QuerySpec(&output->m_frequency, &output->m_format, &output->m_outputChannels);
    Mix_AllocateChannels(CHANNELS);
    // One slot per mixer channel, holding the id of the last voice started on it. Ids begin at 1,
    // so 0 matches no voice.
    output->m_channelVoice.assign(CHANNELS, 0);
    output->LoadMap(resourcesFolder);
    AudioOutput::Install(output.get());
    return output;
}

SdlAudioOutput::~SdlAudioOutput()
{
    // The engine lets go of this output before anything is torn down. Channels are then halted
    // before the samples they read are freed, and the chunks go while the mixer is still open.
    AudioOutput::Uninstall(this);
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : m_voices)
        Free(voice);
    for (auto& [path, chunk] : m_sounds)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::LoadMap(const std::filesystem::path& resourcesFolder)
{
    const std::filesystem::path mapFile = resourcesFolder / "Audio" / "event_map.json";
    std::ifstream in(mapFile, std::ios::binary);
    if (!in) {
        Console::Warning("No sounds: there is no event map at \"" + mapFile.string() + "\"");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    // Text that does not parse leaves a document that is not an object, so it ends in the same
    // error as a missing "events". The object test comes first below, which keeps the default
    // iterator from being compared.
    const auto events = document.IsObject() ? document.FindMember("events") : rapidjson::Value::MemberIterator();
    if (!document.IsObject() || events == document.MemberEnd() || !events->value.IsObject()) {
        Console::Error("No sounds: the event map \"" + mapFile.string() + "\" has no \"events\" object");
        return;
    }
    for (const auto& entry : events->value.GetObject()) {
        const rapidjson::Value& value = entry.value;
        // An entry is either a plain file string or an object. In an object a missing "file" gives
        // null and is reported below, and a "loop" that is not a boolean counts as false.
        const rapidjson::Value* file = &value;
        bool loop = false;
        if (value.IsObject()) {
            const auto named = value.FindMember("file");
            const auto loops = value.FindMember("loop");
            file = named != value.MemberEnd() ? &named->value : nullptr;
            loop = loops != value.MemberEnd() && loops->value.IsBool() && loops->value.GetBool();
        }
        if (!file || !file->IsString()) {
            Console::Error(std::string("The event map gives no file for \"") + entry.name.GetString() + "\"");
            // One bad entry costs only its own sound; the rest of the map still loads.
            continue;
        }
        // The first entry wins when an event path is listed twice. Whether the file exists is not
        // looked at here; that shows on the first load.
        m_files.emplace(entry.name.GetString(), SoundFile{resourcesFolder / file->GetString(), loop});
    }
}

bool SdlAudioOutput::HasSound(std::string_view eventPath) const { return m_files.find(eventPath) != m_files.end(); }

// Returns the shared samples, which m_sounds owns until the output closes. Null means that the
// event is not in the map or that its file failed to load, now or earlier. HasSound asks the map
// alone, so it can be true where this gives null.
Mix_Chunk* SdlAudioOutput::Sound(std::string_view eventPath)
{
    if (const auto loaded = m_sounds.find(eventPath); loaded != m_sounds.end())
        return loaded->second;
    const auto file = m_files.find(eventPath);
    if (file == m_files.end() || m_unplayable.contains(eventPath))
        return nullptr;
    // The mixer converts the file to the device's format while loading, which is why Play can
    // treat the samples as being in m_format already.
    Mix_Chunk* chunk = Mix_LoadWAV(file->second.m_path.string().c_str());
    if (!chunk) {
        // Once per sound: a game asks for the same one again and again.
        Console::Warning("The sound \"" + file->second.m_path.string() + "\" of \"" + std::string(eventPath) +
                         "\" cannot be played: " + Mix_GetError());
        m_unplayable.emplace(eventPath);
        return nullptr;
    }
    m_sounds.emplace(std::string(eventPath), chunk);
    return chunk;
}

AudioVoice SdlAudioOutput::Play(std::string_view eventPath, float volume, float pitch)
{
    Sweep();
    Mix_Chunk* chunk = Sound(eventPath);
    if (!chunk)
        return 0;
    // The lookup cannot miss: Sound gives samples only for a mapped event, and entries are not
    // removed from the map.
    const bool loop = m_files.find(eventPath)->second.m_loop;
    int channel = -1;
    // Takes the lowest free channel. The mixer reports a paused channel as playing, so a paused
    // voice keeps its place.
    for (int i = 0; i < CHANNELS && channel < 0; ++i)
        if (!Mix_Playing(i))
            channel = i;
    if (channel < 0)
        return 0;  // every channel busy: the newest sound is the one dropped

    Voice voice;
    voice.m_channel = channel;
    voice.m_route = RouteOf(eventPath);
    voice.m_chunk = chunk;
    voice.m_volume = volume;
    voice.m_loop = loop;
    // A pitch that is not finite becomes 1 before the clamp, because clamping would let a NaN
    // through.
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, LOWEST_PITCH, HIGHEST_PITCH);
    // A pitch within 0.001 of 1 plays the shared samples without a copy.
    if (std::abs(pitch - 1.0f) > 1e-3f) {
        // Read as if recorded faster or slower, then brought to the device's rate.
        SDL_AudioCVT convert;
        // With a 44100 Hz device and pitch 2, the samples are declared to be at 88200 Hz and
        // converted to 44100. Half as many frames remain, so a 200 ms sound lasts 100 ms.
        const int from = static_cast<int>(std::lround(static_cast<double>(m_frequency) * pitch));
        if (SDL_BuildAudioCVT(&convert, m_format, static_cast<Uint8>(m_outputChannels), from, m_format,
                              static_cast<Uint8>(m_outputChannels), m_frequency) >= 0) {
            convert.len = static_cast<int>(chunk->alen);
            // The conversion works in place and a low pitch makes the sound longer, so the buffer
            // has room for len_mult times the input.
            convert.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(convert.len) * convert.len_mult));
            if (convert.buf) {
                std::memcpy(convert.buf, chunk->abuf, chunk->alen);
                if (SDL_ConvertAudio(&convert) == 0 && convert.len_cvt > 0) {
                    voice.m_ownSamples = convert.buf;
                    // The mixer's chunk only points at this buffer, so the voice keeps both and
                    // Free releases both. If any step of the resampling fails, the voice falls
                    // back to the shared samples and sounds at its recorded pitch.
                    voice.m_ownChunk = Mix_QuickLoad_RAW(convert.buf, static_cast<Uint32>(convert.len_cvt));
                } else {
                    SDL_free(convert.buf);
                }
            }
        }
        if (voice.m_ownChunk)
            voice.m_chunk = voice.m_ownChunk;
    }
    // Ids count upwards and are not handed back, so an old id does not come to mean a newer voice.
    // A failed start uses one up too.
    const AudioVoice id = m_nextVoice++;
    // At its volume before it sounds, so it never starts at the channel's last one.
    ApplyVolume(voice);
    // The mixer counts repeats after the first pass: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, voice.m_chunk, loop ? -1 : 0) < 0) {
        Free(voice);
        return 0;
    }
    voice.m_started = SDL_GetTicks();
    // From here the channel answers to this voice; Live is false for the id until this slot and
    // the table entry are set.
    m_channelVoice[static_cast<std::size_t>(channel)] = id;
    m_voices.emplace(id, voice);
    return id;
}

// That the channel is playing is not enough, since a newer voice may have taken it over. The slot
// must still hold this id, or an ended voice's id would stop or change somebody else's sound.
bool SdlAudioOutput::Live(AudioVoice id, const Voice& voice) const
{
    return voice.m_channel >= 0 && m_channelVoice[static_cast<std::size_t>(voice.m_channel)] == id &&
           Mix_Playing(voice.m_channel) != 0;
}

const SdlAudioOutput::Voice* SdlAudioOutput::LiveVoice(AudioVoice id) const
{
    const auto it = m_voices.find(id);
    return it != m_voices.end() && Live(id, it->second) ? &it->second : nullptr;
}

SdlAudioOutput::Voice* SdlAudioOutput::LiveVoice(AudioVoice id)
{
    const auto it = m_voices.find(id);
    return it != m_voices.end() && Live(id, it->second) ? &it->second : nullptr;
}

bool SdlAudioOutput::IsPlaying(AudioVoice voice) const { return LiveVoice(voice) != nullptr; }

std::uint32_t SdlAudioOutput::PassMilliseconds(const Voice& voice) const
{
    const int frameBytes = (SDL_AUDIO_BITSIZE(m_format) / 8) * m_outputChannels;
    if (frameBytes <= 0 || m_frequency <= 0)
        return 0;
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 35280 bytes give 35280 * 1000 / 4 /
    // 44100 = 200 ms. The product needs 64 bits, as a few megabytes times 1000 overflow 32.
    // Division rounds down, so a sound under a millisecond gives 0.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(voice.m_chunk->alen) * 1000u /
                                      static_cast<std::uint64_t>(frameBytes) / static_cast<std::uint64_t>(m_frequency));
}

std::uint32_t SdlAudioOutput::PassMilliseconds(AudioVoice voice) const
{
    const Voice* live = LiveVoice(voice);
    return live ? PassMilliseconds(*live) : 0;
}

// Lets a looping voice finish its current pass. A one-shot ends by itself and is left alone, and
// clearing m_loop makes a second call do nothing instead of setting a new end.
void SdlAudioOutput::LetGo(AudioVoice id)
{
    Voice* voice = LiveVoice(id);
    if (!voice || !voice->m_loop)
        return;
    voice->m_loop = false;
    const std::uint32_t pass = PassMilliseconds(*voice);
    // A pass of 0 would make the remainder below divide by zero, so such a voice ends at once.
    if (pass == 0) {
        Mix_HaltChannel(voice->m_channel);
        return;
    }
    // The mixer cannot change a playing channel's loops; it ends it where the current pass ends.
    const std::uint32_t now = voice->m_paused ? voice->m_pausedAt : SDL_GetTicks();
    // Time spent paused does not count as played. With a pass of 100 ms, started at 1000 and let
    // go at 1350 without a pause, 350 ms have played, 50 of them in this pass, so the channel ends
    // in 50 ms.
    const std::uint32_t played = now - voice->m_started - voice->m_pausedFor;
    Mix_ExpireChannel(voice->m_channel, static_cast<int>(pass - played % pass));
}

// Halting is enough: the id reads as not playing straight away, and the next sweep frees what the
// voice held.
void SdlAudioOutput::Stop(AudioVoice id)
{
    if (Voice* voice = LiveVoice(id))
        Mix_HaltChannel(voice->m_channel);
}

void SdlAudioOutput::SetPaused(AudioVoice id, bool paused)
{
    Voice* voice = LiveVoice(id);
    // A repeated pause must not reach the code below, as it would move m_pausedAt forward and lose
    // the time already spent paused.
    if (!voice || voice->m_paused == paused)
        return;
    voice->m_paused = paused;
    if (paused) {
        voice->m_pausedAt = SDL_GetTicks();
        Mix_Pause(voice->m_channel);
    } else {
        // Pauses add up over the voice's life: paused at 1200 and resumed at 1500 adds 300 ms,
        // which LetGo takes off the time played.
        voice->m_pausedFor += SDL_GetTicks() - voice->m_pausedAt;
        Mix_Resume(voice->m_channel);
    }
}

void SdlAudioOutput::SetVolume(AudioVoice id, float volume)
{
    if (Voice* voice = LiveVoice(id)) {
        voice->m_volume = volume;
        ApplyVolume(*voice);
    }
}

void SdlAudioOutput::SetPitch(AudioVoice, float)
{
    // A playing channel's rate is fixed; see the class comment.
}

// The setting is stored under the bus's key, whether or not a voice is sounding there, and a voice
// started later takes it up through ApplyVolume in Play. Ended voices are skipped because their
// channel may by now carry another voice.
void SdlAudioOutput::SetBusVolume(std::string_view busPath, float volume)
{
    m_buses[BusKey(busPath)].m_volume = volume;
    for (const auto& [id, voice] : m_voices)
        if (Live(id, voice))
            ApplyVolume(voice);
}

void SdlAudioOutput::SetBusMute(std::string_view busPath, bool muted)
{
    // The mute is kept apart from the volume, so unmuting brings the earlier level back.
    m_buses[BusKey(busPath)].m_muted = muted;
    for (const auto& [id, voice] : m_voices)
        if (Live(id, voice))
            ApplyVolume(voice);
}

void SdlAudioOutput::StopBus(std::string_view busPath, std::uint32_t fadeMilliseconds)
{
    for (auto& [id, voice] : m_voices) {
        if (!Live(id, voice) || !Governs(BusKey(busPath), voice.m_route))
            continue;
        // A later LetGo then leaves the voice alone, so it cannot set an end of its own on a
        // channel that is already stopping.
        voice.m_loop = false;
        // A paused channel would never get through its fade.
        if (fadeMilliseconds == 0 || voice.m_paused)
            Mix_HaltChannel(voice.m_channel);
        else
            Mix_FadeOutChannel(voice.m_channel, static_cast<int>(fadeMilliseconds));
    }
}

bool SdlAudioOutput::IsFadingOut(AudioVoice id) const
{
    const Voice* voice = LiveVoice(id);
    return voice && Mix_FadingChannel(voice->m_channel) == MIX_FADING_OUT;
}

// Every bus above the route counts, not just the nearest. With the master at 0.5 and "sfx/ui" at
// 0.5, "sfx/ui/click" gets 0.25. One muted bus silences the route, and a route under no stored bus
// gets 1.
float SdlAudioOutput::Gain(const std::string& route) const
{
    float gain = 1.0f;
    for (const auto& [key, bus] : m_buses) {
        if (!Governs(key, route))
            continue;
        if (bus.m_muted)
            return 0.0f;
        gain *= bus.m_volume;
    }
    return gain;
}

void SdlAudioOutput::ApplyVolume(const Voice& voice) const
{
    float level = voice.m_volume * Gain(voice.m_route);
    // The product is clamped rather than its factors, so a bus above 1 can make up for a quiet
    // voice. A level that is not finite becomes silence.
    level = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(voice.m_channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

int SdlAudioOutput::MixerVolume(AudioVoice id) const
{
    const Voice* voice = LiveVoice(id);
    // Passing -1 reads the channel's volume without changing it.
    return voice ? Mix_Volume(voice->m_channel, -1) : -1;
}

void SdlAudioOutput::Free(Voice& voice)
{
    // The chunk goes first: freeing it halts a channel that still plays it, after which nothing
    // reads the samples below. The shared m_chunk is not touched, since m_sounds owns it.
    if (voice.m_ownChunk)
        Mix_FreeChunk(voice.m_ownChunk);
    if (voice.m_ownSamples)
        SDL_free(voice.m_ownSamples);
    voice.m_ownChunk = nullptr;
    voice.m_ownSamples = nullptr;
}

void SdlAudioOutput::Sweep()
{
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (Live(it->first, it->second)) {
            ++it;
            continue;
        }
        Free(it->second);
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = m_voices.erase(it);
    }
}

void SdlAudioOutput::Poll() { Sweep(); }

}  // namespace engine
