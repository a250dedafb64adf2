#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/FrontEnd.h"
#include "engine/math/Vector2.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class EglContext;
class IFrameRenderer;
class SdlAudioOutput;

/// The desktop front end on SDL2. Windowed, it opens a resizable window whose size is the
/// Screen's, feeds the mouse (as the first touch, y flipped to the bottom-left origin), touches
/// and keys (Escape is the back key) into Input, reports focus and minimising to App, and turns
/// closing into a pause then a quit. Headless, it draws off screen at the Screen's size with no
/// display at all. Either way it draws with OpenGL 3.3 core (the window's context, or Mesa's
/// surfaceless one headless) and falls back to an SDL renderer where there is no such GL; it
/// installs its renderer for the render step and fills Screen::FrameBuffer() when a read-back is
/// pending. One front end at a time; it uninstalls
/// itself when it goes.
class SdlFrontEnd final : public IFrontEnd
{
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    /// None, with the reason logged, when there is no display or SDL cannot make a window.
    static std::unique_ptr<SdlFrontEnd> OpenWindow(const std::string& title, int width = DEFAULT_WIDTH,
                                                   int height = DEFAULT_HEIGHT);
    /// Draws at the Screen's current size; none, logged, when SDL cannot make the surface.
    static std::unique_ptr<SdlFrontEnd> OpenSoftware();

    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    void PollEvents() override;
    void Present() override;
    bool HasWindow() const override { return m_window != nullptr; }
    IAudioOutput* Audio() const override;

    /// Opens the sound device with the sounds of the content's resources folder; false, logged,
    /// when there is none. Until then, and headless, nothing is heard.
    bool OpenAudio(const std::filesystem::path& resourcesFolder);

    /// Valid as long as this front end (and replaced when a headless SDL surface is resized).
    IFrameRenderer& Renderer() const { return *m_renderer; }
    /// Whether frames are drawn with OpenGL (else by an SDL renderer).
    bool DrawsWithGl() const { return m_glContext != nullptr || m_eglContext != nullptr; }
    /// The window's id for events pushed by tests; 0 headless.
    unsigned WindowId() const;

private:
    SdlFrontEnd() = default;
    bool MakeSoftwareTarget(int width, int height);
    bool MakeGlWindow(const std::string& title, int width, int height);
    void Install();
    void Handle(const SDL_Event& event);
    Vector2 ToScreen(float x, float y) const;
    int FingerIdFor(long long sdlFinger, bool create);

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    void* m_glContext = nullptr;
    std::unique_ptr<EglContext> m_eglContext;
    std::unique_ptr<IFrameRenderer> m_renderer;
    std::unique_ptr<SdlAudioOutput> m_audio;
    bool m_videoStarted = false;
    bool m_mouseDown = false;
    bool m_minimised = false;
    bool m_closed = false;
    std::map<long long, int> m_fingers;
    // Moves are merged to the latest per finger (the mouse is finger 0), so a frame never lags
    // behind the pointer.
    std::map<int, Vector2> m_pendingMoves;
    std::optional<Vector2> m_pendingMouse;
};

}  // namespace engine
