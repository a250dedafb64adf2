#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/AnimationLinks.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/RectTransform.h"

// Records the sound events played; with m_log set, also into that shared log as "sound <path>".
class RecordingAudio : public engine::Behaviour, public IUIAnimAudio
{
public:
    void PlaySoundEvent(const std::string& eventPath) override
    {
        m_played.push_back(eventPath);
        if (m_log)
            m_log->push_back("sound " + eventPath);
    }
    std::vector<std::string> m_played;
    std::vector<std::string>* m_log = nullptr;
};

// A scene with both animation managers and one UI node carrying an animation component.
class UIAnimTestScene : public ::testing::Test
{
protected:
    UIAnimTestScene()
    {
        engine::Time::SetFixedDeltaTime(1000.0f);
        engine::SceneManager::RegisterScene("AnimTest", [](engine::Scene) {});
        engine::SceneManager::LoadScene("AnimTest");
        m_engine.Step(0.0f);
        engine::SceneObject* managers = engine::SceneObject::Create("UIManagers");
        m_animations = managers->AddComponent<UIAnimationManager>();
        m_sequences = managers->AddComponent<UIAnimSequenceManager>();
        m_node = engine::ui::CreateUIObject("Popup");
        m_rect = dynamic_cast<engine::ui::RectTransform*>(m_node->GetTransform());
        m_comp = m_node->AddComponent<UIAnimationComp>();
        m_audio = m_node->AddComponent<RecordingAudio>();
    }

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
        return m_comp->AddAnimation(std::move(clip));
    }

    float X() const { return m_rect->AnchoredPosition().x; }
    void Frame(float dt) { m_engine.Step(dt); }

    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    UIAnimationManager* m_animations = nullptr;
    UIAnimSequenceManager* m_sequences = nullptr;
    engine::SceneObject* m_node = nullptr;
    engine::ui::RectTransform* m_rect = nullptr;
    UIAnimationComp* m_comp = nullptr;
    RecordingAudio* m_audio = nullptr;
};
