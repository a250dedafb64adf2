#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DeckData;
class UIAnimationComp;

/// The leaderboard manager's queries that matchmaking and the multiplayer entry flow use. The
/// leaderboard manager implements it and is found through the singleton registry by interface;
/// while none is live, the flow stops before its first screen change.
class IMultiplayerLeaderboards
{
public:
    virtual ~IMultiplayerLeaderboards() = default;
    /// Leaderboard updates are not disabled.
    virtual bool ShouldUpdateLeaderboards() const = 0;
    /// Requests both leaderboards; OnLeaderboardsUpdated of the flow follows when both arrive.
    virtual void UpdateLeadeboardsForMultiplayerFlow() = 0;
    virtual bool IsPVPEventActive() const = 0;
    /// The player has a row in the event leaderboard.
    virtual bool IsLeaderboardPositionAvailable() const = 0;
    virtual int GetRankForCurrentUser() const = 0;
};

/// What the matchup managers and the entry flow ask of the app shell, the match and the rest of
/// the game. The game's implementation looks each manager up at the call and skips what is not
/// live; tests substitute a recording fake.
class IMultiplayerLinks
{
public:
    virtual ~IMultiplayerLinks() = default;
    virtual void ChangeToScreen(std::string_view sceneName) = 0;
    virtual void ShowPopup(std::string_view popupName) = 0;
    /// The transition manager's previous screen; empty without one.
    virtual std::string PreviousScreen() const = 0;
    /// The active scene's name.
    virtual std::string ActiveSceneName() const = 0;
    virtual void HideGenericLoadingScreen() = 0;
    virtual void UpdateHudTexts() = 0;
    virtual void SetCup(int cupIndex) = 0;
    /// The team manager plays against this deck: SetOpponent, then ReloadTeams(false).
    virtual void PlayAgainst(std::shared_ptr<DeckData> opponent) = 0;
    /// The player's default deck as a public team string; none without a deck manager or deck.
    virtual std::optional<std::string> DefaultDeckPublicState() const = 0;
    virtual bool HasChallenges() const = 0;
    virtual void LogChallenge(int type, int amount, int numTimesToLog, bool autoSave) = 0;
    /// Skipped without analytics.
    virtual void LogTournamentGamePlayed(const std::string& guid, bool won, int opponentRank, int playerRank,
                                         int gamesThisTournament, int tournamentsPlayed, int gamesWon,
                                         int gamesLost) = 0;
    /// The new-user sale opens and continues to `sceneName` afterwards; false when it did not launch.
    virtual bool AttemptNewUserSale(std::string_view sceneName, bool doInAnim) = 0;
    /// Plays the clip on the component to its end, then calls `then`; at once without an
    /// animation sequence manager.
    virtual void PlayAnimationThen(UIAnimationComp* component, const std::string& clip, std::function<void()> then) = 0;
    virtual void SaveUserData() = 0;
};

/// The game's links, through the singleton registry.
class GameMultiplayerLinks final : public IMultiplayerLinks
{
public:
    void ChangeToScreen(std::string_view sceneName) override;
    void ShowPopup(std::string_view popupName) override;
    std::string PreviousScreen() const override;
    std::string ActiveSceneName() const override;
    void HideGenericLoadingScreen() override;
    void UpdateHudTexts() override;
    void SetCup(int cupIndex) override;
    void PlayAgainst(std::shared_ptr<DeckData> opponent) override;
    std::optional<std::string> DefaultDeckPublicState() const override;
    bool HasChallenges() const override;
    void LogChallenge(int type, int amount, int numTimesToLog, bool autoSave) override;
    void LogTournamentGamePlayed(const std::string& guid, bool won, int opponentRank, int playerRank,
                                 int gamesThisTournament, int tournamentsPlayed, int gamesWon, int gamesLost) override;
    bool AttemptNewUserSale(std::string_view sceneName, bool doInAnim) override;
    void PlayAnimationThen(UIAnimationComp* component, const std::string& clip, std::function<void()> then) override;
    void SaveUserData() override;
};

/// The links the multiplayer managers use: the game's unless a test installed others (not owned;
/// null restores the game's). Main thread only.
class MultiplayerLinks
{
public:
    static IMultiplayerLinks& Get();
    static void Install(IMultiplayerLinks* links);
};
