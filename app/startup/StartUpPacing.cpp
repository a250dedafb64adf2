/*
 * Decides after a frame whether the loop may skip its wait, from the loaded scene, the content
 * load's failure flag and a running count.
 */
#include "app/startup/StartUpPacing.h"

#include "app/content/DWKDataController.h"
#include "app/startup/StartScreen.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"

bool StartUpPacing::Loading()
{
    if (!engine::SceneManager::GetSceneByName(StartScreen::NEXT_SCENE).IsLoaded())
        return false;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    // A controller that does not exist yet counts as still loading.
    return !data || !data->LoadFailed();
}

bool StartUpPacing::KeepsToFrameRate()
{
    if (m_unpaced >= UNPACED_FRAME_LIMIT || !Loading())
        return true;
    // Never reset, so the limit is one allowance for the object's whole life.
    ++m_unpaced;
    return false;
}
