/*
 * Builds the consent popup's scene in code and turns button presses into an answer for the consent
 * manager. Start takes the manager's pending context and shows one of two button groups; a press
 * then writes the result into that shared context and closes the popup through the manager's game
 * object. The two link buttons open a page and leave the question unanswered. Register has to run
 * before the scene can be loaded by name.
 */
#include "menus/consent/ConsentPopup.h"

#include <string>

#include "app/hud/HUDLayout.h"
#include "app/ui/LocaliseText.h"
#include "app/web/LinkUtility.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using PromptResult = ConsentManager::PendingConsentContext::PromptResult;

namespace {

engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

// The label gets a localisation key rather than the text itself. The press is bound to one popup
// instance, so the popup component must exist before its buttons are made.
engine::SceneObject* Button(const char* name, const char* key, engine::SceneObject& parent, ConsentPopup* popup,
                            void (ConsentPopup::*onClick)())
{
    engine::SceneObject* object = Child(name, parent);
    object->AddComponent<engine::ui::Button>()->OnClick().AddListener(popup, onClick);
    engine::SceneObject* label = Child("Label", *object);
    label->AddComponent<engine::ui::Text>();
    label->AddComponent<LocaliseText>()->SetKey(key);
    return object;
}

void BuildConsentPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(std::string(ConsentPopup::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<ConsentPopup>();
    engine::SceneObject* title = Child("Title", *root);
    title->AddComponent<engine::ui::Text>();
    title->AddComponent<LocaliseText>()->SetKey("CONSENT_POPUP_TITLE");
    // Left without a text here; Start fills it from the consent record.
    popup->m_consentText = engine::Ref<engine::ui::Text>(Child("ConsentText", *root)->AddComponent<engine::ui::Text>());

    // The buttons hang under one object per group, so that Start can switch a whole group by its
    // parent.
    engine::SceneObject* inPlace = Child("InPlaceConsent", *root);
    Button("AcceptButton", "CONSENT_POPUP_ACCEPT", *inPlace, popup, &ConsentPopup::OnConsentAccepted);
    Button("DismissButton", "CONSENT_POPUP_DISMISS", *inPlace, popup, &ConsentPopup::OnConsentDismissed);
    Button("ManageButton", "CONSENT_POPUP_MANAGE", *inPlace, popup, &ConsentPopup::OnManageConsentPressed);
    Button("PrivacyButton", "CONSENT_POPUP_PRIVACY", *inPlace, popup, &ConsentPopup::OnPrivacyPolicyPressed);
    popup->m_objectsForInPlaceConsent.emplace_back(inPlace);

    engine::SceneObject* systemBased = Child("SystemBasedConsent", *root);
    // Shares its handler with AcceptButton; OnConsentAccepted tells the two flows apart by
    // UseATTFlow.
    Button("ContinueButton", "CONSENT_POPUP_CONTINUE", *systemBased, popup, &ConsentPopup::OnConsentAccepted);
    popup->m_objectsForSystemBasedConsent.emplace_back(systemBased);
}

}  // namespace

void ConsentPopup::Register() { engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildConsentPopup); }

// Keeps its own shared pointer to the context, so an answer can still be written after the manager
// has let go of it. Without a manager, or outside a prompt, the context is null and the text stays
// untouched.
void ConsentPopup::Start()
{
    m_consentManager = FindSingleton<ConsentManager>();
    m_consentContext = m_consentManager ? m_consentManager->PendingContext() : nullptr;
    if (m_consentText && m_consentContext)
    {
        // The line break is added in every case: "We use data." is shown as "We use data.\n".
        const std::string message = m_consentContext->Consent ? m_consentContext->Consent->DefaultMessage() : "";
        m_consentText->SetText(message + "\n");
    }
    // A missing context counts as the in-place flow, so exactly one of the two flags is true.
    const bool systemFlow = m_consentContext && m_consentContext->UseATTFlow;
    SetActive(m_objectsForSystemBasedConsent, systemFlow);
    SetActive(m_objectsForInPlaceConsent, !systemFlow);
}

void ConsentPopup::OnConsentAccepted()
{
    if (m_consentContext && m_consentContext->UseATTFlow)
        StartCoroutine(DoATTConsentFlow());
    else
        Answer(PromptResult::Accepted);
}

void ConsentPopup::OnConsentDismissed() { Answer(PromptResult::Rejected); }

// The link first passes through LinkUtility, which may give no address; the press then does
// nothing. The privacy link below is opened as the manager returns it.
void ConsentPopup::OnManageConsentPressed()
{
    if (m_consentManager == nullptr)
        return;
    const std::optional<std::string> link = LinkUtility::GetOrvaneNetworkURL(m_consentManager->ManageConsentLink());
    if (link && !link->empty())
        m_consentManager->Game().OpenURL(*link);
}

void ConsentPopup::OnPrivacyPolicyPressed()
{
    if (m_consentManager != nullptr)
        m_consentManager->Game().OpenURL(m_consentManager->PrivacyPolicyLink());
}

// Answers after 0.2 s and one more frame, not at once like the other buttons. The result says only
// that this flow was gone through, not whether the player agreed.
engine::Routine ConsentPopup::DoATTConsentFlow()
{
    co_yield engine::WaitForSeconds{0.2f};
    co_yield engine::NextFrame;
    Answer(PromptResult::ATTFlowActioned);
}

// Writes the result before closing, so the answer is already in the shared context when the popup
// goes away. Without a context the popup just closes.
void ConsentPopup::Answer(PromptResult result)
{
    if (m_consentContext)
        m_consentContext->Result = result;
    ClosePopup();
}

// Closes by way of the game's back action, so nothing happens when no manager was found.
void ConsentPopup::ClosePopup()
{
    if (m_consentManager != nullptr)
        m_consentManager->Game().BackPressed();
}

// Skips references that no longer point to an object.
void ConsentPopup::SetActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool enabled)
{
    for (const auto& object : objects)
        if (object)
            object->SetActive(enabled);
}
