#include "engine/AudioOutput.h"

namespace engine {
namespace {

IAudioOutput* s_current = nullptr;

}  // namespace

IAudioOutput* AudioOutput::Current() { return s_current; }

void AudioOutput::Install(IAudioOutput* output) { s_current = output; }

void AudioOutput::Uninstall(const IAudioOutput* output)
{
    if (s_current == output)
        s_current = nullptr;
}

}  // namespace engine
