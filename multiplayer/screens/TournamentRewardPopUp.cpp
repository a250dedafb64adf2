/*
 * Turns a kept tournament prize into what the results popup shows: placing, currency, one main
 * reward, and the rest as card slots or lines of text. Populate runs the steps in order on a node
 * of scene references, and they all read the same Record. Tiers, profile counters, card names and
 * translations come through ITournamentRewardSources, which can be swapped with Install. Populate
 * also adds to profile counters, logs a challenge and sends analytics, so calling it twice for one
 * prize counts that prize twice.
 */
#include "multiplayer/screens/TournamentRewardPopUp.h"

#include "app/DWKUtils.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "rules/inbox/InboxManager.h"
#include "gamedata/cards/CardDatabase.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKAnalytics.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

constexpr int FINISH_IN_TIER_CHALLENGE = 32;
// Profile counters indexed by tier, 0 to 2. PopulateRank adds one to the matching key.
constexpr std::array<const char*, 3> FINISHED_KEYS{"tournaments_finished_1", "tournaments_finished_2",
                                                   "tournaments_finished_3"};
// Indexed by DraftTokenType, 0 to 3. PopulateTextRewards hides the line for a type outside this
// table.
constexpr std::array<const char*, 4> TOKEN_KEYS{"FRIEND_DRAFT_TOKE", "PREMIUM_DRAFT_TOKEN", "SUPER_DRAFT_TOKEN",
                                                "CHAMPION_DRAFT_TOKEN"};

// Accepts null, so scene references that were not set up are skipped.
void Show(engine::SceneObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// An index outside the array, such as -1, hides all six.
void ShowOnly(const std::array<engine::SceneObject*, 6>& objects, int index)
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        Show(objects[i], static_cast<int>(i) == index);
}

// Reads the live game. Singletons are looked up on each call, not cached, and each lookup has a
// fallback for when its singleton is not there yet.
class GameTournamentRewardSources final : public ITournamentRewardSources
{
public:
    // The reward manager is not live yet: no tiers, as without one.
    std::optional<std::vector<EventRewardTier>> RewardTiers() const override
    {
        // No value and an empty list mean different things to PopulateRank: without a value it
        // skips banners, counters and tier labels, while an empty list still goes through them.
        const EventRewardManager* rewards = FindSingleton<EventRewardManager>();
        if (!rewards)
            return std::nullopt;
        // The prize belongs to the event that has ended, so the previous partition's tiers are
        // tried first and the current partition's only if there are none.
        const std::vector<EventRewardTier>* tiers = rewards->GetPreviousPartitionedRewardTiers(PreviousPartition());
        if (!tiers)
            tiers = rewards->GetPartitionedRewardTiers(DWKUtils::GetPartition());
        return tiers ? *tiers : std::vector<EventRewardTier>{};
    }
    int ProfileInt(const std::string& key) const override
    {
        const CloudSaveManager* cloud = CloudSaveManager::Instance();
        const CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
        return profile ? profile->GetInt(key) : 0;
    }
    void SetProfileInt(const std::string& key, int value) override
    {
        CloudSaveManager* cloud = CloudSaveManager::Instance();
        // Without a local profile the value is dropped silently.
        if (CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr)
            profile->Set(key, static_cast<std::int32_t>(value));
    }
    int PreviousPartition() const override
    {
        const UserState* user = PlayerStateServices::FindLiveUserState();
        // -1 stands for no live player state. Populate shows the league label only for partitions
        // above 0, so it stays hidden then.
        return user ? user->GetPreviousPVPEventPartition() : -1;
    }
    std::optional<std::string> CardName(int cardId) const override
    {
        const CardDatabase* cards = FindSingleton<CardDatabase>();
        const CardDatabase::CardDataPtr data = cards ? cards->GetCardDataByCardID(cardId) : nullptr;
        return data ? std::optional<std::string>(data->m_name) : std::nullopt;
    }
    std::string Translate(const std::string& key) const override
    {
        using Tarnby::Localisation::LocalisationManager;
        // Before localisation exists the key itself is returned, so a label shows the raw key
        // rather than nothing.
        return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : key;
    }
    RewardLookups Lookups() const override { return RewardLookups::Game(); }
};

// Returns a reference to the static pointer so that Install can assign through it. Null means the
// game's own sources are used.
ITournamentRewardSources*& InstalledSources()
{
    static ITournamentRewardSources* s_sources = nullptr;
    return s_sources;
}

// The order matters: PopulateTextRewards uses these values as indexes into ITEM_KEYS.
enum class ItemKind { Evolution, Xp, Cash };

ItemKind KindOf(const RewardLookups::Item& item)
{
    // Evolution is tested first, so an item with both an EvoCost and an XpValue counts as
    // evolution. An item with neither is cash.
    if (item.EvoCost > 0)
        return ItemKind::Evolution;
    return item.XpValue > 0 ? ItemKind::Xp : ItemKind::Cash;
}

/// Whether `next` groups with a run that started with `first`.
bool JoinsRun(const RewardLookups::Item& first, const RewardLookups::Item& next)
{
    // Only the first item's kind picks the test. In an XP run the next item's EvoCost is not
    // looked at, so this is not the same as comparing KindOf for both items.
    if (first.EvoCost > 0)
        return next.EvoCost > 0;
    if (first.XpValue > 0)
        return next.XpValue > 0;
    return next.EvoCost <= 0 && next.XpValue <= 0;
}

}  // namespace

ITournamentRewardSources& ITournamentRewardSources::Get()
{
    static GameTournamentRewardSources s_game;
    return InstalledSources() ? *InstalledSources() : s_game;
}

// Only the pointer is stored. The caller keeps ownership and must keep the object alive until
// another one, or null, is installed.
void ITournamentRewardSources::Install(ITournamentRewardSources* sources)
{
    InstalledSources() = sources;
}

TournamentRewardPopUp::TournamentReward& TournamentRewardPopUp::Record()
{
    // The record is created on first use, so Populate also works when no prize has been set and
    // then shows the default values.
    if (!m_tournamentReward)
        m_tournamentReward.emplace();
    return *m_tournamentReward;
}

void TournamentRewardPopUp::GenerateRewardItemList(std::vector<int>& cards, std::vector<int>& inventoryItems,
                                                   std::vector<int>& draftTokens, std::vector<RewardItem>& rewards)
{
    rewards = RewardItemOrdering::ForAthletes(cards, inventoryItems, draftTokens,
                                              ITournamentRewardSources::Get().Lookups());
}

void TournamentRewardPopUp::Populate(RewardPopupNode& node)
{
    const TournamentReward& reward = Record();
    PopulateRank(node);
    PopulateCurrencyWon(node);
    // GenerateRewardItemList takes its lists by non-const reference. Copies are passed so that the
    // record stays whole for the analytics call at the end.
    std::vector<int> cards = reward.Cards, items = reward.InventoryItems, tokens = reward.DraftTokens;
    std::vector<RewardItem> rewards;
    GenerateRewardItemList(cards, items, tokens, rewards);
    if (rewards.empty()) {
        PopulateMainFocusCard(node, RewardItem{});
        // An empty list still has work to do here: it hides every card slot.
        PopulateCardRewards(node, {});
    } else {
        PopulateMainFocusCard(node, rewards.front());
        // The first reward is now the main one, so it is removed to keep it from appearing twice.
        // The limit below therefore counts only the remaining rewards.
        rewards.erase(rewards.begin());
        if (static_cast<int>(rewards.size()) <= MAX_NUM_REWARDS)
            PopulateCardRewards(node, rewards);
        else
            PopulateTextRewards(node, rewards);
    }
    if (LocaliseText* league = node.m_leagueText.Get()) {
        // The league comes from player state, not from the partition in the record. Partition 3
        // gives the key "LEAGUE3"; 0 or -1 hides the label.
        const int partition = ITournamentRewardSources::Get().PreviousPartition();
        if (partition > 0)
            league->SetText("LEAGUE" + std::to_string(partition), std::nullopt);
        league->GetSceneObject()->SetActive(partition > 0);
    }
    // This passes the tier as recorded. A tier that PopulateRank worked out from the rank is not
    // written back, so a recorded -1 is sent as -1 here and to analytics.
    MultiplayerLinks::Get().LogChallenge(FINISH_IN_TIER_CHALLENGE, reward.FinalTournamentTier, 1, true);
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogTournamentRewardsClaimed(reward.FinalTournamentRank, reward.FinalTournamentPartition,
                                               reward.FinalTournamentTier, &reward.Cards, &reward.InventoryItems,
                                               &reward.DraftTokens);
}

void TournamentRewardPopUp::OnRewardPopupCloseFinishedInvoke()
{
    // The inbox is refreshed before listeners hear of the close, so they run after its update.
    if (InboxManager* inbox = FindSingleton<InboxManager>())
        inbox->OnInvokeUpdateInboxUi();
    RewardPopupCloseFinished.Raise();
}

void TournamentRewardPopUp::PopulateRank(RewardPopupNode& node)
{
    const TournamentReward& reward = Record();
    const int rank = reward.FinalTournamentRank;
    // Stays in use when there are no tier data or the tier is below the top three.
    std::string placing = "tournament_results_setpos_place";
    ITournamentRewardSources& sources = ITournamentRewardSources::Get();
    if (const std::optional<std::vector<EventRewardTier>> tiers = sources.RewardTiers()) {
        int tier = reward.FinalTournamentTier;
        // -1 means the tier was not given, so it is worked out from the rank: the first tier whose
        // MaxRank reaches it wins. With MaxRanks of 10, 50 and 100, rank 30 gives tier 1. This
        // relies on tiers being listed best first. A rank beyond the last MaxRank leaves the tier
        // at -1.
        if (tier == -1) {
            for (std::size_t i = 0; i < tiers->size() && tier == -1; ++i)
                if ((*tiers)[i].MaxRank >= rank)
                    tier = static_cast<int>(i);
        }
        if (tier >= 0 && tier <= 2) {
            const char* key = FINISHED_KEYS[static_cast<std::size_t>(tier)];
            sources.SetProfileInt(key, sources.ProfileInt(key) + 1);
            static constexpr std::array<const char*, 3> PLACINGS{"tournament_results_setpos_gold",
                                                                 "tournament_results_setpos_silver",
                                                                 "tournament_results_setpos_bronze"};
            // Rank 1 in tier 0 has a placing of its own; rank 7 in the same tier gets the gold
            // one.
            placing = tier == 0 && rank == 1 ? "tournament_results_setpos_first" : PLACINGS[static_cast<std::size_t>(tier)];
        }
        for (std::size_t i = 0; i < node.m_prizeBanner1.size(); ++i) {
            const int index = static_cast<int>(i);
            // Banners 0 to 2 match exactly one tier each, while later ones show for their own tier
            // and every lower placing. With four banners, tier 1 shows only banner 1, and tier 5
            // shows only banner 3.
            const bool shown = index <= 2 ? index == tier : index <= tier;
            Show(node.m_prizeBanner1[i], shown);
            if (i < node.m_prizeBanner2.size())
                Show(node.m_prizeBanner2[i], shown);
        }
        // The ring needs all four at once: top tier, rank 25 or better, recorded partition 4 and a
        // premium currency prize.
        Show(node.m_iconRing,
             tier == 0 && rank <= 25 && reward.FinalTournamentPartition == 4 && reward.PremiumCurrency > 0);
        // Tiers count from 0 in code and from 1 on screen, so tier 0 reads "1".
        for (const engine::Ref<engine::ui::Text>& label : node.m_tierNumText)
            if (engine::ui::Text* live = label.Get())
                live->SetText(std::to_string(tier + 1));
        if (PVPSeasonRankDetermined.Count() > 0)
            PVPSeasonRankDetermined.Raise(rank, tier);
    }
    // Stored even if there is no animation component, so PlacingAnimation still reports the
    // choice.
    m_placingAnimation = placing;
    if (UIAnimationComp* anim = node.m_animComponent.Get())
        anim->PlayAnimByName(placing);
    // A rank of -1 means none is known, and the label keeps the text it had.
    if (engine::ui::Text* label = node.m_numRankText.Get(); label && rank != -1)
        label->SetText("#" + std::to_string(rank));
}

void TournamentRewardPopUp::PopulateCurrencyWon(RewardPopupNode& node)
{
    const TournamentReward& reward = Record();
    engine::ui::Text* label = node.m_currencyWonText.Get();
    // Without the label the whole currency part is skipped, icons included.
    if (!label)
        return;
    label->GetSceneObject()->SetActive(reward.PremiumCurrency + reward.FriendPoints > 0);
    if (reward.PremiumCurrency > 0 || reward.FriendPoints > 0) {
        // Only one currency is shown, and premium wins: 100 premium with 5 friend points reads
        // "100" beside the premium icon.
        const bool premium = reward.PremiumCurrency > 0;
        label->SetText(std::to_string(premium ? reward.PremiumCurrency : reward.FriendPoints));
        Show(node.m_premiumCurrencyObject, premium);
        Show(node.m_friendPointsObject, !premium);
    }
}

void TournamentRewardPopUp::PopulateMainFocusCard(RewardPopupNode& node, const RewardItem& reward)
{
    // The holder starts hidden and comes back only for a card or an inventory item, so a token
    // reward shows without it.
    Show(node.m_cardHolderMainCard, false);
    UICard* card = node.m_uiCard.Get();
    if (reward.CardId != -1) {
        if (card)
            card->GetSceneObject()->SetActive(true);
        Show(node.m_cardHolderMainCard, true);
        const CardDatabase* cards = FindSingleton<CardDatabase>();
        if (card && cards)
            card->Load(std::shared_ptr<CardInstance>(cards->InstantiateCard(reward.CardId, 1)));
    } else if (reward.InventoryId != -1) {
        // Inventory items get their own card, created in the holder, so the player card widget is
        // switched off to keep the two from overlapping.
        if (card)
            card->GetSceneObject()->SetActive(false);
        Show(node.m_cardHolderMainCard, true);
        if (CardUITools* tools = FindSingleton<CardUITools>())
            tools->CreateAndPopulateInventoryCardReturn(node.m_cardHolderMainCard, reward.InventoryId, -1, std::nullopt);
    }
    Show(node.m_tokenFather, false);
    if (reward.DraftTokenType != -1) {
        Show(node.m_tokenFather, true);
        ShowOnly(node.m_tokenObjects, reward.DraftTokenType);
    }
}

void TournamentRewardPopUp::PopulateCardRewards(RewardPopupNode& node, const std::vector<RewardItem>& rewards)
{
    // Goes through the slots, not the rewards: spare slots are hidden, and rewards beyond the last
    // slot are not shown.
    for (std::size_t i = 0; i < node.m_cardObjects.size(); ++i) {
        CardUiNode& slot = node.m_cardObjects[i];
        Show(slot.m_cardNodeFather, false);
        if (i >= rewards.size())
            continue;
        const RewardItem& reward = rewards[i];
        Show(slot.m_cardNodeFather, true);
        // Hidden first and shown again for cards and inventory items, which leaves a draft token
        // alone in its slot.
        Show(slot.m_cardHolder, false);
        UICard* card = slot.m_uiCard.Get();
        if (reward.CardId != -1) {
            Show(slot.m_cardHolder, true);
            if (card) {
                card->GetSceneObject()->SetActive(true);
                card->SetPlayerID(reward.CardId);
                card->GetCardInstance();
            }
        } else if (reward.InventoryId != -1) {
            if (card)
                card->GetSceneObject()->SetActive(false);
            Show(slot.m_cardHolder, true);
            if (CardUITools* tools = FindSingleton<CardUITools>())
                tools->CreateAndPopulateInventoryCardReturn(slot.m_cardHolder, reward.InventoryId, -1, std::nullopt);
        } else if (reward.DraftTokenType != -1) {
            ShowOnly(slot.m_draftTokens, reward.DraftTokenType);
        }
    }
}

void TournamentRewardPopUp::PopulateTextRewards(RewardPopupNode& node, const std::vector<RewardItem>& rewards)
{
    const ITournamentRewardSources& sources = ITournamentRewardSources::Get();
    const RewardLookups lookups = sources.Lookups();
    // Index of the next reward to show. It moves separately from the labels because one line can
    // cover a run of rewards: a card followed by two tokens of type 1 takes two lines, the second
    // starting with "2x".
    std::size_t j = 0;
    for (const engine::Ref<LocaliseText>& ref : node.m_textRewardsObjects) {
        LocaliseText* label = ref.Get();
        // A missing label uses up no reward; the next live one takes it.
        if (!label)
            continue;
        engine::SceneObject* object = label->GetSceneObject();
        if (j >= rewards.size()) {
            object->SetActive(false);
            continue;
        }
        object->SetActive(true);
        const RewardItem& reward = rewards[j];
        const auto writeRun = [&](const std::string& key, std::size_t count) {
            // Automatic translation is turned off because the text is put together here from count
            // and translation, and the label must not replace it with the bare translation.
            label->m_automaticTranslation = false;
            label->m_key = key;
            if (engine::ui::Text* text = label->TextComponent())
                text->SetText(std::to_string(count) + "x " + sources.Translate(key));
        };
        if (reward.CardId != -1) {
            const std::optional<std::string> name = sources.CardName(reward.CardId);
            if (name) {
                if (engine::ui::Text* text = label->TextComponent())
                    text->SetText(*name);
            } else {
                // A card without a known name hides its line but still uses it up, so the rewards
                // after it move on to the next label.
                object->SetActive(false);
            }
            ++j;
        } else if (reward.DraftTokenType != -1) {
            std::size_t n = 1;
            // Only neighbours are counted together. Equal tokens with something between them would
            // get a line each, so the count depends on the order GenerateRewardItemList gives.
            while (j + n < rewards.size() && rewards[j + n].DraftTokenType == reward.DraftTokenType)
                ++n;
            if (reward.DraftTokenType >= 0 && reward.DraftTokenType < static_cast<int>(TOKEN_KEYS.size()))
                writeRun(TOKEN_KEYS[static_cast<std::size_t>(reward.DraftTokenType)], n);
            else
                object->SetActive(false);
            // The whole run is skipped even when its type had no key and the line was hidden.
            j += n;
        } else if (reward.InventoryId != -1) {
            RewardLookups::Item first;
            if (!lookups.m_item(reward.InventoryId, first)) {
                ++j;
                continue;
            }
            std::size_t n = 1;
            RewardLookups::Item next;
            // The bounds check must come first, as it guards the indexing after it. A reward that
            // is not an inventory item, cannot be looked up or does not join the first one's kind
            // ends the run.
            while (j + n < rewards.size() && rewards[j + n].InventoryId != -1 &&
                   lookups.m_item(rewards[j + n].InventoryId, next) && JoinsRun(first, next))
                ++n;
            // Must stay in the order of ItemKind: evolution, XP, cash. Two XP items in a row give
            // "2x " and the translation of CARD_NAME_XP_00.
            static constexpr std::array<const char*, 3> ITEM_KEYS{"EVO", "CARD_NAME_XP_00", "CASH"};
            writeRun(ITEM_KEYS[static_cast<std::size_t>(KindOf(first))], n);
            j += n;
        } else {
            // A reward with none of the three ids set has nothing to show, but the index still
            // moves on so that later rewards are reached.
            object->SetActive(false);
            ++j;
        }
    }
}
