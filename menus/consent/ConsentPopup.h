#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "menus/consent/ConsentManager.h"

namespace engine {
class Scene;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// The popup "ConsentPopup": shows the consent record's message and writes the player's answer
/// into the consent manager's pending context, then closes itself. It stores nothing.
class ConsentPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "ConsentPopup";

    // Set up with the scene.
    /// May be absent.
    engine::Ref<engine::ui::Text> m_consentText;
    std::vector<engine::Ref<engine::SceneObject>> m_objectsForSystemBasedConsent;
    std::vector<engine::Ref<engine::SceneObject>> m_objectsForInPlaceConsent;

    void OnConsentAccepted();
    void OnConsentDismissed();
    void OnManageConsentPressed();
    void OnPrivacyPolicyPressed();

    /// Registers the popup's scene.
    static void Register();

protected:
    void Start() override;

private:
    engine::Routine DoATTConsentFlow();
    void Answer(ConsentManager::PendingConsentContext::PromptResult result);
    void ClosePopup();
    static void SetActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool enabled);

    ConsentManager* m_consentManager = nullptr;
    std::shared_ptr<ConsentManager::PendingConsentContext> m_consentContext;
};
