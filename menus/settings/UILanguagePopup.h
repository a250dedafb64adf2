#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class LocaliseText;
class UILanguagePopup;

namespace engine {
class SceneObject;
namespace ui {
class Button;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

/// One language of the language popup's list. Main thread only.
class UILanguageListEntry : public engine::Behaviour
{
public:
    const engine::Ref<engine::ui::Text>& ButtonText() const { return m_buttonText; }
    const std::string& Language() const { return m_language; }
    void Language(std::string language) { m_language = std::move(language); }

    /// The full checkbox shows exactly when selected; a selected entry cannot be pressed.
    void Selected(bool value);
    /// Hands the entry to the language popup of the loaded scenes; nothing without one.
    void OnButtonClick();

    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Text> m_buttonText;
    engine::Ref<engine::SceneObject> m_checkboxFull;
    engine::Ref<engine::SceneObject> m_checkboxEmpty;

protected:
    void OnEnable() override;

private:
    std::string m_language;
    // Found on the first press.
    engine::Ref<UILanguagePopup> m_uiLanguagePopup;
};

/// The popup "LanguagePopup": one entry per supported language, each named in its own language
/// and font; choosing one changes the game's language. Main thread only.
class UILanguagePopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "LanguagePopup";
    static constexpr std::string_view LANGUAGE_KEY_PREFIX = "LANGUAGE_";

    /// "LANGUAGE_" and the language's name in upper case.
    static std::string LanguageKey(std::string_view language);

    void OnClickDone();
    /// Nothing for the current entry's language; otherwise the entry becomes current and the
    /// language change runs as a routine of this popup.
    void OnLanguageSelected(UILanguageListEntry& entry);
    /// Re-fonts every text of the loaded scenes for the current language.
    static void CheckFontInActiveTexts();

    UILanguageListEntry* CurrentEntry() const { return m_currentLanguageEntry.Get(); }

    engine::Ref<LocaliseText> m_languageTitle;
    engine::Ref<LocaliseText> m_doneText;
    /// Its children are the entries, one per supported language in order.
    engine::Ref<engine::SceneObject> m_languageListContainer;
    engine::Ref<engine::ui::ScrollRect> scroll;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged();

    std::vector<std::string> m_supportedLanguages;
    engine::Ref<UILanguageListEntry> m_currentLanguageEntry;
    engine::ListenerId m_languageListener = 0;
};
