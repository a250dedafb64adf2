#pragma once

#include "tutorial/NUFPlayMenuScene.h"
#include "tutorial/NUFScreenScript.h"

namespace engine {
class SceneObject;
}

/// The one-shot side paths closed the first time the player reaches a feature: the captain-skill
/// story on the card reveal, the daily cup story, the first multiplayer mode select and the first
/// store popup. They lock nothing and point at nothing. Main thread only.

/// The card reveal's: the first drafted athlete with a captain skill gets its story.
class NUFCardRevealScene : public NUFScreenScript<NUFPlayMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFCardRevealScene";
    static NUFCardRevealScene* AddToCardReveal(engine::SceneObject& parent);

    static bool ShouldPerformCaptainSkillPath() { return TakesPart(NUFPathIndex::PathCaptainSkill); }
    void EVOLVE_OnWindowIntroAnimFinished();

protected:
    void Start() override;
    void OnDestroy() override;
};

/// The daily cup screen's: its story on the first visit.
class NUFDailyCupScene : public NUFScreenScript<NUFPlayMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFDailyCupScene";
    static NUFDailyCupScene* AddToDailyCup(engine::SceneObject& root);

    /// Named after the evolve path, as its sibling scripts were; it tests the daily cup's slot.
    static bool ShouldPerformEvolvePath() { return TakesPart(NUFPathIndex::PathDailyCup); }
    void DAILY_CUP_OnWindowEnterIntroComplete();

protected:
    void Awake() override;
    void OnWindowIntroAnimFinished() override { DAILY_CUP_OnWindowEnterIntroComplete(); }
    void RemoveListeners() override { StopListeningToIntro(); }
};

/// The multiplayer mode select's: the first visit closes its path, resetting any main-path sub-step.
class NUFMultiplayerModeSelectScene : public NUFScreenScript<NUFMultiplayerModeSelectScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFMultiplayerModeSelectScene";
    static NUFMultiplayerModeSelectScene* AddToModeSelect(engine::SceneObject& root);

    static bool ShouldPerformMPPath() { return TakesPart(NUFPathIndex::PathMp); }
    void MP_OnWindowIntroAnimFinished();

protected:
    void Awake() override;
    void OnWindowIntroAnimFinished() override { MP_OnWindowIntroAnimFinished(); }
    void RemoveListeners() override { StopListeningToIntro(); }
};

/// The store popup's: the first opening (armed by the play menu or not) closes the store path.
class NUFStore : public NUFScreenScript<NUFPlayMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFStore";
    static NUFStore* AddToStorePopup(engine::SceneObject& root);

    static bool ShouldPerformStorePath() { return NUFPlayMenuScene::ShouldPerformStorePath(); }
    void Store_OnWindowIntroAnimFinished();

protected:
    void Awake() override;
    void OnWindowIntroAnimFinished() override { Store_OnWindowIntroAnimFinished(); }
    void RemoveListeners() override { StopListeningToIntro(); }
};
