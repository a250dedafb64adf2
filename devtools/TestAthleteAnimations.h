#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"

namespace engine {
class AnimationClip;
class Camera;
namespace ui {
class Text;
}
}  // namespace engine

/// A test scene's browser of athlete clips (next and previous wrap round the list, the label
/// shows "name | index/count") and two scripted reproductions it alternates: the idle athlete
/// with the main camera turning half round it, and the athlete running back and forth. It hides
/// the athlete, so it sits on another object.
class TestAthleteAnimations : public engine::Behaviour
{
public:
    enum class WhatToDo : int
    {
        Run = 0,
        Idle = 1,
    };

    static constexpr float CROSS_FADE_SECONDS = 0.2f;
    static constexpr const char* IDLE_CLIP = "def_idle01Source";
    static constexpr const char* RUN_CLIP = "def_fw_slowSource";
    static constexpr float IDLE_DELAY_SECONDS = 1.0f;
    static constexpr float RUN_DELAY_SECONDS = 0.5f;
    static constexpr float RUN_YAW = 90.0f;
    static constexpr float CAMERA_END_YAW = 180.0f;

    /// Index below 0 plays the last clip, past the end the first.
    void PlayClip(int index);
    void PlayNextClip() { PlayClip(m_clipIndex + 1); }
    void PlayPrevClip() { PlayClip(m_clipIndex - 1); }
    /// Plays the clip of that name, or says on the label why it cannot.
    void PlayClipByName(const std::string& name);
    /// Stops what runs, hides the athlete, then starts the pending reproduction and makes the
    /// other one pending.
    void DoSomething();

    int ClipIndex() const { return m_clipIndex; }
    WhatToDo Pending() const { return m_whatToDo; }
    bool IsCameraMoving() const { return m_cameraMoving; }
    bool IsAthleteMoving() const { return m_athleteMoving; }

    engine::Ref<AthleteAnimationComponent> m_athleteAnimation;
    std::string m_playClipByName = IDLE_CLIP;
    engine::Ref<engine::ui::Text> m_animationNameText;
    std::vector<std::shared_ptr<engine::AnimationClip>> m_allClips;
    AnimationFlag m_athletePlayMode = AnimationFlag::AnimationNormal;
    float m_cameraDuration = 1.0f;
    float m_athleteDuration = 1.0f;

protected:
    void Start() override { PlayClipByName(m_playClipByName); }
    void Update() override;

private:
    void SetLabel(const std::string& text) const;
    void StartIdle();
    void StartRun();
    engine::Routine ShowAthleteAfter(float seconds, std::string clip, AnimationFlag flags, bool moveCamera);

    int m_clipIndex = 0;
    WhatToDo m_whatToDo = WhatToDo::Run;
    engine::Ref<engine::Camera> m_camera;
    bool m_cameraMoving = false;
    float m_cameraTime = 0.0f;
    engine::Quaternion m_cameraStart;
    engine::Quaternion m_cameraEnd;
    bool m_athleteMoving = false;
    float m_athleteTime = 0.0f;
    engine::Vector3 m_athleteStart;
    engine::Vector3 m_athleteEnd;
};
