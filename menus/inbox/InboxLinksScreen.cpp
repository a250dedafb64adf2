/*
 * Sends the player on from the inbox: it routes the current banner's deep link to a popup or
 * screen, opens the outbound web links and checks whether PvP can be entered. The banner click
 * reads the link's host first, for a reward to claim, then its first path segment, for the place
 * to go. Managers are looked up at the moment of use, and a missing one makes its step a no-op.
 * The PvP check decides where multiplayer links lead.
 */
#include <algorithm>

#include "app/navigation/UITransitionManager.h"
#include "backend/User.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/App.h"
#include "engine/SceneManager.h"
#include "rules/inbox/InboxLinks.h"
#include "rules/inbox/InboxManager.h"
#include "menus/inbox/InboxPopulator.h"
#include "rules/inbox/KelURL.h"
#include "menus/settings/UIRateGame.h"
#include "platform/device/LinksConfig.h"
#include "services/AccountSession.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/BannerManagerData.h"

#ifndef NDEBUG
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "storage/records/NextInventoryID.h"
#endif

namespace {

void ChangeTo(const char* screen)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen(screen, false, false);
}

// Can be negative once the event is over. With neither a leaderboard nor a live player record the
// answer is 0, which PvpCheck treats as ended.
std::int64_t SecondsUntilPvpEventExpiry()
{
    if (const IInboxLeaderboard* leaderboard = FindSingleton<IInboxLeaderboard>())
        return leaderboard->GetSecondsUntilPVPEventExpiry();
    // Until the leaderboard manager is built, the event's end as the player record keeps it.
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetPVPEventExpiryTime() - PlayerStateServices::ServerTime() : 0;
}

}  // namespace

bool InboxPopulator::GAIsOnline()
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsOnline();
}

bool InboxPopulator::IsAuthenticated()
{
    const auto user = AccountSession::CurrentUser();
    return user && user->IsAuthenticated();
}

bool InboxPopulator::PvpCheck()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // The player record is tested first because the next term dereferences it. Exactly 1 second
    // left still passes; 0 does not.
    return user && user->IsMulitplayerUnlocked() && GAIsOnline() && IsAuthenticated() && SecondsUntilPvpEventExpiry() >= 1;
}

void InboxPopulator::GAOnBannerClicked()
{
    const BannerManagerData& banners = Banners();
    if (!banners.CurrentBanner)
        return;
    KelURL link;
    link.SetURL(banners.CurrentBanner->m_deepLink);

    // Claiming does not end the routing: a "reward" link with an id and "store" as its first
    // segment claims the reward and then opens the store popup as well.
    if (link.GetHostname() == "reward") {
        const std::string id = link.GetParam("id");
        if (InboxManager* inbox = FindSingleton<InboxManager>(); inbox && !id.empty())
            inbox->ClaimLinkReward(id);
    }

    const std::string place = link.GetPathSegment(0);
    // Read before any transition is requested, so analytics gets the scene the player came from.
    const std::string active = engine::SceneManager::GetActiveScene().Name();
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (place == "store") {
        // With the store already showing, nothing is logged and no second popup is requested.
        if (active == STORE_POPUP)
            return;
        if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogIAPStoreOpened(active);
        if (transitions)
            transitions->ShowPopup(STORE_POPUP);
    } else if (place == "subscription") {
        if (transitions)
            transitions->ShowPopup(STORE_POPUP);
    } else if (place == "draft") {
        ChangeTo("DraftMenu");
    } else if (place == "multiplayer") {
        // A failed PvP check still takes the player to the play menu here, whereas a "grudge" link
        // then stays on the current screen.
        ChangeTo(PvpCheck() ? "MultiplayerModeSelect" : "PlayMenu");
    } else if (place == "inbox") {
        ChangeTo(SCENE_NAME);
    } else if (place == "grudge") {
        if (PvpCheck())
            ChangeTo("MultiplayerModeSelect");
    } else if (place == "menu") {
        ChangeTo("PlayMenu");
    }
}

std::string InboxPopulator::AppendCRMParam(const std::string& url) { return UIRateGame::AppendCRMParam(url); }

std::string InboxPopulator::GetRateGameString()
{
    return LinksConfig::Current()->BackendWebHost + StringUtils::Format(RATE_GAME_PATH, GAME_CODE);
}

std::string InboxPopulator::MoreGames()
{
    // Argument order matters: "play" fills {0} in the path and GAME_CODE fills {1} in the query.
    return LinksConfig::Current()->BackendWebHost + StringUtils::Format(MORE_GAMES_PATH, "play", GAME_CODE);
}

void InboxPopulator::RateGame() { engine::App::OpenURL(GetRateGameString()); }

void InboxPopulator::ShowTarnbyMoreGames() { engine::App::OpenURL(MoreGames()); }

void InboxPopulator::OppenSupport()
{
    std::string url = AppendCRMParam(LinksConfig::Current()->SupportSite);
    // Runs after the CRM parameter is appended, so spaces in that part are escaped too: "a b"
    // becomes "a%20b".
    StringUtils::ReplaceAll(url, " ", "%20");
    engine::App::OpenURL(url);
}

void InboxPopulator::TestClaim(const std::string& guid)
{
    // Goes straight to the reward request, without the effect, tournament bookkeeping and refresh
    // that IBDoClaim performs.
    if (InboxManager* inbox = FindSingleton<InboxManager>())
        inbox->RequestClaimMessageReward(guid);
}

#ifndef NDEBUG
void InboxPopulator::GetAllCardsDebug()
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    CardCollection* collection = FindSingleton<CardCollection>();
    NextInventoryID* ids = FindSingleton<NextInventoryID>();
    UserState* user = PlayerStateServices::FindLiveUserState();
    // Everything is checked before the first change, so the deck limit is not raised unless cards
    // can be added too.
    if (!database || !collection || !ids || !user)
        return;
    // Room for two of each table entry: 300 entries give a limit of 600. Null entries count here,
    // though the loop skips them.
    user->SetMaxDeckSize(static_cast<std::int32_t>(database->Card_list().size() * 2));
    // Each non-null card uses up a fresh inventory id, even if the collection then returns no
    // instance; a card is marked seen after it was really added.
    for (const CardDatabase::CardDataPtr& card : database->Card_list())
        if (card)
            if (CardCollection::CardPtr added = collection->AddCardInstance(std::to_string(ids->GetAndIncreaseId()), card->GetID()))
                collection->SetSeen(*card);
}
#endif
