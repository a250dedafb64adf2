/*
 * Runs the daily cup on one save record: starting it, fetching opponents, counting wins and
 * expiring it. A press on the cup logs in, asks for opponents and opens the select screen once
 * enough readable teams have arrived; m_dataRequestActive marks such a press as pending from login
 * to outcome. The opponents' reply fills the record first, and the follow-up callback then opens
 * the screen. Writes to the record go through ChangedSave so that they are marked for saving,
 * while Update checks the expiry about once a second.
 */
#include "multiplayer/dailycup/DailyCupManager.h"

#include "app/DWKUtils.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "gamedata/decks/DeckData.h"
#include "multiplayer/DailyBoostManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/dailycup/DailyCupLinks.h"
#include "services/AccountSession.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "model/DailyBoostData.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

int FameLevel()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetFameLevel() : 0;
}

// Keeps the low 32 bits and reads them as signed: 4294967301 becomes 5 and 4294967295 becomes -1.
std::int32_t Wrapped32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// The daily boost's expiry, which the production server's cups share.
std::int64_t BoostExpiry()
{
    if (const DailyBoostManager* boost = FindSingleton<DailyBoostManager>())
        return boost->ExpiryTime();
    const SaveManager* saves = FindSingleton<SaveManager>();
    const std::shared_ptr<DailyBoostData> record = saves ? saves->GetSaveRecord<DailyBoostData>() : nullptr;
    return record ? record->ExpiryTime : 0;
}

// The team string comes from another player's device, so only one the deck reader accepts counts.
bool IsValidTeam(const MatchUp& match)
{
    // The text is read again into a temporary deck, so the test leaves the match's own deck
    // untouched.
    return match.m_deckData && match.m_publicUserState && DeckData().LoadFromPublicUserState(match.m_publicUserState);
}

}  // namespace

const DailyCupManagerSave& DailyCupManager::GetSave() const { return Record(); }

DailyCupManagerSave& DailyCupManager::ChangedSave()
{
    // Every change of the record goes through here, so a hand-out counts as a change.
    DailyCupManagerSave& record = Record();
    record.MarkChanged();
    return record;
}

DailyCupManagerSave& DailyCupManager::Record() const
{
    // The cast lets const getters fill the cached pointer on first use. Whatever is stored then
    // stays, the fallback record included, so the save manager is not asked again.
    auto& record = const_cast<std::shared_ptr<DailyCupManagerSave>&>(m_dailyCupManagerSave);
    if (!record)
        if (const SaveManager* saves = FindSingleton<SaveManager>())
            record = saves->GetSaveRecord<DailyCupManagerSave>();
    // Without a save manager the manager keeps a record of its own, which is never saved.
    if (!record)
        record = std::make_shared<DailyCupManagerSave>();
    return *record;
}

// Completion and expiry do not count here; a finished or expired cup that still has its matches is
// active by this test.
bool DailyCupManager::IsDailyCupActive() const { return GetSave().CupInitialised && AreMatchupsAvailable(); }

bool DailyCupManager::AreMatchupsAvailable() const
{
    return static_cast<int>(GetSave().CurrentDailyCupMatches.size()) >= NUM_MATCHES;
}

bool DailyCupManager::IsDailyCupComplete() const { return GetSave().CupComplete; }

bool DailyCupManager::IsDailyCupExpired() const { return GetSave().CupExpired; }

int DailyCupManager::GetNextMatchIndex() const { return GetSave().NextDailyCupMatchIndex; }

const std::vector<MatchUp>& DailyCupManager::GetAllMatchupData() const { return GetSave().CurrentDailyCupMatches; }

// The pointer goes into the record's vector, so it must not be kept across anything that clears or
// refills the matches.
const MatchUp* DailyCupManager::GetMatchupData(int index) const
{
    const std::vector<MatchUp>& matches = GetAllMatchupData();
    if (index < 0 || index >= static_cast<int>(matches.size()))
        return nullptr;
    return &matches[static_cast<std::size_t>(index)];
}

std::int32_t DailyCupManager::SecondsToExpiry() const
{
    // The difference is taken modulo 2^32 and read as signed, so it stays right when the clock
    // passes a 32-bit limit. With expiry at 2^32 + 10 and now at 2^32 - 20, the cut values are 10
    // and 4294967276, and their difference wraps to 30. A past expiry gives a negative number.
    return Wrapped32(static_cast<std::int64_t>(static_cast<std::uint32_t>(Wrapped32(GetSave().CupExpiry))) -
                     static_cast<std::int64_t>(static_cast<std::uint32_t>(Wrapped32(PlayerStateServices::ServerTime()))));
}

std::string DailyCupManager::GetTimeUntilExpiryString() const
{
    return DWKUtils::GetExpiryTimeFormattedAlternate(SecondsToExpiry(), false);
}

int DailyCupManager::GetGoldPrizeAmount() const
{
    // Reads the manager's own reward list, which is empty until SelectRewards or initializeLists
    // has run. After the fourth win the index is 4, which is past a list of four and gives 0.
    const int index = GetNextMatchIndex();
    if (index < 0 || index >= static_cast<int>(m_premiumCurrencyRewards.size())) {
        engine::Console::Warning("DailyCupManager: no reward for match " + std::to_string(index) + " of " +
                                     std::to_string(m_premiumCurrencyRewards.size()) + "; the prize is 0",
                                 this);
        return 0;
    }
    return m_premiumCurrencyRewards[static_cast<std::size_t>(index)];
}

void DailyCupManager::StartDailyCup()
{
    DailyCupManagerSave& save = ChangedSave();
    const std::int64_t now = PlayerStateServices::ServerTime();
    if (DailyCupLinks::Get().IsInProdServer()) {
        save.CupExpiry = BoostExpiry();
    } else {
        const engine::CivilTime local = engine::Clock::LocalNow();
        // Takes the seconds since local midnight off the server time and adds a day. At 15:30:00
        // local time that is 55800 seconds off and 86400 on, so the cup expires 30600 seconds from
        // now, at the next midnight.
        save.CupExpiry = now - (local.m_hour * 3600 + local.m_minute * 60 + local.m_second) + SECONDS_PER_DAY;
    }
    save.CupExpired = false;
    save.CupInitialised = true;
    save.CupComplete = false;
    save.NextDailyCupMatchIndex = 0;
    ClearMatchups();
    // No follow-up is passed, so the reply just fills the record unless a press is pending at that
    // time.
    DailyCupLinks::Get().RequestOpponents(FameLevel(), {});
    SelectRewards();
}

void DailyCupManager::SelectRewards()
{
    m_premiumCurrencyRewards = {m_dailyCupMatch0Reward, m_dailyCupMatch1Reward, m_dailyCupMatch2Reward, m_dailyCupMatch3Reward};
    ChangedSave().PremiumCurrencyRewards = m_premiumCurrencyRewards;
}

// Rebuilds what the manager derives from the record: its reward list and each match's deck. The
// select screen and HandleMatchSelectButtonPress need those decks.
void DailyCupManager::initializeLists()
{
    DailyCupManagerSave& save = ChangedSave();
    m_premiumCurrencyRewards = save.PremiumCurrencyRewards;
    for (MatchUp& match : save.CurrentDailyCupMatches)
        match.CreateDeckData();
}

void DailyCupManager::ClearMatchups() { ChangedSave().CurrentDailyCupMatches.clear(); }

void DailyCupManager::ExpireCup() { ChangedSave().CupExpired = true; }

void DailyCupManager::AdvanceCurrentMatch()
{
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    links.LogChallenge(WIN_X_DAILY_CUP_MATCHES, 1, 1, false);
    DailyCupManagerSave& save = ChangedSave();
    DailyCupLinks::Get().LogDailyCupGamePlayed();
    // Checked before the index moves on, so the entry is logged with the first win of a cup and
    // not with later ones.
    if (save.NextDailyCupMatchIndex == 0)
        DailyCupLinks::Get().LogDailyCupEntry(true);
    save.NextDailyCupMatchIndex += 1;
    // Winning the fourth match moves the index from 3 to 4, which completes the cup. The index is
    // left at 4, one past the last match.
    if (save.NextDailyCupMatchIndex > NUM_MATCHES - 1) {
        save.CupComplete = true;
        DailyCupWon.Raise();
        links.LogChallenge(WIN_ALL_DAILY_CUP_MATCHES_X_TIMES, 1, 1, false);
    }
    links.SaveUserData();
}

void DailyCupManager::PostPublicUserState()
{
    IDailyCupLinks& links = DailyCupLinks::Get();
    if (!links.CanPostUserState() || !PlayerStateServices::FindLiveUserState())
        return;
    const std::optional<std::string> team = MultiplayerLinks::Get().DefaultDeckPublicState();
    if (!team)
        return;
    links.PostUserState(FameLevel(), *team);
}

void DailyCupManager::OnDailyCupClicked()
{
    // Comes first because the select screen may open further down and needs the decks in place.
    initializeLists();
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    links.SetCup(DAILY_CUP_INDEX);
    if (DailyCupLinks::Get().IsUserBanned()) {
        (m_errorKey ? m_errorKey : AccountSession::ErrorKey())->SetValue(BANNED_KEY);
        links.ShowPopup(ERROR_POPUP);
        return;
    }
    if (AreMatchupsAvailable()) {
        EndDataRequest();
        links.ChangeToScreen(SELECT_SCREEN);
        return;
    }
    // A press during a running login or request is ignored, so no second login is started.
    if (m_dataRequestActive)
        return;
    // Must be set before the login: without a server session the callback runs inside DoLogin and
    // clears the flag. Setting it afterwards would leave it on and block later presses.
    m_dataRequestActive = true;
    // The Ref lets a login that finishes after the manager is gone end quietly.
    DailyCupLinks::Get().DoLogin([self = engine::Ref<DailyCupManager>(this)](bool succeeded) {
        if (DailyCupManager* live = self.Get())
            live->OnLoginToRequestOpponents(succeeded);
    });
}

void DailyCupManager::OnLoginToRequestOpponents(bool succeeded)
{
    // A failed login or a request that cannot go out ends the press, so the button works again.
    if (!succeeded) {
        engine::Console::Warning("DailyCupManager: the login for the cup's opponents failed", this);
        EndDataRequest();
        return;
    }
    // A reply to an earlier request may have cleared the flag during the login. It is set again so
    // that OnRequestOpponents finds the press still pending.
    m_dataRequestActive = true;
    const bool asked = DailyCupLinks::Get().RequestOpponents(FameLevel(), [self = engine::Ref<DailyCupManager>(this)] {
        if (DailyCupManager* live = self.Get())
            live->OnRequestOpponents();
    });
    // With nothing asked, no reply would come to end the press.
    if (!asked)
        EndDataRequest();
}

void DailyCupManager::OnRequestOpponents()
{
    // Nothing is pending once the loading screen's press opened the cup, or once a reply whose
    // teams did not hold left no opponents to show.
    if (!m_dataRequestActive || !AreMatchupsAvailable())
        return;
    EndDataRequest();
    MultiplayerLinks::Get().ChangeToScreen(SELECT_SCREEN);
}

void DailyCupManager::OnDailyCupRequestOpponentsTaskFinished(const std::vector<DailyCupsOpponent>& opponents)
{
    // The new list replaces the old one entirely, even if the reply turns out to hold too few
    // usable teams.
    ClearMatchups();
    std::vector<MatchUp>& matches = ChangedSave().CurrentDailyCupMatches;
    for (const DailyCupsOpponent& opponent : opponents) {
        MatchUp match;
        match.m_matchId = 0;
        match.m_playerId = opponent.OpponentId;
        match.m_publicUserState = opponent.OpponentPublicUserState;
        match.m_rank = opponent.OpponentLevel;
        match.m_pointsStolen = 0;
        match.CreateDeckData();
        if (!IsValidTeam(match)) {
            engine::Console::Warning("DailyCupManager: opponent \"" + opponent.OpponentId + "\" has an unreadable team; left out",
                                     this);
            continue;
        }
        matches.push_back(std::move(match));
    }
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    // A cup has enough opponents or none: six received with three unreadable leaves three, and
    // those are dropped as well.
    if (!AreMatchupsAvailable()) {
        engine::Console::Warning("DailyCupManager: fewer than " + std::to_string(NUM_MATCHES) +
                                     " opponents with a readable team; the cup has none",
                                 this);
        ClearMatchups();
        EndDataRequest();
    } else if (m_dataRequestActive && links.ActiveSceneName() == LOADING_MENU) {
        // The flag is cleared before the press is repeated. The repeat finds the matches present
        // and goes to the select screen, and the follow-up callback then sees no pending press and
        // does not open it twice.
        EndDataRequest();
        OnDailyCupClicked();
    }
    links.SaveUserData();
}

void DailyCupManager::OnDailyCupRequestOpponentsTaskFailed()
{
    ClearMatchups();
    EndDataRequest();
}

void DailyCupManager::HandleMatchSelectButtonPress(int match_index)
{
    // A bad index or a match without a deck leaves the player on the select screen with no
    // opponent chosen.
    const MatchUp* match = GetMatchupData(match_index);
    if (!match || !match->m_deckData)
        return;
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    links.PlayAgainst(match->m_deckData);
    links.ChangeToScreen(CONFIRM_MATCH_MENU);
}

void DailyCupManager::Update()
{
    // The record once found is kept: no call to look it up each frame.
    const DailyCupManagerSave& save = m_dailyCupManagerSave ? *m_dailyCupManagerSave : GetSave();
    // An expired or never started cup has nothing to count down, so the manager gives up its own
    // updates.
    if (!save.CupInitialised || save.CupExpired) {
        SetNeedsUpdate(false);
        return;
    }
    m_updateTimer += engine::Time::DeltaTime();
    // A long frame is made up in whole seconds: 2.5 seconds run two checks and leave 0.5 for
    // later. `save` refers to the record CheckExpiry changes, so the loop stops as soon as the cup
    // expires.
    while (m_updateTimer > 1.0f && !save.CupExpired) {
        m_updateTimer -= 1.0f;
        CheckExpiry();
    }
}

void DailyCupManager::CheckExpiry()
{
    // Zero seconds left still counts as running; the cup expires from -1 on.
    if (SecondsToExpiry() >= 0)
        return;
    ChangedSave().CupExpired = true;
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    const std::string scene = links.ActiveSceneName();
    // Only the two menus that show the cup react. On other screens the expiry is just recorded, so
    // a player elsewhere is not moved.
    if (scene == SELECT_SCREEN)
        links.ChangeToScreen(PLAY_MENU);
    else if (scene == PLAY_MENU && m_OnRefreshPlayMenuBtns)
        m_OnRefreshPlayMenuBtns();
}
