#pragma once

/// The main path's sub-step while one of its steps spans several screens. In memory only: after a
/// restart every step begins again at sub-step 0. One lives for the run, owned by the app manager.
class NUFSinglePlayerPathContext
{
public:
    /// The values of slot 0; 7 means the main path is done.
    enum class SinglePlayerProgress : int
    {
        EditTeam = 0,
        FirstMatch = 1,
        Draft = 2,
        TeamLineup = 3,
        SpFlow = 4,
        Feed = 5,
        Multiplayer = 6,
        NumSinglePlayerProgressSteps = 7,
    };

    enum class SPPFirstMatchState : int
    {
        Intro = 0,
        OneOnOneIntro = 1,
        OneOnOneSuccess = 2,
        Intercept = 3,
        Pass = 4,
        Dunk = 5,
        Steal = 6,
        Shoot = 7,
        FameLevelUp = 8,
        Results = 9,
    };

    enum class SPPDraftState : int
    {
        PlayMenu = 0,
        DraftMenu = 1,
    };

    enum class SPPTeamLineupState : int
    {
        PlayerDrafted = 0,
        GoToTeamSelect = 1,
        SelectPlayer = 2,
    };

    enum class SPPSpFlowState : int
    {
        GoToSpMenu = 0,
        PlayMatch = 1,
        PlayingMatchIntro = 2,
        PlayingMatchPause = 3,
        PlayingMatch = 4,
    };

    enum class SPPFeedState : int
    {
        GoToFeedMenu = 0,
        SelectBaseCard = 1,
        SelectFirstFeed = 2,
        SelectSecondFeed = 3,
        Feed = 4,
    };

    enum class SPPMpState : int
    {
        Offline = 0,
        GoToMpMenu = 1,
    };

    int NUFStepState() const { return m_stepState; }
    void NUFStepState(int state) { m_stepState = state; }

private:
    int m_stepState = 0;
};
