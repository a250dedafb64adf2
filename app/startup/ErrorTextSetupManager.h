#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class StringVar;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// The controller of the "ErrorPopup" scene: shows the translation of the shared message key
/// (rich text, line breaks as "<br>") and its close button, which it hides while a purchase is
/// being processed; the text follows the string tables that arrive or change while it is open.
/// Main thread only.
class ErrorTextSetupManager : public engine::Behaviour
{
public:
    static constexpr std::string_view PROCESSING_TRANSACTION = "PROCESSING_TRANSACTION";
    static constexpr std::string_view RESTORE_SUCCESS = "SETTINGS_RESTORE_SUCCESS";

    /// Raised at the end of the intro animation while a purchase is being processed; the store
    /// listens to go on with it.
    static engine::Event<>& StartAnimationFinished();

    /// The popup's text for a message key: "ID_" taken out, translated, breaks and colour tags
    /// rewritten for the label's rich text.
    static std::string MessageText(std::string_view key);

    void DoBack();
    void ClosePopup();
    void IntroAnimFinished();
    void OnShowCloseButton();
    /// A restore completed while the popup is open.
    void RestoreFinished();

    // Set up with the popup; the key is the "PopupText" resource unless set.
    engine::Ref<engine::ui::Text> m_LocaliseTextObj;
    engine::Ref<engine::SceneObject> m_closeButton;
    std::shared_ptr<StringVar> m_ActuallErrorKey;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetUpText();
    /// The label's text and font for the current key and language.
    void ShowMessage();
};
