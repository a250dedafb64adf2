#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/sales/FlashSaleLinks.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "gamedata/tables/EventRewardTier.h"
#include "multiplayer/screens/RewardItemList.h"

class LocaliseText;
class UIAnimationComp;
class UICard;
namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// What the reward popup reads and writes outside itself; the game's form skips what is not live.
class ITournamentRewardSources
{
public:
    virtual ~ITournamentRewardSources() = default;
    /// The prize tiers of the finished event's league (the current one's when none is kept);
    /// none without a reward manager.
    virtual std::optional<std::vector<EventRewardTier>> RewardTiers() const = 0;
    virtual int ProfileInt(const std::string& key) const = 0;
    virtual void SetProfileInt(const std::string& key, int value) = 0;
    /// The partition of the previous event; -1 without a user state.
    virtual int PreviousPartition() const = 0;
    /// None for an unknown card.
    virtual std::optional<std::string> CardName(int cardId) const = 0;
    virtual std::string Translate(const std::string& key) const = 0;
    virtual RewardLookups Lookups() const = 0;

    static ITournamentRewardSources& Get();
    /// Not owned; null restores the game's.
    static void Install(ITournamentRewardSources* sources);
};

/// One slot of the other rewards.
struct CardUiNode
{
    engine::SceneObject* m_cardNodeFather = nullptr;
    engine::SceneObject* m_cardHolder = nullptr;
    engine::Ref<UICard> m_uiCard;
    std::array<engine::SceneObject*, 6> m_draftTokens{};
};

/// The widgets of the "TournamentResultsPopup" scene.
struct RewardPopupNode
{
    engine::Ref<LocaliseText> m_leagueText;
    engine::Ref<engine::ui::Text> m_numRankText;
    std::vector<engine::Ref<engine::ui::Text>> m_tierNumText;
    std::vector<engine::SceneObject*> m_prizeBanner1;
    std::vector<engine::SceneObject*> m_prizeBanner2;
    engine::Ref<engine::ui::Text> m_currencyWonText;
    engine::SceneObject* m_premiumCurrencyObject = nullptr;
    engine::SceneObject* m_friendPointsObject = nullptr;
    engine::SceneObject* m_cardHolderMainCard = nullptr;
    engine::Ref<UICard> m_uiCard;
    engine::SceneObject* m_tokenFather = nullptr;
    std::array<engine::SceneObject*, 6> m_tokenObjects{};
    std::vector<CardUiNode> m_cardObjects;
    std::vector<engine::Ref<LocaliseText>> m_textRewardsObjects;
    engine::SceneObject* m_iconRing = nullptr;
    engine::Ref<UIAnimationComp> m_animComponent;
};

/// The prize of a finished competition event as the inbox hands it over, and the popup that shows
/// it: placing, banners, currency won, the most valuable reward in focus and the rest.
class TournamentRewardPopUp
{
public:
    static constexpr int MAX_NUM_REWARDS = 5;

    struct TournamentReward
    {
        std::int32_t FinalTournamentRank = 0;
        std::int32_t FinalTournamentTier = -1;
        std::int32_t FinalTournamentPartition = -1;
        std::vector<int> Cards;
        std::vector<int> InventoryItems;
        std::vector<int> DraftTokens;
        std::int32_t PremiumCurrency = 0;
        std::int32_t FriendPoints = 0;
    };

    /// Rank and tier of the finished event, once the popup has placed the player.
    static inline engine::Event<int, int> PVPSeasonRankDetermined;
    static inline engine::Event<>& RewardPopupCloseFinished = FlashSaleSourceEvents::RewardPopupCloseFinished;

    void SetFinalTournamentRank(int rank) { Record().FinalTournamentRank = rank; }
    void SetFinalTournamentTier(int tier) { Record().FinalTournamentTier = tier; }
    void SetFinalTournamentPartition(int partition) { Record().FinalTournamentPartition = partition; }
    void SetCardReward(std::vector<int> cards) { Record().Cards = std::move(cards); }
    void SetInventoryItemsReward(std::vector<int> items) { Record().InventoryItems = std::move(items); }
    void SetDraftTokensReward(std::vector<int> tokens) { Record().DraftTokens = std::move(tokens); }
    void SetPremiumCurrencyReward(int amount) { Record().PremiumCurrency = amount; }
    void SetFriendPointsReward(int amount) { Record().FriendPoints = amount; }
    void FillEmptyStruct() { m_tournamentReward = TournamentReward{}; }
    const std::optional<TournamentReward>& Reward() const { return m_tournamentReward; }

    void Populate(RewardPopupNode& node);
    /// The inbox screen refreshes, then the close is announced.
    void OnRewardPopupCloseFinishedInvoke();
    /// The placing clip the last Populate played.
    const std::string& PlacingAnimation() const { return m_placingAnimation; }
    /// Cards are athlete numbers, listed as their final evolutions; the lists are consumed.
    static void GenerateRewardItemList(std::vector<int>& cards, std::vector<int>& inventoryItems,
                                       std::vector<int>& draftTokens, std::vector<RewardItem>& rewards);

private:
    TournamentReward& Record();
    void PopulateRank(RewardPopupNode& node);
    void PopulateCurrencyWon(RewardPopupNode& node);
    void PopulateMainFocusCard(RewardPopupNode& node, const RewardItem& reward);
    void PopulateCardRewards(RewardPopupNode& node, const std::vector<RewardItem>& rewards);
    void PopulateTextRewards(RewardPopupNode& node, const std::vector<RewardItem>& rewards);

    std::optional<TournamentReward> m_tournamentReward;
    std::string m_placingAnimation;
};
