#pragma once

#include <vector>

/// The mode the campaign map shows, kept across its scene loads; match setup reads it when a
/// campaign match starts.
struct CampaignMapMode
{
    static inline bool EliteModeStatic = false;
};

class FlagState;
class ZoneState;

/// What the campaign map state asks of the map screen, which implements it (and is found through
/// the singleton registry by this interface; while none is live the call is skipped). Flag i is
/// the screen's flag object i of the mode it shows (normal or elite).
class ICampaignMapScreen
{
public:
    virtual ~ICampaignMapScreen() = default;
    virtual bool IsCheckPoint(int cup) const = 0;
    virtual bool IsGoldCheckPoint(int cup) const = 0;
    /// Shows the state on flag i at once.
    virtual void ApplyFlag(int flag, const FlagState& state) = 0;
    /// Animates flag i from one state to the other.
    virtual void TransitionFlag(int flag, const FlagState& from, const FlagState& to) = 0;
    virtual void ApplyZone(int zone, const ZoneState& state) = 0;
    virtual void TransitionZone(int zone, const ZoneState& from, const ZoneState& to) = 0;
    /// `previousFlags` is none when nothing was shown before.
    virtual void SetProgressAnimation(bool setToEnd, const std::vector<ZoneState>& zones, const std::vector<FlagState>& flags,
                                      const std::vector<FlagState>* previousFlags) = 0;
    virtual float GetFlagScroll(int matchIndex) = 0;
    virtual void SetNewScrollPosition(float position) = 0;
    virtual void SetAllButtonsInteractable(bool interactable) = 0;
    virtual void DoCameraScroll(int startMatchIndex, int endMatchIndex, float seconds) = 0;
};

class MapState;

/// What the map asks of match setup about the campaign match just played, until match setup
/// keeps its pre-match map state itself (CampaignMatchSetupLink answers for it meanwhile). Found
/// through the registry by this interface.
class ICampaignMatchSetup
{
public:
    virtual ~ICampaignMatchSetup() = default;
    /// The match just won advanced normal (elite) progress.
    virtual bool MatchComplete() const = 0;
    virtual bool EliteMatchComplete() const = 0;
    virtual bool ShowCupComplete() const = 0;
    virtual bool EliteShowCupComplete() const = 0;
    virtual bool ShowCupCompleteStory() const = 0;
    virtual void ResetShowCupCompleteStory() = 0;
    virtual void ResetMatchComplete() = 0;
    /// The mode of the match just played.
    virtual bool EliteMode() const = 0;
    virtual int CurrentMatchIndex() const = 0;
    /// The map state kept before the match; none when there is none. Valid for this frame.
    virtual const MapState* PreMatchState() const = 0;
    /// Keeps the current map state of the mode as the pre-match state (a flag was chosen).
    virtual void CreatePreviousMapState(bool elite) = 0;
    /// A match was being played; the results screen was left since.
    virtual bool IsPlayingMatch() const = 0;
    virtual void ExitingResultsMenu() = 0;
};
