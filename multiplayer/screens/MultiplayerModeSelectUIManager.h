#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CardSkillNode.h"
#include "economy/advertising/ModeSelectAdLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Ref.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/tables/EventRewardTier.h"
#include "multiplayer/screens/RewardItemList.h"

class IntVariable;
class LeaderboardManager;
class UIAnimCleaner;
class LocaliseText;
class UIAnimationComp;
class UILargeCard;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

/// What the mode select screen reads of the leaderboards, the prize tiers, the match records and
/// the card data. The game's form skips what is not live yet; tests substitute their own.
class IModeSelectSources
{
public:
    struct LeaderboardRow
    {
        int m_rank = 0;
        std::int64_t m_score = 0;
    };

    virtual ~IModeSelectSources() = default;
    /// The signed-in player's event row; rank 0 without one.
    virtual LeaderboardRow PlayerRow() const = 0;
    virtual bool HasRewardManager() const = 0;
    virtual std::vector<EventRewardTier> PartitionedRewardTiers(int partition) const = 0;
    virtual int TierForRank(int rank, int partition) const = 0;
    /// The cards of a draft list that the banner cycles through.
    virtual std::vector<int> CyclingCards(const std::string& draftList) const = 0;
    /// None without a record manager.
    virtual std::optional<int> NumPvpRecords() const = 0;
    virtual int Partition() const = 0;
    /// The profile's "ring_info_badge" is 1.
    virtual bool RingInfoBadge() const = 0;
    /// None for an unknown card.
    virtual std::shared_ptr<const CardData> Card(int cardId) const = 0;
    /// The token's draft type and draft list; none for an unknown token.
    virtual std::optional<std::pair<int, std::string>> DraftToken(int tokenId) const = 0;
    virtual RewardLookups Lookups() const = 0;

    /// The game's sources unless a test installed others (not owned; null restores the game's).
    static IModeSelectSources& Get();
    static void Install(IModeSelectSources* sources);
};

/// The signed-in player's event row as the game's sources read it from `boards`; rank 0
/// without a row or without the manager.
IModeSelectSources::LeaderboardRow ModeSelectPlayerRow(const LeaderboardManager* boards);

/// The hub of player-versus-player play while an event runs ("MultiplayerModeSelect"): the event
/// countdown, the player's rank, points, league and prize tier, the top prize, and the records
/// button.
class MultiplayerModeSelectUIManager : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "MultiplayerModeSelect";
    static constexpr const char* CARD_CYCLE_SEQUENCE = "mp_banner_card_cycle";
    static constexpr float DISABLED_RECORDS_ALPHA = 0.3f;

    /// The screen's scene: the component over named widgets.
    static void Register();

    void GAPopulateMultiplayerFrame();
    void GAOnMultiplayerModeEnter();
    bool GAHasPVPRecords() const;
    void GenerateMatchups();
    /// Starts the fade-routine card cycle; it restarts itself after every card.
    void BannerCardsCycle();
    void SetNextFade();
    /// The description label's text changed; nothing to do.
    void OnChangeText() {}
    /// The default interstitial, when one is ready and may show; a skip is reported otherwise.
    void ShowInterstitial();
    /// Sound and music back to the player's settings after the advert.
    void ResumeMusic();
    void CleanAnims();
    /// The next card of the draft-token banner; unusable ids are dropped, and the card hides when
    /// none is left.
    void CycleMPBannerCard();
    /// Orders draft tokens and other rewards with card ids used as given.
    static void GenerateRewardItemList(std::vector<RewardItem>& rewards, std::vector<int> cards,
                                       std::vector<int> inventoryItems, std::vector<int> draftTokens);

    std::shared_ptr<IntVariable> m_largeCardId;
    std::shared_ptr<IntVariable> m_largeCardlvl;
    CardSkillNode m_cardSkillNode;
    engine::SceneObject* m_rankedObject = nullptr;
    engine::SceneObject* m_unrankedObject = nullptr;
    engine::Ref<LocaliseText> m_points;
    engine::Ref<LocaliseText> m_rank;
    engine::Ref<LocaliseText> m_leagueText;
    engine::Ref<engine::ui::Text> m_bannerTimeText;
    engine::Ref<engine::ui::Text> m_tierMinText;
    engine::Ref<engine::ui::Text> m_tierMaxText;
    engine::SceneObject* m_leagueBtn = nullptr;
    engine::SceneObject* m_ringsNotification = nullptr;
    engine::SceneObject* m_prizesBtn = nullptr;
    engine::SceneObject* m_timerObject = nullptr;
    engine::SceneObject* m_stripHolder = nullptr;
    std::array<engine::SceneObject*, 4> m_rankBanners{};
    std::array<engine::SceneObject*, 4> m_rankGradientLines{};
    engine::Ref<engine::ui::Text> m_tierNum;
    engine::Ref<LocaliseText> m_textDescription;
    std::array<engine::SceneObject*, 6> m_draftTokens{};
    engine::Ref<UILargeCard> m_largeCardRegular;
    engine::Ref<engine::ui::CanvasGroup> m_cardsCanvasGroup;
    engine::Ref<UILargeCard> m_largeCardTourney;
    engine::Ref<engine::ui::Button> m_pvpRecordBtn;
    engine::Ref<engine::ui::CanvasGroup> m_pvpRecordCg;
    engine::Ref<UIAnimationComp> m_uiAnimComp;
    engine::Ref<LocaliseText> m_localize;
    engine::Ref<UIAnimCleaner> m_animCleaner;

    std::int32_t m_timeRemaining = 0;
    std::int64_t m_currentEpochTime = 0;
    std::int32_t m_partition = -1;
    std::vector<EventRewardTier> m_prizeTiers;
    std::string m_textForEditing;
    std::vector<int> m_draftCardsId;
    std::vector<int> m_draftCardsIdBackup;
    int m_random = 0;
    int m_evolutionId = -1;
    std::shared_ptr<const CardData> m_cardData;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateCountdown();
    void PlayAnim(const std::string& clip);
    void ShowDraftTokenPrize(const EventRewardTier& top);
    void ShowCardPrize(const EventRewardTier& top);
    engine::Routine FadeInOut();
    void SetCardsOpacity(float alpha);

    engine::ListenerId m_interstitialReadyListener = 0;
    engine::ListenerId m_cleanerListener = 0;
    engine::ListenerId m_textListener = 0;
};
