/*
 * Counts frames and elapsed time to trigger the music read and the scene load, each at most once.
 */
#include "app/startup/StartScreen.h"

#include "app/audio/AudioConstants.h"
#include "engine/AudioOutput.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

void StartScreen::Update()
{
    m_timer += engine::Time::DeltaTime();
    // The count stops at 2, so if no audio output exists on that frame the preload is not tried
    // again.
    if (m_framesShown < 2 && ++m_framesShown == 2)
        if (engine::IAudioOutput* output = engine::AudioOutput::Current())
            output->Preload(AudioConstants::MENU_MUSIC);
    if (m_initialized || m_timer <= DELAY_SECONDS)
        return;
    m_initialized = true;
    engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
}
