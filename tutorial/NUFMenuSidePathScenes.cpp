/*
 * Closes four side paths of the tutorial, each held as one slot of the shared path-progress array.
 * An AddTo function hangs a script under the screen it serves; three of the scripts then test
 * their path in Awake and wait for the window intro, while the card reveal waits for a
 * DraftManager event. When the moment comes the path is tested again and its slot set to 1, after
 * opening a story for the captain-skill and daily cup paths.
 */
#include "tutorial/NUFMenuSidePathScenes.h"

#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/DraftManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "storage/SaveManager.h"

namespace {

// Forms the story id from the slot's value before the slot is set, then marks the path shown.
void ShowOnce(NUFPathIndex path, bool withStory)
{
    auto* progress = NUFControllerBase::NUFPathProgress();
    // With no progress array nothing is shown or marked, so the path is not used up.
    if (!progress)
        return;
    if (withStory)
        NUFControllerBase::LaunchStoryScreen(path, -1);
    (*progress)[static_cast<std::size_t>(path)] = 1;
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
}

template <class Script>
Script* AddScript(engine::SceneObject& parent, const char* name)
{
    auto* script = engine::ui::CreateUIObject(name, parent.GetTransform())->AddComponent<Script>();
    script->m_screenRoot = engine::Ref<engine::SceneObject>(&parent);
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(NUFScreenTools::FindWindow(&parent));
    return script;
}

}  // namespace

NUFCardRevealScene* NUFCardRevealScene::AddToCardReveal(engine::SceneObject& parent)
{
    return AddScript<NUFCardRevealScene>(parent, OBJECT_NAME);
}

void NUFCardRevealScene::Start()
{
    // The path is tested when the event fires, not here, so the subscription is made even if the
    // path is already closed. The event is static and outlives this script, so OnDestroy must
    // remove the same pair.
    DraftManager::CaptainSkillCardRevealed.Add(this, &NUFCardRevealScene::EVOLVE_OnWindowIntroAnimFinished);
}

void NUFCardRevealScene::OnDestroy()
{
    DraftManager::CaptainSkillCardRevealed.Remove(this, &NUFCardRevealScene::EVOLVE_OnWindowIntroAnimFinished);
    NUFScreenScript<NUFPlayMenuScene>::OnDestroy();
}

void NUFCardRevealScene::EVOLVE_OnWindowIntroAnimFinished()
{
    if (ShouldPerformCaptainSkillPath())
        ShowOnce(NUFPathIndex::PathCaptainSkill, true);
}

NUFDailyCupScene* NUFDailyCupScene::AddToDailyCup(engine::SceneObject& root) { return AddScript<NUFDailyCupScene>(root, OBJECT_NAME); }

void NUFDailyCupScene::Awake()
{
    NUFScreenScript<NUFPlayMenuScene>::Awake();
    if (!ShouldPerformEvolvePath())
        return;
    ListenToIntro();
    Initialized(true);
}

void NUFDailyCupScene::DAILY_CUP_OnWindowEnterIntroComplete()
{
    if (ShouldPerformEvolvePath())
        ShowOnce(NUFPathIndex::PathDailyCup, true);
}

NUFMultiplayerModeSelectScene* NUFMultiplayerModeSelectScene::AddToModeSelect(engine::SceneObject& root)
{
    return AddScript<NUFMultiplayerModeSelectScene>(root, OBJECT_NAME);
}

void NUFMultiplayerModeSelectScene::Awake()
{
    NUFScreenScript<NUFMultiplayerModeSelectScene>::Awake();
    if (!ShouldPerformMPPath())
        return;
    ListenToIntro();
    Initialized(true);
}

void NUFMultiplayerModeSelectScene::MP_OnWindowIntroAnimFinished()
{
    if (ShouldPerformMPPath())
        SetNUFPathProgress(NUFPathIndex::PathMp, 1);
}

NUFStore* NUFStore::AddToStorePopup(engine::SceneObject& root) { return AddScript<NUFStore>(root, OBJECT_NAME); }

void NUFStore::Awake()
{
    NUFScreenScript<NUFPlayMenuScene>::Awake();
    if (!ShouldPerformStorePath())
        return;
    ListenToIntro();
    Initialized(true);
}

void NUFStore::Store_OnWindowIntroAnimFinished()
{
    // Moves the slot from 0 or 2 to 1 without a story, which stops NUFPlayMenuScene::RunStorePath
    // from opening the popup again.
    if (ShouldPerformStorePath())
        ShowOnce(NUFPathIndex::PathStore, false);
}
