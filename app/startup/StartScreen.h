#pragma once

#include <string_view>

#include "engine/Behaviour.h"

/// The app's first screen: half a second after it is shown it starts loading "AppStart", once.
/// In the frame after its first, the menu music (the longest sound, which the content load starts)
/// is read, so the load after the wait does not pay for it.
class StartScreen : public engine::Behaviour
{
public:
    static constexpr float DELAY_SECONDS = 0.5f;
    /// The scene it loads; the composition root builds it (AppScenes::APP_START).
    static constexpr std::string_view NEXT_SCENE = "AppStart";

    bool Initialized() const { return m_initialized; }

protected:
    void Update() override;

private:
    float m_timer = 0.0f;
    bool m_initialized = false;
    int m_framesShown = 0;
};
