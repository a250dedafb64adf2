/*
 * Holds the one shared audio system, made on first request as a DesktopAudioSystem that keeps no
 * record. Setting null only empties the holder; the next System() call makes the new one.
 */
#include "platform/audio/NativeAudio.h"

#include "platform/audio/DesktopAudio.h"

namespace {

std::shared_ptr<IAudioSystem>& Installed()
{
    static std::shared_ptr<IAudioSystem> s_system;
    return s_system;
}

}  // namespace

std::shared_ptr<IAudioSystem> NativeAudio::System()
{
    auto& system = Installed();
    if (!system)
        system = std::make_shared<DesktopAudioSystem>(DesktopAudioSystem::Record::Nothing);
    return system;
}

void NativeAudio::SetSystem(std::shared_ptr<IAudioSystem> system) { Installed() = std::move(system); }
