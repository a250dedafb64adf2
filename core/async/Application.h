#pragma once

#include "core/singletons/BaseSingleton.h"
#include "engine/Event.h"

namespace Tarnby::Core {

/// The app's lifecycle as three static events that any code can subscribe to without owning a
/// component: paused or resumed, focus gained or lost, and quitting. Adding or removing a
/// callback goes through Instance(), so the first subscription creates the component (on a
/// scene object named "Application", kept across scene loads).
///
/// Callbacks run in the order they were added (one added twice runs twice); removing takes out
/// the last matching one (Event::Remove / RemoveOwner) and removing one that is not there changes
/// nothing. The accessors throw std::logic_error while no engine is running.
class Application final : public SingletonBehaviour<Application>
{
public:
    /// Callbacks get true when the app is paused, false when it resumes.
    static engine::Event<bool>& ApplicationPaused();
    /// Callbacks get whether the app has focus.
    static engine::Event<bool>& ApplicationFocused();
    static engine::Event<>& ApplicationQuit();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    static Application& Require();

    engine::Event<bool> m_applicationPaused;
    engine::Event<bool> m_applicationFocused;
    engine::Event<> m_applicationQuit;
};

}  // namespace Tarnby::Core
