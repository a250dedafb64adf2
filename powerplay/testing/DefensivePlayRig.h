#pragma once

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "powerplay/athletes/AthleteComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "powerplay/testing/PowerPlayTestRig.h"

namespace defensive_testing {

/// Records the play events while it lives.
class PlayEventLog
{
public:
    using Quality = OpportunityDefines::EOpportunitySuccessQuality;

    PlayEventLog()
    {
        using H = OpportunityHandlerBase;
        H::OpportunitySuccess.Add([this](const std::string&, Quality quality, bool) { m_successes.push_back(quality); }, this);
        H::OpportunityFailure.Add([this](const std::string&, int param) { m_failures.push_back(param); }, this);
        H::OpportunityStarted.Add([this](const std::string&) { ++m_started; }, this);
        H::OpportunityEnded.Add([this](const std::string&) { ++m_ended; }, this);
        H::OpportunityTimeExpired.Add([this] { ++m_expired; }, this);
        H::AthleteCaughtBall.Add([this](engine::SceneObject* athlete) { m_caughtBy.push_back(athlete->Name()); }, this);
        H::GoalScored.Add([this](bool isPlayer, int points, bool, bool, int) { m_goals.push_back(isPlayer ? points : -points); }, this);
    }
    ~PlayEventLog()
    {
        using H = OpportunityHandlerBase;
        H::OpportunitySuccess.RemoveAllOf(this);
        H::OpportunityFailure.RemoveAllOf(this);
        H::OpportunityStarted.RemoveAllOf(this);
        H::OpportunityEnded.RemoveAllOf(this);
        H::OpportunityTimeExpired.RemoveAllOf(this);
        H::AthleteCaughtBall.RemoveAllOf(this);
        H::GoalScored.RemoveAllOf(this);
    }
    PlayEventLog(const PlayEventLog&) = delete;
    PlayEventLog& operator=(const PlayEventLog&) = delete;

    std::vector<Quality> m_successes;
    std::vector<int> m_failures;
    int m_started = 0;
    int m_ended = 0;
    int m_expired = 0;
    std::vector<std::string> m_caughtBy;
    /// The player's points positive, the opponent's negative.
    std::vector<int> m_goals;
};

/// The guided first match in its intercept step: no time limit on the window.
class FakeInterceptStep final : public engine::Behaviour, public IOpportunityTutorial
{
public:
    void GetInterceptInputWindowLengthOverride(float& inputWindowLength) const override { inputWindowLength = -1.0f; }
};

/// A ball holding that counts its release (and goes, as the real one does).
class FakeBallHolding final : public AthleteComponent, public IAthleteBallHolding
{
public:
    void ReleaseBall(const engine::Vector3&) override
    {
        if (m_releases)
            ++*m_releases;
        Destroy();
    }
    int* m_releases = nullptr;
};

/// The power-play rig with the defensive plays "intercept", "steal", "block_shot" and
/// "shot_concede" (each a timed 2 s window at normal speed after a 0.5 s intro, retry allowed),
/// the player athlete at (0, 0, -2) facing +z and an opposition attacker the factory names.
class DefensivePlayRig
{
public:
    DefensivePlayRig()
    {
        OpportunityData row;
        row.Offensive = false;
        row.EnableStealTimer = true;
        row.AllowRetry = true;
        row.IntroLength = 0.5f;
        row.InputWindowLength = 2.0f;
        row.InputWindowPlaySpeedMin = 1.0f;
        row.InputWindowPlaySpeedMax = 1.0f;
        row.InstructionPopupText = "INSTRUCTION_DEFEND";
        row.FailurePopups = 1;
        using Base = OpportunityDefines::EBaseType;
        for (const auto& [id, type] : {std::pair{"intercept", Base::BaseTypeIntercept}, std::pair{"steal", Base::BaseTypeSteal},
                                       std::pair{"block_shot", Base::BaseTypeBlockShot}, std::pair{"shot_concede", Base::BaseTypeShotConcede}}) {
            row.Id = id;
            row.BaseType = type;
            row.PopupPrefix = std::string(id);
            m_rig.m_table->m_opportunitiesData.push_back(row);
        }
        m_rig.m_table->SyncDictionary();
        m_player = engine::SceneObject::Create("Player");
        m_player->GetTransform()->SetPosition({0.0f, 0.0f, -2.0f});
        m_rig.m_court.m_factory->m_player = engine::Ref<engine::SceneObject>(m_player);
        m_attacker = m_rig.m_court.m_factory->AddAthlete("Attacker", {0.0f, 0.0f, 4.0f})->GetSceneObject();
        m_rig.m_court.m_factory->m_oppositionAttacker = engine::Ref<engine::SceneObject>(m_attacker);
    }

    /// Steps frames until the handler reaches the state, at most two seconds' worth.
    template <class Handler>
    bool RunUntil(const Handler& handler, OpportunityHandlerBase::EOpportunityState state)
    {
        for (int i = 0; i < 120 && handler.GetOpportunityState() != state; ++i)
            m_rig.Frames(1);
        return handler.GetOpportunityState() == state;
    }

    /// A horizontal swipe passing `distance` (normalised screen units) above the ball's point on
    /// screen, its ground vector along +x.
    void SwipeAboveBall(float distance) const
    {
        const engine::Vector3 ball = m_rig.m_cameras->GetCamera()->WorldToViewportPoint(m_rig.Ball().GetPosition());
        GameInputManager::SwipeInput.Raise({ball.x - 0.2f, ball.y + distance, 0.0f}, {ball.x + 0.2f, ball.y + distance, 0.0f},
                                           {1.0f, 0.0f, 0.0f}, engine::Quaternion::Identity(), true);
    }

    court_testing::FakeAthlete* AddOpponent(const std::string& name, const engine::Vector3& position) const
    {
        return m_rig.m_court.m_factory->AddAthlete(name, position);
    }

    powerplay_testing::PowerPlayRig m_rig;
    engine::SceneObject* m_player = nullptr;
    engine::SceneObject* m_attacker = nullptr;
};

}  // namespace defensive_testing
