/*
 * Connects the engine to SDL: it opens something to draw on, feeds SDL's events into the engine's
 * input and app state, and shows finished frames. A window is drawn with GL if that works and with
 * SDL's own renderer if not; without a window, drawing goes to an EGL context or, failing that, to
 * a surface in memory. Each opening path ends in Install, which registers the renderer with the
 * engine and begins the first frame. After that, PollEvents takes in events and begins a frame,
 * and Present shows what was drawn.
 */
#include "engine/frontend/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Rendering.h"
#include "engine/Screen.h"
#include "engine/frontend/EglContext.h"
#include "engine/frontend/GlRenderer.h"
#include "engine/frontend/SdlAudio.h"
#include "engine/frontend/SdlRenderer.h"

namespace engine {
namespace {

constexpr int MOUSE_FINGER = 0;

KeyCode ToKeyCode(SDL_Keycode key)
{
    // Letters, digits and function keys are mapped by their distance from the first of their
    // range, so SDLK_c becomes A + 2. This relies on KeyCode numbering each range without gaps, in
    // the same order.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE: return Input::BACK_KEY;
    case SDLK_AC_BACK: return Input::BACK_KEY;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    // Handle drops a key that comes back as None.
    default: return KeyCode::None;
    }
}

// SDL numbers the buttons left, middle, right; ours are left, right, middle.
int ToMouseButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Mesa's software rasteriser starts a thread per core, but a 540 x 960 frame needs few, and on a
// busy machine each extra one is another to wait for before the frame is done (the frame times'
// spikes). A value already set stays; other drivers ignore it.
void LimitSoftwareRasterThreads() { setenv("LP_NUM_THREADS", "4", 0); }

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::OpenWindow(const std::string& title, int width, int height)
{
    // Touches come as touches only; SDL would otherwise repeat them as mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::Warning(std::string("No display for a window: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers whose windows nobody sees.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        // No front end exists yet whose destructor would close the video subsystem, so it is
        // closed by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Console::Warning("No display for a window: SDL could only draw off screen");
        return nullptr;
    }
    std::unique_ptr<SdlFrontEnd> frontEnd(new SdlFrontEnd());
    // From here on, each early return leaves the cleanup to the destructor, which closes video
    // only if this flag is set.
    frontEnd->m_videoStarted = true;
    if (frontEnd->MakeGlWindow(title, width, height)) {
        frontEnd->Install();
        return frontEnd;
    }
    // The GL attempt has destroyed its window, so this is a fresh one, made without the OpenGL
    // flag.
    frontEnd->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!frontEnd->m_window) {
        Console::Warning(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    frontEnd->m_sdlRenderer = SDL_CreateRenderer(frontEnd->m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!frontEnd->m_sdlRenderer)
        frontEnd->m_sdlRenderer = SDL_CreateRenderer(frontEnd->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!frontEnd->m_sdlRenderer) {
        Console::Warning(std::string("Cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    // Starts from the requested size, which stands if the query fails. The engine's screen follows
    // the pixels really drawn.
    int drawnWidth = width, drawnHeight = height;
    SDL_GetRendererOutputSize(frontEnd->m_sdlRenderer, &drawnWidth, &drawnHeight);
    Screen::SetResolution(drawnWidth, drawnHeight, false);
    frontEnd->m_renderer = std::make_unique<SdlRenderer>(frontEnd->m_sdlRenderer);
    frontEnd->Install();
    return frontEnd;
}

// On success the window, context and renderer are all set. On failure everything made here is
// destroyed and set to null again, so OpenWindow can go on with a plain window.
bool SdlFrontEnd::MakeGlWindow(const std::string& title, int width, int height)
{
    LimitSoftwareRasterThreads();
    // The attributes must be set before the window is created, because SDL picks the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    if (m_window)
        m_glContext = SDL_GL_CreateContext(m_window);
    if (m_glContext) {
        // The game paces its own frames.
        SDL_GL_SetSwapInterval(0);
        int drawnWidth = width, drawnHeight = height;
        SDL_GL_GetDrawableSize(m_window, &drawnWidth, &drawnHeight);
        Screen::SetResolution(drawnWidth, drawnHeight, false);
        // Comes after the context, which SDL makes current when it creates it.
        m_renderer = GlRenderer::Create(false);
        if (m_renderer)
            return true;
    } else {
        // Reached whether the window or the context failed; SDL's last error tells which.
        Console::Warning(std::string("No GL in the window, drawing without it: ") + SDL_GetError());
    }
    // The context goes before the window it was made for.
    if (m_glContext)
        SDL_GL_DeleteContext(m_glContext);
    m_glContext = nullptr;
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_window = nullptr;
    return false;
}

// Needs no display. EGL is tried first, and a context whose renderer cannot be made is dropped
// before falling back to the surface. The surface takes the size the engine's screen has at that
// moment.
std::unique_ptr<SdlFrontEnd> SdlFrontEnd::OpenSoftware()
{
    std::unique_ptr<SdlFrontEnd> frontEnd(new SdlFrontEnd());
    LimitSoftwareRasterThreads();
    if (auto context = EglContext::Create()) {
        frontEnd->m_eglContext = std::move(context);
        frontEnd->m_renderer = GlRenderer::Create(true);
        if (frontEnd->m_renderer) {
            frontEnd->Install();
            return frontEnd;
        }
        frontEnd->m_eglContext.reset();
    }
    if (!frontEnd->MakeSoftwareTarget(Screen::Width(), Screen::Height()))
        return nullptr;
    frontEnd->Install();
    return frontEnd;
}

// Serves both the first opening and a later change of screen size, so it begins by clearing what
// an earlier call made. The order matters: the engine's renderer draws through SDL's, which in
// turn draws into the surface.
bool SdlFrontEnd::MakeSoftwareTarget(int width, int height)
{
    m_renderer.reset();
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    m_sdlRenderer = nullptr;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface)
        m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
    // Covers both failures, since without a surface no SDL renderer was made.
    if (!m_sdlRenderer) {
        Console::Error(std::string("Cannot make a drawing surface: ") + SDL_GetError());
        return false;
    }
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, m_surface);
    // On a size change the engine still holds the renderer destroyed above, so the new one has to
    // be registered here; Install runs only at opening.
    Rendering::SetRenderer(m_renderer.get());
    return true;
}

void SdlFrontEnd::Install()
{
    Rendering::SetRenderer(m_renderer.get());
    // The callback looks m_renderer up when it is called, so it also works after
    // MakeSoftwareTarget has replaced it. It holds this object's address, which is why the
    // destructor clears it.
    Screen::SetReadbackSource([this](Texture2D& frameBuffer) { m_renderer->ReadBack(frameBuffer); });
    m_renderer->BeginFrame();
}

SdlFrontEnd::~SdlFrontEnd()
{
    m_audio.reset();
    // Another front end may have installed itself since; its renderer and readback source must
    // then stay.
    if (m_renderer && Rendering::GetRenderer() == m_renderer.get()) {
        Rendering::SetRenderer(nullptr);
        Screen::SetReadbackSource({});
    }
    // Renderers go before the contexts and surfaces they draw with, and the window after both.
    // Most of these are null, as each way of opening makes only some of them.
    m_renderer.reset();
    m_eglContext.reset();
    if (m_glContext)
        SDL_GL_DeleteContext(m_glContext);
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

IAudioOutput* SdlFrontEnd::Audio() const { return m_audio.get(); }

bool SdlFrontEnd::OpenAudio(const std::filesystem::path& resourcesFolder)
{
    // The old output must be gone before a new one opens. Assigning over it would run its
    // destructor last, which halts all mixer channels and closes the audio the new one had just
    // opened.
    m_audio.reset();
    m_audio = SdlAudioOutput::Open(resourcesFolder);
    return m_audio != nullptr;
}

unsigned SdlFrontEnd::WindowId() const { return m_window ? SDL_GetWindowID(m_window) : 0; }

// SDL counts y down from the top and the engine up from the bottom: on a 960 high screen, y 100
// becomes 860.
Vector2 SdlFrontEnd::ToScreen(float x, float y) const
{
    return {x, static_cast<float>(Screen::Height()) - y};
}

int SdlFrontEnd::FingerIdFor(long long sdlFinger, bool create)
{
    if (auto it = m_fingers.find(sdlFinger); it != m_fingers.end())
        return it->second;
    // A move or lift of a finger whose press was not seen gets no id, and the caller drops the
    // event.
    if (!create)
        return -1;
    // The mouse is finger 0; touches take the lowest free id after it.
    int id = MOUSE_FINGER + 1;
    // With ids 1 and 3 in use, a new finger gets 2. An id comes free when its finger lifts, so the
    // numbers stay small.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    m_fingers.emplace(sdlFinger, id);
    return id;
}

// Moves are gathered while events are handled and queued afterwards, so that many motions in one
// poll become one position per finger. Presses and releases are queued at once, in the order SDL
// gives them.
void SdlFrontEnd::PollEvents()
{
    if (m_audio)
        m_audio->Poll();
    if (m_window) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Handle(event);
        if (m_pendingMouse)
            Input::QueueMousePosition(*m_pendingMouse);
        for (const auto& [finger, position] : m_pendingMoves)
            Input::QueueTouch(finger, position, TouchPhase::Moved);
        m_pendingMouse.reset();
        m_pendingMoves.clear();
    } else if (m_surface && (m_surface->w != Screen::Width() || m_surface->h != Screen::Height())) {
        // Without a window no event announces a new size, so the surface is compared with the
        // screen on each poll. The EGL path has no surface and does not come here.
        MakeSoftwareTarget(Screen::Width(), Screen::Height());
    }
    if (m_renderer)
        m_renderer->BeginFrame();
}

void SdlFrontEnd::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // Closing is acted on once, however many quit events arrive.
        if (!m_closed) {
            // The pause comes first so the game saves as it does when the device sends it away.
            m_closed = true;
            App::SetPaused(true);
            App::Quit();
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: App::SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: App::SetFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimised = true;
            App::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // SDL also sends "shown" for a window that was not minimised, such as when it first
            // opens. The flag keeps that from lifting a pause that had another cause.
            if (m_minimised) {
                m_minimised = false;
                App::SetPaused(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int width = event.window.data1, height = event.window.data2;
            // The event gives the size in window units, which can differ from pixels, so the drawn
            // size is asked for in the way that suits the renderer.
            if (m_glContext)
                SDL_GL_GetDrawableSize(m_window, &width, &height);
            else
                SDL_GetRendererOutputSize(m_sdlRenderer, &width, &height);
            if (width != Screen::Width() || height != Screen::Height())
                Screen::SetResolution(width, height, false);
            break;
        }
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key sends repeats; dropping them makes one press one key-down. Typed text comes
        // through its own event and still repeats.
        if (event.key.repeat)
            break;
        const KeyCode key = ToKeyCode(event.key.keysym.sym);
        if (key == KeyCode::None)
            break;
        if (event.type == SDL_KEYDOWN)
            Input::QueueKeyDown(key);
        else
            Input::QueueKeyUp(key);
        break;
    }
    case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
    case SDL_MOUSEMOTION:
        // Drops mouse events that SDL made from touches, which would otherwise count the same
        // finger twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        m_pendingMouse = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // While the left button is held, the mouse also acts as finger 0, so a drag moves both the
        // pointer and that touch.
        if (m_mouseDown)
            m_pendingMoves[MOUSE_FINGER] = *m_pendingMouse;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            break;
        const int button = ToMouseButton(event.button.button);
        // Buttons beyond the three known ones are ignored.
        if (button < 0)
            break;
        const Vector2 position = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // The press carries its own, newer position. A motion left pending would be queued after
        // it at the end of the poll and put the pointer back to where it was before.
        m_pendingMouse.reset();
        Input::QueueMousePosition(position);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (down)
            Input::QueueMouseButtonDown(button);
        else
            Input::QueueMouseButtonUp(button);
        // Only the left button touches, and only when its state really changes, so a release
        // without a press seen here does not end a touch that never began.
        if (button == 0 && down != m_mouseDown) {
            m_mouseDown = down;
            // A waiting move would be queued after this event and so reach the engine after the
            // touch had ended.
            m_pendingMoves.erase(MOUSE_FINGER);
            Input::QueueTouch(MOUSE_FINGER, position, down ? TouchPhase::Began : TouchPhase::Ended);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives touches as fractions of the window with y downwards. On a 540 x 960 screen,
        // (0.5, 0.25) becomes (270, 720).
        const Vector2 position{event.tfinger.x * static_cast<float>(Screen::Width()),
                               (1.0f - event.tfinger.y) * static_cast<float>(Screen::Height())};
        const long long sdlFinger = static_cast<long long>(event.tfinger.fingerId);
        // Only a press may hand out a new id.
        const int finger = FingerIdFor(sdlFinger, event.type == SDL_FINGERDOWN);
        if (finger < 0)
            break;
        if (event.type == SDL_FINGERMOTION) {
            m_pendingMoves[finger] = position;
            break;
        }
        // As with the mouse, an older move must not follow a press or lift; nothing is lost, as
        // the event brings the latest position.
        m_pendingMoves.erase(finger);
        Input::QueueTouch(finger, position, event.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Ended);
        // The id is given back only after the end of its touch has been queued under it.
        if (event.type == SDL_FINGERUP)
            m_fingers.erase(sdlFinger);
        break;
    }
    default: break;
    }
}

// With GL in a window the buffers are swapped, and with SDL's renderer the frame is presented.
// Without a window nothing is shown, and the renderer just finishes its frame.
void SdlFrontEnd::Present()
{
    if (m_window && m_glContext)
        SDL_GL_SwapWindow(m_window);
    else if (m_window)
        SDL_RenderPresent(m_sdlRenderer);
    else if (m_renderer)
        m_renderer->FinishFrame();
}

}  // namespace engine
