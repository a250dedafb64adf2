#pragma once

#include <memory>
#include <utility>

#include "engine/App.h"

/// One shared object kept for the engine run in which it was made, as the game's "loaded on first
/// use and kept for the run" services are: it is dropped when that run quits, and one made while
/// no engine was running is replaced once one is. Main thread only; meant for function statics.
template <class T>
class HeldForRun
{
public:
    // Subscribing here makes the app's state first, so it outlives this object.
    HeldForRun() : m_listener(engine::App::OnQuit().Add([this] { m_value.reset(); })) {}
    HeldForRun(const HeldForRun&) = delete;
    HeldForRun& operator=(const HeldForRun&) = delete;
    ~HeldForRun() { engine::App::OnQuit().Remove(m_listener); }

    /// The kept object, made by `make` when there is none for this run.
    template <class Make>
    const std::shared_ptr<T>& Get(Make&& make)
    {
        if (m_value && m_madeWhilePlaying == engine::App::IsPlaying())
            return m_value;
        m_madeWhilePlaying = engine::App::IsPlaying();
        m_value = std::forward<Make>(make)();
        return m_value;
    }

private:
    engine::ListenerId m_listener;
    std::shared_ptr<T> m_value;
    bool m_madeWhilePlaying = false;
};
