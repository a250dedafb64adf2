/*
 * Points the player at one entry of the team hub, chosen by the main path's step. AddToTeamMenu
 * collects the entries and the buttons to switch off while the scene is built. Start reads the
 * step once into m_step, creates the finger and listens for the click, and
 * OnWindowIntroAnimFinished then locks the screen and starts the tapping. A click ends the
 * pointing through ButtonPressed, and RemoveListeners drops what is still hooked up.
 */
#include "tutorial/NUFTeamMenuScene.h"

#include <functional>

#include "app/cards/ItemDragHandler.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "tutorial/NUFCardScreenTools.h"
#include "tutorial/NUFFinger.h"

using engine::SceneObject;
namespace tools = NUFCardScreenTools;

namespace {

constexpr int ANALYTICS_EDIT_LINE_UP = 21;

// Searches depth first and returns the first match, so of two nodes with one name the earlier
// branch wins. The root's own name is not compared, and null means no match.
SceneObject* FindByName(SceneObject& root, std::string_view name)
{
    std::function<SceneObject*(engine::Transform&)> search = [&](engine::Transform& node) -> SceneObject* {
        for (int i = 0; i < node.ChildCount(); ++i) {
            engine::Transform* child = node.GetChild(i);
            if (child->GetSceneObject()->Name() == name)
                return child->GetSceneObject();
            if (SceneObject* deeper = search(*child))
                return deeper;
        }
        return nullptr;
    };
    return search(*root.GetTransform());
}

void SetHudInteractable(bool value)
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->Interactable(value);
}

}  // namespace

NUFTeamMenuScene* NUFTeamMenuScene::AddToTeamMenu(SceneObject& root)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFTeamMenuScene>();
    script->m_fingerCanvasParent = engine::Ref<SceneObject>(&root);
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(tools::FindWindow(&root));
    SceneObject* teamSelect = FindByName(root, TEAM_SELECT_BUTTON);
    SceneObject* feed = FindByName(root, FEED_BUTTON);
    script->m_teamSelectButtonRect = engine::Ref<SceneObject>(teamSelect);
    script->m_feedButtonRect = engine::Ref<SceneObject>(feed);
    // The entry may be missing, so the lookup of its button must allow for null.
    script->m_feedButton = engine::Ref<engine::ui::Button>(feed ? feed->GetComponent<engine::ui::Button>() : nullptr);
    // Each button lands in the lists of the steps that do not point at it. With TeamSelectButton,
    // FeedButton and GalleryButton, the line-up list gets the last two and the feed list the first
    // and the last. If an entry was not found, its list takes in every button.
    for (engine::ui::Button* button : root.GetComponentsInChildren<engine::ui::Button>(true)) {
        SceneObject* node = button->GetSceneObject();
        if (node != teamSelect)
            script->m_teamLineupInteractables.NonInteractableParents.emplace_back(node);
        if (node != feed)
            script->m_feedInteractables.NonInteractableParents.emplace_back(node);
    }
    return script;
}

void NUFTeamMenuScene::Start()
{
    // Kept for the script's lifetime, so the intro handler and RemoveListeners act on the same
    // step as Start even if the progress moves on meanwhile.
    m_step = CurrentSinglePlayerProgress();
    SceneObject* parent = m_fingerCanvasParent.Get();
    engine::Transform* fingerParent = parent ? parent->GetTransform() : nullptr;
    if (m_step == SinglePlayerProgress::TeamLineup) {
        m_finger = engine::Ref<NUFFinger>(tools::InitFinger(fingerParent, m_fingerCamera.Get()));
        SceneObject* rect = m_teamSelectButtonRect.Get();
        m_teamSelectButton = engine::Ref<engine::ui::Button>(rect ? rect->GetComponent<engine::ui::Button>() : nullptr);
        if (engine::ui::Button* button = m_teamSelectButton.Get())
            button->OnClick().AddListener(this, &NUFTeamMenuScene::OnTeamSelectClicked);
    } else if (m_step == SinglePlayerProgress::Feed) {
        m_finger = engine::Ref<NUFFinger>(tools::InitFinger(fingerParent, m_fingerCamera.Get()));
        // The feed step locks its buttons already here, before the intro has played; the line-up
        // step waits for the end of the intro.
        m_feedInteractables.Interactable(false);
        if (engine::ui::Button* button = m_feedButton.Get())
            button->OnClick().AddListener(this, &NUFTeamMenuScene::OnFeedClicked);
    } else {
        // Any other step leaves before Initialized and before the intro listener, so the hub works
        // as usual and no finger exists.
        return;
    }
    Initialized(true);
    // This comes last because without a window the handler runs right here and needs the finger to
    // exist already.
    if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
        window->OnWindowIntroAnimFinished.AddListener(this, &NUFTeamMenuScene::OnWindowIntroAnimFinished);
    else
        OnWindowIntroAnimFinished();
}

void NUFTeamMenuScene::OnWindowIntroAnimFinished()
{
    if (m_step == SinglePlayerProgress::TeamLineup) {
        LogAnalyticsStep(ANALYTICS_EDIT_LINE_UP);
        SetScreenInteractable(&m_teamLineupInteractables, false);
        tools::TapOn(m_finger.Get(), m_teamSelectButtonRect.Get());
    } else if (m_step == SinglePlayerProgress::Feed) {
        SetScreenInteractable(&m_feedInteractables, false);
        // The search covers every loaded drag handler, not just this hub's children, so cards
        // elsewhere can't be tapped or dragged either.
        for (ItemDragHandler* drag : engine::Object::FindObjectsOfType<ItemDragHandler>()) {
            tools::SetButtonInteractable(drag->GetSceneObject()->GetComponent<engine::ui::Button>(), false);
            drag->ActiveDrag(false);
        }
        tools::TapOn(m_finger.Get(), m_feedButtonRect.Get());
    }
}

// Ends the pointing after a click on either entry. The caller passes the handler that is running,
// so the same member function that was added gets removed and a second click does not come back
// here.
void NUFTeamMenuScene::ButtonPressed(engine::ui::Button* button, void (NUFTeamMenuScene::*handler)())
{
    SetHudInteractable(true);
    tools::DestroyFinger(m_finger.Get());
    // The reference is emptied by hand so that Finger() gives null at once, whenever the object
    // itself goes away.
    m_finger.Reset();
    if (button)
        button->OnClick().RemoveListener(this, handler);
}

void NUFTeamMenuScene::OnTeamSelectClicked() { ButtonPressed(m_teamSelectButton.Get(), &NUFTeamMenuScene::OnTeamSelectClicked); }

void NUFTeamMenuScene::OnFeedClicked() { ButtonPressed(m_feedButton.Get(), &NUFTeamMenuScene::OnFeedClicked); }

void NUFTeamMenuScene::RemoveListeners()
{
    // At other steps Start hooked up nothing, so there is nothing to undo.
    if (m_step != SinglePlayerProgress::TeamLineup && m_step != SinglePlayerProgress::Feed)
        return;
    if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
        window->OnWindowIntroAnimFinished.RemoveListener(this, &NUFTeamMenuScene::OnWindowIntroAnimFinished);
    // m_teamSelectButton is filled in Start at the line-up step only, so at the feed step this
    // block is skipped.
    if (engine::ui::Button* button = m_teamSelectButton.Get())
        button->OnClick().RemoveListener(this, &NUFTeamMenuScene::OnTeamSelectClicked);
    // m_feedButton is set by AddToTeamMenu for both steps, so this removal also runs at the
    // line-up step, where no feed listener was added.
    if (engine::ui::Button* button = m_feedButton.Get())
        button->OnClick().RemoveListener(this, &NUFTeamMenuScene::OnFeedClicked);
}
