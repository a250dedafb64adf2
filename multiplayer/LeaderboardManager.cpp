/*
 * Fetches the two boards of the player's current event, stores their rows and fills each row with
 * team data from a second fetch of public states. A request passes from RequestLeaderboards
 * through OnLeaderboardResults to OnPublicUserStateResultCallback, and two pending counts shared
 * by these steps decide when the update has ended and the screens may fill. Boards are filed under
 * a type and the event name in the live player record, so lookups follow that record. Update runs
 * beside this: it times out the entry flow's wait and ends an expired season on the play menu.
 */
#include "multiplayer/LeaderboardManager.h"

#include <algorithm>
#include <string_view>

#include "backend/CoreObjectManager.h"
#include "backend/Error.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "services/DWKServerManager.h"
#include "services/PvpSeasonServices.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

using Tarnby::Orvane::Services::PublicUserStateService;
using Tarnby::Orvane::Services::UserService;
using Tarnby::Orvane::Services::Deprecated::V1::LeaderboardReadResult;
using Tarnby::Orvane::Services::Deprecated::V1::LeaderboardService;
using Tarnby::Orvane::Services::Deprecated::V1::LeaderboardSubmitResult;

namespace {

// Null when there is no service manager, so callers check the one result for both cases.
template <class T>
T* BackendService()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<T>() : nullptr;
}

// Keeps the low half of a 64-bit id and drops the rest: 5,000,000,123 becomes 705,032,827. Rows
// store ids this way, so an id has to pass through here before it is compared with a row's UserId.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// The scene's shared text variable; made and shared under its name when the scene gave none.
StringVar& SharedVariable(std::shared_ptr<StringVar>& field, std::string_view name)
{
    // The field doubles as a cache: once it is set, later calls skip the load by name.
    if (!field)
        field = engine::Resources::Load<StringVar>(name);
    if (!field) {
        field = std::make_shared<StringVar>(std::string(name));
        engine::Resources::Add(std::string(name), field);
    }
    return *field;
}

// One shared entry for every failed lookup. It is handed out by const reference and callers return
// copies of it, so no caller can alter it for the others.
const LeaderboardEntry& NotFound()
{
    static const LeaderboardEntry s_notFound;
    return s_notFound;
}

// The pointer leads into the given vector and lasts until that vector changes; null means that no
// row has the id.
const LeaderboardEntry* FindRow(const std::vector<LeaderboardEntry>& rows, std::int32_t userId)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [userId](const LeaderboardEntry& row) { return row.UserId == userId; });
    return found == rows.end() ? nullptr : &*found;
}

// Returns a copy, so the entry outlives a later move or clear of the rows.
LeaderboardEntry FirstCurrentUser(const std::vector<LeaderboardEntry>& rows)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [](const LeaderboardEntry& row) { return row.IsCurrentUser; });
    return found == rows.end() ? NotFound() : *found;
}

}  // namespace

// Alias is left as it was. The three texts become empty strings rather than unset values, and
// GetRankForCurrentUser takes an empty but set TeamName for a decorated row.
void LeaderboardEntry::defaultValue()
{
    IsCurrentUser = false;
    IsDummyEntry = false;
    UserId = -1;
    Rank = -1;
    Score = -1;
    CaptainCardId = -1;
    StripColourId = 0;
    RingsCount = 0;
    TeamName = std::string();
    TeamStripResource = std::string();
    PublicUserState = std::string();
}

// Compares the whole id as decimal text instead of the low 32 bits that the rows keep, so two
// accounts that share those bits are not mixed up.
bool UserPredicate::IsSameUser(const Tarnby::Orvane::User& user) const { return UserIdStr == std::to_string(user.OrvaneID()); }

// Read from the live record on each call, as the event can change between a request and its reply.
// It is empty without a record.
std::string LeaderboardManager::LeaderboardName() const
{
    const UserState* state = PlayerStateServices::FindLiveUserState();
    return state ? state->GetLeaderboardName() : std::string();
}

std::shared_ptr<Tarnby::Orvane::User> LeaderboardManager::CurrentUser() const
{
    const UserService* users = BackendService<UserService>();
    return users ? users->CurrentUser() : nullptr;
}

// The boards are emptied and the screen choice is stored before either early exit, so a refused
// call also leaves no boards behind.
bool LeaderboardManager::RequestLeaderboards(bool ChangeScreen)
{
    m_leaderboards.clear();
    m_canChangeScene = ChangeScreen;
    if (m_leaderboardUpdatesDisabled)
        return false;
    // The timers restart only past the disabled check. An entry flow started while updates are
    // disabled therefore keeps the old time-out count and may end on the next Update.
    m_requestLeaderboardUpdateFromServerTimer = 0.0f;
    m_leaderboardUpdateTimeoutTimer = 0.0f;
    // Update may have taken itself off the pass while there was no event; the time-out needs it
    // back on.
    SetNeedsUpdate(true);
    const UserService* users = BackendService<UserService>();
    if (!users || !users->IsCurrentUserAuthenticated())
        return false;
    // Both counts start from zero here because a failed or unanswered request of an earlier update
    // leaves its count up, which would keep this update from ever reaching zero.
    m_activeRequests.clear();
    m_leaderboardRequestsPending = 0;
    // Counted as the fetches go out: an empty board sends none and must not hold up the screens.
    m_publicUserStateRequestsPending = 0;
    const std::string name = LeaderboardName();
    RequestLeaderboard(ScoreRequestType::TopScores, name, TOP_SCORES_ROWS);
    RequestLeaderboard(ScoreRequestType::All, name, ALL_ROWS);
    return true;
}

void LeaderboardManager::UpdateLeadeboardsForMultiplayerFlow()
{
    // Set before the request, as the reply handlers read it to decide whether to tell the flow or
    // show the error popup.
    m_updatingLeaderboardsForMultiplayerFlow = true;
    // RequestLeaderboards returns before its own wake-up when updates are disabled. Without this
    // call the flow's wait would then have no Update to time it out.
    SetNeedsUpdate(true);
    RequestLeaderboards(true);
}

bool LeaderboardManager::ShouldRequestLeaderboards() const
{
    return m_currentState == LEADERBOARD_STATE::LeaderboardNone || m_currentState == LEADERBOARD_STATE::LeaderboardError;
}

// Sends one fetch and counts it as pending. Without the service nothing is counted and the state
// turns to error, so ShouldRequestLeaderboards lets the screens ask again.
void LeaderboardManager::RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName, int maxResults)
{
    m_currentState = LEADERBOARD_STATE::LeaderboardRequesting;
    ++m_requestIdCounter;
    LeaderboardService* service = BackendService<LeaderboardService>();
    if (!service) {
        m_currentState = LEADERBOARD_STATE::LeaderboardError;
        return;
    }
    // The callback holds a Ref and tests it on arrival, because the reply can come after this
    // component is gone.
    const engine::Ref<LeaderboardManager> self(this);
    service->RequestLeaderboard(type, leaderboardName, maxResults, [self, type](const std::shared_ptr<LeaderboardReadResult>& result) {
        LeaderboardManager* manager = self.Get();
        if (!manager || !result)
            return;
        if (type == ScoreRequestType::All)
            manager->OnLeaderboardAllResults(*result);
        else
            manager->OnLeaderboardResults(*result, manager->LeaderboardName(), type);
    });
    ++m_leaderboardRequestsPending;
}

// The ranking comes second because it is read back from the rows that the first call stores. Only
// the All board's reply triggers it.
void LeaderboardManager::OnLeaderboardAllResults(const LeaderboardReadResult& result)
{
    OnLeaderboardResults(result, LeaderboardName(), ScoreRequestType::All);
    SetRanking();
}

void LeaderboardManager::SetUpdateSucceeded()
{
    // A reply of this update that failed keeps it failed.
    if (m_currentState == LEADERBOARD_STATE::LeaderboardRequesting)
        m_currentState = LEADERBOARD_STATE::LeaderboardSuccess;
}

// Copies the rank of the player's row into the live record. It does not wait for the team data,
// unlike GetRankForCurrentUser, as the rank comes with the board itself.
void LeaderboardManager::SetRanking()
{
    const std::shared_ptr<Tarnby::Orvane::User> user = CurrentUser();
    UserState* state = PlayerStateServices::FindLiveUserState();
    if (!user || !state)
        return;
    const LeaderboardEntry entry = GetLeaderboardEntryForUser(Low32(user->OrvaneID()));
    if (entry.UserId != -1)
        state->SetRanking(entry.Rank);
}

void LeaderboardManager::ReturnToPlayMenu(bool hideLoading)
{
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    if (hideLoading)
        links.HideGenericLoadingScreen();
    links.ChangeToScreen(PLAY_MENU);
}

// Turns one board's reply into stored rows, then either starts the fetch of the public states or,
// when there is nothing to fetch, ends this board's part of the update at once.
void LeaderboardManager::OnLeaderboardResults(const LeaderboardReadResult& result, const std::string& name, ScoreRequestType type)
{
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    if (result.Error() && result.Error()->OrvaneError() != Tarnby::Orvane::Error::None) {
        // The screens ask again for boards that failed rather than showing none for good.
        m_currentState = LEADERBOARD_STATE::LeaderboardError;
        if (m_updatingLeaderboardsForMultiplayerFlow) {
            // Cleared at the first failure, so when both boards fail the second one finds no flow
            // waiting and the popup is shown once.
            m_updatingLeaderboardsForMultiplayerFlow = false;
            SharedVariable(m_errorKey, UITransitionManager::ERROR_KEY_ASSET).SetValue(BANNED_KEY);
            links.ShowPopup(ERROR_POPUP);
            links.HideGenericLoadingScreen();
        }
        // Leaves before the count goes down. With one of two boards failed the count stops at 1,
        // so the other board's reply cannot report the update as complete.
        return;
    }
    --m_leaderboardRequestsPending;

    const auto stored = std::find_if(m_leaderboards.begin(), m_leaderboards.end(), [&](const Leaderboard& board) {
        return board.Type == type && board.Name == name;
    });
    // The rows are built in a copy, and the stored board is overwritten in one go by
    // ReplaceLeaderboard further down.
    Leaderboard board;
    if (stored != m_leaderboards.end()) {
        // Reached when a second reply for the same board comes with no RequestLeaderboards in
        // between, since that call empties the list.
        board = *stored;
        // Looked up before the rows move to the previous list; afterwards there would be no row
        // left to find.
        const LeaderboardEntry current = GetCurrentUserEntry(board);
        if (current.UserId != 0)
            board.PreviousUserEntry = current;
        board.PreviousLeaderboardData = std::move(board.LeaderboardData);
        board.LeaderboardData.clear();
    } else {
        board.Type = type;
        board.Name = name;
        // ReplaceLeaderboard overwrites boards but adds none, so a new board needs a place in the
        // list first.
        m_leaderboards.push_back(board);
    }
    const std::shared_ptr<Tarnby::Orvane::User> user = CurrentUser();
    for (const auto& score : result.Scores()) {
        LeaderboardEntry entry;
        entry.UserId = Low32(score.UserID());
        entry.Alias = score.Alias();
        entry.Rank = static_cast<std::int32_t>(score.Rank());
        entry.Score = static_cast<std::int32_t>(score.Score());
        // Uses the reply's whole id, as the row's own UserId has already lost its upper half.
        entry.IsCurrentUser = user && UserPredicate(score.UserID()).IsSameUser(*user);
        board.LeaderboardData.push_back(std::move(entry));
    }
    ReplaceLeaderboard(type, board);

    // The entry flow waits for both boards but not for the team data, so it can go on while the
    // public states are still on their way.
    if (m_updatingLeaderboardsForMultiplayerFlow && m_leaderboardRequestsPending == 0) {
        // Cleared before the flow is told, so that a new wait started from within that call would
        // keep its flag.
        m_updatingLeaderboardsForMultiplayerFlow = false;
        if (auto* flow = FindSingleton<MultiplayerFlowManager>())
            flow->OnLeaderboardsUpdated();
    }

    // A UserAndFriends board gets no team data and goes straight on to the ending below.
    if (type == ScoreRequestType::All || type == ScoreRequestType::TopScores) {
        const Leaderboard* current = GetLeaderboardWritable(type);
        // The rows keep only the low 32 bits of an id; the fetch needs the whole ids of the reply
        // that the rows were just made from.
        std::vector<std::int64_t> ids;
        if (current)
            for (const auto& score : result.Scores())
                ids.push_back(score.UserID());
        PublicUserStateService* states = BackendService<PublicUserStateService>();
        if (current && !ids.empty() && states) {
            // Counted before the call, so that a reply delivered within it would already find
            // itself counted.
            ++m_publicUserStateRequestsPending;
            const engine::Ref<LeaderboardManager> self(this);
            states->FetchStates(ids, [self](bool success, const std::optional<PublicUserStateService::StateList>& list) {
                if (LeaderboardManager* manager = self.Get())
                    manager->OnPublicUserStateResultCallback(success, list);
            });
            // The end of the update now belongs to OnPublicUserStateResultCallback; going on would
            // tell the waiting screen that there is no data.
            return;
        }
    }
    // Reached when the board has no rows or no state service exists, so no later reply would bring
    // the player back to the play menu.
    if (m_canChangeScene)
        ReturnToPlayMenu(true);
    if (auto* wait = FindSingleton<IServerLeaderboardWait>(); wait && wait->WaitingForLeaderboardData())
        wait->OnLeaderBoardDataReceived(false);
    // The boards of this update are in and no state is on its way: the screens can fill now.
    if (m_leaderboardRequestsPending == 0 && m_publicUserStateRequestsPending == 0) {
        // With two empty boards the first reply takes the count from 2 to 1 and skips this; the
        // second takes it to 0, so the screens are filled once.
        SetUpdateSucceeded();
        m_OnUpdatedOnLeaderboarScreen.Raise();
    }
}

// Writes the team data of one fetch into both boards. A player can have a row in each, so either
// fetch may decorate rows of the other board.
void LeaderboardManager::OnPublicUserStateResultCallback(bool success,
                                                         const std::optional<PublicUserStateService::StateList>& userStates)
{
    // Returns with the count still up, so the other fetch of this update cannot turn the error
    // into a success or fill the screens.
    if (!success) {
        m_currentState = LEADERBOARD_STATE::LeaderboardError;
        if (m_canChangeScene && FindSingleton<IServerLeaderboardWait>())
            ReturnToPlayMenu(true);
        return;
    }
    --m_publicUserStateRequestsPending;
    Leaderboard* all = GetLeaderboardWritable(ScoreRequestType::All);
    Leaderboard* top = GetLeaderboardWritable(ScoreRequestType::TopScores);
    // The boards can vanish while the fetch is out: a new request empties the list, and a changed
    // event name hides the stored boards from the lookup.
    if (!all && !top) {
        if (m_canChangeScene)
            ReturnToPlayMenu(false);
        if (auto* wait = FindSingleton<IServerLeaderboardWait>(); wait && wait->WaitingForLeaderboardData())
            wait->OnLeaderBoardDataReceived(false);
        return;
    }
    if (userStates) {
        for (const std::shared_ptr<Tarnby::Orvane::Services::PublicUserState>& state : *userStates) {
            if (!state)
                continue;
            // Cut to 32 bits to match the ids in the rows.
            const std::int32_t userId = Low32(state->UserID);
            DeckData deck;
            // The state is parsed when the first row of that player turns up and is reused for the
            // second board; a state that matches no row is not parsed at all.
            bool loaded = false;
            bool decorates = true;
            for (const ScoreRequestType type : {ScoreRequestType::All, ScoreRequestType::TopScores}) {
                Leaderboard* board = GetLeaderboardWritable(type);
                if (!board)
                    continue;
                const auto row = std::find_if(board->LeaderboardData.begin(), board->LeaderboardData.end(),
                                              [userId](const LeaderboardEntry& entry) { return entry.UserId == userId; });
                if (row == board->LeaderboardData.end())
                    continue;
                if (!loaded) {
                    deck.LoadFromPublicUserState(state->State);
                    loaded = true;
                    // A deck without a captain leaves the row as it was, with no TeamName. The
                    // check also guards the captain's slot, which is dereferenced further down.
                    decorates = deck.GetCardSlot(CardDeckPos::DeckSlotCaptain) != nullptr;
                }
                if (!decorates)
                    break;
                row->TeamName = deck.GetTeamName();
                row->StripColourId = deck.GetStripColoursId();
                row->TeamStripResource = deck.GetTeamStrip();
                row->CaptainCardId = deck.GetCardSlot(CardDeckPos::DeckSlotCaptain)->GetID();
                row->RingsCount = deck.GetChampionRings();
                row->PublicUserState = state->State;
                // Passes a copy because the board to overwrite is the very one that is being read.
                // The assignment may invalidate the row iterator, so nothing may use it after
                // this.
                ReplaceLeaderboard(type, Leaderboard(*board));
            }
        }
    }
    // Two filled boards send two fetches. The first answer leaves one pending and the second
    // leaves none, so the event is raised once, and not while a board is still out.
    if (m_publicUserStateRequestsPending == 0 && m_leaderboardRequestsPending == 0) {
        SetUpdateSucceeded();
        m_OnUpdatedOnLeaderboarScreen.Raise();
        if (auto* wait = FindSingleton<IServerLeaderboardWait>())
            wait->OnLeaderBoardDataReceived(true);
    }
}

Leaderboard LeaderboardManager::GetLeaderboard(ScoreRequestType type) const { return GetLeaderboard(type, LeaderboardName()); }

// Hands out a copy, so changes to it do not reach the stored board; those go through
// ReplaceLeaderboard.
Leaderboard LeaderboardManager::GetLeaderboard(ScoreRequestType type, const std::string& leaderboardName) const
{
    for (const Leaderboard& board : m_leaderboards)
        if (board.Type == type && board.Name == leaderboardName)
            return board;
    return Leaderboard{};
}

Leaderboard* LeaderboardManager::GetLeaderboardWritable(ScoreRequestType type)
{
    const std::string name = LeaderboardName();
    for (Leaderboard& board : m_leaderboards)
        if (board.Type == type && board.Name == name)
            return &board;
    return nullptr;
}

// Does nothing when no board matches, for example after the event name has changed.
void LeaderboardManager::ReplaceLeaderboard(ScoreRequestType type, const Leaderboard& leaderboard)
{
    const std::string name = LeaderboardName();
    for (Leaderboard& board : m_leaderboards)
        if (board.Type == type && board.Name == name)
            board = leaderboard;
}

LeaderboardEntry LeaderboardManager::GetCurrentUserEntry(const Leaderboard& leaderboard) { return FirstCurrentUser(leaderboard.LeaderboardData); }

// Searches the previous rows themselves and does not read the stored PreviousUserEntry.
LeaderboardEntry LeaderboardManager::GetPreviousUserEntry(const Leaderboard& leaderboard)
{
    return FirstCurrentUser(leaderboard.PreviousLeaderboardData);
}

LeaderboardEntry LeaderboardManager::GetLeaderboardEntryForUser(std::int32_t userId) const
{
    const std::string name = LeaderboardName();
    // The All board goes first, so a player in both boards gets the row from the longer list; a
    // TopScores row counts only when All has none.
    for (const ScoreRequestType type : {ScoreRequestType::All, ScoreRequestType::TopScores})
        for (const Leaderboard& board : m_leaderboards)
            if (board.Type == type && board.Name == name)
                if (const LeaderboardEntry* row = FindRow(board.LeaderboardData, userId))
                    return *row;
    return NotFound();
}

LeaderboardEntry LeaderboardManager::GetCurrentUserRow() const
{
    const std::shared_ptr<Tarnby::Orvane::User> user = CurrentUser();
    return user ? GetLeaderboardEntryForUser(Low32(user->OrvaneID())) : NotFound();
}

int LeaderboardManager::GetRankForCurrentUser() const
{
    if (!CurrentUser())
        return -1;
    const LeaderboardEntry entry = GetCurrentUserRow();
    // TeamName is unset until a public state has decorated the row, so its presence is the sign
    // that the row is complete. Even an empty name counts once it is set.
    return entry.TeamName ? entry.Rank : -1;
}

bool LeaderboardManager::IsLeaderboardPositionAvailable() const
{
    if (!IsPVPEventActive())
        return false;
    const std::shared_ptr<Tarnby::Orvane::User> user = CurrentUser();
    // An id of -1 counts as no user, although a user object exists.
    if (!user || user->OrvaneID() == -1)
        return false;
    // The flag is set for the signed-in player's own row, so this is true only when that row is in
    // one of the boards.
    return GetLeaderboardEntryForUser(Low32(user->OrvaneID())).IsCurrentUser;
}

int LeaderboardManager::GetOwnLeaderboardRank() const { return GetCurrentUserRow().Rank; }

// An expiry of 1000 at server time 1005 gives -5, which counts as expired. A missing record or
// server counts as 0, so with both missing the result is 0, and that is expired too.
std::int32_t LeaderboardManager::GetSecondsUntilPVPEventExpiry() const
{
    const UserState* state = PlayerStateServices::FindLiveUserState();
    const std::int32_t expiry = state ? static_cast<std::int32_t>(state->GetPVPEventExpiryTime()) : 0;
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    m_currentEpochTime = server ? server->GetServerTime() : 0;
    // Both are taken as 32-bit, and the difference wraps as the game's arithmetic does.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(expiry) - static_cast<std::uint32_t>(static_cast<std::int32_t>(m_currentEpochTime)));
}

// The boards are requested again whatever the submit reply says, and that request may change the
// screen.
void LeaderboardManager::PostScore(int score)
{
    LeaderboardService* service = BackendService<LeaderboardService>();
    if (!service)
        return;
    const engine::Ref<LeaderboardManager> self(this);
    service->PostScore(score, LeaderboardName(), [self](const std::shared_ptr<LeaderboardSubmitResult>&) {
        if (LeaderboardManager* manager = self.Get())
            manager->RequestLeaderboards(true);
    });
}

void LeaderboardManager::ForceEndPvpSeason()
{
    if (auto* service = FindGameService<EndPvpSeasonService>())
        service->EndPvpSeason(NO_EVENT_LEADERBOARD);
    // Set even when the service was not found, so that Update does not repeat the attempt on each
    // frame.
    m_hasAlreadyCancelledPvpEvent = true;
}

void LeaderboardManager::OnOrvaneLoginChanged(const Tarnby::Orvane::User& user) { m_currentOrvaneId = std::to_string(user.OrvaneID()); }

// Text that matches neither name gives All, so a misspelt type raises no error.
ScoreRequestType LeaderboardManager::GetLeaderboardType(const std::string& type)
{
    if (type == "LEADERBOARD_TYPE_USER_AND_FRIENDS")
        return ScoreRequestType::UserAndFriends;
    if (type == "LEADERBOARD_TYPE_TOP_SCORES")
        return ScoreRequestType::TopScores;
    return ScoreRequestType::All;
}

std::string LeaderboardManager::GetLeaderboardType(ScoreRequestType type)
{
    switch (type) {
    case ScoreRequestType::UserAndFriends:
        return "LEADERBOARD_TYPE_USER_AND_FRIENDS";
    case ScoreRequestType::TopScores:
        return "LEADERBOARD_TYPE_TOP_SCORES";
    case ScoreRequestType::All:
        break;
    }
    // Placed after the switch so that a value outside the enum also gets a name.
    return "LEADERBOARD_TYPE_ALL";
}

// Differs from GetLeaderboardType by one lower-case letter, takes other names and falls back to
// UserAndFriends instead of All, so the two cannot be swapped.
ScoreRequestType LeaderboardManager::GetLeaderboardtype(const std::string& type)
{
    if (type == "all")
        return ScoreRequestType::All;
    if (type == "all_top")
        return ScoreRequestType::TopScores;
    return ScoreRequestType::UserAndFriends;
}

void LeaderboardManager::PopulateFakeResults(Leaderboard& leaderboard)
{
    leaderboard.LeaderboardData.clear();
    leaderboard.PreviousLeaderboardData.clear();
    for (int i = 1; i <= 40; ++i) {
        LeaderboardEntry entry;
        entry.Alias = "Person " + std::to_string(i);
        entry.Rank = i;
        // The scores fall with the rank: rank 1 gets 39000 and rank 40 gets 0.
        entry.Score = 40000 - 1000 * i;
        leaderboard.LeaderboardData.push_back(entry);
        // The move has to come second, as the push before it still needs the entry whole.
        leaderboard.PreviousLeaderboardData.push_back(std::move(entry));
    }
}

void LeaderboardManager::Update()
{
    const float delta = engine::Time::DeltaTime();
    m_updateAccumulator += delta;
    m_requestLeaderboardUpdateFromServerTimer += delta;
    m_leaderboardUpdateTimeoutTimer += delta;
    // The limit has to be passed, not just reached: at exactly 20 seconds the flow still waits.
    // Without a flow the timer may run past it with no effect here.
    if (m_updatingLeaderboardsForMultiplayerFlow && m_leaderboardUpdateTimeoutTimer > MULTIPLAYER_FLOW_TIMEOUT) {
        m_requestLeaderboardUpdateFromServerTimer = 0.0f;
        m_leaderboardUpdateTimeoutTimer = 0.0f;
        // The replies given up on will not bring the counts down, so they are cleared by hand.
        m_leaderboardRequestsPending = 0;
        m_publicUserStateRequestsPending = 0;
        m_updatingLeaderboardsForMultiplayerFlow = false;
    }
    // Without a player record there is no event to end.
    const UserState* state = PlayerStateServices::FindLiveUserState();
    if (!state)
        return;
    // Compared in place, not copied, as it is every frame; without a record the getter reports it.
    // Against a view of known length, so a name of another length costs no call and an equal one
    // is compared inline.
    constexpr std::string_view noEvent = NO_EVENT_LEADERBOARD;
    const UserStateSave* record = state->GetUserStateSave().get();
    if (record ? std::string_view(record->PvpLeaderboardName) == noEvent : state->GetLeaderboardName() == noEvent) {
        // No event to end, and no flow whose time-out could come (past it, the timer only grows
        // until a request resets it; the other timers are only kept): off the Update pass until a
        // record changes or leaderboards are asked for.
        if (record && !m_updatingLeaderboardsForMultiplayerFlow && m_leaderboardUpdateTimeoutTimer > MULTIPLAYER_FLOW_TIMEOUT)
            SetNeedsUpdate(false);
        return;
    }
    // Zero seconds left already counts as expired, in line with IsPVPEventActive, which needs more
    // than zero.
    const bool expired = GetSecondsUntilPVPEventExpiry() <= 0;
    const bool onPlayMenu = MultiplayerLinks::Get().ActiveSceneName() == PLAY_MENU;
    if (expired && onPlayMenu) {
        // The first frame on the play menu after the expiry asks for the season end, and the flag
        // holds back the frames after it.
        if (!m_hasAlreadyCancelledPvpEvent) {
            SharedVariable(m_showTournamentEndPopup, SHOW_TOURNAMENT_END_POPUP).SetValue("1");
            ForceEndPvpSeason();
        }
        return;
    }
    // Reached when the player is elsewhere or the event still has time left. Either one arms the
    // check again for the next visit or the next event.
    m_hasAlreadyCancelledPvpEvent = false;
}
