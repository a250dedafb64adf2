/*
 * Fills the tournament standings from the boards the leaderboard manager holds, and fills them
 * again at every update it announces. Start writes the time left and the league, subscribes, and
 * then either requests new boards or fills at once. A fill is Populate followed by Refresh: the
 * first works out the player's rank and tier, writes the rows and remembers the player's row, and
 * the second sets up buttons, HUD and the player's highlight from what was remembered.
 * LeaderboardScreenRules picks rows, tiers and the coach's line, while the widget helpers do the
 * showing and hiding. Sharing runs as a chain of callbacks beside this.
 */
#include "multiplayer/screens/LeaderboardPopulator.h"

#include <algorithm>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "app/hud/UIHUDManager.h"
#include "app/startup/AppManager.h"
#include "app/ui/DWKFontsManager.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/screens/LeaderboardRowWidgets.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

using Tarnby::Localisation::LocalisationManager;
using W = LeaderboardRowWidgets;

std::string Translate(const std::string& key)
{
    // Without a localisation manager the result is empty, which callers treat as having no text.
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : std::string();
}

/// "[ID_KEY]" is translated as "KEY": the first and last characters dropped, then every "ID_".
std::string TranslateBracketKey(std::string key)
{
    // "[ID_LEAGUE3]" becomes "ID_LEAGUE3" here and "LEAGUE3" below. The size check keeps size() -
    // 2 from wrapping round on a shorter key.
    if (key.size() >= 2)
        key = key.substr(1, key.size() - 2);
    StringUtils::ReplaceAll(key, "ID_", "");
    return Translate(key);
}

// Sets a label's text and has the fonts manager check its font. A missing label is skipped, and
// without a fonts manager the text is still written.
void SetFontedLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    engine::ui::Text* live = label.Get();
    if (!live)
        return;
    live->SetText(text);
    if (const DWKFontsManager* fonts = FindSingleton<DWKFontsManager>())
        fonts->CheckCurrentFont(live);
}

std::int32_t CurrentBackendUserId()
{
    const Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    const auto& user = users ? users->CurrentUser() : nullptr;
    const std::int64_t id = user ? user->OrvaneID() : 0;
    // Both a missing service or user and an id of 0 end up as -1, the value that stands for nobody
    // signed in.
    return id == 0 ? -1 : static_cast<std::int32_t>(id);
}

// Takes the name from the player's default deck on this device, not from the leaderboard entry; it
// is empty when there is no such deck.
std::string PlayerTeamName()
{
    const DeckManager* decks = FindSingleton<DeckManager>();
    const DeckData* deck = decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    return deck ? deck->GetTeamName() : std::string();
}

// The banners of a row or of the screen: one of the four, by tier index (0 based).
void ShowBanner(int tier, const engine::Ref<engine::SceneObject>& gold, const engine::Ref<engine::SceneObject>& silver,
                const engine::Ref<engine::SceneObject>& bronze, const engine::Ref<engine::SceneObject>& placing)
{
    // A tier of -1 passes none of the four tests, so callers use it to hide every banner. Tiers 0,
    // 1 and 2 light gold, silver and bronze, and 3 upward light the placing banner.
    W::Show(gold, tier == 0);
    W::Show(silver, tier == 1);
    W::Show(bronze, tier == 2);
    W::Show(placing, tier > 2);
}

}  // namespace

// The mode is read once and kept, so every later fill of this screen takes the same branch even if
// the way it was opened can no longer be told.
void LeaderboardPopulator::Awake() { m_cameFromMenu = W::CameFromMenu(); }

void LeaderboardPopulator::Start()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    m_currentEpochTime = PlayerStateServices::ServerTime();
    const std::int64_t expiry = user ? user->GetPVPEventExpiryTime() : 0;
    // Subtracting as unsigned 32 bit values avoids signed overflow, and the cast back gives a
    // signed difference: 1700003600 - 1700000000 is 3600, and an expiry already past gives a
    // negative number. With no user state the expiry counts as 0.
    m_timeRemaining = static_cast<std::int32_t>(static_cast<std::uint32_t>(expiry) - static_cast<std::uint32_t>(m_currentEpochTime));
    W::SetLabel(m_BannerTimeText, DWKUtils::GetExpiryTimeFormattedAlternate(m_timeRemaining, false));

    const int partition = DWKUtils::GetPartition();
    if (m_leagueText) {
        // League names exist for partitions from 1 up: partition 3 gives "[ID_LEAGUE3]", looked up
        // as "LEAGUE3". For 0 or less the label is hidden instead.
        if (partition > 0) {
            std::string key = "[ID_LEAGUE%i]";
            StringUtils::ReplaceAll(key, "%i", std::to_string(partition));
            SetFontedLabel(m_leagueText, TranslateBracketKey(key));
        }
        W::Show(m_leagueText, partition > 0);
    }

    LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    // With no manager there is nothing to listen to. Populate then returns at once, but Refresh
    // still has to set the buttons and HUD for the mode.
    if (!boards) {
        PopulateAndRefresh();
        return;
    }
    // Subscribing comes before the request, so an update raised during the request itself is not
    // missed. Passing this as the owner is what lets OnDestroy remove the callback.
    boards->m_OnUpdatedOnLeaderboarScreen.Add([this] { PopulateAndRefresh(); }, this);
    m_listening = true;
    // When boards have to be requested, the first fill is left to the update event; otherwise the
    // boards already held are shown straight away.
    if (boards->ShouldRequestLeaderboards())
        boards->RequestLeaderboards(false);
    else
        PopulateAndRefresh();
}

void LeaderboardPopulator::OnDestroy()
{
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(false);
    // The callback holds a bare this, so it must be gone before the screen is. The manager is
    // looked up again because it may have been destroyed first.
    if (m_listening)
        if (LeaderboardManager* boards = FindSingleton<LeaderboardManager>())
            boards->m_OnUpdatedOnLeaderboarScreen.RemoveOwner(this);
}

void LeaderboardPopulator::PopulateAndRefresh()
{
    // The order matters: Refresh reads the player's entry and row that Populate leaves behind. It
    // runs even when Populate returns early, and then works with the values of the last fill.
    Populate();
    Refresh();
}

void LeaderboardPopulator::LoadTierData()
{
    // Clearing first means that a missing manager or an unknown partition leaves no tiers, not
    // those of an earlier fill.
    tiers.clear();
    const EventRewardManager* rewards = FindSingleton<EventRewardManager>();
    if (const std::vector<EventRewardTier>* list = rewards ? rewards->GetPartitionedRewardTiers(DWKUtils::GetPartition()) : nullptr)
        for (const EventRewardTier& tier : *list)
            tiers.emplace_back(tier.GetMinRank(), tier.GetMaxRank());
    // Uses the rank as it stands, so the rank must be updated before this method is called.
    m_playerTier = LeaderboardScreenRules::PlayerTier(tiers, m_playerRank);
}

void LeaderboardPopulator::Populate()
{
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    if (!boards)
        return;
    const Leaderboard all = boards->GetLeaderboard(ScoreRequestType::All);
    const Leaderboard top = boards->GetLeaderboard(ScoreRequestType::TopScores);
    // Both boards must carry a name before anything is changed; until then the rows keep what they
    // show.
    if (!all.Name || !top.Name)
        return;
    m_cachedPlayerEntry = boards->GetLeaderboardEntryForUser(CurrentBackendUserId());
    // A rank of -1 means that the user has no entry. The rank and score then keep their earlier
    // values, which are 0 on a first fill.
    if (m_cachedPlayerEntry.Rank != -1) {
        m_playerRank = m_cachedPlayerEntry.Rank;
        m_playerScore = m_cachedPlayerEntry.Score;
    }
    // Must come before any row is written, because leader rows choose their layout by the player's
    // tier and peer rows choose their banner from the tiers.
    LoadTierData();

    // While a current list is empty, the previous one stands in for it, separately for each board.
    std::vector<LeaderboardEntry> topList = !top.LeaderboardData.empty() ? top.LeaderboardData : top.PreviousLeaderboardData;
    std::vector<LeaderboardEntry> peerList = !all.LeaderboardData.empty() ? all.LeaderboardData : all.PreviousLeaderboardData;
    // The two lists are shown together or not at all: if either is still empty, both are dropped
    // and every leader row is hidden below.
    if (topList.empty() || peerList.empty()) {
        topList.clear();
        peerList.clear();
    }

    // Forgets the row of the last fill. PopulateTemplateNode sets it again when it writes the
    // current user's entry.
    m_playerLeaderboardNodes.reset();
    std::vector<LeaderboardEntry> shownLeaders;
    for (std::size_t r = 0; r < m_leaderboardNodesLeaders.size(); ++r) {
        if (r < topList.size()) {
            shownLeaders.push_back(topList[r]);
            PopulateTemplateNodeLeader(m_leaderboardNodesLeaders[r], topList[r]);
        } else {
            W::Show(m_leaderboardNodesLeaders[r].EntryObj, false);
        }
    }

    const int rows = static_cast<int>(m_leaderboardNodesPeers.size());
    // The passes return indexes into peerList, one for each row from the top, not entries or
    // ranks.
    const std::vector<int> firstPass = LeaderboardScreenRules::FirstPeerPass(peerList, rows);
    for (const LeaderboardEntry& entry : peerList)
        if (entry.IsCurrentUser) {
            // The player's entry in the peer list replaces the one looked up by user id, so
            // Refresh judges first place by the same list that fills the rows.
            m_cachedPlayerEntry = entry;
            break;
        }
    for (std::size_t i = 0; i < firstPass.size() && i < m_leaderboardNodesPeers.size(); ++i)
        PopulateTemplateNode(m_leaderboardNodesPeers[i], peerList[static_cast<std::size_t>(firstPass[i])]);

    // The coach compares the player with the tiers and the leaders, so the speech needs tiers, at
    // least one leader shown and at least one peer row.
    if (!tiers.empty() && !shownLeaders.empty() && !firstPass.empty())
        WriteCoachSpeech(shownLeaders);
    else
        W::Show(m_coachNode, false);

    // The second pass writes over the rows from the top again, now taking into account whether the
    // screen was opened from a menu. Where the player's entry is written twice, the later row is
    // the one remembered.
    const PeerWindow second = LeaderboardScreenRules::SecondPeerPass(peerList, rows, m_cameFromMenu);
    for (std::size_t j = 0; j < second.m_listRows.size() && j < m_leaderboardNodesPeers.size(); ++j)
        PopulateTemplateNode(m_leaderboardNodesPeers[j], peerList[static_cast<std::size_t>(second.m_listRows[j])]);
    // A row the second pass did not reach keeps its first entry unless that entry now shows above it.
    for (std::size_t j = 0; j < m_leaderboardNodesPeers.size(); ++j) {
        const bool filledFirst = j < firstPass.size();
        const bool filledAgain = j < second.m_listRows.size();
        // If the first pass gave the rows entries 0, 1, 2, 3, 4 and the second gives 2, 3, 4, then
        // the last two rows still hold 3 and 4. Both now appear higher up, so those rows are
        // hidden. Rows that neither pass filled are left alone.
        const bool repeated = filledFirst && !filledAgain &&
                              std::find(second.m_listRows.begin(), second.m_listRows.end(), firstPass[j]) != second.m_listRows.end();
        if (filledFirst || filledAgain)
            W::Show(m_leaderboardNodesPeers[j].EntryObj, !repeated);
    }
    // The clip depends on the row the player landed in, so it can only be chosen after the second
    // pass, and it plays in results mode only.
    if (!m_cameFromMenu && second.m_playerRow)
        W::Play(m_animComponent, LeaderboardScreenRules::TournamentPlacingClip(*second.m_playerRow));
}

void LeaderboardPopulator::WriteCoachSpeech(const std::vector<LeaderboardEntry>& leaders)
{
    const std::optional<CoachSpeech> speech = LeaderboardScreenRules::ChooseCoachSpeech(tiers, leaders, m_playerRank, m_playerScore, false);
    if (!speech) {
        W::Show(m_coachNode, false);
        return;
    }
    // The rules return a bare key, which is wrapped in brackets here to go through the same lookup
    // as other keys. Only a speech with a value has its "%s" filled in.
    std::string text = TranslateBracketKey("[ID_" + speech->m_key + "]");
    if (speech->m_value)
        StringUtils::ReplaceAll(text, "%s", std::to_string(*speech->m_value));
    // The banner beside the coach follows the tier the speech is about, which need not be the one
    // the player stands in.
    SetNodeTierDisplay(speech->m_bannerTier);
    text = LeaderboardScreenRules::SpeechMarkup(std::move(text));
    SetFontedLabel(m_speechBubbleText, text);
    // A missing translation leaves the text empty, and the coach is then hidden rather than shown
    // with an empty bubble.
    W::Show(m_coachNode, !text.empty());
}

void LeaderboardPopulator::SetNodeTierDisplay(int tier)
{
    // Everything is cleared before the tier is checked, so a tier out of range leaves no banner or
    // number from the last fill.
    ShowBanner(-1, m_goldBanner, m_silverBanner, m_bronzeBanner, m_placingBanner);
    W::Show(m_tierNum, false);
    if (tiers.empty() || tier < 0 || tier >= static_cast<int>(tiers.size()))
        return;
    ShowBanner(tier, m_goldBanner, m_silverBanner, m_bronzeBanner, m_placingBanner);
    // Only the placing banner carries a number, counted from 1: tier index 3 is written as "4".
    if (tier > 2 && m_tierNum) {
        W::Show(m_tierNum, true);
        W::SetLabel(m_tierNum, std::to_string(tier + 1));
    }
    if (m_tierRange)
        SetFontedLabel(m_tierRange, LeaderboardScreenRules::FillBracketTemplate(TranslateBracketKey("[ID_PRIZE_BRACKET_TEMPLATE]"),
                                                                               tiers[static_cast<std::size_t>(tier)]));
}

void LeaderboardPopulator::PopulateTemplateNodeLeader(const LeaderBoardNodeLeader& row, const LeaderboardEntry& entry)
{
    // The layout follows the player's tier, not the entry's, so the leader rows switch to the full
    // form with scores and rings together once the player is in the top tier.
    const bool full = m_playerTier == 0;
    W::Show(row.DetailsObj, !full);
    W::Show(row.DetailsFullObj, full);
    W::SetLabel(row.RankText, "#" + std::to_string(entry.Rank));
    // A row filled again for another team loses the player's highlight.
    W::Show(row.BackgroundPlayer, entry.IsCurrentUser);
    const std::string name = entry.TeamName.value_or(std::string());
    if (!full) {
        W::SetLabel(row.TeamNameNonPlayerText, name);
        W::SetLabel(row.TeamNamePlayerText, name);
    } else {
        W::SetLabel(row.TeamNameNonPlayerFullText, name);
        W::SetLabel(row.TeamNamePlayerFullText, name);
        W::SetLabel(row.ScoreFull, std::to_string(entry.Score));
        W::ShowRings(row.RingsPlayer, {row.NormalRing, row.BronzeRing, row.SilverRing, row.GoldRing, row.PlatinumRing}, entry.RingsCount);
        W::ShowRings(row.RingsNonPlayer, {row.NormalRingNon, row.BronzeRingNon, row.SilverRingNon, row.GoldRingNon, row.PlatinumRingNon},
                     entry.RingsCount);
    }
    int cardId = entry.CaptainCardId;
    // For the player's own row, the captain known on this side takes precedence over the card id
    // on the board, which is kept when no captain is found.
    if (entry.IsCurrentUser)
        if (const std::optional<int> captain = W::PlayerCaptainCardId())
            cardId = *captain;
    if (!full)
        W::Play(row.UiAnimComp, entry.IsCurrentUser ? "leaderboard_setpos_leader_player" : "leaderboard_setpos_leader_non_player");
    else
        W::Play(row.UiAnimComp,
                entry.IsCurrentUser ? "leaderboard_setpos_leader_score_player" : "leaderboard_setpos_leader_score_non_player");
    // A card id of -1 means no card, and the holder is then left as it is.
    if (cardId != -1)
        PlaceCard(row.CardHolder, cardId);
}

void LeaderboardPopulator::PopulateTemplateNode(const LeaderBoardNode& row, const LeaderboardEntry& entry)
{
    // An empty team name counts as missing and gives way to the alias. On the player's own row
    // both are replaced below by the default deck's name.
    std::string name = entry.TeamName && !entry.TeamName->empty() ? *entry.TeamName : entry.Alias.value_or(std::string());
    // A row filled again for another team loses the player's highlight.
    W::Show(row.BackgroundPlayer, entry.IsCurrentUser && entry.Rank != 1);
    // In first place this background takes over from the ordinary player highlight, so the two are
    // not lit together.
    W::Show(row.BackgroundFirst, entry.IsCurrentUser && entry.Rank == 1);
    if (entry.IsCurrentUser) {
        // Keeps a copy of the row's widget references, through which Refresh later reaches the
        // player's highlight and points.
        m_playerLeaderboardNodes = row;
        name = PlayerTeamName();
    } else {
        W::Show(row.BackgroundOdd, true);
    }
    W::SetLabel(row.TeamNameText, name);
    W::SetLabel(row.RankText, "#" + std::to_string(entry.Rank));
    W::SetLabel(row.ScoreText, std::to_string(entry.Score));
    W::ShowRings(row.Rings, {row.NormalRing, row.BronzeRing, row.SilverRing, row.GoldRing, row.PlatinumRing}, entry.RingsCount);

    ShowBanner(-1, row.GoldBanner, row.SilverBanner, row.BronzeBanner, row.PlacingBanner);
    // With no tiers at all the row falls back to the placing banner; with tiers but a rank outside
    // them, no banner is shown.
    if (tiers.empty()) {
        W::Show(row.PlacingBanner, true);
    } else if (const int tier = LeaderboardScreenRules::TierOfRank(tiers, entry.Rank); tier != -1) {
        ShowBanner(tier, row.GoldBanner, row.SilverBanner, row.BronzeBanner, row.PlacingBanner);
        W::SetLabel(row.TierNum, std::to_string(tier + 1));
    }

    int cardId = entry.CaptainCardId;
    if (entry.IsCurrentUser)
        if (const std::optional<int> captain = W::PlayerCaptainCardId())
            cardId = *captain;
    W::Play(row.UiAnimComp, entry.IsCurrentUser ? "leaderboard_setpos_player_new" : "leaderboard_setpos_non_player");
    // Here 0 and -1 differ: 0 is drawn as FALLBACK_CARD, while -1 places no card.
    if (cardId != -1)
        PlaceCard(row.CardHolder, cardId == 0 ? FALLBACK_CARD : cardId);
}

void LeaderboardPopulator::PlaceCard(const engine::Ref<engine::SceneObject>& holder, int cardId)
{
    const CardDatabase* cards = FindSingleton<CardDatabase>();
    if (!cards)
        return;
    UICard* card = W::PlaceCardWidget(holder, m_cardInstance);
    // A card is only created once there is a widget to show it. If the database gives none for the
    // id, the widget is placed but nothing is loaded into it.
    std::unique_ptr<CardInstance> instance = card ? cards->InstantiateCard(cardId, 1) : nullptr;
    if (instance)
        card->Load(std::shared_ptr<CardInstance>(std::move(instance)));
}

void LeaderboardPopulator::Refresh()
{
    // Points into the stored optional, which holds for this call because nothing below resets it.
    // It is null when no peer row showed the player.
    const LeaderBoardNode* player = m_playerLeaderboardNodes ? &*m_playerLeaderboardNodes : nullptr;
    // First place swaps the plain background for the winner's one; in other places the player's
    // highlight is turned on instead.
    if (m_cachedPlayerEntry.Rank == 1 && player) {
        W::Show(player->BackgroundOdd, false);
        W::Show(player->BackgroundFirst, true);
    } else if (player && player->TeamNameText) {
        W::Show(player->BackgroundPlayer, true);
    }

    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    // Each branch writes every button, so the result does not depend on how the scene was set up
    // or on an earlier fill.
    if (m_cameFromMenu) {
        if (hud)
            hud->ShowNavigationHUD(true);
        W::Show(m_nextBtn, false);
        W::Show(m_backBtn, true);
        W::Show(m_middleShareBtn, false);
        W::Show(m_rigthShareBtn, true);
    } else {
        if (hud)
            hud->ShowNavigationHUD(false);
        if (AppManager* app = FindSingleton<AppManager>())
            app->ShowBackgroundStadium(true);
        W::Show(m_nextBtn, true);
        W::Show(m_backBtn, false);
        W::Show(m_middleShareBtn, true);
        W::Show(m_rigthShareBtn, false);
        LAST_MATCHUP_DATA last;
        if (const MatchUpManager* matchUps = FindSingleton<MatchUpManager>())
            last = matchUps->GetLastMatchupData();
        if (player && player->TeamNameText && last.m_pointsStolen != 0) {
            m_pointsWonText = player->PointsWon;
            m_pointsWonFromTeamText = player->PointsWonTeam;
            // The card, details and banner make room for the points panel only when points were
            // awarded and the other team has a name. The two labels are written either way.
            if (last.m_pointsAwarded != 0 && !last.m_teamName.empty()) {
                W::Show(player->CardHolderObject, false);
                W::Show(player->DetailsObject, false);
                W::Show(player->BannerObject, false);
                W::Show(player->PointsObject, true);
            }
            std::string won = Translate("num_points_won");
            StringUtils::ReplaceAll(won, "%i", std::to_string(last.m_pointsAwarded));
            SetFontedLabel(m_pointsWonText, won);
            std::string team = Translate("num_points_won_team");
            StringUtils::ReplaceAll(team, "%i", std::to_string(last.m_pointsStolen));
            // The team name goes in last, so a "%i" inside the name itself is not taken for the
            // number.
            StringUtils::ReplaceAll(team, "%s", last.m_teamName);
            SetFontedLabel(m_pointsWonFromTeamText, team);
        }
    }
    m_AlreadyPopulated = true;
}

void LeaderboardPopulator::BackOnClick() { W::Back(); }

void LeaderboardPopulator::OutroAnimationEnded() { W::AfterOutro(m_runnedOutroAnim); }

void LeaderboardPopulator::GAShareScreenshotOnClick()
{
    // Sharing starts with the opening clip; the badges and the capture wait for its end. The
    // callback holds a Ref and tests it, since the screen may be gone by then.
    W::PlayShareOpening(m_animComponent, [self = engine::Ref<LeaderboardPopulator>(this)] {
        if (LeaderboardPopulator* live = self.Get()) {
            live->ShowPlatformBadges();
            live->OnScreenshotOn();
        }
    });
}

void LeaderboardPopulator::OnScreenshotOn()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        // The HUD is hidden before the capture starts, so that it stays out of the picture.
        hud->ShowEnergyBar(false);
        hud->ShowNavigationHUD(false);
        hud->ShowTopHUD(false);
    }
    W::ShareScreen([self = engine::Ref<LeaderboardPopulator>(this)] {
        if (LeaderboardPopulator* live = self.Get())
            live->EndScreenshotAnimation();
    });
}

void LeaderboardPopulator::EndScreenshotAnimation()
{
    W::PlayShareClosing(m_animComponent, [self = engine::Ref<LeaderboardPopulator>(this)] {
        if (LeaderboardPopulator* live = self.Get())
            live->HidePlatformBadges();
    });
    // The top HUD comes back at once, while the badges wait for the closing clip to finish.
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowEnergyBar(false);
        hud->ShowNavigationHUD(false);
        hud->ShowTopHUD(true);
    }
}

void LeaderboardPopulator::ShowPlatformBadges() { W::ShowPlatformBadges(m_googleBadge, m_iosBadge, true); }

void LeaderboardPopulator::HidePlatformBadges() { W::ShowPlatformBadges(m_googleBadge, m_iosBadge, false); }
