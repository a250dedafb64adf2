/*
 * Supplies the court, cameras, play table and fake match scene in which plays are driven frame by
 * frame. PowerPlayRig wraps a CourtRig, replaces its camera manager with a real one and points the
 * fake scene at the same world; a test sets the scene's m_handler and then steps time with Frames.
 * What the handler asks of the scene, the ball effects or the ball-holding link ends up in public
 * fields that the test reads afterwards. The rig takes over global state, the take-ball hook and
 * the time scale, and resets both when destroyed, so two rigs should not be alive together.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/content/DWKDataController.h"
#include "engine/Behaviour.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/court/CourtZones.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "powerplay/testing/CourtTestRig.h"

namespace powerplay_testing {

/// The match scene controller as the pass and shot handler and the cameras see it: HUD, input,
/// match flow and court geometry in one, recording what they are asked. Like the real one it
/// copies the play speed to the time scale and updates the handler every frame, then the cameras.
class FakePowerPlayScene final : public engine::Behaviour,
                                 public IOpportunityMatchScene,
                                 public IOpportunityHUD,
                                 public IOpportunityInput,
                                 public IOpportunityMatchFlow,
                                 public ICourtGeometry
{
public:
    // Filled by position from the arguments of ShowFeedbackAnim, so the order of the fields has to
    // match the order used there.
    struct Feedback
    {
        std::string m_anim;
        engine::Vector3 m_position;
        int m_score = 0;
    };

    float GetPlaySpeed() const override { return m_playSpeed; }
    // Only stores the speed; the engine's time scale follows at the next Update.
    void SetPlaySpeed(float speed) override { m_playSpeed = speed; }
    void ResetPlaySpeed() override { m_playSpeed = 1.0f; }
    int GetRetryCost() const override { return 1; }
    IOpportunityHUD* GetHUD() override { return this; }
    IOpportunityInput* GetInputManager() override { return this; }
    IOpportunityMatchFlow* GetMatchManager() override { return this; }
    // There is no card game here, so code run against this scene has to accept a null manager.
    IOpportunityCardGame* GetCardGameManager() override { return nullptr; }

    void ShowInstructionAnim(const std::string&) override {}
    void ShowSuccessAnim(const std::string& text) override { m_successTexts.push_back(text); }
    void ShowFailureAnim(const std::string& key, bool enableRetry, const std::string&, const std::string& replaceText) override
    {
        // The three lists grow together: the same index in each belongs to one failure banner.
        m_failureKeys.push_back(key);
        m_failureRetries.push_back(enableRetry);
        m_failureReplacements.push_back(replaceText);
    }
    void ShowInputLetterbox(bool) override {}
    void ShowCountdownNumberAnim(int) override {}
    void ShowFeedbackAnim(const std::string& anim, const engine::Vector3& objectInWorld, int nodeScoreValue) override
    {
        m_feedback.push_back({anim, objectInWorld, nodeScoreValue});
    }

    void SetEnabled(bool enabled) override { m_inputEnabled = enabled; }

    int GetCurrentOpportunityDifficulty() const override { return m_difficulty; }
    int GetTotalOpportunitiesPlayed() const override { return m_totalPlayed; }
    int GetPassOpportunitiesPlayed() const override { return m_passesPlayed; }

    // The cut-scene plays' asks: a finger down, the next ball holder and the layout.
    bool GetTouchActive() const override { return m_touchActive; }
    int GetNextBallHolderId() const override { return m_nextBallHolderId; }
    std::string GetCurrentOpportunityLayoutFilename() const override { return m_layout; }

    // The target vectors run from the ball to the target and are not world positions. Without a
    // world both points are zero, and so is the result.
    engine::Vector3 GetSwishTargetVector() const override { return Rim() - Ball(); }
    engine::Vector3 GetBankShotTargetVector() const override
    {
        const engine::Vector3 rim = Rim();
        const engine::Vector3 ball = Ball();
        const float board = m_world ? m_world->GetOpponentsBackboardCentreZ() : rim.z;
        // Aims behind the backboard at the rim's mirror image, set a quarter deeper than a true
        // reflection. With the rim at z 12, the board at 12.4 and the ball at 8, the target is
        // 12.4 + 1.25 * 0.4 = 12.9, so z is 4.9; an exact mirror would give 4.8.
        return {rim.x - ball.x, rim.y - ball.y, board + 1.25f * (board - rim.z) - ball.z};
    }
    engine::Matrix4x4 GetThrowDirectionRotationMatrix() const override
    {
        // Only the x and z of m_facing count, so a test turns the throw direction by setting that
        // field.
        return GameInputManager::RotMatrixY(GameInputManager::GetAngle(m_facing.x, -m_facing.z));
    }
    OpportunityDefines::ECourtZone GetCourtZone(const engine::Vector3& position) const override
    {
        // Only two zones are told apart: every position outside the offensive paint is reported as
        // mid court.
        return CourtZones::IsInOffensivePaint(position, true) ? OpportunityDefines::ECourtZone::CourtZoneOffensivePaint
                                                                 : OpportunityDefines::ECourtZone::CourtZoneMidCourt;
    }
    int GetGoalValue(const engine::Vector3& shotPos, bool isPlayer) const override
    {
        return CourtZones::GetGoalValue(shotPos, isPlayer, Rim());
    }

    // Set by the test and not owned. While it is null, Update skips the handler; it must be
    // cleared before the handler is destroyed if more frames are to run.
    OpportunityHandlerBase* m_handler = nullptr;
    DWKGameWorld* m_world = nullptr;
    float m_playSpeed = 1.0f;
    int m_difficulty = 1;
    int m_totalPlayed = 0;
    int m_passesPlayed = 0;
    bool m_inputEnabled = false;
    engine::Vector3 m_facing{0.0f, 0.0f, 1.0f};
    std::vector<Feedback> m_feedback;
    std::vector<std::string> m_failureKeys;
    /// Whether each failure banner offered the retry.
    std::vector<bool> m_failureRetries;
    std::vector<std::string> m_failureReplacements;
    std::vector<std::string> m_successTexts;
    bool m_touchActive = false;
    int m_nextBallHolderId = -1;
    std::string m_layout;

protected:
    void Update() override
    {
        // Comes before the handler's update, so a speed the handler sets during this frame reaches
        // the time scale in the next. If it goes from 1.0 to 0.3 in frame 10, the scale becomes
        // 0.3 in frame 11.
        engine::Time::SetTimeScale(m_playSpeed);
        if (m_handler)
            m_handler->UpdateHandler();
        // Runs after the handler so that the world works from what the handler did in this same
        // frame.
        if (m_world)
            m_world->UpdateManager();
    }

private:
    engine::Vector3 Rim() const { return m_world ? m_world->GetOpponentsRimPosition() : engine::Vector3::Zero(); }
    engine::Vector3 Ball() const { return m_world ? m_world->GetBallPosition() : engine::Vector3::Zero(); }
};

/// The ball's effects, recorded by name.
class FakeBallEffects final : public engine::Behaviour, public ICourtBallEffects
{
public:
    void RemoveTrail() override { m_calls.push_back("RemoveTrail"); }
    void StopAllEffects() override { m_calls.push_back("StopAllEffects"); }
    void StartFadeLInes() override { m_calls.push_back("StartFadeLInes"); }
    // The trail type is recorded as its enum number, so the enumerator with value 2 appears as
    // "AddTrail 2".
    void AddTrail(ETrailType trailType, bool) override { m_calls.push_back("AddTrail " + std::to_string(static_cast<int>(trailType))); }
    void BallLines(bool lines) override { m_calls.push_back(std::string("BallLines ") + (lines ? "on" : "off")); }
    void BallOutLIne(bool line) override { m_calls.push_back(std::string("BallOutLIne ") + (line ? "on" : "off")); }

    std::vector<std::string> m_calls;
};

// Has no behaviour of its own; its presence gives an athlete a component with the receiver
// interface, which AddTeamMate relies on.
class FakeReceiver final : public engine::Behaviour, public IAthleteReceiver
{
};

// Answers from a field, so a test can change whether the blocker may catch in the middle of a
// play.
class FakeBlocker final : public engine::Behaviour, public IAthleteBlocker
{
public:
    bool CanCatchTheBall() const override { return m_canCatch; }
    bool m_canCatch = true;
};

/// The court with the real camera manager on a 1080 × 1920 screen, the play table with the four
/// ball-handling plays, the fake controller and ball effects, a UI sequence manager, and a ball
/// holding link that records who took the ball. For test programs only.
class PowerPlayRig
{
public:
    PowerPlayRig()
    {
        // Set before the cameras are created, so they start out with the portrait screen.
        engine::Screen::SetResolution(1080, 1920);
        auto* data = engine::SceneObject::Create("DWKDataController")->AddComponent<DWKDataController>();
        m_table = data->GetOpportunitiesDataResource().get();
        // Writes through m_table, so it has to come after the table has been fetched.
        AddBallHandlingPlays();

        // Removed at once so that the court's own camera manager is gone before the real one is
        // created. From here on use m_cameras, not m_court.m_cameras.
        engine::Object::DestroyImmediate(m_court.m_cameras->GetSceneObject());
        m_cameras = CameraManager::CreateCourtCameras(nullptr);
        m_court.m_world->m_cameraManager = m_cameras;
        m_cameras->Initialise();
        m_effects = m_court.m_ball->GetSceneObject()->AddComponent<FakeBallEffects>();
        m_court.m_world->m_ballEffects = m_effects;
        m_sequences = engine::SceneObject::Create("Sequences")->AddComponent<UIAnimSequenceManager>();
        m_scene = engine::SceneObject::Create("PowerPlayScene")->AddComponent<FakePowerPlayScene>();
        m_scene->m_world = m_court.m_world;
        // Stands in for taking the ball: it notes the athlete's name and the blend time, at the
        // same index in both lists, and does not move the ball.
        AthleteBallHolding::s_takeBall = [this](engine::SceneObject& athlete, const engine::Vector3&, float blendTime) {
            m_takers.push_back(athlete.Name());
            m_blendTimes.push_back(blendTime);
        };
        engine::Time::SetTimeScale(1.0f);
    }
    ~PowerPlayRig()
    {
        // The hook holds this rig's address, so it has to go before the members do. They are
        // destroyed in reverse order, which means m_takers is already gone while m_court is being
        // torn down.
        AthleteBallHolding::s_takeBall = nullptr;
        // A play may have left time slowed, and the scale is global, so it would carry over into
        // the next test.
        engine::Time::SetTimeScale(1.0f);
    }
    PowerPlayRig(const PowerPlayRig&) = delete;
    PowerPlayRig& operator=(const PowerPlayRig&) = delete;

    /// The rows "pass" (passes only), "shot", "pass_or_shot" and "buzzer_shot", each with a timed
    /// 2 s window at normal speed after a 0.5 s intro.
    void AddBallHandlingPlays()
    {
        OpportunityData pass;
        pass.Offensive = true;
        pass.BaseType = OpportunityDefines::EBaseType::BaseTypeGeneric;
        pass.EnableStealTimer = true;
        pass.AllowRetry = true;
        pass.IntroLength = 0.5f;
        pass.InputWindowLength = 2.0f;
        pass.InputWindowPlaySpeedMin = 1.0f;
        pass.InputWindowPlaySpeedMax = 1.0f;
        pass.PopupPrefix = "PASS";
        pass.InstructionPopupText = "INSTRUCTION_PASS";
        pass.FailurePopups = 1;
        // Copies the shared row, so the four plays differ only in their id and in whether they
        // allow a shot or a pass.
        const auto add = [&](const std::string& id, bool shot, bool passes) {
            OpportunityData row = pass;
            row.Id = id;
            row.AllowShot = shot;
            row.AllowPass = passes;
            m_table->m_opportunitiesData.push_back(row);
        };
        // Leaves exactly the four rows below, even if this is called again; rows a test has added
        // by then are lost too.
        m_table->m_opportunitiesData.clear();
        add("pass", false, true);
        add("shot", true, false);
        add("pass_or_shot", true, true);
        add("buzzer_shot", true, false);
        m_table->SyncDictionary();
    }

    // At the default delta, 30 frames step half a second before time scaling, which is the length
    // of the intro in the rows above.
    void Frames(int count, float delta = 1.0f / 60.0f) { m_court.Frames(count, delta); }
    BallPhysicsComponent& Ball() const { return *m_court.m_ball; }
    DWKGameWorld& World() const { return *m_court.m_world; }

    /// A team-mate standing at the place, found by the factory; it catches what reaches it
    /// when asked to.
    court_testing::FakeAthlete* AddTeamMate(const std::string& name, const engine::Vector3& position, bool catches)
    {
        court_testing::FakeAthlete* athlete = m_court.m_factory->AddAthlete(name, position);
        // Added whatever `catches` says: a team-mate that does not catch is still a receiver, with
        // the three flags below off.
        athlete->GetSceneObject()->AddComponent<FakeReceiver>();
        athlete->m_passes = catches;
        athlete->m_strikes = catches;
        athlete->m_catches = catches;
        return athlete;
    }

    court_testing::CourtRig m_court;
    OpportunitiesDataResource* m_table = nullptr;
    CameraManager* m_cameras = nullptr;
    FakeBallEffects* m_effects = nullptr;
    UIAnimSequenceManager* m_sequences = nullptr;
    FakePowerPlayScene* m_scene = nullptr;
    std::vector<std::string> m_takers;
    std::vector<float> m_blendTimes;
};

}  // namespace powerplay_testing
