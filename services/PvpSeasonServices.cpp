/*
 * Applies the start, the end and the partition of a PvP season to the player state and then tells
 * the other game systems. Each entry point stores its arguments first and stops there without an
 * authenticated user; none of them runs the callback it is given. Systems are looked up at each
 * use and skipped when absent. State is changed before the saves, so the saves are made with the
 * new values in place.
 */
#include "services/PvpSeasonServices.h"

#include <array>
#include <algorithm>
#include <string_view>

#include "backend/Message.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/GameServiceLinks.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveLinks.h"

namespace {

// The hub scenes on which the season end shows its popup.
constexpr std::array<std::string_view, 4> HUB_SCENES = {"PlayMenu", "OfficeMenu", "DraftMenu", "TeamMenu"};

// The message flag is compared as written: "TRUE" does not partition a season.
bool IsPartitionedFlag(const JsonValue& value)
{
    // A real boolean is taken as it is. Other values are compared as text with four exact
    // spellings, and anything else, such as "True", counts as false.
    if (value.IsBool())
        return value.AsBool();
    const std::string text = DWKOnlineService::ReplyText(value);
    return text == "true" || text == "yes" || text == "on" || text == "1";
}

}  // namespace

// One event shared by all instances, created on first use, so subscribers do not depend on static
// initialisation order.
EndPvpSeasonService::EndTournamentPopupShowed& EndPvpSeasonService::m_onTournamentEndPopupShowed()
{
    static EndTournamentPopupShowed s_event;
    return s_event;
}

void EndPvpSeasonService::EndPvpSeason(const std::string& leaderboardName, ReplyCallback)
{
    m_leaderboardName = leaderboardName;
    if (!AuthenticatedUser())
        return;
    UserState* state = PlayerStateServices::FindUserState();
    if (state) {
        state->SetPVPLeaderboardName(leaderboardName);
        state->SetPVPEventExpiryTime(0);
        // The old partition must be copied before it is reset. With partition 3 this leaves 3 as
        // the previous one and -1 as the current one; the other order would lose it.
        state->SetPreviousPVPEventPartition(state->GetPVPEventPartition());
        state->SetPVPEventPartition(-1);
    }
    if (auto* rewards = FindSingleton<IServerEventRewards>())
        rewards->Clear();
    auto* banner = FindSingleton<IServerBanner>();
    auto* cardOfTheWeek = FindSingleton<IServerCardOfTheWeek>();
    // The banner is told only when a card of the week is known, as it needs that card's id.
    if (banner && cardOfTheWeek)
        if (const std::optional<int> cardId = cardOfTheWeek->CardOfTheWeekCardId())
            banner->OnTournamentEnded(*cardId);
    if (auto* records = FindSingleton<IServerPvpRecords>())
        records->ClearRecords();

    const std::string& scene = engine::SceneManager::GetActiveScene().Name();
    const bool onHub = std::find(HUB_SCENES.begin(), HUB_SCENES.end(), scene) != HUB_SCENES.end();
    const auto* server = FindSingleton<DWKServerManager>();
    // Without a server manager the user counts as not banned.
    const bool banned = server && server->m_UserIsBanned;
    // The popup needs a hub scene, a player state, progress above 0 on path 4 and no ban. The
    // steps after this block run whether or not it is shown.
    if (onHub && state && state->GetNUFPathProgress(4) > 0 && !banned) {
        if (auto* transitions = FindSingleton<ICloudSaveTransitions>())
            transitions->ShowPopup(TOURNAMENT_END_POPUP);
        m_onTournamentEndPopupShowed().Raise(false);
    }
    if (auto* setup = FindSingleton<IServerMatchSetup>())
        setup->SetMatchTournamentFinished(true);
    if (auto* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    if (auto* inbox = FindSingleton<IServerInboxMessages>()) {
        inbox->UpdateInbox();
        inbox->RefreshMessages();
    }
}

void NewPvpSeasonService::StartNewPvpSeason(const std::string& leaderboardName,
                                            const Tarnby::Orvane::Services::Message& message, ReplyCallback)
{
    m_leaderboardName = leaderboardName;
    m_expiryTime = message.ExpiryTime();
    m_eventGuid = message.GUID();
    // A message without data, or without this key, starts a season that is not partitioned.
    const JsonValue* partitioned = message.Data() ? message.Data()->Find("Partitioned") : nullptr;
    m_partitioned = partitioned && IsPartitionedFlag(*partitioned);
    if (!AuthenticatedUser())
        return;
    if (UserState* state = PlayerStateServices::FindUserState()) {
        state->SetPVPLeaderboardName(m_leaderboardName);
        state->SetPVPEventExpiryTime(m_expiryTime);
        state->SetPVPEventGuid(m_eventGuid);
        // 0 marks a partitioned season whose partition is still to be set by
        // PvpEventPartitionService, and -1 a season without partitions.
        state->SetPVPEventPartition(m_partitioned ? 0 : -1);
        // Every authenticated call counts as an entry: with 4 entered, one start gives 5 and a
        // repeated start gives 6.
        state->SetNumTournamentsEntered(state->GetNumTournamentsEntered() + 1);
        state->SetMultiplayerMatchesThisTournament(0);
    }
    if (auto* leaderboards = FindSingleton<IServerLeaderboards>())
        leaderboards->RequestLeaderboards(false);
    if (auto* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogTournamentEntry();
    // Saved at once: a season entered but lost with the next crash would give a second entry.
    if (auto* saves = FindSingleton<SaveManager>())
        saves->SaveDataTree();
}

// Stores the number as given, with no range check, and starts no save itself.
void PvpEventPartitionService::EndPvpSeason(int partition, ReplyCallback)
{
    m_pvpPartition = partition;
    if (!AuthenticatedUser())
        return;
    if (UserState* state = PlayerStateServices::FindUserState())
        state->SetPVPEventPartition(partition);
}
