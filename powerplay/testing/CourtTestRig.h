/*
 * Builds a working court for tests, with fakes standing in for the match controller, the athletes,
 * their factory and the cameras. CourtRig prepares content and audio, creates the fakes, then
 * instantiates and initialises the court, and tests advance it with Frames. The fakes answer from
 * public fields that a test sets and record calls that it reads back. BallEventLog listens to the
 * static ball events in the meantime. Rig and log both undo their global registrations when
 * destroyed, so neither can be copied.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/AudioManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/audio/NativeAudio.h"
#include "powerplay/ball/BackboardPhysicsComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/ball/HoopPhysicsComponent.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/court/CourtTemplate.h"
#include "powerplay/court/DWKGameWorld.h"

namespace court_testing {

/// The match scene controller as the court sees it: a pause flag, a play id and its listeners.
class FakeMatchController final : public engine::Behaviour, public ICourtMatchController
{
public:
    bool IsGamePaused() const override { return m_paused; }
    std::string GetCurrentOpportunityType() const override { return m_opportunityType; }
    bool IsCurrentOpportunityOffensive() const override { return m_offensive; }
    void AddPauseStateChangedListener(std::function<void()> listener, const void* owner) override
    {
        // The owner serves only as a key for removal and is never dereferenced. Duplicates are
        // kept, so an owner that registers twice is called twice.
        m_pauseListeners.emplace_back(owner, std::move(listener));
    }
    // Drops all entries of that owner at once; an unknown owner changes nothing.
    void RemovePauseStateChangedListener(const void* owner) override { std::erase_if(m_pauseListeners, [owner](const auto& l) { return l.first == owner; }); }
    void AddOpportunitySetupListener(std::function<void(const std::string&, const std::string&, bool, int)> listener,
                                     const void* owner) override
    {
        m_setupListeners.emplace_back(owner, std::move(listener));
    }
    void RemoveOpportunitySetupListener(const void* owner) override { std::erase_if(m_setupListeners, [owner](const auto& l) { return l.first == owner; }); }

    void SetPaused(bool paused)
    {
        // Set before the listeners run, since they get no argument and have to ask IsGamePaused().
        // They are called even if the value is the same as before.
        m_paused = paused;
        for (const auto& listener : m_pauseListeners)
            listener.second();
    }
    // Only the type can be chosen; the other arguments are fixed. m_opportunityType and
    // m_offensive stay as they are, so a test that needs the getters to agree has to set them too.
    void RaiseOpportunitySetup(const std::string& opportunityType = "generic_shot")
    {
        // Walks a copy, so a listener may add or remove entries while it runs. One removed midway
        // is still called in this round, and one added waits for the next.
        const auto listeners = m_setupListeners;
        for (const auto& listener : listeners)
            listener.second(opportunityType, "layout", false, 1);
    }

    /// How many listeners of each kind this owner has.
    std::size_t SetupListenersOf(const void* owner) const
    {
        // Counts duplicates too, so a test can tell a double registration (2) from a single one
        // (1) and a removed one (0).
        return static_cast<std::size_t>(std::count_if(m_setupListeners.begin(), m_setupListeners.end(), [owner](const auto& l) { return l.first == owner; }));
    }
    std::size_t PauseListenersOf(const void* owner) const
    {
        return static_cast<std::size_t>(std::count_if(m_pauseListeners.begin(), m_pauseListeners.end(), [owner](const auto& l) { return l.first == owner; }));
    }

    bool m_paused = false;
    std::string m_opportunityType = "generic_shot";
    bool m_offensive = true;
    std::vector<std::pair<const void*, std::function<void()>>> m_pauseListeners;
    std::vector<std::pair<const void*, std::function<void(const std::string&, const std::string&, bool, int)>>> m_setupListeners;
};

/// An athlete whose hit test answers as told and records the segments it was given.
class FakeAthlete final : public engine::Behaviour, public ICourtAthlete
{
public:
    bool HitTest(const engine::Vector3& testStart, const engine::Vector3& testEnd, engine::Vector3& intersectPoint,
                 engine::Vector3& intersectNormal, bool& passedAthlete) override
    {
        // Recorded before the answer is given, so misses leave a segment as well, in call order.
        m_segments.emplace_back(testStart, testEnd);
        intersectPoint = m_point;
        intersectNormal = engine::Vector3::Back();
        // Independent of the returned strike, so a test can have the ball pass an athlete without
        // hitting it. The point and normal are filled in even on a miss.
        passedAthlete = m_passes;
        return m_strikes;
    }
    bool HandleBallImpact(const engine::Vector3&, bool) override { return m_catches; }

    bool m_passes = false;
    bool m_strikes = false;
    bool m_catches = false;
    engine::Vector3 m_point;
    std::vector<std::pair<engine::Vector3, engine::Vector3>> m_segments;
};

class FakeAthleteFactory final : public engine::Behaviour, public ICourtAthleteFactory
{
public:
    // All logged calls share one list, so a test can check their order as well as their number.
    void Initialise() override { m_calls.push_back("Initialise"); }
    void CreateTeamAthletes() override { m_calls.push_back("CreateTeamAthletes"); }
    std::vector<engine::SceneObject*> GetActiveAthletes(bool bothTeams, bool playersTeam, bool includePlayerAthlete) override
    {
        // The flags are logged as digits: false, true, false gives "GetActiveAthletes 010".
        m_calls.push_back("GetActiveAthletes " + std::to_string(bothTeams) + std::to_string(playersTeam) +
                          std::to_string(includePlayerAthlete));
        // The flags filter nothing here: every entry that is set comes back, whichever team was
        // asked for.
        std::vector<engine::SceneObject*> athletes;
        for (const auto& athlete : m_athletes)
            if (athlete)
                athletes.push_back(athlete.Get());
        return athletes;
    }
    // Looks for the fake kind, so athletes have to carry a FakeAthlete, as those from AddAthlete
    // do. The argument must not be null.
    ICourtAthlete* GetAthleteBase(engine::SceneObject* athlete) override { return athlete->GetComponent<FakeAthlete>(); }
    engine::SceneObject* GetPlayerAthlete() const override { return m_player.Get(); }
    // The defensive handlers' attacker.
    engine::SceneObject* GetOppositionAttacker() const override { return m_oppositionAttacker.Get(); }

    // The cut-scene plays: every id gets the one prepared athlete, placed and playing the
    // animation; the line-ups are as given.
    struct CutsceneCall
    {
        int m_athleteId = -1;
        bool m_friendly = false;
        engine::Vector3 m_position;
        std::string m_animName;
        bool m_attachBall = false;
    };
    engine::SceneObject* AddCutsceneAthlete(int athleteId, bool friendly, const engine::Vector3& position, const std::string& animName,
                                            bool attachBall) override
    {
        // Logged before the check below, so a request shows up even when no athlete is prepared
        // and null is returned.
        m_cutsceneCalls.push_back({athleteId, friendly, position, animName, attachBall});
        engine::SceneObject* athlete = m_cutscene.Get();
        if (!athlete)
            return nullptr;
        // Placed before the animation starts, so the callback finds the athlete in position.
        // Without a callback the athlete is only moved.
        athlete->GetTransform()->SetPosition(position);
        if (m_playCutsceneAnim)
            m_playCutsceneAnim(*athlete, animName);
        return athlete;
    }
    engine::SceneObject* GetBallHolder() const override { return m_ballHolder.Get(); }
    std::vector<engine::SceneObject*> GetTeamAthletes(bool playersTeam) const override
    {
        std::vector<engine::SceneObject*> athletes;
        // True maps to index 0 and false to 1, the reverse of the usual bool-to-int conversion.
        for (const auto& athlete : m_teams[playersTeam ? 0 : 1])
            if (athlete)
                athletes.push_back(athlete.Get());
        return athletes;
    }

    // The athlete joins m_athletes, and so later GetActiveAthletes answers, in the order added.
    // The line-ups, the player and the ball holder are not touched; a test sets those itself.
    FakeAthlete* AddAthlete(const std::string& name, const engine::Vector3& position)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        m_athletes.emplace_back(object);
        return object->AddComponent<FakeAthlete>();
    }

    std::vector<engine::Ref<engine::SceneObject>> m_athletes;
    engine::Ref<engine::SceneObject> m_player;
    engine::Ref<engine::SceneObject> m_oppositionAttacker;
    std::vector<std::string> m_calls;
    engine::Ref<engine::SceneObject> m_cutscene;
    /// Starts the animation on the cut-scene athlete, as the real factory does.
    std::function<void(engine::SceneObject&, const std::string&)> m_playCutsceneAnim;
    std::vector<CutsceneCall> m_cutsceneCalls;
    engine::Ref<engine::SceneObject> m_ballHolder;
    /// The player's line-up, then the opponent's.
    std::vector<engine::Ref<engine::SceneObject>> m_teams[2];
};

class FakeCameraManager final : public engine::Behaviour, public ICourtCameraManager
{
public:
    void Initialise() override { ++m_initialised; }
    void UpdateManager() override { ++m_updates; }
    engine::Vector3 GetCameraPosition() const override { return m_position; }

    int m_initialised = 0;
    int m_updates = 0;
    // UpdateManager only counts and never moves this, so a test that needs another viewpoint sets
    // it directly.
    engine::Vector3 m_position{0.0f, 5.0f, -10.0f};
};

/// A running engine with the built-in content, the fakes the court asks for, a recording audio
/// stand-in and the court instantiated from its template and set up. For test programs only: it
/// reads the content from DWK_SOURCE_DIR.
class CourtRig
{
public:
    CourtRig() : m_audio(std::make_shared<DesktopAudioSystem>())
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        NativeAudio::SetSystem(m_audio);
        engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
        // The fakes have to be in the scene before the court is initialised, because the court
        // asks for them.
        m_controller = engine::SceneObject::Create("GameFlowNode")->AddComponent<FakeMatchController>();
        m_factory = engine::SceneObject::Create("AthleteFactory")->AddComponent<FakeAthleteFactory>();
        m_cameras = engine::SceneObject::Create("CameraManager")->AddComponent<FakeCameraManager>();
        m_root = engine::Object::Instantiate(CourtTemplate::Register());
        m_world = m_root->GetComponent<DWKGameWorld>();
        m_world->Initialise();
        // Read after Initialise, when the world has been set up. Like the other raw pointers here
        // it does not own its object, so it must not be used once the court is destroyed.
        m_ball = m_world->GetBall();
    }
    ~CourtRig()
    {
        NativeAudio::SetSystem(nullptr);
        engine::App::SetContentPath({});
    }
    // A copy's destructor would reset the global audio and content path while the first rig still
    // needs them.
    CourtRig(const CourtRig&) = delete;
    CourtRig& operator=(const CourtRig&) = delete;

    // With the default delta, 60 frames make one second of game time. A count of zero or less does
    // nothing.
    void Frames(int count, float delta = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(delta);
    }
    // The argument asks for the player's hoop, so false gives the opponents'.
    HoopPhysicsComponent* OpponentsHoop() const { return m_world->GetHoopPhysics(false); }
    HoopPhysicsComponent* PlayersHoop() const { return m_world->GetHoopPhysics(true); }
    /// How many sounds of that path were started.
    int Sounds(std::string_view path) const
    {
        int count = 0;
        // The whole && test is the condition of the ?:, so an instance adds 1 only if its path
        // matches and it was started.
        for (const auto& instance : m_audio->Instances())
            count += instance.m_path == path && instance.m_started ? 1 : 0;
        return count;
    }

    // Declared first, so it runs before the constructor's body creates any scene object, and it is
    // destroyed after the other members.
    engine::Engine m_engine;
    std::shared_ptr<DesktopAudioSystem> m_audio;
    FakeMatchController* m_controller = nullptr;
    FakeAthleteFactory* m_factory = nullptr;
    FakeCameraManager* m_cameras = nullptr;
    engine::SceneObject* m_root = nullptr;
    DWKGameWorld* m_world = nullptr;
    BallPhysicsComponent* m_ball = nullptr;
};

/// Counts the ball events while it lives.
class BallEventLog
{
public:
    BallEventLog()
    {
        using B = BallPhysicsComponent;
        // Here `this` is passed as the owner key as well as captured, and the destructor removes
        // the handlers by that key.
        B::BallThrown.Add([this](engine::Vector3, bool) { ++m_thrown; }, this);
        B::BallHitRim.Add([this](engine::Vector3 p) { m_rimHits.push_back(p); }, this);
        B::BallHitBackboard.Add([this](engine::Vector3 p) { m_boardHits.push_back(p); }, this);
        B::BallWentInGoal.Add([this](engine::Vector3 p) { m_goals.push_back(p); }, this);
        B::BallWentOutOfBounds.Add([this](engine::Vector3 p) { m_outOfBounds.push_back(p); }, this);
        // Hits and passes go into the same list, so their order relative to each other can be
        // checked.
        B::BallHitAthlete.Add([this](engine::SceneObject* a, engine::Vector3, bool caught) {
            m_order.push_back(a->Name() + (caught ? " caught" : " struck"));
        }, this);
        // std::to_string writes six decimals: an athlete "A" passed at 0.5 is logged as "A passed
        // 0.500000".
        B::BallPassedAthlete.Add([this](engine::SceneObject* a, engine::Vector3, float distance) {
            m_order.push_back(a->Name() + " passed " + std::to_string(distance));
        }, this);
    }
    ~BallEventLog()
    {
        using B = BallPhysicsComponent;
        // Each event subscribed to in the constructor needs its line here. The events are static
        // and outlive the log, so a handler left behind would write into a destroyed object.
        B::BallThrown.RemoveAllOf(this);
        B::BallHitRim.RemoveAllOf(this);
        B::BallHitBackboard.RemoveAllOf(this);
        B::BallWentInGoal.RemoveAllOf(this);
        B::BallWentOutOfBounds.RemoveAllOf(this);
        B::BallHitAthlete.RemoveAllOf(this);
        B::BallPassedAthlete.RemoveAllOf(this);
    }
    // The handlers hold the first log's address, so a copy would never receive an event.
    BallEventLog(const BallEventLog&) = delete;
    BallEventLog& operator=(const BallEventLog&) = delete;

    int m_thrown = 0;
    std::vector<engine::Vector3> m_rimHits;
    std::vector<engine::Vector3> m_boardHits;
    std::vector<engine::Vector3> m_goals;
    std::vector<engine::Vector3> m_outOfBounds;
    std::vector<std::string> m_order;
};

}  // namespace court_testing
