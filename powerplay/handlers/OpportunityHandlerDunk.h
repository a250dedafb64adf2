#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerCourt.h"

/// The player's dunk or lay-up, played as a cut-scene of the ball holder at the attacked hoop:
/// the run-up, then the take-off in slow motion, during which any swipe (or a finger still down
/// when it ends) makes the dunk; the finish or the miss follow, and the two points come when the
/// athlete lets go of the ball at the rim. Main thread only.
class OpportunityHandlerDunk : public OpportunityHandlerCourt
{
public:
    /// Animation name patterns; {0} takes the phase name.
    static constexpr std::array<std::string_view, 6> ANIM_VARIANTS = {
        "attacker_dunk_{0}02",      "atkball_layup01_rthand_{0}Source", "atkball_layup01_lthand_{0}Source",
        "atkball_dunk03_{0}Source", "atkball_dunk04_{0}Source",         "atkball_dunk05_{0}Source"};
    static constexpr std::string_view INTRO_ANIM_STRING = "entry";
    static constexpr std::string_view INPUT_ANIM_STRING = "input";
    static constexpr std::string_view SUCCESS_ANIM_STRING = "success";
    static constexpr std::string_view FAIL_ANIM_STRING = "fail";
    static constexpr float BASE_DUNK_INPUT_ANIM_LENGTH = 0.6f;
    /// The farthest toward the attacked baseline a dunk starts, metres.
    static constexpr float MAX_DUNK_START_Z = 11.75f;
    /// The camera's angles about the hoop, radians; negated for a dunker left of the centre line.
    static constexpr std::array<float, 4> CAMERA_ANGLES = {0.31415927f, 0.5497787f, 0.9424778f, 1.2566371f};
    static inline const engine::Vector3 CAMERA_OFFSET{0.0f, 0.0f, -4.0f};
    static inline const engine::Vector3 CAMERA_LIFT{0.0f, 1.1f, 0.0f};

    /// The pattern with {0} replaced by the phase.
    static std::string AnimName(std::string_view pattern, std::string_view phase);

    OpportunityHandlerDunk();
    ~OpportunityHandlerDunk() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    void Deactivate() override;
    void UpdateHandler() override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;
    void HandleOpportunityFailure(int opportunityParam) override;

    /// Caps the start's z and applies the one layout whose third dunk needs its own start.
    void CorrectDunkStartPos();
    /// One of four places 4 m from the attacked hoop, on the side of the centre line the angle's
    /// sign picks (a start at x = 0 counts as the right).
    engine::Vector3 ChooseInitialCameraPosition(const engine::Vector3& dunkStartPosition) const;

    void OnSwipeInput(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                      const engine::Vector3& groundSwipeVector, const engine::Quaternion& throwDirectionMat, bool isSwipeShot);
    void OnBallReleased();

    int GetAnimVariantIndex() const { return m_animVariantIndex; }
    bool GetAnimIsDunk() const { return m_animIsDunk; }
    engine::Vector3 GetDunkStartPos() const { return m_dunkStartPos; }
    engine::Vector3 GetCameraPosition() const { return m_cameraPosition; }

private:
    std::string VariantAnim(std::string_view phase) const;
    void Listen(bool listen);
    /// The dunk goes in: the finish queued, the feedback shown, the play a success with a goal.
    void Dunk();
    void PlayVariantAnim(std::string_view phase);

    engine::Vector3 m_dunkStartPos = engine::Vector3::Zero();
    float m_postFailTransitionDelay = 1.5f;
    float m_postSuccessTransitionDelay = 2.2f;
    int m_animVariantIndex = 0;
    bool m_animIsDunk = false;

    bool m_listening = false;
    /// The athlete let go of the ball before the play was decided; the release is handled then.
    bool m_releasePending = false;
    bool m_releaseHandled = false;
    engine::Vector3 m_cameraPosition = engine::Vector3::Zero();
};
