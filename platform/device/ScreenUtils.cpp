/*
 * Changes the screen resolution while keeping the native aspect ratio, and tells listeners
 * afterwards. One process-wide state holds the native size, the DPI scale and the listeners. Each
 * setter computes the missing side from the native size, records that size before the first
 * change, sets the screen, updates the scale and then raises the event.
 */
#include "platform/device/ScreenUtils.h"

#include <mutex>
#include <string>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "engine/Screen.h"

namespace {

struct ScreenUtilsState
{
    // A negative width means that no native size is recorded yet; the getters then read the live
    // screen.
    int m_nativeWidth = -1;
    int m_nativeHeight = -1;
    float m_dpiScale = 1.0f;
    std::mutex m_callbacksLock;
    engine::Event<> m_onScreenResolutionChanged;
};

ScreenUtilsState& State()
{
    static ScreenUtilsState s_state;
    return s_state;
}

void RecordNativeSize()
{
    // Only the first call records. Later the screen may already be lowered, and its size would be
    // mistaken for the native one.
    ScreenUtilsState& state = State();
    if (state.m_nativeWidth >= 0)
        return;
    state.m_nativeWidth = engine::Screen::Width();
    state.m_nativeHeight = engine::Screen::Height();
}

void RaiseChanged()
{
    // The listeners are copied under the lock and called after its release, because std::mutex is
    // not recursive: a callback that adds or removes a listener would otherwise deadlock.
    engine::Event<> snapshot;
    {
        std::lock_guard lock(State().m_callbacksLock);
        snapshot = State().m_onScreenResolutionChanged;
    }
    snapshot.Raise();
}

// The screen refuses sizes below one pixel; without this the scale would follow a size never set.
bool IsSettable(int width, int height)
{
    if (width >= 1 && height >= 1)
        return true;
    Log::Warning(LogID::PLATFORM, "ScreenUtils: resolution {0} x {1} is not possible", width, height);
    return false;
}

}  // namespace

int ScreenUtils::NativeWidth() { return State().m_nativeWidth < 0 ? engine::Screen::Width() : State().m_nativeWidth; }

int ScreenUtils::NativeHeight()
{
    return State().m_nativeHeight < 0 ? engine::Screen::Height() : State().m_nativeHeight;
}

engine::Rect ScreenUtils::NativeSafeArea() { return engine::Screen::SafeArea(); }

float ScreenUtils::DPI() { return engine::Screen::Dpi() * State().m_dpiScale; }

void ScreenUtils::SetMaxWidthScreenResolution(int maxWidth)
{
    if (maxWidth >= NativeWidth())
        return;
    // At 2560 x 1440, a maximum width of 1280 gives 1440 / 2560 * 1280 = 720. The cast truncates,
    // so a width of 1 gives 0.5625, hence height 0, which is refused below.
    const int height = static_cast<int>(static_cast<float>(NativeHeight()) / static_cast<float>(NativeWidth()) *
                                        static_cast<float>(maxWidth));
    if (!IsSettable(maxWidth, height))
        return;
    // Must come before SetResolution, which changes the size that would be recorded.
    RecordNativeSize();
    engine::Screen::SetResolution(maxWidth, height, true);
    State().m_dpiScale = static_cast<float>(maxWidth) / static_cast<float>(NativeWidth());
    RaiseChanged();
}

void ScreenUtils::SetMaxHeightScreenResolution(int maxHeight)
{
    if (maxHeight >= NativeHeight())
        return;
    const int width = static_cast<int>(static_cast<float>(NativeWidth()) / static_cast<float>(NativeHeight()) *
                                       static_cast<float>(maxHeight));
    if (!IsSettable(width, maxHeight))
        return;
    RecordNativeSize();
    engine::Screen::SetResolution(width, maxHeight, true);
    // Uses the truncated width, so the DPI follows what is really set: a maximum height of 1000
    // gives 1777 / 2560.
    State().m_dpiScale = static_cast<float>(width) / static_cast<float>(NativeWidth());
    RaiseChanged();
}

void ScreenUtils::ResetToNativeResolution()
{
    // With nothing recorded, NativeWidth() is the current width, so this returns without raising
    // the event.
    if (NativeWidth() == engine::Screen::Width())
        return;
    engine::Screen::SetResolution(NativeWidth(), NativeHeight(), true);
    State().m_dpiScale = 1.0f;
    RaiseChanged();
}

engine::ListenerId ScreenUtils::AddOnScreenResolutionChanged(std::function<void()> callback)
{
    std::lock_guard lock(State().m_callbacksLock);
    return State().m_onScreenResolutionChanged.Add(std::move(callback));
}

bool ScreenUtils::RemoveOnScreenResolutionChanged(engine::ListenerId id)
{
    std::lock_guard lock(State().m_callbacksLock);
    return State().m_onScreenResolutionChanged.Remove(id);
}
