#include "app/startup/StartScreen.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"

void StartScreen::Update()
{
    m_timer += engine::Time::DeltaTime();
    if (m_initialized || m_timer <= DELAY_SECONDS)
        return;
    m_initialized = true;
    engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
}
