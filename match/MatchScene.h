#pragma once

#include <string_view>

#include "engine/LiveCounter.h"

class CameraManager;
class CardGameManager;
class DWKGameWorld;
class GameFlowNode;
class MatchManager;
class MatchPlays;
class UICardGameWindow;
class UICardGameWindowPause;
class ZUNHUDUpdater;

/// How the match scene is built.
struct MatchSceneSettings
{
    /// Off: no windows, HUD widgets, effects or sounds; the rules run alone (tests, auto-play).
    bool m_presentation = true;
    /// Off: the scripts other folders attach to the match scene (the new-user flow's) stay out;
    /// the auto-play harness plays the card game alone.
    bool m_sceneScripts = true;
};

struct MatchSceneParts;

/// The new-user flow's script of the match scene, attached through the scene scripts while the
/// scene is built and found by the scene controller when it wakes.
class IMatchTutorial
{
public:
    virtual ~IMatchTutorial() = default;
    /// Takes the scene's parts from the builder; called before the scene wakes.
    virtual void SetUpWithScene(const MatchSceneParts& parts) = 0;
    /// Fills the slot and subscribes the jobs that the saved progress asks for.
    virtual void Initialise() = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IMatchTutorial>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchTutorial> m_liveCounter;
};

/// The components of a built match scene, valid until the scene unloads.
struct MatchSceneParts
{
    GameFlowNode* m_flow = nullptr;
    CardGameManager* m_cardGame = nullptr;
    MatchManager* m_matchManager = nullptr;
    MatchPlays* m_plays = nullptr;
    ZUNHUDUpdater* m_hud = nullptr;
    /// The new-user flow's script; null while no script is registered for the scene.
    IMatchTutorial* m_tutorial = nullptr;
    /// Null without presentation.
    UICardGameWindow* m_cardGameWindow = nullptr;
    DWKGameWorld* m_court = nullptr;
    CameraManager* m_cameras = nullptr;
    UICardGameWindowPause* m_cardGameWindowPause = nullptr;
};

/// The match scene "MatchPrototype".
class MatchScene
{
public:
    static constexpr std::string_view SCENE_NAME = "MatchPrototype";

    /// Registers the scene's builder; a later call replaces the settings.
    static void Register(MatchSceneSettings settings = {});
    /// Creates the scene's objects in the current scene, the controller last, so that it sets the
    /// others up when it wakes after the builder returns.
    static MatchSceneParts Build(const MatchSceneSettings& settings);
};
