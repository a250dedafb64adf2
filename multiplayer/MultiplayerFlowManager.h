#pragma once

#include <string>

#include "core/singletons/ComponentSingleton.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class UIAnimationComp;

/// Decides, from the leaderboards and the stored matchups, which multiplayer screen the play
/// menu's multiplayer button opens, and opens it behind the play menu's zoom. The leaderboard
/// manager is reached through IMultiplayerLeaderboards; without one the flow stops. Main thread only.
class MultiplayerFlowManager : public ComponentSingleton, public IPlayMenuMultiplayerFlow
{
public:
    static constexpr const char* ZOOM_CLIP = "play_multiplayer_zoom";
    static constexpr const char* NO_TOURNAMENT = "MultiplayerNoTournament";
    static constexpr const char* MODE_SELECT = "MultiplayerModeSelect";
    static constexpr float WAIT_SECONDS = 0.45f;

    void ProceedToMultiplayer(UIAnimationComp* animComp);
    /// The play menu's tournament entry: into multiplayer without the menu's zoom.
    void ProceedToMultiplayer() override { ProceedToMultiplayer(nullptr); }
    /// Both leaderboards of a multiplayer-flow update have arrived.
    void OnLeaderboardsUpdated();
    void PlayEnterMultiplayerAnimation(const std::string& sceneName);
    /// Waits, then changes to the scene; the flow itself does not start it.
    engine::Routine WaitChangeToScreen(std::string sceneName);
    /// Waits, then shows the generic loading screen; the flow itself does not start it.
    engine::Routine WaitShowLoading();

private:
    engine::Ref<UIAnimationComp> m_playMenuAnimComp;
};

/// The no-tournament screen ("MultiplayerNoTournament"): its one button opens the rival list.
class MultiplayerNoTournament : public engine::Behaviour
{
public:
    static constexpr const char* RIVAL_LIST_BUTTON = "RivalListButton";

    /// The screen's scene: the component with its button.
    static void Register();
    void GARivalListOnClick();
};

/// The social upsell screen's button.
class MultiplayerSocialUpsellLua : public engine::Behaviour
{
public:
    void GoToMultiplayerModeSelect();
};
