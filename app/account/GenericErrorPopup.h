#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "services/AccountLinks.h"
#include "services/ErrorContext.h"

class UITransitionManager;

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

/// Opens "GenericErrorPopup" for an error context and keeps the context while it is open. A
/// persistent manager, reached through the registry. Main thread only.
class ErrorContextDialog : public engine::Behaviour, public IErrorContextDialog
{
public:
    /// Replaces a context still waiting for its answer: the popup shows the newest.
    void ShowErrorContext(const ErrorContext& context) override;
    /// None once a button has been pressed.
    const std::optional<ErrorContext>& Pending() const { return m_pending; }
    /// Runs the button's action once and closes the popup; later presses do nothing.
    void Press(int button);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// A popup closed without a press (the back key) answers with its last visible button, so
    /// whoever waits on the answer is never left waiting.
    void OnPopupClosed(const std::string& name);

    std::optional<ErrorContext> m_pending;
    engine::Ref<UITransitionManager> m_transitions;
};

/// The controller of the "GenericErrorPopup" scene: shows the pending context's title, message
/// (the English text when the key has no translation), buttons and no-connection icon, again
/// whenever string tables arrive or change while it is open.
class GenericErrorPopup : public engine::Behaviour
{
public:
    /// The key's translation, `fallback` when it has none.
    static std::string Localised(const std::string& key, const std::string& fallback);

    void Button01OnClick();
    void Button02OnClick();

    // Set up with the popup.
    engine::Ref<engine::ui::Text> m_title;
    engine::Ref<engine::ui::Text> m_message;
    engine::Ref<engine::ui::Text> m_button01Label;
    engine::Ref<engine::ui::Text> m_button02Label;
    engine::Ref<engine::SceneObject> m_button01;
    engine::Ref<engine::SceneObject> m_button02;
    engine::Ref<engine::SceneObject> m_noWifiIcon;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowPending();
};
