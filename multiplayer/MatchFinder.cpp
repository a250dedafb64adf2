/*
 * Runs one rival search as a chain of callbacks: the find-matches reply is parsed into m_matchUps,
 * public user states are fetched for those players, and the completed list goes to MatchUpManager.
 * Failures after the request is sent end in MatchUpManager::OnFailedToFindMatchup, which may start
 * another search here. The partition and popup flag are stored while the first reply is handled,
 * because the second callback acts on them. The paid refresh also lives here, but it leaves the
 * decision to search to the manager and only settles the price.
 */
#include "multiplayer/MatchFinder.h"

#include <algorithm>
#include <string>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/Request.h"
#include "core/game/SharedVariables.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "gamedata/decks/DeckData.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "services/AccountSession.h"
#include "services/DWKServerManager.h"
#include "services/MatchUpServices.h"
#include "services/transactions/PlayerStateSettings.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Orvane::Request;
using Tarnby::Orvane::Services::PublicUserStateService;

namespace {

// Returns a reference into the reply, or to a shared empty list when the key is absent or holds
// something other than a list. The result must not be kept longer than the reply itself.
const JsonList& ListOf(const JsonDictionary& reply, std::string_view key)
{
    static const JsonList s_none;
    const JsonValue* value = reply.Find(key);
    return value && value->IsList() ? value->AsList() : s_none;
}

}  // namespace

void MatchFinder::FindMatches(bool showTournamentPopup)
{
    // A save found by an earlier call is kept when no player state is available now, so the test
    // below fails only if none has been obtained so far.
    if (const UserState* state = PlayerStateServices::FindUserState())
        m_userStateSave = state->GetUserStateSave();
    auto* service = FindGameService<FindMatchesService>();
    if (!service || !m_userStateSave) {
        engine::Console::Warning("FindMatches: no find-matches service or player state; no search is sent");
        return;
    }
    // The callback holds a Ref rather than a bare this, and tests it before use, so a reply that
    // finds no finder is dropped.
    engine::Ref<MatchFinder> self(this);
    service->FindMatches(showTournamentPopup, *m_userStateSave, [self](Request& request, const JsonDictionary& reply) {
        if (MatchFinder* finder = self.Get())
            finder->OnFindMatches(request, reply);
    });
}

// Turns the server's three parallel lists into m_matchUps. Index i in match_ids, opponent_ids and
// ranks describes one rival, so an entry is taken whole or not at all.
void MatchFinder::OnFindMatches(Request& request, const JsonDictionary& reply)
{
    MatchUpManager* manager = FindSingleton<MatchUpManager>();
    if (!request.IsSuccessful() || !request.ResponseData()) {
        const DWKServerManager* server = FindSingleton<DWKServerManager>();
        // A ban adds a popup but is still reported to the manager as a failed search, so it counts
        // towards the retry limit like other failures.
        if (server && server->m_UserIsBanned) {
            (m_errorKey ? m_errorKey : AccountSession::ErrorKey())->SetValue(BANNED_KEY);
            MultiplayerLinks::Get().ShowPopup(ERROR_POPUP);
        }
        if (manager)
            manager->OnFailedToFindMatchup();
        return;
    }

    std::string logged;
    for (const auto& [key, value] : reply)
        if (!value.IsNull())
            logged += key + "\n" + DWKOnlineService::ReplyText(value) + "\n";
    Log::Info(LogID::CORE, logged);

    const JsonList& matchIds = ListOf(reply, "match_ids");
    const JsonList& opponentIds = ListOf(reply, "opponent_ids");
    const JsonList& ranks = ListOf(reply, "ranks");
    const JsonValue* partition = reply.Find("partition");
    // Zero stands for "no partition": a missing, null or non-integer value ends up here, and the
    // final callback then skips the partition service.
    m_partition = DWKOnlineService::ReplyInt(partition).value_or(0);
    if (partition && !partition->IsNull() && !DWKOnlineService::ReplyInt(partition))
        engine::Console::Warning("find_matches: the partition \"" + DWKOnlineService::ReplyText(*partition) +
                                 "\" is no integer");
    // The flag is read back from the request that was sent, not from the reply, so it belongs to
    // the search being answered.
    const JsonValue* popup = request.RequestData().Find("show_tournament_popup");
    m_newPopup = popup && popup->IsBool() && popup->AsBool();

    if (matchIds.size() != opponentIds.size() || matchIds.size() != ranks.size())
        engine::Console::Warning("find_matches: the reply's lists differ in length (" + std::to_string(matchIds.size()) +
                                 ", " + std::to_string(opponentIds.size()) + ", " + std::to_string(ranks.size()) +
                                 "); only complete entries are used");
    m_matchUps.clear();
    std::vector<std::int64_t> userIds;
    // The shortest list sets the limit, which keeps the indexing below in range. Lengths of 4, 4
    // and 3 give three candidates.
    const std::size_t count = std::min({matchIds.size(), opponentIds.size(), ranks.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<int> matchId = DWKOnlineService::ReplyInt(&matchIds[i]);
        const std::optional<int> rank = DWKOnlineService::ReplyInt(&ranks[i]);
        const std::string playerId = DWKOnlineService::ReplyText(opponentIds[i]);
        const std::optional<std::int64_t> userId = ParseBackendUserId(playerId);
        if (!matchId || !rank || !userId) {
            engine::Console::Warning("find_matches: entry " + std::to_string(i) + " does not parse and is left out");
            continue;
        }
        // The match and its user ID are added together, after the checks, so a rejected entry
        // leaves no trace in either list.
        MatchUp match;
        match.m_matchId = *matchId;
        match.m_rank = *rank;
        match.m_playerId = playerId;
        m_matchUps.push_back(std::move(match));
        userIds.push_back(*userId);
    }

    Tarnby::Orvane::IOnlineServiceManager* backend = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    auto* states = backend ? backend->GetService<PublicUserStateService>() : nullptr;
    if (!states) {
        // Without the service the handler is called directly with a failure, so the manager is
        // told in the same way as after a failed fetch.
        OnReceivePublicUserStates(false, std::nullopt);
        return;
    }
    engine::Ref<MatchFinder> self(this);
    states->FetchStates(userIds, [self](bool success, const std::optional<PublicUserStateService::StateList>& list) {
        if (MatchFinder* finder = self.Get())
            finder->OnReceivePublicUserStates(success, list);
    });
}

// Joins the fetched states to m_matchUps, fills the gaps with the built-in team and publishes the
// result. It relies on OnFindMatches having filled the list, the partition and the popup flag.
void MatchFinder::OnReceivePublicUserStates(bool success, const std::optional<PublicUserStateService::StateList>& states)
{
    MatchUpManager* manager = FindSingleton<MatchUpManager>();
    if (!success || !states) {
        // The search ends as a failed one, so it is retried and then shows the old list.
        engine::Console::Warning("The rivals' public team strings could not be fetched");
        if (manager)
            manager->OnFailedToFindMatchup();
        return;
    }
    for (const auto& state : *states) {
        if (!state)
            continue;
        // States are matched by ID and not by position, so their order does not matter and empty
        // entries can be skipped. The ID becomes decimal text because m_playerId is kept as text.
        const std::string id = std::to_string(state->UserID);
        for (MatchUp& match : m_matchUps)
            if (match.m_playerId == id) {
                match.m_publicUserState = state->State;
                match.CreateDeckData();
                break;
            }
    }
    // A rival whose state did not arrive stays in the list with the fallback team, so one missing
    // answer does not cost a matchup.
    for (MatchUp& match : m_matchUps)
        if (!match.m_publicUserState) {
            match.m_publicUserState = std::string(DeckData::FALLBACK_PUBLIC_USER_STATE);
            match.CreateDeckData();
        }

    if (manager) {
        // An empty list, for example when no entry parsed, counts as a failed search and does not
        // replace the manager's current rivals.
        if (m_matchUps.empty()) {
            manager->OnFailedToFindMatchup();
        } else {
            // The list is stored before the UI callback runs, so a listener that reads the manager
            // sees the new rivals.
            manager->SetMatchups(m_matchUps);
            manager->ChangeUi();
        }
    }
    if (m_partition > 0)
        if (auto* partition = FindGameService<SetPVPEventPartitionService>())
            partition->SetPVPEventPartition(m_partition);
    if (m_newPopup)
        if (auto* flow = FindSingleton<MultiplayerFlowManager>())
            flow->PlayEnterMultiplayerAnimation(m_partition <= 0 ? MatchUpManager::RIVAL_MENU : TOURNAMENT_NEW);
}

void MatchFinder::GARefreshMatchUps()
{
    MatchUpManager* manager = FindSingleton<MatchUpManager>();
    UserState* state = PlayerStateServices::FindUserState();
    if (!manager || !state)
        return;
    const int price = manager->GetRefreshCost();
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    if (!Wallet::CanAfford(state, "CASH", price)) {
        links.ShowPopup(NOT_ENOUGH_SILVER_POPUP);
        return;
    }
    // The refresh comes before the payment because RefreshMatchups makes its own affordability
    // check. With a price of 100 and a balance of 150, paying first would leave 50 and that check
    // would stop the search.
    manager->RefreshMatchups();
    // The price read before the refresh, which raises the next one.
    (void)Wallet::Commit(state, WalletChange().By("CASH", -static_cast<std::int64_t>(price)), "GARefreshMatchUps");
    links.UpdateHudTexts();
}
