/*
 * Turns a press of the back key into at most one navigation step. The key listener only switches
 * the Update pass on; Update switches it off again and hands a key that is down to
 * OnBackButtonPressed. That method goes by the current screen's name, and the order of its checks
 * matters because the first match ends the handling. Quitting from a hub normally passes through
 * the dialog, whose Yes callback comes back to this object later.
 */
#include "app/navigation/UIAndroidBackButtonManager.h"

#include <array>
#include <string_view>

#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "services/AccountLinks.h"
#include "services/ErrorContext.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr std::array<std::string_view, 5> HUB_SCREENS = {"MainMenu", "OfficeMenu", "TeamMenu", "DraftMenu",
                                                         "PlayMenu"};

// Progress up to and including 5 on path 0 counts as early, 6 no longer does. A missing user or
// save counts as not early, so the back key then works as usual.
bool InEarlyNewUserFlow()
{
    const UserState* user = FindSingleton<UserState>();
    return user && user->GetUserStateSave() && user->GetNUFPathProgress(0) <= 5;
}

}  // namespace

void UIAndroidBackButtonManager::Start()
{
    m_transitionManager = SingletonsManager::p_instance()->GetSingleton<UITransitionManager>();
    // Off the Update pass until the key goes down; a press of this very frame came before this.
    m_keyPressed = engine::Input::KeyPressed().Add(
        [this](engine::KeyCode key) {
            if (key == engine::Input::BACK_KEY)
                SetNeedsUpdate(true);
        },
        this);
    SetNeedsUpdate(engine::Input::GetKeyDown(engine::Input::BACK_KEY));
}

// The listener captures a bare `this`, so it has to be removed before the object goes.
void UIAndroidBackButtonManager::OnDestroy() { engine::Input::KeyPressed().Remove(m_keyPressed); }

void UIAndroidBackButtonManager::Update()
{
    SetNeedsUpdate(false);
    if (engine::Input::GetKeyDown(engine::Input::BACK_KEY))
        OnBackButtonPressed();
}

void UIAndroidBackButtonManager::OnBackButtonPressed()
{
    UITransitionManager* manager = m_transitionManager.Get();
    // Looks the manager up again when the reference from Start is empty or dead. AskToExitTheGame
    // and BackToScene read the member without a lookup of their own and profit from this refresh.
    if (!manager)
        manager = (m_transitionManager = SingletonsManager::p_instance()->GetSingleton<UITransitionManager>()).Get();
    if (!manager)
        return;
    const std::string screen = manager->CurrentScreenName();
    // Comes before the hub check: with progress 3 on "MainMenu" the press ends here and no quit
    // question appears. "Title" passes on to the general back step at the end.
    if (InEarlyNewUserFlow() && screen != "Title")
        return;
    for (std::string_view hub : HUB_SCREENS)
        if (screen == hub) {
            AskToExitTheGame();
            return;
        }
    if (screen == "SelectTour") {
        StartCoroutine(BackToScene("PlayMenu"));
        return;
    }
    if (screen == "MatchPrototype")
        return;
    if (manager->IsBackAvailable() && engine::ui::EventSystem::Current())
        manager->BackPressed();
}

void UIAndroidBackButtonManager::AskToExitTheGame()
{
    IErrorContextDialog* dialog = FindSingleton<IErrorContextDialog>();
    if (!dialog) {
        PromptToExitTheGame();
        return;
    }
    // The question, or a notice that must not be replaced by it, is already up.
    if (UITransitionManager* manager = m_transitionManager.Get();
        manager && manager->PopupStackContains(IErrorContextDialog::GENERIC_ERROR_POPUP))
        return;
    // The answer comes later, when this object may be gone, so the callback holds a Ref and Yes
    // then does nothing.
    ErrorContext question = ErrorContext::CreateCustomError(
        QUIT_MESSAGE, QUIT_TITLE, QUIT_YES,
        [self = engine::Ref<UIAndroidBackButtonManager>(this)] {
            if (UIAndroidBackButtonManager* live = self.Get())
                live->PromptToExitTheGame();
        },
        QUIT_NO, {}, false);
    question.DefaultEnglishString = "Your progress is saved.";
    dialog->ShowErrorContext(question);
}

void UIAndroidBackButtonManager::PromptToExitTheGame()
{
    // Quitting from a hub must not lose what was played since the last save.
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
    engine::App::Quit();
}

// The name is taken by value because the coroutine goes on after the caller's temporary string has
// died. The manager is read only after the wait, since it may disappear during that frame.
engine::Routine UIAndroidBackButtonManager::BackToScene(std::string scene)
{
    co_yield engine::NextFrame;
    if (UITransitionManager* manager = m_transitionManager.Get())
        manager->ChangeToScreen(scene, false, false);
}
