/*
 * Builds the scene object trees of the settings screens in code. Register ties each scene name to
 * a builder, which runs when that scene is loaded: it makes the root, adds the screen's component
 * to it, then creates the child parts and stores references to them in the component's public
 * fields. The component has to exist before its buttons, because their listeners point to it.
 * Those listeners hold an engine::Ref and check it on each press, while the ones that only
 * navigate look up UITransitionManager at that moment.
 */
#include "menus/settings/SettingsScenes.h"

#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "app/ui/DWKFontsManager.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/ui/Font.h"
#include "menus/settings/Credits.h"
#include "menus/settings/SettingsLuaFunctions.h"
#include "menus/settings/UILanguagePopup.h"
#include "menus/settings/UIRateGame.h"
#include "platform/localisation/LocalisationManager.h"

namespace {

using engine::SceneObject;

// The name also serves lookups through Transform::Find, so renaming a part can break code that
// searches for it.
SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

// An empty key leaves the label without one, for a component that picks the key at run time, as
// EliteModeRulesUI does with its two labels.
engine::Ref<LocaliseText> Localised(SceneObject& parent, const std::string& name, const std::string& key)
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Text>();
    auto* label = node->AddComponent<LocaliseText>();
    if (!key.empty())
        label->SetKey(key);
    return engine::Ref<LocaliseText>(label);
}

// The handler runs only while its component lives.
template <class Screen>
SceneObject* Button(SceneObject& parent, const std::string& name, const std::string& key, Screen* screen,
                    void (Screen::*handler)())
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<Screen>(screen), handler] {
        if (Screen* target = live.Get())
            (target->*handler)();
    });
    // The label is not returned. A caller that needs to keep it passes an empty key and adds its
    // own, as the language popup does for DoneButton.
    if (!key.empty())
        Localised(*node, "Label", key);
    return node;
}

void OpenPopup(const char* name)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(name);
}

void BuildSettings(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(SettingsLuaFunctions::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* settings = root->AddComponent<SettingsLuaFunctions>();
    auto* links = root->AddComponent<UISettingsPopup>();
    Localised(*root, "Title", "SETTINGS_TITLE");

    SceneObject* music = Button(*root, "MusicButton", "SETTINGS_MUSIC", settings, &SettingsLuaFunctions::MusicOnClick);
    settings->m_musicOnObject = engine::Ref<SceneObject>(Part(*music, "On"));
    settings->m_musicOffObject = engine::Ref<SceneObject>(Part(*music, "Off"));
    SceneObject* sfx = Button(*root, "SfxButton", "SETTINGS_SFX", settings, &SettingsLuaFunctions::SFXOnClick);
    settings->m_sfxOnObject = engine::Ref<SceneObject>(Part(*sfx, "On"));
    settings->m_sfxOffObject = engine::Ref<SceneObject>(Part(*sfx, "Off"));
    // Update shows and hides this button. The component sits on the root and not on the button, so
    // it goes on running while the button is inactive.
    settings->m_googleButton = engine::Ref<SceneObject>(
        Button(*root, "GoogleButton", "SETTINGS_GOOGLE_SIGN_IN", settings, &SettingsLuaFunctions::GoogleButtonOnClick));

    Button(*root, "CreditsButton", "SETTINGS_CREDITS", links, &UISettingsPopup::OpenCredits);
    Button(*root, "TermsButton", "SETTINGS_TERMS", links, &UISettingsPopup::TermsAndConditions);
    Button(*root, "RestoreButton", "SETTINGS_RESTORE", links, &UISettingsPopup::RestorePurchases);
    Button(*root, "ManageSubscriptionButton", "SETTINGS_MANAGE_SUBSCRIPTION", links,
           &UISettingsPopup::ManageSubscription);
    SceneObject* language = Part(*root, "LanguageButton");
    // This press only opens a popup and needs no component, so the button is put together by hand
    // and not through the Button helper.
    language->AddComponent<engine::ui::Button>()->OnClick().AddListener([] { OpenPopup(UILanguagePopup::SCENE_NAME.data()); });
    Localised(*language, "Label", "SETTINGS_LANGUAGE");
    SceneObject* games = Part(*root, "PlayGamesButton");
    games->AddComponent<engine::ui::Button>()->OnClick().AddListener([] { OpenPopup(SettingsScenes::PLAY_GAMES_POPUP); });
    Localised(*games, "Label", "SETTINGS_PLAY_GAMES");

    SceneObject* version = Part(*root, "Version");
    // The reference is set while the scene is being built, ahead of Start, which reads it once to
    // write the version.
    version->AddComponent<TextGameVersion>()->m_text = engine::Ref<engine::ui::Text>(version->AddComponent<engine::ui::Text>());
}

void BuildLanguagePopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(UILanguagePopup::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<UILanguagePopup>();
    // The popup keeps the title to add the current language to it, as in "Language: English".
    popup->m_languageTitle = Localised(*root, "Title", "LANGUAGE_POPUP_TITLE");
    SceneObject* done = Button(*root, "DoneButton", "", popup, &UILanguagePopup::OnClickDone);
    popup->m_doneText = Localised(*done, "Label", "LANGUAGE_POPUP_DONE");

    SceneObject* view = Part(*root, "Scroll");
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    SceneObject* list = Part(*view, "List");
    scroll->SetContent(list->GetComponent<engine::ui::RectTransform>());
    popup->scroll = engine::Ref<engine::ui::ScrollRect>(scroll);
    popup->m_languageListContainer = engine::Ref<SceneObject>(list);

    // One hidden entry per supported language; the popup fills and shows them.
    using Tarnby::Localisation::LocalisationManager;
    // Made here, the manager would not have loaded its sets yet.
    LocalisationManager* localisation = LocalisationManager::Exists() ? LocalisationManager::Instance() : nullptr;
    // With no manager the count is 0 and the popup opens with an empty list. Two languages give
    // the rows Language0 and Language1.
    const std::size_t count = localisation ? localisation->SupportedLanguages().size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject* row = Part(*list, "Language" + std::to_string(i));
        row->SetActive(false);
        auto* entry = row->AddComponent<UILanguageListEntry>();
        SceneObject* button = Part(*row, "Button");
        auto* pressable = button->AddComponent<engine::ui::Button>();
        // The Ref is made anew for each row, so each button calls its own entry.
        pressable->OnClick().AddListener([live = engine::Ref<UILanguageListEntry>(entry)] {
            if (UILanguageListEntry* target = live.Get())
                target->OnButtonClick();
        });
        entry->m_button = engine::Ref<engine::ui::Button>(pressable);
        entry->m_buttonText = engine::Ref<engine::ui::Text>(Part(*button, "Text")->AddComponent<engine::ui::Text>());
        entry->m_checkboxFull = engine::Ref<SceneObject>(Part(*row, "CheckboxFull"));
        entry->m_checkboxEmpty = engine::Ref<SceneObject>(Part(*row, "CheckboxEmpty"));
    }
}

void BuildPlayGamesPopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(SettingsScenes::PLAY_GAMES_POPUP);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<UIPlayGamesPopUp>();
    Localised(*root, "Title", "PLAY_GAMES_POPUP_TITLE");
    Button(*root, "AchievementsButton", "PLAY_GAMES_ACHIEVEMENTS", popup, &UIPlayGamesPopUp::ShowAchievementsUI);
    Button(*root, "LeaderboardsButton", "PLAY_GAMES_LEADERBOARDS", popup, &UIPlayGamesPopUp::ShowLeaderBoardUI);
    Button(*root, "QuestsButton", "PLAY_GAMES_QUESTS", popup, &UIPlayGamesPopUp::ShowQuest);
}

// The rate popup asks first, then offers the store page to a happy player and support otherwise.
void BuildRateGamePopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(UIRateGame::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<UIRateGame>();
    popup->m_animCleaner = engine::Ref<UIAnimCleaner>(root->AddComponent<UIAnimCleaner>());
    const engine::Ref<UIRateGame> live(popup);
    SceneObject* ask = Part(*root, "AskPanel");
    SceneObject* rate = Part(*root, "RatePanel");
    SceneObject* support = Part(*root, "SupportPanel");
    // Just the question shows at first. CurrentPanel has to name the panel that is active, because
    // SwitchCurrentPanel is given only the next one.
    rate->SetActive(false);
    support->SetActive(false);
    popup->CurrentPanel = engine::Ref<SceneObject>(ask);

    Localised(*ask, "Question", "RATE_GAME_QUESTION");
    // The helper itself may capture by reference, as it is used only inside this function. The
    // listener it makes outlives the function and so copies the Ref, the choice and the target
    // panel.
    const auto answer = [&](const char* name, const char* key, int choice, SceneObject* next) {
        SceneObject* button = Part(*ask, name);
        button->AddComponent<engine::ui::Button>()->OnClick().AddListener([live, choice, target = engine::Ref<SceneObject>(next)] {
            if (UIRateGame* screen = live.Get()) {
                // The choice is reported before the panel changes. Yes sends 1 and opens the rate
                // panel, No sends 0 and opens the support panel.
                screen->UserChoisesAnalytics(choice);
                screen->SwitchCurrentPanel(target.Get());
            }
        });
        Localised(*button, "Label", key);
    };
    answer("YesButton", "RATE_GAME_YES", 1, rate);
    answer("NoButton", "RATE_GAME_NO", 0, support);

    Localised(*rate, "Message", "RATE_GAME_MESSAGE");
    Button(*rate, "RateButton", "RATE_GAME_RATE", popup, &UIRateGame::ShowRateGame);
    Button(*rate, "NeverButton", "RATE_GAME_NEVER", popup, &UIRateGame::GARateGameDisable);
    Localised(*support, "Message", "RATE_GAME_SUPPORT_MESSAGE");
    Button(*support, "SupportButton", "RATE_GAME_SUPPORT", popup, &UIRateGame::OpenSupport);
    // The close button hangs on the root and not on a panel, so it remains whichever panel is
    // showing.
    Button(*root, "CloseButton", "", popup, &UIRateGame::CloseRateGame);
}

void BuildEliteRulesPopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(EliteModeRulesUI::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* rules = root->AddComponent<EliteModeRulesUI>();
    Localised(*root, "Title", "ELITE_RULES_TITLE");
    Localised(*root, "Rules", "ELITE_RULES_TEXT");
    // EliteModeRulesUI gives these two their keys and parameters when it starts. With 0 of 20
    // points for level 2, the second gets VIP_POINTS_TILL_NEXT_LEVEL with 20 and 2.
    rules->NextVIPLevelText = Localised(*root, "NextVipLevel", "");
    rules->pointsNextLevelText = Localised(*root, "PointsNextLevel", "");
    SceneObject* close = Part(*root, "CloseButton");
    close->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->BackPressed();
    });
}

void BuildPermissionDeniedPopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(SettingsScenes::PERMISSION_DENIED_POPUP);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<UIPermissionDenied>();
    popup->infoText = Localised(*root, "Info", "PERMISSION_DENIED_INFO");
    Button(*root, "QuitButton", "PERMISSION_DENIED_QUIT", popup, &UIPermissionDenied::QuitGame);
    Button(*root, "SettingsButton", "PERMISSION_DENIED_SETTINGS", popup, &UIPermissionDenied::OnGoToSettings);
}

void BuildCredits(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(Credits::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* credits = root->AddComponent<Credits>();
    auto* loader = root->AddComponent<LoadCredits>();
    // The column sits inside a viewport part, while the template and the other lines hang on the
    // root and so are not stacked with the credits.
    SceneObject* column = Part(*Part(*root, "Viewport"), "CreditsColumn");
    auto* stack = column->AddComponent<engine::ui::VerticalLayoutGroup>();
    stack->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // With control and forced expansion off, the group only places the lines one below another,
    // and each line keeps the size it was given.
    stack->SetChildControlWidth(false);
    stack->SetChildControlHeight(false);
    stack->SetChildForceExpandWidth(false);
    stack->SetChildForceExpandHeight(false);
    credits->m_credits = engine::Ref<engine::Transform>(column->GetTransform());
    // Both components work on the same column: the loader fills it with lines, and Credits holds
    // the same transform.
    loader->m_creditsHolder = credits->m_credits;
    loader->m_textXml = engine::Resources::Load<engine::TextAsset>(SettingsScenes::CREDITS_TEXT);
    SceneObject* base = Part(*root, "BaseText");
    // The template is there to be copied from, so it stays inactive and is not drawn itself.
    base->SetActive(false);
    auto* baseText = base->AddComponent<engine::ui::Text>();
    baseText->SetFontSize(24.0f);
    baseText->SetWordWrapping(false);
    baseText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // What a heading line keeps of the template: a clear spacer between departments.
    baseText->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The cast relies on CreateUIObject having made a RectTransform. 540 by 40 is the size of one
    // line in the template.
    dynamic_cast<engine::ui::RectTransform*>(base->GetTransform())->SetSizeDelta({540.0f, 40.0f});
    loader->m_baseText = engine::Ref<engine::ui::Text>(baseText);
    // The credit fonts are the game's display fonts: plain, italic, and italic with the stroke.
    loader->fishmonger = engine::Resources::Load<engine::ui::Font>(DWKFontsManager::DEFAULT_FONT_RESOURCE);
    loader->fishmonger_italic = engine::Resources::Load<engine::ui::Font>(DWKFontsManager::ITALIC_FONT_RESOURCE);
    loader->fishmonger_italstroke = loader->fishmonger_italic;

    const auto line = [&](const char* name) {
        return engine::Ref<engine::ui::Text>(Part(*root, name)->AddComponent<engine::ui::Text>());
    };
    credits->m_txtOrvaneId = line("AccountId");
    credits->m_txtStatus = line("SignInStatus");
    credits->m_txtPayloadGuid = line("SignInService");
    credits->m_txtSDK = line("Platform");
    credits->m_txtSDK->SetText("[PLT_GetString(PLATFORM_TITLE)]");
    SceneObject* back = Part(*root, "BackButton");
    // Credits is a screen of its own and not a popup, so leaving it means changing back to the
    // previous screen. That screen is asked for at the press and not when the scene is built.
    back->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ChangeToScreen(transitions->PreviousScreen(), false, false);
    });
    // This has to come last, since the loader reads the holder, the text, the template and the
    // fonts set above. The lines are made while the scene is built, not in a later frame.
    loader->CreateCreadits();
}

}  // namespace

// The listener captures nothing and opens the popup by its scene name, so Register has to have run
// before the first press.
void SettingsScenes::AddMainMenuSettingsButton(engine::SceneObject& menu)
{
    SceneObject* settings = Part(menu, "SettingsButton");
    settings->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(SettingsLuaFunctions::SCENE_NAME);
    });
    Localised(*settings, "Text", "MAIN_MENU_SETTINGS");
}

// Registering only stores the builders, and a scene can be opened by name once its builder is
// known. The language popup therefore counts the languages when it is loaded, not here.
void SettingsScenes::Register()
{
    engine::SceneManager::RegisterScene(std::string(SettingsLuaFunctions::SCENE_NAME), BuildSettings);
    engine::SceneManager::RegisterScene(std::string(UILanguagePopup::SCENE_NAME), BuildLanguagePopup);
    engine::SceneManager::RegisterScene(PLAY_GAMES_POPUP, BuildPlayGamesPopup);
    engine::SceneManager::RegisterScene(std::string(UIRateGame::SCENE_NAME), BuildRateGamePopup);
    engine::SceneManager::RegisterScene(std::string(EliteModeRulesUI::SCENE_NAME), BuildEliteRulesPopup);
    engine::SceneManager::RegisterScene(PERMISSION_DENIED_POPUP, BuildPermissionDeniedPopup);
    engine::SceneManager::RegisterScene(std::string(Credits::SCENE_NAME), BuildCredits);
}

std::vector<std::string> SettingsScenes::CheckContent()
{
    const auto text = engine::Resources::Load<engine::TextAsset>(CREDITS_TEXT);
    // A missing text ends the check with this single message, since there is nothing to parse.
    // Otherwise the list is whatever CheckCreditsText finds in it.
    if (!text)
        return {std::string("the credits text ") + CREDITS_TEXT + " is missing"};
    return LoadCredits::CheckCreditsText(text->Text());
}
