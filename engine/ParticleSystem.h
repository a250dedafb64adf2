#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// An emitter of particles for a front end to draw; headless it keeps its settings and whether
/// it plays. The main settings are reached through Main().
class ParticleSystem : public Component
{
public:
    struct MainModule
    {
        Color m_startColor = Color::White();
        bool m_loop = true;
        float m_duration = 5.0f;
        bool m_playOnAwake = true;

        Color StartColor() const { return m_startColor; }
        void SetStartColor(const Color& color) { m_startColor = color; }
        bool Loop() const { return m_loop; }
        void SetLoop(bool loop) { m_loop = loop; }
    };

    MainModule& Main() { return m_main; }
    const MainModule& Main() const { return m_main; }

    void Play() { m_playing = true; m_emitting = true; }
    /// Stops emitting; particles already out fade by themselves.
    void Stop() { m_emitting = false; m_playing = false; }
    void Pause() { m_emitting = false; }
    void Clear() {}
    bool IsPlaying() const { return m_playing; }

private:
    MainModule m_main;
    bool m_playing = true;
    bool m_emitting = true;
};

}  // namespace engine
