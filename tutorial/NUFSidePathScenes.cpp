/*
 * Shows a side path's story once, using the path's progress slot as the memory of it. Start hooks
 * the window's intro, or calls OnWindowIntro at once without a window; the subclass then calls
 * RunSidePath with its path.
 */
#include "tutorial/NUFSidePathScenes.h"

#include "app/navigation/UIChangeSceneAnimated.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tutorial/NUFCardScreenTools.h"
#include "storage/SaveManager.h"

void NUFSidePathScene::RunSidePath(NUFPathIndex pathIndex)
{
    auto* progress = NUFPathProgress();
    const auto slot = static_cast<std::size_t>(pathIndex);
    // The range test guards the index after it; any value but 0 counts as seen.
    if (!progress || slot >= progress->size() || (*progress)[slot] != 0)
        return;
    LaunchStoryScreen(pathIndex, -1);
    (*progress)[slot] = 1;
    // Without a save manager the slot still holds 1 in memory, so the story stays shut for this
    // run.
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
}

void NUFSidePathScene::Start()
{
    engine::Transform* root = GetTransform()->Root();
    m_window = engine::Ref<UIChangeSceneAnimated>(NUFCardScreenTools::FindWindow(root ? root->GetSceneObject() : nullptr));
    if (UIChangeSceneAnimated* window = m_window.Get())
        window->OnWindowIntroAnimFinished.AddListener(this, &NUFSidePathScene::OnWindowIntro);
    else
        OnWindowIntro();
}

void NUFSidePathScene::OnDestroy()
{
    if (UIChangeSceneAnimated* window = m_window.Get())
        window->OnWindowIntroAnimFinished.RemoveListener(this, &NUFSidePathScene::OnWindowIntro);
}
