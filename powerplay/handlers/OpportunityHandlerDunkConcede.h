#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerCourt.h"

/// The opponent's dunk, lay-up or jump shot at the player's hoop, played as a cut-scene without
/// input: a roll against the attacker's position data decides at activation whether it goes in,
/// the animation shows it, and the points come with the ball's release. The player's success is
/// the opponent's miss; it raises neither the success nor the failure event. Main thread only.
class OpportunityHandlerDunkConcede : public OpportunityHandlerCourt
{
public:
    static constexpr std::array<std::string_view, 2> JUMP_SHOT_ANIMS = {"atk_2pt_concessnSource", "atk_3pt_concessnSource"};
    static constexpr std::array<std::string_view, 3> DUNK_ANIM_VARIANTS = {
        "attacker_dunk_{0}02", "atkball_layup01_rthand_{0}Source", "atkball_layup01_lthand_{0}Source"};
    static inline const engine::Vector3 CAMERA_POSITION{0.0f, 1.5f, -6.4f};
    static constexpr std::string_view OTHER_SCORED_KEY = "HUD_POPUP_OTHER_SCORED";
    static constexpr std::string_view OPPONENT_MISSES_KEY = "[ID_HUD_POPUP_OPPONENT_MISSES]";

    OpportunityHandlerDunkConcede();
    ~OpportunityHandlerDunkConcede() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    void Deactivate() override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;

    void OnBallReleased();

    bool GetIsDunk() const { return m_isDunk; }
    int GetPointsScored() const { return m_pointsScored; }
    /// The animation the attacker started with.
    const std::string& GetAttemptAnim() const { return m_attemptAnim; }

private:
    void Listen(bool listen);
    /// The attacker's chance to score, from the positions table row of its card's position; 0
    /// without one.
    float ChanceToDunk(const engine::SceneObject* athlete) const;

    engine::Vector3 m_dunkStartPos = engine::Vector3::Zero();
    float m_postFailTransitionDelay = 1.5f;
    float m_postSuccessTransitionDelay = 2.2f;
    int m_pointsScored = 0;
    bool m_isDunk = false;

    bool m_listening = false;
    /// The attacker let go before the attempt started; the release is shown when it does.
    bool m_releasePending = false;
    std::string m_attemptAnim;
};
