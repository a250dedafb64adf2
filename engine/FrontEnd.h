#pragma once

namespace engine {

class IAudioOutput;

/// What connects the engine to a player: it moves the window's and devices' events into Input,
/// Screen and App before each frame and shows each finished frame. Headless (tests, CI, the
/// auto-play harness) it is HeadlessFrontEnd; the desktop one lives in engine/frontend.
class IFrontEnd
{
public:
    virtual ~IFrontEnd() = default;
    /// Called before each Engine::Step: queues input and reports focus, pause, resize and close.
    virtual void PollEvents() = 0;
    /// Called after each Engine::Step: shows the frame the render step drew.
    virtual void Present() = 0;
    /// Whether a player sees a window.
    virtual bool HasWindow() const = 0;
    /// Where sound goes; none when nothing is heard.
    virtual IAudioOutput* Audio() const { return nullptr; }
};

/// No window, no input and nothing drawn: the frame buffer is left to whoever paints it.
class HeadlessFrontEnd final : public IFrontEnd
{
public:
    void PollEvents() override {}
    void Present() override {}
    bool HasWindow() const override { return false; }
};

}  // namespace engine
