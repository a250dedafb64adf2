/*
 * Builds the scene the animation tests run in and the helpers that make clips for it. The
 * constructor loads an empty scene, adds the managers, installs the recording audio system and
 * creates one UI node with an animation component. Tests then add clips, play them through that
 * component and advance time with Frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/RectTransform.h"
#include "platform/audio/NativeAudio.h"

// The audio middleware as the animation tests hear it: the path of every sound started, in order;
// with m_log set, also into that shared log as "sound <path>".
class RecordingAudioSystem final : public IAudioSystem
{
public:
    AudioEventHandle CreateInstance(std::string_view eventPath) override
    {
        m_paths.emplace_back(eventPath);
        // The handle is the index plus one, so the first is 1 and 0 stays invalid. Paths are not
        // removed on release, which keeps earlier handles pointing at their own path.
        return m_paths.size();
    }
    bool IsValid(AudioEventHandle instance) const override { return instance > 0 && instance <= m_paths.size(); }
    void Start(AudioEventHandle instance) override
    {
        if (!IsValid(instance))
            return;
        m_played.push_back(m_paths[instance - 1]);
        if (m_log)
            m_log->push_back("sound " + m_played.back());
    }
    void SetBusVolume(std::string_view, float) override {}
    void SetBusMute(std::string_view, bool) override {}
    void StopAllEvents(std::string_view, bool) override {}
    void Stop(AudioEventHandle) override {}
    void Release(AudioEventHandle) override {}
    void SetPaused(AudioEventHandle, bool) override {}
    void SetVolume(AudioEventHandle, float) override {}
    void SetPitch(AudioEventHandle, float) override {}
    float GetParameter(AudioEventHandle, std::string_view) const override { return 0.0f; }
    void SetParameter(AudioEventHandle, std::string_view, float) override {}
    void PlayOneShot(std::string_view, const engine::Vector3&) override {}

    std::vector<std::string> m_played;
    // Not owned: the log must outlive the sounds started while it is set.
    std::vector<std::string>* m_log = nullptr;

private:
    std::vector<std::string> m_paths;
};

// A scene with both animation managers, the audio manager on a recording middleware, and one UI
// node carrying an animation component.
class UIAnimTestScene : public ::testing::Test
{
protected:
    UIAnimTestScene()
    {
        // Far longer than the frames the tests step, so fixed updates stay out of the way unless a
        // test sets a shorter step.
        engine::Time::SetFixedDeltaTime(1000.0f);
        engine::SceneManager::RegisterScene("AnimTest", [](engine::Scene) {});
        engine::SceneManager::LoadScene("AnimTest");
        // The step follows the load request and comes before the objects are created; its zero
        // length means no time has passed for them.
        m_engine.Step(0.0f);
        engine::SceneObject* managers = engine::SceneObject::Create("UIManagers");
        m_animations = managers->AddComponent<UIAnimationManager>();
        m_sequences = managers->AddComponent<UIAnimSequenceManager>();
        // The recording system is in place before the audio manager exists, so the manager can
        // find it from its first call.
        NativeAudio::SetSystem(m_audio);
        m_audioManager = managers->AddComponent<AudioManager>();
        m_node = engine::ui::CreateUIObject("Popup");
        m_rect = dynamic_cast<engine::ui::RectTransform*>(m_node->GetTransform());
        m_comp = m_node->AddComponent<UIAnimationComp>();
    }
    // The audio system is set globally, so it is detached here, before the members are destroyed
    // and the next test begins.
    ~UIAnimTestScene() override { NativeAudio::SetSystem(nullptr); }

    // The graph is returned modifiable so that a test can still adjust it; adding it to a target
    // turns it into a shared constant one.
    static std::unique_ptr<EVDSGraph> Graph(AnimationProperty property, std::vector<engine::Vector4> keys)
    {
        auto graph = std::make_unique<EVDSGraph>();
        graph->Property = property;
        graph->Points = std::move(keys);
        return graph;
    }

    // A target on `rect` driven by one graph.
    static std::unique_ptr<UIAnimationTarget> Target(engine::ui::RectTransform* rect, std::unique_ptr<EVDSGraph> graph)
    {
        auto target = std::make_unique<UIAnimationTarget>();
        target->Target = rect;
        target->TargetTransfrom = rect;
        // A null graph leaves an empty list, not a null entry, so tests can fill the list
        // themselves.
        if (graph)
            target->Graphs->push_back(std::move(graph));
        return target;
    }

    // A clip of length `end` moving the node's x from 0 to 10 * end.
    UIAnimComponentAnimation* AddMoveClip(const std::string& name, float end, bool loop = false)
    {
        auto clip = std::make_unique<UIAnimComponentAnimation>();
        clip->AnimationName = name;
        clip->m_animContainer = EVDSContainer{loop, 0.0f, end};
        clip->m_AnimationTargets.push_back(
            Target(m_rect, Graph(AnimationProperty::PositionX, {{0, 0, 10, 10}, {end, 10 * end, 10, 10}})));
        // The component takes ownership; the pointer returned is good only while the component
        // keeps the clip.
        return m_comp->AddAnimation(std::move(clip));
    }

    float X() const { return m_rect->AnchoredPosition().x; }
    void Frame(float dt) { m_engine.Step(dt); }

    // Declared before the engine, so it is capturing when the engine is built and is destroyed
    // after it.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    UIAnimationManager* m_animations = nullptr;
    UIAnimSequenceManager* m_sequences = nullptr;
    engine::SceneObject* m_node = nullptr;
    engine::ui::RectTransform* m_rect = nullptr;
    UIAnimationComp* m_comp = nullptr;
    std::shared_ptr<RecordingAudioSystem> m_audio = std::make_shared<RecordingAudioSystem>();
    AudioManager* m_audioManager = nullptr;
};
