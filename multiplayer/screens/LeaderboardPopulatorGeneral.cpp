/*
 * Fills the event leaderboard screen and the league information popup from the live managers,
 * tolerating managers and widgets that are absent. When the screen wakes, one pass settles the
 * opening mode, the player's rank, score and prize tier, then the leader rows, the peer rows and
 * lastly the coach's line; each stage reads members set by the one before, so the order matters.
 * In results mode the player's peer row first shows the points won and an animation sequence then
 * gives the row back to its card. Sharing runs as a chain of callbacks: opening clip, capture,
 * closing clip. The league popup is independent of all this.
 */
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"

#include "multiplayer/screens/LeaderboardRowWidgets.h"

#include <algorithm>
#include <array>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/content/DWKDataController.h"
#include "app/hud/UIHUDManager.h"
#include "app/startup/AppManager.h"
#include "app/ui/LocaliseText.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/StripColors.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "gamedata/tables/PartitionDataResource.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr float POINTS_SETTLE_SECONDS = 2.0f;
constexpr float POINTS_DELAY_SECONDS = 0.5f;

template <class T>
void Show(const engine::Ref<T>& object, bool shown)
{
    LeaderboardRowWidgets::Show(object, shown);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text) { LeaderboardRowWidgets::SetLabel(label, text); }

void Play(const engine::Ref<UIAnimationComp>& anim, const std::string& clip) { LeaderboardRowWidgets::Play(anim, clip); }

// Formats with thousands separators and no decimals, so 12345 reads like 12,345. Ranks, scores,
// points and bracket limits go through it; tier numbers and fame levels use plain std::to_string.
std::string Grouped(int value) { return StringUtils::Format("{0:n0}", value); }

// The row gives its points display back to its card and details, then shows the points again.
void AddPointsSettle(UIAnimSequence& settle, const LeaderBoardNodeGeneral& row)
{
    // The row is captured by value because the sequence runs after the caller has returned, and
    // DoPointsAnimation passes a local copy. A reference would dangle by the time the callback
    // fires.
    settle.AddCallbackEvent([row] {
        Show(row.PointsObject, false);
        Show(row.CardHolderObject, true);
        Show(row.DetailsObject, true);
        Show(row.BannerObject, true);
        Play(row.UiAnimComp, "leaderboard_peer_points");
    });
    // The points stay hidden for these 2 seconds while the clip started above plays; the last
    // callback then brings them back beside the restored card and details.
    settle.AddDelayEvent(POINTS_SETTLE_SECONDS);
    settle.AddCallbackEvent([row] { Show(row.PointsObject, true); });
}

}  // namespace

void LeaderboardPopulatorGeneral::Awake()
{
    m_debugLeaderboardEntriesPeers.clear();
    m_debugLeaderboardEntriesTop.clear();
    UpdateTimeLeft();
    DWKUtils::GAPopulateMultiplayerFrame(m_leagueText.Get(), m_leagueInfoBtn.Get());
    // Populate also decides m_cameFromMenu, which OnDisable later uses to choose whether the
    // stadium is hidden again.
    Populate();
    SetEntriesLayoutSize();
    if (auto* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(true);
}

void LeaderboardPopulatorGeneral::Update() { UpdateTimeLeft(); }

void LeaderboardPopulatorGeneral::OnDisable()
{
    // Only results mode turns the stadium background off on leaving. When the screen was opened
    // from a menu, the background is left showing.
    if (!m_cameFromMenu)
        if (auto* app = FindSingleton<AppManager>())
            app->ShowBackgroundStadium(false);
}

// Runs once in Awake and then every frame. Without a server manager the current time counts as 0,
// and without a user state the expiry does, so the label is still written in both cases.
void LeaderboardPopulatorGeneral::UpdateTimeLeft()
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    const UserState* state = PlayerStateServices::FindLiveUserState();
    m_currentEpochTime = server ? server->GetServerTime() : 0;
    const std::int32_t expiry = state ? static_cast<std::int32_t>(state->GetPVPEventExpiryTime()) : 0;
    // Both times are cut to 32 bits and subtracted as unsigned, because unsigned arithmetic wraps
    // where signed overflow would be undefined. An expiry of 1000 at time 400 gives 600; an expiry
    // of 400 at time 1000 gives -600 after the cast back, so a past event yields a negative
    // remainder.
    m_timeRemaining = static_cast<std::int32_t>(static_cast<std::uint32_t>(expiry) -
                                                static_cast<std::uint32_t>(static_cast<std::int32_t>(m_currentEpochTime)));
    SetLabel(m_bannerTimeText, DWKUtils::GetExpiryTimeFormattedAlternate(m_timeRemaining, false));
}

void LeaderboardPopulatorGeneral::SetEntriesLayoutSize()
{
    // The layout group must stop controlling its children's heights, otherwise it would override
    // the block heights set below.
    if (engine::ui::VerticalLayoutGroup* layout = m_layoutGroup.Get())
        layout->SetChildControlHeight(false);
    engine::ui::RectTransform* entries = m_entriesSize.Get();
    if (!entries)
        return;
    // The split depends on the height the entries area really has, plus the height of one leader
    // row and one peer row. Only the heights of the two blocks change; each keeps its current
    // width.
    const LeaderboardScreenRules::LayoutSizes sizes =
        LeaderboardScreenRules::EntriesLayoutSize(entries->GetRect().height, m_entrySizeLeader, m_entrySizePeer);
    if (engine::ui::RectTransform* leaders = m_leadersRT.Get())
        leaders->SetSizeDelta(engine::Vector2(leaders->SizeDelta().x, sizes.m_leaderBlockHeight));
    if (engine::ui::RectTransform* peers = m_peersRT.Get())
        peers->SetSizeDelta(engine::Vector2(peers->SizeDelta().x, sizes.m_peerBlockHeight));
}

// Rebuilds the prize brackets for the player's partition and finds the player's place among them.
// m_playerRank must be final before the call. With no reward manager or no tiers for the
// partition, m_tiers stays empty, which later hides the coach and its tier banner.
void LeaderboardPopulatorGeneral::LoadTierData()
{
    m_tiers.clear();
    const EventRewardManager* rewards = FindSingleton<EventRewardManager>();
    // The position in m_tiers is the tier index used throughout: 0 is gold, 1 silver, 2 bronze,
    // and higher ones share the placing banner.
    if (const std::vector<EventRewardTier>* tiers = rewards ? rewards->GetPartitionedRewardTiers(DWKUtils::GetPartition()) : nullptr)
        for (const EventRewardTier& tier : *tiers)
            m_tiers.emplace_back(tier.GetMinRank(), tier.GetMaxRank());
    m_playerTier = LeaderboardScreenRules::PlayerTier(m_tiers, m_playerRank);
}

// Does the whole fill in one pass. In any scene other than SCENE_NAME it returns at once, leaving
// the members at their previous values.
void LeaderboardPopulatorGeneral::Populate()
{
    if (MultiplayerLinks::Get().ActiveSceneName() != SCENE_NAME)
        return;
    m_cameFromMenu = LeaderboardRowWidgets::CameFromMenu();
    Play(m_animationComponent, m_cameFromMenu ? "leaderboard_menu_setpos" : "leaderboard_results_setpos");
    Show(m_btnShareNext, !m_cameFromMenu);
    Show(m_btnShareBack, m_cameFromMenu);

    // These are the values for a player without a usable row: rank 1, score 0 and nothing stolen.
    // They are reset here so that a repeated call does not carry over old results.
    m_playerScore = 0;
    m_playerPointsStolen = 0;
    m_playerRank = 1;
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    if (boards) {
        const LeaderboardEntry own = boards->GetCurrentUserRow();
        // A user id of 0 means there is no row to read, so the defaults above stay.
        if (own.UserId != 0 && own.PublicUserState != std::optional<std::string>(std::string())) {
            m_playerRank = own.Rank;
            m_playerScore = own.Score;
        }
    }
    if (const MatchUpManager* matchUps = FindSingleton<MatchUpManager>())
        m_playerPointsStolen = matchUps->GetLastMatchupData().m_pointsStolen;
    // Ranks count from 1. A rank of 0 or below is raised to 1 before the tier lookup, so such a
    // player is placed as if first.
    if (m_playerRank <= 0)
        m_playerRank = 1;
    // Must come before the rows are written: PopulateTemplateNode picks the leader layout from
    // m_playerTier and each row's banner from m_tiers.
    LoadTierData();

    // Without both boards the rows stay as laid out, and the coach has nothing to speak of.
    if (!boards) {
        Show(m_coachNode, false);
        return;
    }
    const Leaderboard all = boards->GetLeaderboard(ScoreRequestType::All);
    const Leaderboard top = boards->GetLeaderboard(ScoreRequestType::TopScores);
    if (!all.Name || !top.Name) {
        Show(m_coachNode, false);
        return;
    }
    // When the current list is empty, the previous standings are shown instead. Both references
    // point into the local boards above, so they must not be kept beyond this function.
    const std::vector<LeaderboardEntry>& topList = !top.LeaderboardData.empty() ? top.LeaderboardData : top.PreviousLeaderboardData;
    const std::vector<LeaderboardEntry>& peerList = !all.LeaderboardData.empty() ? all.LeaderboardData : all.PreviousLeaderboardData;

    for (std::size_t r = 0; r < m_leaderboardNodesLeader.size(); ++r) {
        // Leader rows pair with the top list by position. Surplus widgets are hidden, so a list of
        // one entry leaves just the first row visible.
        if (r < topList.size())
            PopulateTemplateNode(m_leaderboardNodesLeader[r], topList[r], false);
        else
            Show(m_leaderboardNodesLeader[r].EntryObj, false);
    }

    const PeerWindow window =
        LeaderboardScreenRules::GeneralPeerWindow(peerList, static_cast<int>(m_leaderboardNodesPeers.size()), m_cameFromMenu);
    // The window lists positions in peerList, while m_playerRow is a position within the window.
    // If the window starts at entry 4 and the player is its second row (1), m_startPeerIndex is 4
    // and m_userPeerIndex is 5; without a player row the latter is -1. Both must be set before the
    // loop below, because ShowPointsWon reads them while the player's row is being filled.
    m_startPeerIndex = window.m_listRows.empty() ? 0 : window.m_listRows.front();
    m_userPeerIndex = window.m_playerRow ? *window.m_playerRow + m_startPeerIndex : -1;
    for (std::size_t k = 0; k < m_leaderboardNodesPeers.size(); ++k) {
        if (k < window.m_listRows.size())
            PopulateTemplateNode(m_leaderboardNodesPeers[k], peerList[static_cast<std::size_t>(window.m_listRows[k])], true);
        else
            Show(m_leaderboardNodesPeers[k].EntryObj, false);
    }

    // The coach goes last because writing the player's row updates m_playerScore, which the speech
    // is chosen from.
    if (!m_tiers.empty() && !topList.empty() && !peerList.empty())
        WriteCoachSpeech(topList);
    else
        Show(m_coachNode, false);
}

// Picks a line from the tiers, the leaders and the player's standing, writes it into the bubble,
// and shows the tier banner that belongs to it. If no line applies, both the label and the banner
// keep what they had.
void LeaderboardPopulatorGeneral::WriteCoachSpeech(const std::vector<LeaderboardEntry>& leaders)
{
    const std::optional<CoachSpeech> speech = LeaderboardScreenRules::ChooseCoachSpeech(m_tiers, leaders, m_playerRank, m_playerScore, true);
    LocaliseText* label = m_speechBubbleText.Get();
    if (speech && label) {
        label->ClearReplacements();
        // Some lines carry no number; the placeholder is replaced only when the rule supplied a
        // value.
        if (speech->m_value)
            label->AddReplacement("%s", Grouped(*speech->m_value), false);
        label->SetText(speech->m_key, std::nullopt);
    }
    if (speech)
        SetNodeTierDisplay(speech->m_bannerTier);
    // Visibility follows the text actually on the label after the write, not whether a speech was
    // chosen. A missing label, a missing Text component or an empty text hides the coach.
    const engine::ui::Text* text = label ? label->GetSceneObject()->GetComponent<engine::ui::Text>() : nullptr;
    Show(m_coachNode, text && !text->GetText().empty());
}

// Shows the banner and rank range of one tier on the coach's panel. Everything is hidden first, so
// an index outside m_tiers, or an empty list, leaves no banner showing.
void LeaderboardPopulatorGeneral::SetNodeTierDisplay(int tier)
{
    for (const auto* banner : {&m_goldBanner, &m_silverBanner, &m_bronzeBanner, &m_placingBanner})
        Show(*banner, false);
    Show(m_tierNum, false);
    if (m_tiers.empty() || tier < 0 || tier >= static_cast<int>(m_tiers.size()))
        return;
    if (tier == 0)
        Show(m_goldBanner, true);
    else if (tier == 1)
        Show(m_silverBanner, true);
    else if (tier == 2)
        Show(m_bronzeBanner, true);
    else {
        Show(m_placingBanner, true);
        Show(m_tierNum, true);
        // Tier indexes start at 0 but are shown from 1, so index 3 is labelled 4.
        SetLabel(m_tierNum, std::to_string(tier + 1));
    }
    if (LocaliseText* range = m_tierRange.Get()) {
        range->ClearReplacements();
        range->AddReplacement("%i", Grouped(m_tiers[static_cast<std::size_t>(tier)].MinRank), false);
        range->AddReplacement("%s", Grouped(m_tiers[static_cast<std::size_t>(tier)].MaxRank), false);
        range->SetText("PRIZE_BRACKET_TEMPLATE", std::nullopt);
    }
}

// The row counterpart of SetNodeTierDisplay. It writes no rank range and does not check the index
// against m_tiers: whatever is not 0, 1 or 2 takes the placing banner.
void LeaderboardPopulatorGeneral::SetNodeTierDisplayNode(int tier, const LeaderBoardNodeGeneral& row)
{
    for (const auto* banner : {&row.GoldBanner, &row.SilverBanner, &row.BronzeBanner, &row.PlacingBanner})
        Show(*banner, false);
    Show(row.TierNum, false);
    if (tier == 2)
        Show(row.BronzeBanner, true);
    else if (tier == 1)
        Show(row.SilverBanner, true);
    else if (tier == 0)
        Show(row.GoldBanner, true);
    else {
        Show(row.PlacingBanner, true);
        if (row.TierNum) {
            Show(row.TierNum, true);
            SetLabel(row.TierNum, std::to_string(tier + 1));
        }
    }
}

// Fills one row for either board. Texts, rings and tier banner are handled alike; the layout clip
// then depends on whether the row is a leader or a peer, whether it is the player's own, and
// whether the player is in tier 0.
void LeaderboardPopulatorGeneral::PopulateTemplateNode(const LeaderBoardNodeGeneral& row, const LeaderboardEntry& entry, bool peer)
{
    SetLabel(row.RankText, "#" + Grouped(entry.Rank));
    if (!peer) {
        // Leader rows have a short and a full form. The full form, with its score, appears only
        // when the player is in the top tier; otherwise the short one does. Peer rows are not
        // switched here.
        Show(row.DetailsObject, m_playerTier != 0);
        Show(row.DetailsFullObj, m_playerTier == 0);
        Show(row.ScoreText, m_playerTier == 0);
    }
    const std::string teamName = entry.TeamName.value_or(std::string());
    for (const auto* label : {&row.TeamNameNonPlayerFullText, &row.TeamNameNonPlayerText, &row.TeamNamePlayerFullText, &row.TeamNameText})
        SetLabel(*label, teamName);
    SetLabel(row.ScoreText, Grouped(entry.Score));
    LeaderboardRowWidgets::ShowRings(row.Rings, {row.NormalRing, row.BronzeRing, row.SilverRing, row.GoldRing, row.PlatinumRing},
                                     entry.RingsCount);
    LeaderboardRowWidgets::ShowRings(row.RingsNonPlayer,
                                     {row.NormalRingNon, row.BronzeRingNon, row.SilverRingNon, row.GoldRingNon, row.PlatinumRingNon},
                                     entry.RingsCount);
    SetNodeTierDisplayNode(LeaderboardScreenRules::TierOfRank(m_tiers, entry.Rank), row);

    // Running clips are stopped before the position clips below are played, so an earlier
    // animation does not keep moving the same widgets.
    if (UIAnimationComp* anim = row.UiAnimComp.Get())
        anim->StopAllAnimations();
    int cardId = entry.CaptainCardId;
    if (entry.IsCurrentUser) {
        Show(row.PointsObject, false);
        // For the player's own row the local captain takes precedence over the card named by the
        // board, which is kept only if no local captain is found.
        if (const std::optional<int> captain = LeaderboardRowWidgets::PlayerCaptainCardId())
            cardId = *captain;
        if (peer) {
            Play(row.UiAnimComp, "leaderboard_setpos_player_new");
            // The points display needs a finished match behind it: it is skipped when the screen
            // came from a menu or when the last matchup stole no points.
            if (!m_cameFromMenu && m_playerPointsStolen != 0)
                ShowPointsWon(row);
        } else if (m_playerTier != 0) {
            Play(row.UiAnimComp, "leaderboard_setpos_leader_player");
        } else {
            Play(row.UiAnimComp, "leaderboard_setpos_leader_score_player");
            Play(row.UiAnimComp, "leaderboard_setpos_leader_full_player");
        }
        m_playerScore = entry.Score;
    } else {
        Play(row.UiAnimComp, peer ? "leaderboard_setpos_non_player"
                                  : m_playerTier != 0 ? "leaderboard_setpos_leader_non_player" : "leaderboard_setpos_leader_score_non_player");
    }
    // Only -1 means no card. A card id of 0 still goes on, and PlaceCard turns it into the
    // fallback card for the player's own row.
    if (cardId != -1)
        PlaceCard(row, entry, cardId);
}

// Puts a card widget into the row and also hands the entry's deck and strip colours to the shared
// match-up state. Does nothing without a holder, a widget template or the card database.
void LeaderboardPopulatorGeneral::PlaceCard(const LeaderBoardNodeGeneral& row, const LeaderboardEntry& entry, int cardId)
{
    const CardDatabase* cards = FindSingleton<CardDatabase>();
    if (!row.CardHolder || !m_cardInstance || !cards)
        return;
    // The public state comes from another device, so it goes through the validating loader.
    auto deck = std::make_shared<DeckData>();
    const bool loaded = deck->LoadFromPublicUserState(entry.PublicUserState);
    UICard* card = LeaderboardRowWidgets::PlaceCardWidget(row.CardHolder, m_cardInstance);
    MultiplayerLinks::Get().PlayAgainst(deck);
    if (loaded) {
        const StripColors* colours = nullptr;
        if (const DWKDataController* data = FindSingleton<DWKDataController>())
            colours = data->GetTeamColors().get();
        // Stays null when the colour data is absent or no colours match the deck's id; the shared
        // skin is then left untouched.
        const StripColor* colour = colours ? LeaderboardScreenRules::OpponentColours(colours->StripsColorsList(), deck->TeamColoursId()) : nullptr;
        if (colour) {
            const std::shared_ptr<FlexibleUIData> skin = FlexibleUIData::Shared();
            skin->CurOponentStripIdx = deck->GetTeamStripId();
            skin->SetOponentColors(colour->m_primary, colour->m_secondary);
            skin->UpdateOpponentUniform();
        }
    }
    if (!card)
        return;
    std::shared_ptr<CardInstance> instance;
    // Three sources, in order: the player's row is built from the card id, with 0 replaced by
    // PLAYER_FALLBACK_CARD; another user's row takes the captain from the loaded deck; if the deck
    // failed to load or has no captain, a card is created from the board's id.
    if (entry.IsCurrentUser)
        instance = std::shared_ptr<CardInstance>(cards->InstantiateCard(cardId == 0 ? PLAYER_FALLBACK_CARD : cardId, 1));
    else if (std::shared_ptr<CardInstance> captain = loaded ? deck->GetCardSlot(CardDeckPos::DeckSlotCaptain) : nullptr)
        instance = std::move(captain);
    else
        instance = std::shared_ptr<CardInstance>(cards->InstantiateCard(cardId, 1));
    card->Load(instance);
    card->SetFullSmallCard();
}

// Turns the player's row into a points display and queues the sequence that turns it back. Relies
// on the peer indexes set by Populate.
void LeaderboardPopulatorGeneral::ShowPointsWon(const LeaderBoardNodeGeneral& row)
{
    LAST_MATCHUP_DATA last;
    if (const MatchUpManager* matchUps = FindSingleton<MatchUpManager>())
        last = matchUps->GetLastMatchupData();
    // Card, details and banner make way only when there are points and a team name to show.
    // AddPointsSettle shows all three again.
    if (last.m_pointsAwarded != 0 && !last.m_teamName.empty()) {
        Show(row.CardHolderObject, false);
        Show(row.DetailsObject, false);
        Show(row.BannerObject, false);
    }
    if (LocaliseText* won = row.PointsWon.Get()) {
        won->ClearReplacements();
        won->AddReplacement("%i", Grouped(last.m_pointsAwarded), false);
        won->SetText("num_points_won", std::nullopt);
    }
    if (LocaliseText* team = row.PointsWonTeam.Get()) {
        team->ClearReplacements();
        team->AddReplacement("%s", last.m_teamName, false);
        team->AddReplacement("%i", Grouped(last.m_pointsStolen), false);
        team->SetText("num_points_won_team", std::nullopt);
    }
    if (UIAnimationComp* anim = row.UiAnimComp.Get())
        anim->StopAllAnimations();
    Play(row.UiAnimComp, "leaderboard_setpos_player_points");

    // Converts back to a position inside the visible window: with the player at entry 5 and the
    // window starting at 4 the result is 1, which selects the placing clip for the second row.
    m_relativePeerIndex = m_userPeerIndex - m_startPeerIndex;
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences)
        return;
    std::shared_ptr<UIAnimSequence> settle = sequences->CreateSequence(false, "leaderboard_points");
    if (UIAnimationComp* screen = m_animationComponent.Get())
        settle->AddAnimationEvent(screen, LeaderboardScreenRules::GeneralPlacingClip(m_relativePeerIndex), false, 0.0f, -1.0f);
    // Added after the placing clip, so the row settles once that clip has had its turn.
    AddPointsSettle(*settle, row);
    settle->StartSequence();
}

// Replays the settling on a fixed row, whoever is in it, without the screen's placing clip. With
// 0.5 seconds before it and 2 seconds inside it, the points return after about 2.5 seconds.
void LeaderboardPopulatorGeneral::DoPointsAnimation()
{
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    // The second peer row is used below, so at least two must exist.
    if (!sequences || m_leaderboardNodesPeers.size() < 2)
        return;
    const LeaderBoardNodeGeneral row = m_leaderboardNodesPeers[1];
    std::shared_ptr<UIAnimSequence> settle = sequences->CreateSequence(false, "leaderboard_points_second_row");
    settle->AddDelayEvent(POINTS_DELAY_SECONDS);
    AddPointsSettle(*settle, row);
    settle->StartSequence();
}

void LeaderboardPopulatorGeneral::ApplyAspectRatioCorrections()
{
    // The height is held to at least 1, so a screen reporting zero height cannot lead to a
    // division by zero in the ratio.
    Play(m_animationComponent, LeaderboardScreenRules::AspectRatioClip(static_cast<float>(engine::Screen::Width()),
                                                                       static_cast<float>(std::max(engine::Screen::Height(), 1))));
}

void LeaderboardPopulatorGeneral::BackOnClick() { LeaderboardRowWidgets::Back(); }

void LeaderboardPopulatorGeneral::OutroAnimationEnded() { LeaderboardRowWidgets::AfterOutro(m_runnedOutroAnim); }

void LeaderboardPopulatorGeneral::GAShareScreenshotOnClick()
{
    // The clip may end after this component is destroyed. The callback therefore holds an engine
    // reference and does nothing if it no longer resolves; the two later steps of the share use
    // the same pattern. The badges are turned on before the capture so that they appear in the
    // picture.
    LeaderboardRowWidgets::PlayShareOpening(m_animationComponent, [self = engine::Ref<LeaderboardPopulatorGeneral>(this)] {
        if (LeaderboardPopulatorGeneral* live = self.Get()) {
            live->ShowPlatformBadges();
            live->OnScreenshotOn();
        }
    });
}

void LeaderboardPopulatorGeneral::OnScreenshotOn()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        // The calls without an argument read the current visibility. They must come before the
        // hiding calls, or the saved states would all be false and the HUD would not come back.
        m_energyBarState = hud->ShowEnergyBar();
        m_navigationHUDState = hud->ShowNavigationHUD();
        m_topHUDState = hud->ShowTopHUD();
        hud->ShowEnergyBar(false);
        hud->ShowNavigationHUD(false);
        hud->ShowTopHUD(false);
    }
    LeaderboardRowWidgets::ShareScreen([self = engine::Ref<LeaderboardPopulatorGeneral>(this)] {
        if (LeaderboardPopulatorGeneral* live = self.Get())
            live->EndScreenshotAnimation();
    });
}

// Last step of a share, run once the capture is done. The badges stay until the closing clip ends,
// whereas the HUD parts return to their saved states as soon as that clip has been started.
void LeaderboardPopulatorGeneral::EndScreenshotAnimation()
{
    LeaderboardRowWidgets::PlayShareClosing(m_animationComponent, [self = engine::Ref<LeaderboardPopulatorGeneral>(this)] {
        if (LeaderboardPopulatorGeneral* live = self.Get())
            live->HidePlatformBadges();
    });
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowEnergyBar(m_energyBarState);
        hud->ShowNavigationHUD(m_navigationHUDState);
        hud->ShowTopHUD(m_topHUDState);
    }
}

void LeaderboardPopulatorGeneral::ShowPlatformBadges() { LeaderboardRowWidgets::ShowPlatformBadges(m_googleBadge, m_iosBadge, true); }

void LeaderboardPopulatorGeneral::HidePlatformBadges() { LeaderboardRowWidgets::ShowPlatformBadges(m_googleBadge, m_iosBadge, false); }

// Builds 20 sample peers around the given rank and returns the member list, which the next call
// refills in place.
const std::vector<LeaderboardEntry>& LeaderboardPopulatorGeneral::GetDebugLeaderboardEntriesPeers(int playerRank)
{
    m_debugLeaderboardEntriesPeers.clear();
    // The window starts ten ranks above the player but not before rank 1: rank 50 gives 40 to 59,
    // while rank 3 gives 1 to 20. Scores fall as ranks grow, so rank 50 scores 99950.
    const int first = std::max(playerRank - 10, 1);
    for (int rank = first; rank < first + 20; ++rank) {
        const bool player = rank == playerRank;
        m_debugLeaderboardEntriesPeers.emplace_back(rank, "", rank, 100000 - rank, player, true, std::nullopt,
                                                    player ? "*PLAYER TEAM" : "*ENEMY TEAM", 0, std::nullopt, 2456, std::nullopt);
    }
    return m_debugLeaderboardEntriesPeers;
}

const std::vector<LeaderboardEntry>& LeaderboardPopulatorGeneral::GetDebugLeaderboardEntriesTop(int playerRank)
{
    static constexpr const char* TOP_NAMES[] = {"*HARBOUR HAWKS", "*QUARRY CRANES", "*LANTERN LYNX"};
    m_debugLeaderboardEntriesTop.clear();
    for (int rank = 1; rank <= 17; ++rank) {
        const bool player = rank == playerRank;
        // The player's name wins over the fixed ones, and the rank check keeps the array index
        // within 0 to 2. A player ranked beyond 17 does not appear in this list.
        const std::string name = player ? "*PLAYER TEAM" : rank <= 3 ? TOP_NAMES[rank - 1] : "*ENEMY TEAM";
        m_debugLeaderboardEntriesTop.emplace_back(rank, "", rank, 100000 - rank, player, true, std::nullopt, name, 0,
                                                  std::nullopt, 2456, std::nullopt);
    }
    return m_debugLeaderboardEntriesTop;
}

void LeagueInfoLuaFunctions::Start() { GAPopulateLeagueInfo(); }

// Writes each league's fame range and highlights the player's league. It raises the fame roundel
// above the popup, and ResetFameRoundel has to be called to put it back.
void LeagueInfoLuaFunctions::GAPopulateLeagueInfo()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->BringFameRoundelToFront();
    const int partition = DWKUtils::GetPartition();
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const PartitionDataResource* leagues = data ? data->GetPartitionDataResource() : nullptr;
    for (std::size_t i = 0; i < m_fameRangePartitions.size(); ++i) {
        // Partitions count from 1 and the widget lists from 0, so partition 3 highlights entry 2.
        const bool selected = static_cast<int>(i) + 1 == partition;
        if (LocaliseText* label = m_fameRangePartitions[i].Get()) {
            const PartitionData row = leagues ? leagues->GetPartitionData(static_cast<int>(i) + 1) : PartitionData{};
            label->ClearReplacements();
            label->AddReplacement("%i", std::to_string(row.min_fame_level), false);
            label->AddReplacement("%s", std::to_string(row.max_fame_level), false);
            label->SetText("LEAGUES_FAME", std::nullopt);
        }
        // The fame labels set the number of passes; the other two lists may be shorter, so each is
        // checked before it is indexed.
        if (i < m_partitionsCanvasGroups.size())
            if (engine::ui::CanvasGroup* group = m_partitionsCanvasGroups[i].Get())
                group->SetAlpha(selected ? 1.0f : NOT_SELECTED_ALPHA);
        if (i < m_CurrentPartitionAnimComp.size())
            Play(m_CurrentPartitionAnimComp[i], selected ? "league_selected" : "league_not_selected");
    }
}

void LeagueInfoLuaFunctions::ResetFameRoundel()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->BringFameRoundelToBack();
}
