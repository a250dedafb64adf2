/*
 * Counts open suppressions in shared state, so that only the outermost pair touches the screen's
 * time-out.
 */
#include "platform/device/SleepSupressionScope.h"

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "engine/Screen.h"

namespace {

int s_supressionCount = 0;
int s_prevTimeout = 0;

}  // namespace

void SleepSupressionScope::Push()
{
    if (s_supressionCount == 0) {
        Log::Info(LogID::PLATFORM, "Suppressing sleep timeout");
        // Saved before it is overwritten; nested pushes skip this and so keep the original value.
        s_prevTimeout = engine::Screen::SleepTimeout();
        engine::Screen::SetSleepTimeout(engine::Screen::NEVER_SLEEP);
    }
    ++s_supressionCount;
    Log::Verbose(LogID::PLATFORM, "SleepSupressionScope.Push = {0}", s_supressionCount);
}

void SleepSupressionScope::Pop()
{
    // Compares the count before the decrement. A pop at 0 restores nothing and reaches -1, which
    // is reset below.
    if (s_supressionCount-- == 1) {
        Log::Info(LogID::PLATFORM, "Restoring sleep timeout {0}", s_prevTimeout);
        engine::Screen::SetSleepTimeout(s_prevTimeout);
    }
    Log::Verbose(LogID::PLATFORM, "SleepSupressionScope.Pop = {0}", s_supressionCount);
    if (s_supressionCount < 0) {
        Log::Error(LogID::PLATFORM, "Sleep Suppression is < 0! {0}", s_supressionCount);
        s_supressionCount = 0;
    }
}
