/*
 * Holds the state of a single screen in statics and hands out copies of its frame buffer.
 * ReadPixels only queues a request; EndOfFrame takes the whole queue, lets the read-back source
 * paint the buffer once, then copies each rectangle and runs its callback. The size sits apart
 * from the other settings, so SetResolution and Reset must change it together with the frame
 * buffer. Nothing is locked, so the calls belong on one thread.
 */
#include "engine/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Console.h"

namespace engine {
namespace {

constexpr int DEFAULT_WIDTH = 1920;
constexpr int DEFAULT_HEIGHT = 1080;

// Constant-initialised apart from the rest: the size is asked several times a frame, so it
// needs no first-use check.
constinit int s_width = DEFAULT_WIDTH;
constinit int s_height = DEFAULT_HEIGHT;
// Whether a read-back waits for the frame's end; nearly every frame has none.
constinit bool s_readbackPending = false;

// Everything but the size and the pending flag. Reset repeats these initial values, so a changed
// default must be changed there too.
struct ScreenState
{
    bool m_fullScreen = true;
    float m_dpi = 160.0f;
    // Empty means the whole screen, which lets SafeArea() follow a new resolution without a stored
    // rectangle to update.
    std::optional<Rect> m_safeArea;
    ScreenOrientation m_orientation = ScreenOrientation::LandscapeLeft;
    int m_sleepTimeout = Screen::SYSTEM_SETTING;
    Texture2D m_frameBuffer{DEFAULT_WIDTH, DEFAULT_HEIGHT};
    std::vector<std::shared_ptr<ScreenReadback>> m_pending;
    std::function<void(Texture2D&)> m_readbackSource;
};

ScreenState& State()
{
    // Built on first use, so the frame buffer is not allocated during static initialisation.
    static ScreenState state;
    return state;
}

// Truncates toward zero like an integer cast, without the undefined cast of huge or NaN values.
int ToPixel(float value)
{
    // Must come before the clamp, which hands NaN back unchanged because its comparisons are
    // false.
    if (std::isnan(value))
        return 0;
    // One billion is exact as a float and fits an int. 10.7 becomes 10 and -0.5 becomes 0.
    return static_cast<int>(std::clamp(value, -1.0e9f, 1.0e9f));
}

// Clips the rectangle against the source and copies the overlap; the other pixels keep the new
// texture's initial black. Both textures must have the same format and rows without padding, since
// offsets are computed from width and pixel size alone.
std::shared_ptr<Texture2D> Copy(const Rect& rect, const Texture2D& source)
{
    const int x0 = ToPixel(rect.x);
    const int y0 = ToPixel(rect.y);
    const int width = std::clamp(ToPixel(rect.width), 0, Screen::MAX_SIDE);
    const int height = std::clamp(ToPixel(rect.height), 0, Screen::MAX_SIDE);
    auto texture = std::make_shared<Texture2D>(width, height, source.Format());
    // An empty texture is still a non-null one, so the request counts as done.
    if (width == 0 || height == 0)
        return texture;
    // Whole rows at a time: a screenshot is asked for every frame, a pixel at a time is too slow.
    const long long firstX = std::max(0LL, -static_cast<long long>(x0));
    // Columns firstX up to endX of the copy lie on the source. With x0 = -2, width 5 and a source
    // 8 wide, firstX is 2 and endX is 5: columns 2 to 4 come from source columns 0 to 2. A
    // rectangle wholly to one side gives endX <= firstX.
    const long long endX = std::min(static_cast<long long>(width), static_cast<long long>(source.Width()) - x0);
    const std::size_t pixelBytes = static_cast<std::size_t>(source.BytesPerPixel());
    bool outside = firstX > 0 || endX < width;
    for (int y = 0; y < height; ++y) {
        const long long sourceY = static_cast<long long>(y0) + y;
        // Skipping here also keeps negative rows and lengths away from the unsigned casts below.
        if (sourceY < 0 || sourceY >= source.Height() || endX <= firstX) {
            outside = true;
            continue;
        }
        // In the example above, row 1 in RGB24 with y0 = 0 reads from byte (8 + 0) * 3 = 24,
        // writes to byte (5 + 2) * 3 = 21 and copies 9 bytes.
        const std::size_t from = (static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(source.Width()) +
                                  static_cast<std::size_t>(x0 + firstX)) * pixelBytes;
        const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(firstX)) * pixelBytes;
        std::memcpy(texture->PixelData().data() + to, source.PixelData().data() + from,
                    static_cast<std::size_t>(endX - firstX) * pixelBytes);
    }
    // Warned once per copy, however many rows fall outside.
    if (outside)
        Console::Warning("Screen read-back reaches outside the " + std::to_string(source.Width()) + " x " +
                         std::to_string(source.Height()) + " screen; those pixels are black");
    return texture;
}

}  // namespace

int Screen::Width() { return s_width; }
int Screen::Height() { return s_height; }
bool Screen::FullScreen() { return State().m_fullScreen; }

// A refused size changes nothing, the full-screen flag included. Pending read-backs are kept and
// will copy from the resized buffer.
void Screen::SetResolution(int width, int height, bool fullScreen)
{
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        Console::Warning("Screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
                         " refused");
        return;
    }
    ScreenState& state = State();
    // Has to run while s_width and s_height still hold the old size. Going from 1000 to 500 wide
    // gives sx = 0.5, so an area starting at x = 100 moves to 50.
    if (state.m_safeArea) {
        const float sx = static_cast<float>(width) / static_cast<float>(s_width);
        const float sy = static_cast<float>(height) / static_cast<float>(s_height);
        Rect& area = *state.m_safeArea;
        area = {area.x * sx, area.y * sy, area.width * sx, area.height * sy};
    }
    s_width = width;
    s_height = height;
    state.m_fullScreen = fullScreen;
    state.m_frameBuffer.Reinitialize(width, height, TextureFormat::RGB24, false);
}

float Screen::Dpi() { return State().m_dpi; }
void Screen::SetDpi(float dpi) { State().m_dpi = dpi; }

Rect Screen::SafeArea()
{
    const ScreenState& state = State();
    if (state.m_safeArea)
        return *state.m_safeArea;
    return {0.0f, 0.0f, static_cast<float>(s_width), static_cast<float>(s_height)};
}

void Screen::SetSafeArea(const Rect& area) { State().m_safeArea = area; }

ScreenOrientation Screen::Orientation() { return State().m_orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().m_orientation = orientation; }

int Screen::SleepTimeout() { return State().m_sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { State().m_sleepTimeout = timeout; }

Texture2D& Screen::FrameBuffer() { return State().m_frameBuffer; }

// The rectangle is not checked until the copy is made. The queue shares ownership, so the caller
// may drop the result and still get the callback.
std::shared_ptr<ScreenReadback> Screen::ReadPixels(const Rect& rect,
                                                   std::function<void(std::shared_ptr<Texture2D>)> callback)
{
    auto request = std::make_shared<ScreenReadback>();
    request->m_rect = rect;
    request->m_callback = std::move(callback);
    State().m_pending.push_back(request);
    s_readbackPending = true;
    return request;
}

void Screen::EndOfFrame()
{
    if (!s_readbackPending)
        return;
    // The flag and the queue are both emptied before any outside code runs. A request made by the
    // source or a callback then raises the flag again and joins a fresh list, not the one being
    // walked.
    s_readbackPending = false;
    ScreenState& state = State();
    const std::vector<std::shared_ptr<ScreenReadback>> requests = std::exchange(state.m_pending, {});
    if (!requests.empty() && state.m_readbackSource)
        state.m_readbackSource(state.m_frameBuffer);
    for (const auto& request : requests) {
        // Set before the callback, which therefore sees the request as done.
        request->m_texture = Copy(request->m_rect, state.m_frameBuffer);
        // Taken out of the request so that its captures are released after the call, even if they
        // hold the request itself.
        auto callback = std::exchange(request->m_callback, {});
        if (!callback)
            continue;
        // A throwing callback is logged and the remaining requests are still served.
        try {
            callback(request->m_texture);
        } catch (const std::exception& error) {
            Console::Error(std::string("Screen read-back callback failed: ") + error.what());
        } catch (...) {
            Console::Error("Screen read-back callback failed");
        }
    }
}

std::size_t Screen::PendingReadbacks() { return State().m_pending.size(); }

void Screen::SetReadbackSource(std::function<void(Texture2D&)> source) { State().m_readbackSource = std::move(source); }

// A dropped request never becomes done and its callback is never called. The read-back source is
// deliberately left in place.
void Screen::Reset()
{
    ScreenState& state = State();
    s_width = DEFAULT_WIDTH;
    s_height = DEFAULT_HEIGHT;
    state.m_fullScreen = true;
    state.m_dpi = 160.0f;
    state.m_safeArea.reset();
    state.m_orientation = ScreenOrientation::LandscapeLeft;
    state.m_sleepTimeout = Screen::SYSTEM_SETTING;
    state.m_frameBuffer.Reinitialize(DEFAULT_WIDTH, DEFAULT_HEIGHT, TextureFormat::RGB24, false);
    state.m_pending.clear();
    s_readbackPending = false;
}

}  // namespace engine
