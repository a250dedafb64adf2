/*
 * Steps a real engine through the start screen's wait and checks when the music is read and when
 * the next scene takes over. A recording audio output stands in for the device, and the scene's
 * builder sets a flag, so both effects can be seen without sound or content.
 */
#include "app/startup/StartScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "engine/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"

namespace {

class PreloadRecorder final : public engine::IAudioOutput
{
public:
    bool HasSound(std::string_view) const override { return true; }
    engine::AudioVoice Play(std::string_view, float, float) override { return 0; }
    // Copies the path, since a string view may not outlive the call.
    void Preload(std::string_view eventPath) override { m_preloaded.emplace_back(eventPath); }
    void LetGo(engine::AudioVoice) override {}
    void Stop(engine::AudioVoice) override {}
    bool IsPlaying(engine::AudioVoice) const override { return false; }
    void SetPaused(engine::AudioVoice, bool) override {}
    void SetVolume(engine::AudioVoice, float) override {}
    void SetPitch(engine::AudioVoice, float) override {}
    void SetBusVolume(std::string_view, float) override {}
    void SetBusMute(std::string_view, bool) override {}
    void StopBus(std::string_view, std::uint32_t) override {}

    std::vector<std::string> m_preloaded;
};

TEST(StartScreenTest, ReadsTheMenuMusicOnceAfterItsFirstFrameAndLoadsTheNextSceneAfterHalfASecond)
{
    engine::Engine engine;
    PreloadRecorder output;
    engine::AudioOutput::Install(&output);
    bool nextLoaded = false;
    engine::SceneManager::RegisterScene(std::string(StartScreen::NEXT_SCENE), [&](engine::Scene) { nextLoaded = true; });
    // The next scene replaces the start screen, so it is held by a reference that sees it go.
    const engine::Ref<StartScreen> screen(engine::SceneObject::Create("StartScreen")->AddComponent<StartScreen>());

    engine.Step(0.0f);
    EXPECT_TRUE(output.m_preloaded.empty()) << "the first frame is shown without waiting for the read";
    // Adds 29/60 s, about 0.483, which stays under the half second; the first of these frames is
    // the second shown, where the preload falls.
    for (int frame = 0; frame < 29; ++frame)
        engine.Step(1.0f / 60.0f);
    EXPECT_EQ(output.m_preloaded, std::vector<std::string>{std::string(AudioConstants::MENU_MUSIC)});
    ASSERT_TRUE(screen.Get());
    EXPECT_FALSE(screen->Initialized());
    EXPECT_FALSE(nextLoaded);
    // The sums pass 0.5, 0.517 and 0.533. The delay must be exceeded and not just met, so the
    // second of these frames is sure to start the load and the third leaves time for it to finish.
    for (int frame = 0; frame < 3; ++frame)
        engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(nextLoaded);
    EXPECT_FALSE(screen.Get()) << "the next scene replaced the start screen";
    // The recorder is a local destroyed before the engine, so it is taken out while it still
    // exists.
    engine::AudioOutput::Uninstall(&output);
    engine.Shutdown();
}

}  // namespace
