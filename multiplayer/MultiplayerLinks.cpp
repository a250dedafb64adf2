/*
 * Forwards the multiplayer code's requests to the managers that do the work, looked up at the
 * moment of the call and not kept, so a manager may appear or go away between calls. Where the
 * needed manager is not live, an action does nothing and a query answers with an empty text,
 * nullopt or false. MultiplayerLinks::Get chooses between this implementation and an installed one
 * anew on each call.
 */
#include "multiplayer/MultiplayerLinks.h"

#include "app/hud/UIHUDManager.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/sales/NewUserSale.h"
#include "engine/SceneManager.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "services/DWKAnalytics.h"
#include "services/ServerManagerLinks.h"
#include "storage/SaveManager.h"
#include "storage/profile/CloudSaveLinks.h"

namespace {

// Not owned, so whoever installs an object must install null again before destroying it; otherwise
// Get would return a dangling reference.
IMultiplayerLinks* s_installed = nullptr;

}  // namespace

IMultiplayerLinks& MultiplayerLinks::Get()
{
    // Built on the first call and kept until the program ends. It has no data members, so sharing
    // the one instance carries nothing over between callers.
    static GameMultiplayerLinks s_game;
    return s_installed ? *s_installed : s_game;
}

void MultiplayerLinks::Install(IMultiplayerLinks* links) { s_installed = links; }

void GameMultiplayerLinks::ChangeToScreen(std::string_view sceneName)
{
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen(sceneName, false, false);
}

void GameMultiplayerLinks::ShowPopup(std::string_view popupName)
{
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(popupName);
}

std::string GameMultiplayerLinks::PreviousScreen() const
{
    const auto* transitions = FindSingleton<UITransitionManager>();
    return transitions ? transitions->PreviousScreen() : std::string();
}

std::string GameMultiplayerLinks::ActiveSceneName() const { return engine::SceneManager::GetActiveScene().Name(); }

void GameMultiplayerLinks::HideGenericLoadingScreen()
{
    // Looked up by interface, so this code does not depend on the concrete app manager class.
    if (auto* app = FindSingleton<ICloudSaveAppManager>())
        app->HideGenericLoadingScreen();
}

void GameMultiplayerLinks::UpdateHudTexts()
{
    if (auto* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
}

void GameMultiplayerLinks::SetCup(int cupIndex)
{
    if (auto* setup = FindSingleton<MatchSetupManager>())
        setup->SetCup(cupIndex);
}

void GameMultiplayerLinks::PlayAgainst(std::shared_ptr<DeckData> opponent)
{
    if (auto* teams = FindSingleton<TeamManager>()) {
        // The opponent must be in place before the reload, which would otherwise work with the
        // previous one. Without a team manager, this call's share of the deck is released on
        // return.
        teams->SetOpponent(std::move(opponent));
        teams->ReloadTeams(false);
    }
}

std::optional<std::string> GameMultiplayerLinks::DefaultDeckPublicState() const
{
    const auto* decks = FindSingleton<DeckManager>();
    // A missing manager and a missing deck both end as null here and return nullopt, which a
    // caller can tell apart from a deck whose text is empty.
    DeckData* deck = decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    if (!deck)
        return std::nullopt;
    return deck->SavePublicUserStateDeck();
}

// Lets a caller ask beforehand, since LogChallenge gives no sign when it drops an event.
bool GameMultiplayerLinks::HasChallenges() const { return FindSingleton<IServerChallenges>() != nullptr; }

void GameMultiplayerLinks::LogChallenge(int type, int amount, int numTimesToLog, bool autoSave)
{
    if (auto* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(type, amount, numTimesToLog, autoSave);
}

void GameMultiplayerLinks::LogTournamentGamePlayed(const std::string& guid, bool won, int opponentRank, int playerRank,
                                                   int gamesThisTournament, int tournamentsPlayed, int gamesWon,
                                                   int gamesLost)
{
    if (auto* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogTournamentGamePlayed(guid, won, opponentRank, playerRank, gamesThisTournament, tournamentsPlayed,
                                           gamesWon, gamesLost);
}

bool GameMultiplayerLinks::AttemptNewUserSale(std::string_view sceneName, bool doInAnim)
{
    NewUserSale* sale = FindSingleton<NewUserSale>();
    // False covers both a missing sale and one that did not launch. Callers such as
    // GoToMultiplayerModeSelect then change the screen themselves.
    return sale && sale->AttemptLaunch(std::string(sceneName), doInAnim);
}

void GameMultiplayerLinks::PlayAnimationThen(UIAnimationComp* component, const std::string& clip,
                                             std::function<void()> then)
{
    // The component can be null, as when the play menu's tournament entry starts the flow without
    // a zoom, and it is handed on as it is.
    PlayClipThen(component, clip, std::move(then));
}

void GameMultiplayerLinks::SaveUserData()
{
    if (auto* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}
