/*
 * Keeps the player's current rivals and grudge matches in a save record and carries them from
 * search to finished match. GenerateMatchups decides whether a search is needed, MatchFinder
 * reports back through SetMatchups or OnFailedToFindMatchup, OnPlayMatchup prepares the chosen
 * rival's deck, and OnMatchComplete posts the result and removes the match. NewMatchesAllowed in
 * the record and the list's size together decide whether the next GenerateMatchups searches again.
 * The match being played is held as a separate copy, so it survives changes to the lists.
 */
#include "multiplayer/MatchUpManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/LeaderboardServiceV1.h"
#include "backend/MessagingService.h"
#include "core/game/SharedVariables.h"
#include "core/json/JsonValue.h"
#include "engine/Console.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "multiplayer/MatchFinder.h"
#include "multiplayer/MultiplayerLinks.h"
#include "gamedata/decks/PublicTeamDecks.h"
#include "services/DWKServerManager.h"
#include "services/MatchUpServices.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "model/MatchUpManagerSave.h"

namespace {

// Returns null both when there is no service manager and when it has no such service, so callers
// need a single test.
template <class T>
T* BackendService()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<T>() : nullptr;
}

// Accepts the text only if all of it is one int. "12" gives 12, while "", "12x" and a number too
// large for int give nothing.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Keeps empty parts, so positions stay meaningful: "7,,3" gives three parts and an empty text
// gives one empty part. The parts are views into the argument, whose characters must outlive them.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

// Both IDs must agree, so an entry with the same match ID but another player is not taken for the
// match.
bool SameMatchup(const MatchUp& a, const MatchUp& b) { return a.m_matchId == b.m_matchId && a.m_playerId == b.m_playerId; }

std::vector<std::string> MatchIds(const std::vector<MatchUp>& matches)
{
    std::vector<std::string> ids;
    for (const MatchUp& match : matches)
        ids.push_back(std::to_string(match.m_matchId));
    return ids;
}

}  // namespace

// Looks the record up until it is found and then keeps it. Unlike Save, it does not mark the
// record changed, which suits code that only reads.
MatchUpManagerSave* MatchUpManager::FindSave()
{
    if (!m_MatchUpSave)
        if (auto* saves = FindSingleton<SaveManager>())
            m_MatchUpSave = saves->GetSaveRecord<MatchUpManagerSave>();
    return m_MatchUpSave.get();
}

MatchUpManagerSave* MatchUpManager::Save()
{
    // The record is changed only through here, so a hand-out counts as a change.
    MatchUpManagerSave* save = FindSave();
    if (save)
        save->MarkChanged();
    return save;
}

std::vector<MatchUp>& MatchUpManager::GetMatchups()
{
    static std::vector<MatchUp> s_none;
    MatchUpManagerSave* save = Save();
    // Without a record, callers get a shared list that is emptied on each call, so anything
    // written to it is not seen by the next caller.
    return save ? save->CurrentMatches : (s_none.clear(), s_none);
}

std::vector<MatchUp>& MatchUpManager::GetGrudgeMatches()
{
    static std::vector<MatchUp> s_none;
    MatchUpManagerSave* save = Save();
    return save ? save->GrudgeMatches : (s_none.clear(), s_none);
}

// The pointer leads into the stored vector, so adding or erasing grudge matches can invalidate it.
MatchUp* MatchUpManager::GetGrudgeMatch(int matchId)
{
    for (MatchUp& match : GetGrudgeMatches())
        if (match.m_matchId == matchId)
            return &match;
    return nullptr;
}

int MatchUpManager::GetNumPointsStolen()
{
    int total = 0;
    for (const MatchUp& match : GetGrudgeMatches())
        total += match.m_pointsStolen;
    return total;
}

// A search is due when one was explicitly allowed or when the list does not have exactly the
// wanted size. If four are wanted, a list of three is enough to trigger it.
bool MatchUpManager::ShouldRefreshMatchups()
{
    const MatchUpManagerSave* save = FindSave();
    if (!save)
        return true;
    return save->NewMatchesAllowed || static_cast<int>(save->CurrentMatches.size()) != m_numMatchupsToFind;
}

// Shows the existing list when it is still good; the unnamed first argument has no effect. The
// failure count restarts here, giving a new search its full number of retries.
void MatchUpManager::GenerateMatchups(bool, bool showTournamentPopup)
{
    if (!ShouldRefreshMatchups()) {
        ChangeUi();
        return;
    }
    m_numTimesFindMatchupFailed = 0;
    FindNewMatchup(showTournamentPopup);
}

// Starts a search even when the list is full and raises the price of the next one. It checks the
// balance but takes no money; GARefreshMatchUps commits the payment afterwards.
void MatchUpManager::RefreshMatchups()
{
    m_userState = PlayerStateServices::FindUserState();
    if (!Wallet::CanAfford(m_userState, "CASH", m_currentRefreshMatchupsCost))
        return;
    MultiplayerLinks::Get().UpdateHudTexts();
    // The price doubles up to the cap. Starting from 100 with a cap of 300, it goes to 200, then
    // 300, and stays there.
    m_currentRefreshMatchupsCost = std::min(2 * m_currentRefreshMatchupsCost, m_refreshMatchupsMaxCost);
    // Without this flag a full list would make GenerateMatchups return without searching.
    if (MatchUpManagerSave* save = Save())
        save->NewMatchesAllowed = true;
    GenerateMatchups(false, false);
}

void MatchUpManager::FindNewMatchup(bool showTournamentPopup)
{
    m_trackingFailedRequests = true;
    if (auto* finder = FindSingleton<MatchFinder>())
        finder->FindMatches(showTournamentPopup);
    changeRefreshText();
}

// Replaces the rivals and cancels the replaced matches on the server. The list is taken by value,
// so sorting and moving it leaves the finder's own list in its order.
void MatchUpManager::SetMatchups(std::vector<MatchUp> matches)
{
    MatchUpManagerSave* save = Save();
    if (!save)
        return;
    // The IDs must be collected before the list is cleared, since the cancel request is built from
    // them.
    const std::vector<std::string> oldIds = MatchIds(save->CurrentMatches);
    save->CurrentMatches.clear();
    if (!oldIds.empty())
        CancelMatchup(oldIds);
    // Lower rank numbers come first; the stable sort keeps rivals of equal rank in the order they
    // arrived.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const MatchUp& a, const MatchUp& b) { return a.m_rank < b.m_rank; });
    save->CurrentMatches = std::move(matches);
    SaveOponents();
    OnFindMatchupComplete();
}

// Closes a successful search by clearing the failure state and the permission to search. The
// refresh price returns to its base only if the player came from the rival menu and the search
// brought fewer rivals than wanted.
void MatchUpManager::OnFindMatchupComplete()
{
    if (MultiplayerLinks::Get().PreviousScreen() == RIVAL_MENU &&
        static_cast<int>(GetMatchups().size()) < m_numMatchupsToFind)
        m_currentRefreshMatchupsCost = REFRESH_BASE_COST;
    m_trackingFailedRequests = false;
    m_numTimesFindMatchupFailed = 0;
    if (MatchUpManagerSave* save = Save())
        save->NewMatchesAllowed = false;
}

// Retries until the allowed number of failures is exceeded, then falls back to the rivals already
// stored. With three allowed, failures one to three each start another search and the fourth gives
// up.
void MatchUpManager::OnFailedToFindMatchup()
{
    ++m_numTimesFindMatchupFailed;
    if (m_numFailedAttemptsAllowed >= m_numTimesFindMatchupFailed) {
        FindNewMatchup(false);
        return;
    }
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    links.HideGenericLoadingScreen();
    m_trackingFailedRequests = false;
    // With no old rivals there is nothing to show, so the screen stays as it is. The failure count
    // is left standing here and restarts with the next GenerateMatchups.
    if (GetMatchups().empty())
        return;
    if (links.ActiveSceneName() != RIVAL_MENU)
        links.ChangeToScreen(RIVAL_MENU);
    // The old rivals are shown, but the next GenerateMatchups may search again even though the
    // list could have the full size.
    if (MatchUpManagerSave* save = Save())
        save->NewMatchesAllowed = true;
    m_currentRefreshMatchupsCost = REFRESH_BASE_COST;
    m_numTimesFindMatchupFailed = 0;
}

// The argument is a row in the current list, not a match ID. The deck is completed before the
// match is made current, because SetCurrentMatchup copies the entry.
void MatchUpManager::OnPlayMatchup(int id)
{
    std::vector<MatchUp>& matches = GetMatchups();
    if (id < 0 || id >= static_cast<int>(matches.size())) {
        engine::Console::Warning("OnPlayMatchup: no matchup at row " + std::to_string(id));
        return;
    }
    MatchUp& match = matches[static_cast<std::size_t>(id)];
    if (m_selectedMatchID)
        m_selectedMatchID->SetValue(match.m_matchId);

    // The team string comes from another player's device: only one the deck reader accepts is
    // split into slots; any other plays the built-in team.
    std::string state(DeckData::FALLBACK_PUBLIC_USER_STATE);
    if (match.m_publicUserState && DeckData().LoadFromPublicUserState(match.m_publicUserState))
        state = *match.m_publicUserState;
    else
        engine::Console::Warning("OnPlayMatchup: the rival's team string \"" + match.m_publicUserState.value_or("") +
                                 "\" is unreadable; the built-in team plays");
    match.CreateDeckData();
    // The two differ when the rival has no string or an unreadable one, since state then still
    // holds the built-in team. The deck is replaced as well, so that it agrees with the slots
    // filled below.
    if (state != match.m_publicUserState)
        match.m_deckData = PublicTeamDecks::Load(std::string(DeckData::FALLBACK_PUBLIC_USER_STATE));
    if (!match.m_deckData) {
        engine::Console::Error("OnPlayMatchup: no deck could be built for the rival");
        return;
    }

    const CardDatabase* database = FindSingleton<CardDatabase>();
    // The parts point into state, which must stay unchanged until the loop ends.
    const std::vector<std::string_view> parts = SplitAtCommas(state);
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
        // Part 0 is not a card; after it come pairs of card ID and level. Slot 0 uses parts 1 and
        // 2, slot 3 uses parts 7 and 8, so the string must supply at least 2 * NUM_SLOTS + 1
        // parts.
        const std::optional<int> cardId = ParseInt(parts[static_cast<std::size_t>(2 * slot + 1)]);
        const std::optional<int> level = ParseInt(parts[static_cast<std::size_t>(2 * slot + 2)]);
        std::unique_ptr<CardInstance> card =
            database && cardId && level ? database->InstantiateCard(*cardId, 1) : nullptr;
        // The level is forced into the card's own range: with a maximum of 10, a level of 99
        // becomes 10 and 0 becomes 1. The inner max keeps the upper bound from falling below the
        // lower one, which std::clamp requires.
        if (card)
            card->SetLevel(std::clamp(*level, 1, std::max(1, card->GetCardData().GetMaxLevel())));
        match.m_deckData->SetCardSlot(card.get(), slot);
    }

    IMultiplayerLinks& links = MultiplayerLinks::Get();
    links.PlayAgainst(match.m_deckData);
    SetCurrentMatchup(match.m_matchId);
    links.ChangeToScreen(CONFIRM_MATCH_MENU);
}

// Looks through the current rivals first and then the grudge matches, and copies the first entry
// with this ID. An unknown ID leaves the previous current matchup in place.
void MatchUpManager::SetCurrentMatchup(int matchId)
{
    for (std::vector<MatchUp>* list : {&GetMatchups(), &GetGrudgeMatches()})
        for (const MatchUp& match : *list)
            if (match.m_matchId == matchId) {
                m_currentMatchup = match;
                return;
            }
}

// Settles the match that SetCurrentMatchup copied. Scores are posted first, then the match leaves
// its list; a grudge match ends there with its own event, while a normal one goes on to tournament
// logging and the record sent to the rival.
void MatchUpManager::OnMatchComplete(int myScore, int opponentsScore)
{
    m_currentRefreshMatchupsCost = REFRESH_BASE_COST;
    if (!m_currentMatchup)
        return;
    MatchUpManagerSave* save = Save();
    MatchUp& current = *m_currentMatchup;
    if (!current.m_deckData) {
        // The placeholder that a cancel leaves: nothing was played against a rival.
        current.CreateDeckData();
        m_lastMatchupData.m_teamName.clear();
        if (save)
            save->NewMatchesAllowed = true;
        return;
    }
    m_lastMatchupData.m_teamName = current.m_deckData->GetTeamName();
    // A draw counts as a loss: 2 to 2 gives -1, just like 1 to 2.
    const int result = myScore > opponentsScore ? 1 : -1;
    const bool won = result > 0;
    m_userState = PlayerStateServices::FindUserState();
    const std::string leaderboardName = m_userState ? m_userState->GetLeaderboardName() : std::string();

    if (auto* postScore = FindGameService<MatchUpPostScoreService>())
        postScore->PostScore(current.m_matchId, result, current.m_deckData->GetFameLevel(), current.m_playerId,
                             [](Tarnby::Orvane::Request&, const JsonDictionary&) {});
    if (auto* leaderboards = BackendService<Tarnby::Orvane::Services::Deprecated::V1::LeaderboardService>())
        leaderboards->PostScore(result, leaderboardName);

    const int rivalRank = current.m_rank;
    if (save) {
        auto& matches = save->CurrentMatches;
        // The erase does not affect current, which refers to the separate copy and is not an
        // element of this list.
        if (auto it = std::find_if(matches.begin(), matches.end(), [&](const MatchUp& m) { return SameMatchup(m, current); });
            it != matches.end()) {
            m_lastMatchupData.m_orvaneId = it->m_playerId;
            matches.erase(it);
        }
        auto& grudges = save->GrudgeMatches;
        if (auto it = std::find_if(grudges.begin(), grudges.end(), [&](const MatchUp& m) { return SameMatchup(m, current); });
            it != grudges.end()) {
            m_lastMatchupData.m_orvaneId = it->m_playerId;
            grudges.erase(it);
            // The early return keeps grudge matches out of the PVP event, the tournament log and
            // the rival's record, and does not permit a new search.
            GrudgeMatchEnded.Raise(myScore, opponentsScore);
            return;
        }
    }

    PVPMatchupEnded.Raise(m_userState ? m_userState->GetPVPEventGUID() : std::string(), rivalRank, myScore,
                          opponentsScore);

    IMultiplayerLinks& links = MultiplayerLinks::Get();
    int playerRank = 0;
    auto* ranks = FindSingleton<IMultiplayerLeaderboards>();
    if (links.HasChallenges() && Tarnby::Orvane::CoreObjectManager::ServiceManager() && ranks) {
        playerRank = ranks->GetRankForCurrentUser();
        // A smaller number is the better rank: a rival at 3 is higher ranked than a player at 10.
        // Without a leaderboard this test is skipped and the player's rank is logged as 0.
        if (rivalRank < playerRank) {
            links.LogChallenge(PLAY_TOURNAMENT_MATCHES_HIGHER_RANKED, 1, 1, false);
            if (won)
                links.LogChallenge(WIN_TOURNAMENT_MATCHES_HIGHER_RANKED, 1, 1, false);
        }
    }
    if (m_userState)
        links.LogTournamentGamePlayed(m_userState->GetPVPEventGUID(), won, rivalRank, playerRank,
                                      m_userState->GetMultiplayerMatchesThisTournament(),
                                      m_userState->GetNumTournamentsEntered(), m_userState->GetMultiPlayerMatchesWon(),
                                      m_userState->GetMultiPlayerMatchesLost());

    m_lastMatchupData.m_myScore = myScore;
    m_lastMatchupData.m_opponentsScore = opponentsScore;
    if (save)
        save->NewMatchesAllowed = true;
    m_lastMatchupData.m_lbName = leaderboardName;
    // This has to come last, because SendPVPRecord reads the scores and leaderboard name stored
    // just above.
    SendPVPRecord(m_lastMatchupData.m_orvaneId);
}

void MatchUpManager::SetPointsStolenLastMatchup(int points_stolen, int points_awarded)
{
    m_lastMatchupData.m_pointsStolen = points_stolen;
    m_lastMatchupData.m_pointsAwarded = points_awarded;
}

// Empties the rival ID along with the points. SendPVPRecord sends nothing for an empty ID.
void MatchUpManager::ClearPointsStolenLastMatchup()
{
    m_lastMatchupData.m_orvaneId.clear();
    m_lastMatchupData.m_pointsStolen = 0;
    m_lastMatchupData.m_pointsAwarded = 0;
}

// The match is dropped when there is no save record. Duplicates are not looked for, so adding the
// same match twice stores it twice.
void MatchUpManager::AddGrudgeMatch(MatchUp match)
{
    if (MatchUpManagerSave* save = Save())
        save->GrudgeMatches.push_back(std::move(match));
}

// Only a match found in the grudge list is cancelled on the server; an unknown ID does nothing.
void MatchUpManager::CancelGrudgeMatch(int matchId)
{
    auto& grudges = GetGrudgeMatches();
    const auto it = std::find_if(grudges.begin(), grudges.end(), [&](const MatchUp& m) { return m.m_matchId == matchId; });
    if (it == grudges.end())
        return;
    CancelMatchup({std::to_string(matchId)});
    grudges.erase(it);
}

// Sends the IDs without waiting for an outcome: the reply handler is empty, so local lists change
// regardless of what the server answers.
void MatchUpManager::CancelMatchup(const std::vector<std::string>& matchup)
{
    if (auto* cancel = FindGameService<MatchUpCancelService>())
        cancel->CancelMatch(matchup, [](Tarnby::Orvane::Request&, const JsonDictionary&) {});
}

// Clears the local list only. Unlike SetMatchups, it sends no cancel request for the removed
// matches.
void MatchUpManager::ClearMatchups() { GetMatchups().clear(); }

void MatchUpManager::CancelMatchupsAndGrudgeMatches()
{
    // The empty matchup has no deck, which OnMatchComplete recognises and answers by allowing a
    // new search without posting a score.
    m_currentMatchup = MatchUp();
    // The IDs of both lists are gathered before either is cleared, so one request can cancel them
    // all.
    std::vector<std::string> ids = MatchIds(GetMatchups());
    const std::vector<std::string> grudgeIds = MatchIds(GetGrudgeMatches());
    ids.insert(ids.end(), grudgeIds.begin(), grudgeIds.end());
    GetMatchups().clear();
    GetGrudgeMatches().clear();
    if (!ids.empty())
        CancelMatchup(ids);
}

// Cancels and removes the first entry with this ID, trying the current rivals before the grudge
// matches. It returns false, with no request sent, if neither list has it.
bool MatchUpManager::RemoveInvalidMatchup(int matchId)
{
    for (std::vector<MatchUp>* list : {&GetMatchups(), &GetGrudgeMatches()}) {
        const auto it = std::find_if(list->begin(), list->end(), [&](const MatchUp& m) { return m.m_matchId == matchId; });
        if (it != list->end()) {
            CancelMatchup({std::to_string(matchId)});
            list->erase(it);
            return true;
        }
    }
    return false;
}

// Removes every listed match from both lists, but locally only; no cancel request is sent, unlike
// in RemoveInvalidMatchup.
void MatchUpManager::RemoveInvalidMatchups(const std::vector<int>& matchupIds)
{
    const auto listed = [&](const MatchUp& m) {
        return std::find(matchupIds.begin(), matchupIds.end(), m.m_matchId) != matchupIds.end();
    };
    std::erase_if(GetMatchups(), listed);
    std::erase_if(GetGrudgeMatches(), listed);
}

void MatchUpManager::ChangeUi()
{
    // The callback is optional, so the manager also works while no screen has registered one.
    if (OnChangeUI)
        OnChangeUI();
}

void MatchUpManager::changeRefreshText()
{
    if (OnRefreshText)
        OnRefreshText();
}

void MatchUpManager::SaveOponents() { MultiplayerLinks::Get().SaveUserData(); }

// Tells the rival how the match ended, using the scores in m_lastMatchupData. An empty ID is
// skipped silently, while one that does not parse is logged.
void MatchUpManager::SendPVPRecord(const std::string& rivalId)
{
    if (rivalId.empty())
        return;
    const std::optional<std::int64_t> destination = ParseBackendUserId(rivalId);
    if (!destination) {
        engine::Console::Warning("SendPVPRecord: the rival id \"" + rivalId + "\" is no user id; no record is sent");
        return;
    }
    JsonDictionary content;
    content.Set("version", "1");
    content.Set("effect", PVP_RECORD_EFFECT);
    content.Set("user_state", MultiplayerLinks::Get().DefaultDeckPublicState().value_or(""));
    // Named from the receiver's side: "my_score" is the rival's own.
    content.Set("opp_score", m_lastMatchupData.m_myScore);
    // A 3 to 1 win here is sent as "my_score" 1 and "opp_score" 3, so the rival can read it
    // without swapping.
    content.Set("my_score", m_lastMatchupData.m_opponentsScore);
    content.Set("lb_name", m_lastMatchupData.m_lbName);
    if (auto* messaging = BackendService<Tarnby::Orvane::Services::MessagingService>())
        messaging->SendUserMessage(*destination, content, 0, PVP_RECORD_MESSAGE_MINUTES, {});
}
