/*
 * Fills a prepared list of entries with the supported languages, marks the current one and changes
 * the game's language when another is pressed. Start pairs the container's children with the
 * languages by index. A press goes from the entry to the popup, which moves the selection and
 * starts the change as a coroutine. While enabled, the popup also listens for language changes and
 * then checks the fonts of its own two labels.
 */
#include "menus/settings/UILanguagePopup.h"

#include "app/cards/UIExtensions.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/DWKFontsManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/TextCase.h"

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::TextCase;

void UILanguageListEntry::OnEnable()
{
    if (m_checkboxEmpty)
        m_checkboxEmpty->SetActive(true);
    if (m_checkboxFull)
        m_checkboxFull->SetActive(false);
    const LocalisationManager* localisation = LocalisationManager::Instance();
    // An entry enabled before Start has given it a language stays unmarked here; Start marks the
    // current one itself.
    if (localisation && !m_language.empty() && m_language == localisation->CurrentLanguage())
        Selected(true);
}

void UILanguageListEntry::Selected(bool value)
{
    if (m_checkboxFull)
        m_checkboxFull->SetActive(value);
    if (m_checkboxEmpty)
        m_checkboxEmpty->SetActive(!value);
    if (m_button)
        m_button->SetInteractable(!value);
}

void UILanguageListEntry::OnButtonClick()
{
    // The scene search runs only while the reference is empty, so later presses reuse the popup
    // already found.
    if (!m_uiLanguagePopup)
        m_uiLanguagePopup = engine::Ref<UILanguagePopup>(engine::Object::FindObjectOfType<UILanguagePopup>());
    if (UILanguagePopup* popup = m_uiLanguagePopup.Get())
        popup->OnLanguageSelected(*this);
}

std::string UILanguagePopup::LanguageKey(std::string_view language)
{
    // The language "French", for example, gives the key "LANGUAGE_FRENCH".
    return std::string(LANGUAGE_KEY_PREFIX) + TextCase::ToUpper(language);
}

void UILanguagePopup::Start()
{
    LocalisationManager* localisation = LocalisationManager::Instance();
    if (localisation == nullptr)
        return;
    m_supportedLanguages = localisation->SupportedLanguages();
    const std::string current = localisation->CurrentLanguage();
    if (LocaliseText* title = m_languageTitle.Get()) {
        title->SetAdditiveText(": " + localisation->Translate(LanguageKey(current)));
        title->Localise();
    }

    const DWKFontsManager* fonts = FindSingleton<DWKFontsManager>();
    engine::Transform* list = m_languageListContainer ? m_languageListContainer->GetTransform() : nullptr;
    for (std::size_t i = 0; list && i < m_supportedLanguages.size(); ++i) {
        // The list is never extended. With 12 languages and 10 children, the first ten are filled,
        // then index 10 logs the error once and ends the loop.
        if (static_cast<int>(i) >= list->ChildCount()) {
            engine::Console::Error("UILanguagePopup: the list has fewer entries than the " +
                                   std::to_string(m_supportedLanguages.size()) + " supported languages");
            break;
        }
        engine::SceneObject* child = list->GetChild(static_cast<int>(i))->GetSceneObject();
        UILanguageListEntry* entry = child->GetComponent<UILanguageListEntry>();
        // A child without the component still uses up its index, so the language at that position
        // is not listed and the later ones keep their places.
        if (entry == nullptr)
            continue;
        const std::string& language = m_supportedLanguages[i];
        if (engine::ui::Text* text = entry->ButtonText().Get()) {
            text->SetText(localisation->Translate(LanguageKey(language)));
            if (fonts)
                fonts->SetLanguageFont(text, language);
        }
        // The language is set before the activation, so that an OnEnable run by it can already
        // compare the name with the current language.
        entry->Language(language);
        child->SetActive(true);
        if (language == current) {
            entry->Selected(true);
            m_currentLanguageEntry = engine::Ref<UILanguageListEntry>(entry);
        }
    }

    // There is no current entry when the current language is not among the filled ones; the scroll
    // position is then left alone.
    UILanguageListEntry* currentEntry = m_currentLanguageEntry.Get();
    if (scroll && currentEntry)
        UIExtensions::ScrollToCeneter(*scroll, currentEntry->GetSceneObject()->GetComponent<engine::ui::RectTransform>());
}

void UILanguagePopup::OnEnable()
{
    // The callback captures this popup, so the id is kept for OnDisable to remove it.
    m_languageListener = LocalisationManager::OnLanguageChangedEvent().Add([this] { OnLanguageChanged(); }, this);
}

void UILanguagePopup::OnDisable()
{
    LocalisationManager::OnLanguageChangedEvent().Remove(m_languageListener);
    m_languageListener = 0;
}

void UILanguagePopup::OnLanguageChanged()
{
    const DWKFontsManager* fonts = FindSingleton<DWKFontsManager>();
    if (fonts == nullptr)
        return;
    // The list's texts are left out on purpose of this check: Start gave each the font of the
    // language it names, not of the current one.
    for (LocaliseText* label : {m_languageTitle.Get(), m_doneText.Get()})
        if (label)
            fonts->CheckCurrentFont(label->TextComponent());
}

void UILanguagePopup::CheckFontInActiveTexts()
{
    const DWKFontsManager* fonts = FindSingleton<DWKFontsManager>();
    if (fonts == nullptr)
        return;
    for (engine::ui::Text* text : engine::Object::FindObjectsOfType<engine::ui::Text>())
        fonts->CheckCurrentFont(text);
}

void UILanguagePopup::OnClickDone()
{
    // A choice takes effect when its entry is pressed, so closing has nothing to apply.
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->BackPressed();
}

void UILanguagePopup::OnLanguageSelected(UILanguageListEntry& entry)
{
    UILanguageListEntry* current = m_currentLanguageEntry.Get();
    // Languages are compared, not addresses, so another entry with the same language also counts
    // as current.
    if (current && current->Language() == entry.Language())
        return;
    LocalisationManager* localisation = LocalisationManager::Instance();
    // Tested before any entry changes, so without a manager the old selection stays as it was.
    if (localisation == nullptr)
        return;
    // Releasing the old entry makes its button pressable again and leaves one full checkbox once
    // the new entry is marked.
    if (current)
        current->Selected(false);
    entry.Selected(true);
    m_currentLanguageEntry = engine::Ref<UILanguageListEntry>(&entry);
    StartCoroutine(localisation->ChangeLanguage(entry.Language()));
}
