/*
 * Runs the mode select screen: countdown, the player's rank and reward tier, the top prize, and
 * the buttons to other multiplayer screens. Rank, tiers and card data come through a replaceable
 * sources object that answers with empty values for what is not live. Start caches the partition
 * and its tiers first, since entering the mode relies on both. The top prize is then either a
 * featured card or a draft token with cycling cards; both paths write a shared card id and level
 * before loading a large card. Advert and cleaner listeners last from enable to disable.
 */
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"

#include <algorithm>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/cards/UILargeCard.h"
#include "app/hud/HUDLayout.h"
#include "app/content/DWKDataController.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "match/MatchSetupManager.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/screens/LeaderboardPopulator.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/PvpRecordManager.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/screens/MultiplayerScreenHelpers.h"
#include "multiplayer/screens/PVPRecordsPopulator.h"
#include "multiplayer/screens/PrizeListPopulator.h"
#include "multiplayer/screens/TournamentPopups.h"
#include "match/SalaryCapReachedPopUp.h"
#include "multiplayer/social/UIMultiplayerSocialPopup.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

// Kept as an int because it is compared with the int type that DraftToken returns.
constexpr int CHAMPION = static_cast<int>(DraftType::DraftTypeChampion);

void Show(engine::SceneObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

/// The game's sources: what is not live yet answers as absent.
class GameModeSelectSources final : public IModeSelectSources
{
public:
    LeaderboardRow PlayerRow() const override
    {
        return ModeSelectPlayerRow(FindSingleton<LeaderboardManager>());
    }
    bool HasRewardManager() const override { return FindSingleton<EventRewardManager>() != nullptr; }
    // Copies the tiers out, so the caller's list does not depend on the manager afterwards. No
    // manager and no list for the partition both give an empty result.
    std::vector<EventRewardTier> PartitionedRewardTiers(int partition) const override
    {
        const EventRewardManager* rewards = FindSingleton<EventRewardManager>();
        const std::vector<EventRewardTier>* tiers = rewards ? rewards->GetPartitionedRewardTiers(partition) : nullptr;
        return tiers ? *tiers : std::vector<EventRewardTier>{};
    }
    // Without a manager the answer is -1, for which the screen shows no rank banner.
    int TierForRank(int rank, int partition) const override
    {
        const EventRewardManager* rewards = FindSingleton<EventRewardManager>();
        return rewards ? rewards->GetTierForRank(rank, partition) : -1;
    }
    std::vector<int> CyclingCards(const std::string& draftList) const override
    {
        EventRewardManager* rewards = FindSingleton<EventRewardManager>();
        return rewards ? rewards->StartCyclingMPCardDisplay(draftList) : std::vector<int>{};
    }
    // Tells a missing record manager, which gives no value, from one that holds zero records.
    std::optional<int> NumPvpRecords() const override
    {
        const PvpRecordManager* records = FindSingleton<PvpRecordManager>();
        return records ? std::optional<int>(records->GetNumRecords()) : std::nullopt;
    }
    int Partition() const override { return DWKUtils::GetPartition(); }
    // The badge needs a stored value of exactly 1; no cloud save or no local profile counts as not
    // set.
    bool RingInfoBadge() const override
    {
        const CloudSaveManager* cloud = CloudSaveManager::Instance();
        const CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
        return profile && profile->GetInt("ring_info_badge") == 1;
    }
    std::shared_ptr<const CardData> Card(int cardId) const override
    {
        const CardDatabase* cards = FindSingleton<CardDatabase>();
        return cards ? cards->GetCardDataByCardID(cardId) : nullptr;
    }
    // Walks from controller to table to token and gives no value if one of them is absent. Type
    // and list are copied into the pair, so the result does not point into the table.
    std::optional<std::pair<int, std::string>> DraftToken(int tokenId) const override
    {
        const DWKDataController* data = FindSingleton<DWKDataController>();
        const DraftTokensDataResource* table = data ? data->GetDraftTokensDataResource() : nullptr;
        const DraftTokensDataResource::DraftToken* token = table ? table->GetDraftTokenData(tokenId) : nullptr;
        if (!token)
            return std::nullopt;
        return std::make_pair(static_cast<int>(token->DraftType), token->DraftList);
    }
    RewardLookups Lookups() const override { return RewardLookups::Game(); }
};

// Hands out a reference to the one stored pointer, so Install writes the same slot that Get reads.
IModeSelectSources*& InstalledSources()
{
    static IModeSelectSources* s_sources = nullptr;
    return s_sources;
}

}  // namespace

IModeSelectSources::LeaderboardRow ModeSelectPlayerRow(const LeaderboardManager* boards)
{
    // Without leaderboards the default row goes back as it is. The mode entry code takes a rank of
    // 0 as unranked.
    IModeSelectSources::LeaderboardRow row;
    if (!boards)
        return row;
    // The row's own rank: its team may still be on its way, and the rank does not wait for it.
    const LeaderboardEntry entry = boards->GetCurrentUserRow();
    row.m_rank = entry.Rank;
    row.m_score = entry.Score;
    return row;
}

// Checks the installed pointer on each call, so a swap shows at the next Get; a reference taken
// earlier still leads to the sources it came from.
IModeSelectSources& IModeSelectSources::Get()
{
    static GameModeSelectSources s_game;
    return InstalledSources() ? *InstalledSources() : s_game;
}

// Stores the pointer without taking ownership, so the object has to live until it is replaced.
// Passing null goes back to the game's own sources.
void IModeSelectSources::Install(IModeSelectSources* sources)
{
    InstalledSources() = sources;
}

void MultiplayerModeSelectUIManager::Start()
{
    if (AppManager* app = FindSingleton<AppManager>()) {
        if (app->IsLoadingActive())
            app->HideGenericLoadingScreenTest();
        app->ShowBackgroundStadium(true);
    }
    // Emptied before mode entry below, which may append a draft prize's cards to it.
    m_draftCardsIdBackup.clear();
    UpdateCountdown();
    const IModeSelectSources& sources = IModeSelectSources::Get();
    // Both members must be set before GAOnMultiplayerModeEnter, which reads them to find the tier,
    // its rank range and the top prize.
    m_partition = sources.Partition();
    m_prizeTiers = sources.PartitionedRewardTiers(m_partition);
    // The builder makes m_localize the prize description label, so the listener is attached before
    // mode entry sets that text. It holds a Ref and does nothing once the screen is gone.
    if (LocaliseText* localize = m_localize.Get())
        m_textListener = localize->OnTextUpdated.Add([self = engine::Ref<MultiplayerModeSelectUIManager>(this)] {
            if (MultiplayerModeSelectUIManager* live = self.Get())
                live->OnChangeText();
        });
    GAPopulateMultiplayerFrame();
    GAOnMultiplayerModeEnter();

    // Without records the button stays visible but cannot be pressed, and its canvas group is
    // dimmed.
    const bool records = GAHasPVPRecords();
    if (engine::ui::Button* button = m_pvpRecordBtn.Get()) {
        button->GetSceneObject()->SetActive(true);
        button->SetInteractable(records);
    }
    if (engine::ui::CanvasGroup* group = m_pvpRecordCg.Get()) {
        group->SetAlpha(records ? 1.0f : DISABLED_RECORDS_ALPHA);
        group->SetInteractable(records);
    }
}

void MultiplayerModeSelectUIManager::Update()
{
    UpdateCountdown();
}

// The card cycle belongs to the sequence manager and was given this screen's animation component,
// so it has to be taken out when the screen goes. If no draft prize was shown there is no such
// sequence and nothing happens.
void MultiplayerModeSelectUIManager::OnDestroy()
{
    if (UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>()) {
        if (std::shared_ptr<UIAnimSequence> cycle = sequences->GetSequenceByName(CARD_CYCLE_SEQUENCE)) {
            sequences->RemoveSequence(cycle.get());
            sequences->UpdateDeletedSequences();
        }
    }
}

void MultiplayerModeSelectUIManager::OnEnable()
{
    const MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // Adverts come up here just when the setup manager reports a match being played and the user
    // state reports GetHasCompletedNUF. Other visits go straight to the cleaner subscription.
    if (setup && setup->IsPlayingMatch() && user && user->GetHasCompletedNUF()) {
        IModeSelectInterstitials* ads = FindSingleton<IModeSelectInterstitials>();
        // Devices in the high category request an advert up front; on others ShowInterstitial asks
        // when it finds none ready.
        AppManager* app = FindSingleton<AppManager>();
        if (ads && app && app->GetDeviceCategory() == AppManager::DeviceCategory::High)
            ads->CacheInterstitial();
        // Subscribed before the first attempt, so an advert that becomes ready later triggers
        // another one.
        if (ads)
            m_interstitialReadyListener = ads->InterstitialReady().Add([self = engine::Ref<MultiplayerModeSelectUIManager>(this)] {
                if (MultiplayerModeSelectUIManager* live = self.Get())
                    live->ShowInterstitial();
            });
        ShowInterstitial();
        // Looked up again because setup above points to a const manager. This comes after the
        // advert attempt, whether or not one was shown.
        if (MatchSetupManager* playing = FindSingleton<MatchSetupManager>())
            playing->ExitingResultsMenu();
    }
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        m_cleanerListener = transitions->AnimCleaner.Add([self = engine::Ref<MultiplayerModeSelectUIManager>(this)] {
            if (MultiplayerModeSelectUIManager* live = self.Get())
                live->CleanAnims();
        });
}

// A listener id of 0 means not subscribed. Both ids are zeroed even if the object they belong to
// has gone, so a second disable removes nothing and the next enable starts afresh.
void MultiplayerModeSelectUIManager::OnDisable()
{
    if (m_interstitialReadyListener != 0)
        if (IModeSelectInterstitials* ads = FindSingleton<IModeSelectInterstitials>())
            ads->InterstitialReady().Remove(m_interstitialReadyListener);
    m_interstitialReadyListener = 0;
    if (m_cleanerListener != 0)
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->AnimCleaner.Remove(m_cleanerListener);
    m_cleanerListener = 0;
}

// Called from OnEnable and again by the ready event. If no advert is ready it asks for one and
// checks once more; if there is still none, or showing is not allowed, it reports a skip and
// leaves the sound alone.
void MultiplayerModeSelectUIManager::ShowInterstitial()
{
    IModeSelectInterstitials* ads = FindSingleton<IModeSelectInterstitials>();
    if (!ads)
        return;
    const std::string placement = "DefaultInterstitial";
    if (!ads->IsInterstitialReady(placement))
        ads->CacheInterstitial();
    if (!ads->IsInterstitialReady(placement) || !ads->CanShowInterstitial()) {
        ads->SkippedInterstitial();
        return;
    }
    const bool shown = ads->ShowInterstitial(placement, [self = engine::Ref<MultiplayerModeSelectUIManager>(this)] {
        if (MultiplayerModeSelectUIManager* live = self.Get())
            live->ResumeMusic();
    });
    // Sound is muted just for an advert that was really shown. The callback passed above ends that
    // mute through ResumeMusic, so muting without a shown advert would leave nothing to undo it.
    if (!shown)
        return;
    if (AudioManager* audio = FindSingleton<AudioManager>()) {
        audio->MuteSfxNoUpdate(true);
        audio->MuteMusicNoUpdate(true);
    }
    ads->SetSkipInterstitial(true);
}

// Follows the saved settings instead of simply lifting the mute, so a player who had switched
// music off does not get it back after an advert. Without a profile both music and effects are
// unmuted.
void MultiplayerModeSelectUIManager::ResumeMusic()
{
    const CloudSaveManager* cloud = CloudSaveManager::Instance();
    const CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
    if (AudioManager* audio = FindSingleton<AudioManager>()) {
        audio->MuteMusic(profile && profile->GetBool("mute_music"));
        audio->MuteSfx(profile && profile->GetBool("mute_sfx"));
    }
}

void MultiplayerModeSelectUIManager::CleanAnims()
{
    if (UIAnimCleaner* cleaner = m_animCleaner.Get())
        cleaner->OnClean();
}

void MultiplayerModeSelectUIManager::SetCardsOpacity(float alpha)
{
    if (engine::ui::CanvasGroup* group = m_cardsCanvasGroup.Get())
        group->SetAlpha(alpha);
}

// Starts the cycle that runs on coroutines. The ids are added to the refill pile first, because
// CycleMPBannerCard takes them out of m_draftCardsId as it goes. Opacity starts at 0 so that the
// first card fades in.
void MultiplayerModeSelectUIManager::BannerCardsCycle()
{
    m_draftCardsIdBackup.insert(m_draftCardsIdBackup.end(), m_draftCardsId.begin(), m_draftCardsId.end());
    SetCardsOpacity(0.0f);
    SetNextFade();
}

// One turn of the cycle: choose a card, then fade it in and out. FadeInOut calls back here at its
// end, which keeps the chain going. On an inactive screen a card is still chosen but no coroutine
// starts, so the chain stops.
void MultiplayerModeSelectUIManager::SetNextFade()
{
    CycleMPBannerCard();
    if (IsActiveAndEnabled())
        StartCoroutine(FadeInOut());
}

engine::Routine MultiplayerModeSelectUIManager::FadeInOut()
{
    float t = 0.0f;
    SetCardsOpacity(0.0f);
    co_yield engine::WaitForSeconds{0.1f};
    // Fades in through 0.2, 0.4, 0.6, 0.8 and 1.0. The limit is tested before the write, so an
    // opacity of 1.2 is not set.
    for (;;) {
        t += 0.2f;
        if (t > 1.0f)
            break;
        SetCardsOpacity(t);
        co_yield engine::WaitForSeconds{0.1f};
    }
    // Holds the card at full opacity. With five steps each way and the shorter waits, one card
    // takes about 4.4 seconds.
    co_yield engine::WaitForSeconds{3.0f};
    t = 1.0f;
    SetCardsOpacity(1.0f);
    co_yield engine::WaitForSeconds{0.1f};
    // The way back goes through 0.8, 0.6, 0.4 and 0.2 to about 0, and ends once t falls below 0.
    // The next card is therefore chosen while nothing can be seen.
    for (;;) {
        t -= 0.2f;
        if (t < 0.0f)
            break;
        SetCardsOpacity(t);
        co_yield engine::WaitForSeconds{0.1f};
    }
    co_yield engine::WaitForSeconds{0.2f};
    SetNextFade();
}

void MultiplayerModeSelectUIManager::UpdateCountdown()
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    m_currentEpochTime = server ? server->GetServerTime() : 0;
    // An expiry of 1,000 at server time 940 leaves 60 seconds. The cast applies to the difference,
    // not to the two times. A missing server or user counts as 0, and a past expiry gives a
    // negative number that goes to the formatter as it is.
    m_timeRemaining = static_cast<std::int32_t>((user ? user->GetPVPEventExpiryTime() : 0) - m_currentEpochTime);
    SetLabel(m_bannerTimeText, DWKUtils::GetExpiryTimeFormattedAlternate(m_timeRemaining, false));
}

void MultiplayerModeSelectUIManager::PlayAnim(const std::string& clip)
{
    if (UIAnimationComp* anim = m_uiAnimComp.Get())
        anim->PlayAnim(clip, false);
}

// Needs at least one record; a missing record manager and a count of zero both give false.
bool MultiplayerModeSelectUIManager::GAHasPVPRecords() const
{
    const std::optional<int> records = IModeSelectSources::Get().NumPvpRecords();
    return records && *records > 0;
}

void MultiplayerModeSelectUIManager::GenerateMatchups()
{
    if (MatchUpManager* matchUps = FindSingleton<MatchUpManager>())
        matchUps->GenerateMatchups(true, false);
}

// The two parts have different limits: the name needs a partition above 0, the button anything but
// -1. Partition 3 shows the text LEAGUE3 and the button, 0 shows the button alone, and -1 shows
// neither.
void MultiplayerModeSelectUIManager::GAPopulateMultiplayerFrame()
{
    const int partition = IModeSelectSources::Get().Partition();
    if (LocaliseText* league = m_leagueText.Get()) {
        if (partition > 0)
            league->SetText("LEAGUE" + std::to_string(partition), std::nullopt);
        league->GetSceneObject()->SetActive(partition > 0);
    }
    Show(m_leagueBtn, partition != -1);
}

void MultiplayerModeSelectUIManager::GAOnMultiplayerModeEnter()
{
    if (MatchUpManager* matchUps = FindSingleton<MatchUpManager>()) {
        const std::vector<MatchUp>& list = matchUps->GetMatchups();
        // One match with id 0 is enough to cancel the whole set, grudge matches included. The
        // search has finished before the cancel, so the list is not changed while it is being
        // walked.
        if (std::any_of(list.begin(), list.end(), [](const MatchUp& m) { return m.MatchId() == 0; }))
            matchUps->CancelMatchupsAndGrudgeMatches();
    }
    // Sets the layout for a screen with or without records. The prize functions play their own
    // clips on the same component afterwards, so this has to come first.
    PlayAnim(GAHasPVPRecords() ? "multiplayer_mode_setpos_tournament_grudge"
                               : "multiplayer_mode_setpos_tournament_no_grudge");

    const IModeSelectSources& sources = IModeSelectSources::Get();
    const IModeSelectSources::LeaderboardRow row = sources.PlayerRow();
    // A rank of 0 means unranked: the ranked group is hidden and no tier is looked up.
    if (row.m_rank != 0) {
        if (LocaliseText* points = m_points.Get()) {
            // The number is registered before SetText names the template that uses it.
            points->AddReplacement("%s", StringUtils::FormatThousandSeperator(row.m_score), false);
            points->SetText("POINTS_TEMPLATE_STRING", std::nullopt);
        }
        if (LocaliseText* rank = m_rank.Get()) {
            rank->AddReplacement("%s", StringUtils::FormatThousandSeperator(row.m_rank), false);
            rank->SetText("RANK_TEMPLATE_STRING", std::nullopt);
            rank->GetSceneObject()->SetActive(true);
        }
        const int tier = sources.TierForRank(row.m_rank, m_partition);
        // Tiers 0 to 2 each have a banner and a line of their own. From 3 upwards the fourth pair
        // is shared and carries the tier counted from 1, so tier 4 reads 5. A tier of -1 matches
        // none of them and hides them all.
        for (std::size_t i = 0; i < 3; ++i) {
            Show(m_rankBanners[i], tier == static_cast<int>(i));
            Show(m_rankGradientLines[i], tier == static_cast<int>(i));
        }
        Show(m_rankBanners[3], tier >= 3);
        Show(m_rankGradientLines[3], tier >= 3);
        if (tier >= 3)
            SetLabel(m_tierNum, std::to_string(tier + 1));
        // The tier comes from the reward manager and the list from Start, so the index is checked
        // against the list before use. The lower rank is raised to at least 1: a range of 0 to 100
        // reads #1 to #100.
        if (!m_prizeTiers.empty() && tier >= 0 && tier < static_cast<int>(m_prizeTiers.size())) {
            const EventRewardTier& range = m_prizeTiers[static_cast<std::size_t>(tier)];
            SetLabel(m_tierMinText, "#" + StringUtils::FormatThousandSeperator(std::max(range.MinRank, 1)));
            SetLabel(m_tierMaxText, "#" + StringUtils::FormatThousandSeperator(range.MaxRank));
        }
        Show(m_rankedObject, true);
        Show(m_unrankedObject, false);
    } else {
        Show(m_rankedObject, false);
        Show(m_unrankedObject, true);
    }
    Show(m_prizesBtn, true);
    Show(m_timerObject, true);
    Show(m_stripHolder, true);
    Show(m_ringsNotification, sources.RingInfoBadge());

    // Asks for the tiers again besides looking at the cached list. If either is empty, or there is
    // no reward manager, the prize area is left as it is.
    if (!sources.HasRewardManager() || m_prizeTiers.empty() || sources.PartitionedRewardTiers(m_partition).empty())
        return;
    // The first tier is taken as the top prize. A best card id of -1 means that it offers no card,
    // so its draft tokens are tried instead.
    const EventRewardTier& top = m_prizeTiers.front();
    if (top.GetBestCardId() == -1)
        ShowDraftTokenPrize(top);
    else
        ShowCardPrize(top);
}

// Takes the first token in reward order, sets text and icon by its type, fills the card pile from
// its draft list and starts the sequence that cycles through that pile. It stops early, leaving
// the rest untouched, when the token has no data.
void MultiplayerModeSelectUIManager::ShowDraftTokenPrize(const EventRewardTier& top)
{
    PlayAnim("multiplayer_ms_banner_regular");
    if (top.GetNumDraftTokens() <= 0) {
        engine::Console::Info("Tournament without a card or draft token as top prize is unsupported by the UI");
        return;
    }
    std::vector<RewardItem> rewards;
    // Cards and items are passed empty, so the ordering works on the draft tokens alone. The
    // result may be empty, which is why it is checked before front() is read.
    GenerateRewardItemList(rewards, {}, {}, top.GetDraftTokens());
    const IModeSelectSources& sources = IModeSelectSources::Get();
    const std::optional<std::pair<int, std::string>> token =
        rewards.empty() ? std::nullopt : sources.DraftToken(rewards.front().DraftTokenId);
    if (!token)
        return;
    // Both names refer into the local token, so they stay valid to the end of the function.
    const auto& [type, draftList] = *token;
    m_textForEditing = type == CHAMPION ? "[ID_PRIZE_TOURNAMENT]" : "[ID_MP_BANNER_PREMIUM_PACK_TEXT]";
    if (LocaliseText* description = m_textDescription.Get())
        description->SetText(SalaryCapReachedPopUp::StripKey(m_textForEditing), Tarnby::Localisation::FormatParameters{false});
    // The type doubles as the index of its icon; a type outside the array leaves all the icons
    // hidden.
    for (std::size_t i = 0; i < m_draftTokens.size(); ++i)
        Show(m_draftTokens[i], static_cast<int>(i) == type);

    // The token's own list comes first; the list chosen by type is the fallback when it is empty.
    const std::string list = !draftList.empty() ? draftList : type == CHAMPION ? "champion_draft" : "premium_draft";
    m_draftCardsId = sources.CyclingCards(list);
    // Drawing a card removes its id from the pile, so the ids are also kept here for refilling it.
    m_draftCardsIdBackup.insert(m_draftCardsIdBackup.end(), m_draftCardsId.begin(), m_draftCardsId.end());

    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences)
        return;
    // OnDestroy finds the sequence by this name, so the two must agree. The card is changed in the
    // callback between the two clips, and the steps end with a delay of 4 seconds.
    std::shared_ptr<UIAnimSequence> cycle = sequences->CreateSequence(true, CARD_CYCLE_SEQUENCE);
    cycle->AddAnimationEvent(m_uiAnimComp.Get(), "multiplayer_ms_cycle_fade_in", false, 0.0f, -1.0f);
    cycle->AddCallbackEvent([self = engine::Ref<MultiplayerModeSelectUIManager>(this)] {
        if (MultiplayerModeSelectUIManager* live = self.Get())
            live->CycleMPBannerCard();
    });
    cycle->AddAnimationEvent(m_uiAnimComp.Get(), "multiplayer_ms_cycle_fade_out", false, 0.0f, -1.0f);
    cycle->AddDelayEvent(4.0f);
    cycle->StartSequence();
}

void MultiplayerModeSelectUIManager::ShowCardPrize(const EventRewardTier& top)
{
    PlayAnim(IsActiveAndEnabled() ? "multiplayer_ms_banner_torney" : "multiplayer_ms_banner_old_system");
    const int athlete = top.GetBestCardId();
    // The tier names one card, but what is shown is its final evolution. Data, skills, level and
    // the warning below all go by this id.
    const int id = IModeSelectSources::Get().Lookups().m_finalEvolution(athlete);
    const std::shared_ptr<const CardData> data = IModeSelectSources::Get().Card(id);
    if (!data) {
        // A prize card missing from the card data shows no featured card.
        engine::Console::Warning("MultiplayerModeSelect: top prize card " + std::to_string(id) + " has no data");
        return;
    }
    DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, *data, false);
    PlayAnim(data->HasAnyCaptainSkills() ? "multiplayer_mode_select_3skills" : "multiplayer_mode_select_2skills");
    // Id and level are written before Load, which is passed no card: the builder gave the large
    // card these same variables.
    if (m_largeCardId)
        m_largeCardId->Value = data->GetID();
    if (m_largeCardlvl)
        m_largeCardlvl->Value = data->GetMaxLevel();
    if (UILargeCard* card = m_largeCardTourney.Get())
        card->Load(nullptr, true);
}

// Draws a random id from the pile and shows that card's next evolution, trying again until one has
// data. Each pass removes an id, and an unusable one leaves the refill pile too, so the loop ends.
// With a single id 7 that has no next evolution, both lists run empty and the card is hidden.
void MultiplayerModeSelectUIManager::CycleMPBannerCard()
{
    const IModeSelectSources& sources = IModeSelectSources::Get();
    for (;;) {
        // An exhausted pile starts over from the backup, so each entry is drawn once per round.
        if (m_draftCardsId.empty())
            m_draftCardsId = m_draftCardsIdBackup;
        if (m_draftCardsId.empty()) {
            if (UILargeCard* card = m_largeCardRegular.Get())
                card->GetSceneObject()->SetActive(false);
            return;
        }
        // The last id is only picked when it is the only one left.
        const int count = static_cast<int>(m_draftCardsId.size());
        // With three ids left the index is 0 or 1; with one left it is 0.
        m_random = count > 1 ? engine::Random::Range(0, count - 1) : 0;
        // Copied out before the erase, which shifts the later entries; the id is still needed for
        // the lookup and for dropping it from the backup.
        const int picked = m_draftCardsId[static_cast<std::size_t>(m_random)];
        m_draftCardsId.erase(m_draftCardsId.begin() + m_random);

        const std::shared_ptr<const CardData> pickedData = sources.Card(picked);
        // -1 stands both for a card without data and for one without a next evolution, so the two
        // are dropped in the same way.
        m_evolutionId = pickedData ? pickedData->GetNextEvoID() : -1;
        m_cardData = m_evolutionId != -1 ? sources.Card(m_evolutionId) : nullptr;
        if (!m_cardData) {
            // Without a next evolution to show the id is dropped for good.
            m_draftCardsIdBackup.erase(std::remove(m_draftCardsIdBackup.begin(), m_draftCardsIdBackup.end(), picked),
                                       m_draftCardsIdBackup.end());
            continue;
        }
        if (m_largeCardId)
            m_largeCardId->Value = m_cardData->GetID();
        if (m_largeCardlvl)
            m_largeCardlvl->Value = m_cardData->GetMaxLevel();
        if (UILargeCard* card = m_largeCardRegular.Get())
            card->Load(nullptr, true);
        return;
    }
}

// Appends to rewards and does not clear it, so a caller can gather several lists. The lookups come
// from the current sources, which means that installed ones also decide the order.
void MultiplayerModeSelectUIManager::GenerateRewardItemList(std::vector<RewardItem>& rewards, std::vector<int> cards,
                                                            std::vector<int> inventoryItems,
                                                            std::vector<int> draftTokens)
{
    std::vector<RewardItem> ordered = RewardItemOrdering::ForCardIds(cards, inventoryItems, draftTokens,
                                                                     IModeSelectSources::Get().Lookups());
    rewards.insert(rewards.end(), ordered.begin(), ordered.end());
}

namespace {

// Makes a named child under parent and returns the component added to it, not the object itself;
// Node below is for parts that need no component.
template <typename T>
T* Widget(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform())->AddComponent<T>();
}

engine::SceneObject* Node(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

void BuildModeSelectScreen(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(MultiplayerModeSelectUIManager::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    MultiplayerScreens::AddBackdrop(*root);
    auto* screen = root->AddComponent<MultiplayerModeSelectUIManager>();
    screen->m_largeCardId = std::make_shared<IntVariable>("LargeCardId");
    screen->m_largeCardlvl = std::make_shared<IntVariable>("LargeCardLevel");
    screen->m_rankedObject = Node("Ranked", *root);
    screen->m_unrankedObject = Node("Unranked", *root);
    screen->m_points = Widget<LocaliseText>("Points", *screen->m_rankedObject);
    screen->m_rank = Widget<LocaliseText>("Rank", *screen->m_rankedObject);
    screen->m_leagueText = Widget<LocaliseText>("LeagueText", *root);
    screen->m_bannerTimeText = Widget<engine::ui::Text>("BannerTime", *root);
    screen->m_tierMinText = Widget<engine::ui::Text>("TierMin", *screen->m_rankedObject);
    screen->m_tierMaxText = Widget<engine::ui::Text>("TierMax", *screen->m_rankedObject);
    screen->m_leagueBtn = Node("LeagueButton", *root);
    // The rings badge sits on its button, drawn over it.
    engine::SceneObject* rings = Node("RingsButton", *root);
    screen->m_ringsNotification = Node("RingsBadge", *rings);
    screen->m_prizesBtn = Node("PrizesButton", *root);
    screen->m_timerObject = Node("Timer", *root);
    screen->m_stripHolder = Node("Strip", *root);
    for (std::size_t i = 0; i < screen->m_rankBanners.size(); ++i) {
        screen->m_rankBanners[i] = Node(("RankBanner" + std::to_string(i)).c_str(), *screen->m_rankedObject);
        screen->m_rankGradientLines[i] = Node(("RankLine" + std::to_string(i)).c_str(), *screen->m_rankedObject);
    }
    // The number sits inside the fourth banner, the one shared by tier 3 and above.
    screen->m_tierNum = Widget<engine::ui::Text>("TierNum", *screen->m_rankBanners[3]);
    screen->m_textDescription = Widget<LocaliseText>("PrizeDescription", *root);
    // Two members lead to the same label: the prize text is set through one and listened to
    // through the other.
    screen->m_localize = screen->m_textDescription;
    screen->m_animCleaner = engine::Ref<UIAnimCleaner>(root->AddComponent<UIAnimCleaner>());
    for (std::size_t i = 0; i < screen->m_draftTokens.size(); ++i)
        screen->m_draftTokens[i] = Node(("DraftToken" + std::to_string(i)).c_str(), *root);
    engine::SceneObject* cycling = Node("CyclingCard", *root);
    // The group and the card share one object, so SetCardsOpacity fades the cycling card and
    // leaves the separate prize card alone.
    screen->m_cardsCanvasGroup = cycling->AddComponent<engine::ui::CanvasGroup>();
    screen->m_largeCardRegular = cycling->AddComponent<UILargeCard>();
    screen->m_largeCardTourney = Widget<UILargeCard>("PrizeCard", *root);
    engine::SceneObject* records = Node("RecordsButton", *root);
    screen->m_pvpRecordBtn = records->AddComponent<engine::ui::Button>();
    screen->m_pvpRecordCg = records->AddComponent<engine::ui::CanvasGroup>();
    auto* animations = root->AddComponent<UIAnimationComp>();
    // The layout clips it plays as it opens come from the built-in clip file.
    UIAnimClipLoader::LoadBuiltIn(*animations, "UIAnim/" + std::string(MultiplayerModeSelectUIManager::SCENE_NAME) + "/Window");
    screen->m_uiAnimComp = animations;
    // The scene name is captured as a bare pointer, so it must be a string that outlives the
    // button, such as the SCENE_NAME constants passed below. The links object is looked up at the
    // click.
    const auto opens = [](engine::SceneObject* button, const char* scene, bool popup) {
        button->AddComponent<engine::ui::Button>()->OnClick().AddListener([scene, popup] {
            IMultiplayerLinks& links = MultiplayerLinks::Get();
            if (popup)
                links.ShowPopup(scene);
            else
                links.ChangeToScreen(scene);
        });
    };
    opens(screen->m_prizesBtn, PrizeListPopulator::SCENE_NAME, false);
    opens(rings, RingsInfoPopupLuaFunctions::SCENE_NAME, true);
    opens(screen->m_leagueBtn, LeagueInfoLuaFunctions::SCENE_NAME, true);
    screen->m_pvpRecordBtn->OnClick().AddListener([] { MultiplayerLinks::Get().ChangeToScreen(PVPRecordsPopulator::SCENE_NAME); });
    // The rivals: fresh matchups open the list when they arrive, current ones open it at once.
    Node("RivalsButton", *root)->AddComponent<engine::ui::Button>()->OnClick().AddListener(
        [live = engine::Ref<MultiplayerModeSelectUIManager>(screen)] {
            MatchUpManager* matchUps = FindSingleton<MatchUpManager>();
            if (matchUps && matchUps->ShouldRefreshMatchups()) {
                if (MultiplayerModeSelectUIManager* target = live.Get())
                    target->GenerateMatchups();
                return;
            }
            MultiplayerLinks::Get().ChangeToScreen(MatchUpManager::RIVAL_MENU);
        });
    // Friends to gift energy to and invite.
    engine::SceneObject* social = Node("SocialButton", *root);
    social->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(UIMultiplayerSocialPopup::SCENE_NAME);
    });
    Widget<LocaliseText>("Text", *social)->SetKey("MODE_SELECT_FRIENDS");
    // The event's standings.
    LeaderboardPopulator::AddModeSelectButtons(*root);
    // Both cards get the same id and level variables, so a write is seen by either. This works
    // because one entry to the mode shows a single kind of top prize and loads just the card that
    // belongs to it.
    for (UILargeCard* card : {screen->m_largeCardRegular.Get(), screen->m_largeCardTourney.Get()}) {
        card->m_largeCardId = screen->m_largeCardId;
        card->m_largeCardlvl = screen->m_largeCardlvl;
    }
    // The new-user flow's first-visit mark.
    SceneScripts::Attach(MultiplayerModeSelectUIManager::SCENE_NAME, *root);
}

}  // namespace

// Has to run before the scene is loaded by name; the builder then creates the objects and fills
// the members that Start reads.
void MultiplayerModeSelectUIManager::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildModeSelectScreen);
}
