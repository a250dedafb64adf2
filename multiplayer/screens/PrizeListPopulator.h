#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CardSkillNode.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "gamedata/tables/EventRewardTier.h"
#include "multiplayer/screens/RewardItemList.h"

class IntVariable;
class LightingBallUpdate;
class LocaliseText;
class UIAnimationComp;
namespace engine {
class Camera;
class SceneObject;
class Template;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

/// One tier banner of the prize list; every widget may be absent.
struct PrizeUIObj
{
    using Slots = std::vector<engine::Ref<engine::SceneObject>>;

    engine::Ref<engine::SceneObject> Container;
    engine::Ref<engine::ui::Text> RankHeader;
    engine::Ref<engine::SceneObject> YourTierRibbon;
    engine::Ref<LocaliseText> YourTierText;
    engine::Ref<engine::SceneObject> YourTierFrame;
    engine::Ref<LocaliseText> NumPrizeBracketText;
    engine::Ref<engine::ui::Text> NumGoldText;
    engine::Ref<engine::ui::Text> TiernNumText;
    engine::Ref<engine::SceneObject> GoldIcon, FPIcon;
    /// The draft-token pictures of the prize positions, by token type.
    Slots CardLargeSlot, CardSlot01, CardSlot02, CardSlot03, CardSlot04;
    /// One holder per prize position.
    std::vector<engine::Ref<engine::SceneObject>> CardHolders;
    engine::Ref<engine::SceneObject> TwoSkillsObj, ThreeSkillsObj;
    CardSkillNode CardSkillNodeData;
    engine::Ref<engine::SceneObject> m_skills2, m_skills3;
};

/// Sits on the prize list's extra-banner template and names the copy's widgets.
class UIPrizeTierOther : public engine::Behaviour
{
public:
    PrizeUIObj prizeObj;
};

/// The prize list ("MultiplayerPrizes"): every prize tier of the player's league in the running
/// event, top first: bracket, amount, card, inventory and draft-token prizes and the your-tier
/// ribbon. The first three tiers have banners of their own (a larger grand banner when the first
/// prize is a card); further tiers get copies of the extra-banner template. Built once at start.
/// Main thread only.
class PrizeListPopulator : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "MultiplayerPrizes";
    static constexpr const char* OUT_CLIP = "multiplayer_prizes_out";
    static constexpr const char* PRIZE_BRACKET_TEMPLATE_STRING = "PRIZE_BRACKET_TEMPLATE";
    static constexpr float BANNER_HEIGHT = 390.0f;
    static constexpr float GRAND_BANNER_HEIGHT = 590.0f;

    static void Register();

    // Set up with the scene.
    std::vector<PrizeUIObj> m_prizeTierUINodes;
    std::vector<PrizeUIObj> m_prizeGrandTierUINodes;
    std::shared_ptr<const engine::Template> m_prizeTierOtherTemplate;
    std::shared_ptr<const engine::Template> m_cardLargeTemplate, m_cardMedTemplate, m_cardSmallTemplate;
    engine::Ref<engine::ui::RectTransform> m_scrollRt;
    engine::Ref<LocaliseText> m_leagueText;
    engine::Ref<engine::SceneObject> m_leagueBtn;
    engine::Ref<engine::ui::Text> m_BannerTimeText;
    /// Shown while no tier is listed, so an empty list says why.
    engine::Ref<engine::SceneObject> m_noPrizesNode;
    std::array<engine::Ref<engine::Camera>, 3> m_cameras;
    std::array<engine::Ref<engine::SceneObject>, 3> m_ballUi;
    std::array<engine::Ref<LightingBallUpdate>, 3> m_ballLight;
    std::shared_ptr<IntVariable> m_largeCardId, m_largeCardlvl;
    engine::Ref<UIAnimationComp> m_uiAnimComp;

    void GAPopulateMultiplayerFrame();
    void Populate();
    void Refresh();
    void BackOnClick();

    float TotalScrollRectSize() const { return m_totalScrollRectSize; }
    const std::vector<bool>& GrandPrizeList() const { return m_isGrandPrizeList; }
    const std::vector<std::vector<RewardItem>>& TierRewards() const { return m_tierRewards; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<EventRewardTier> Tiers() const;
    void FillPrizes(const PrizeUIObj& banner, std::size_t tier, const std::vector<RewardItem>& prizes);
    void PlaceCard(const PrizeUIObj& banner, std::size_t tier, std::size_t position, int cardId);

    bool m_isGrandPrize = false;
    std::vector<bool> m_isGrandPrizeList;
    float m_totalScrollRectSize = 0.0f;
    std::vector<std::vector<RewardItem>> m_tierRewards;
    bool m_started = false;
    std::int32_t m_timeRemaining = 0;
    int m_extraTiers = 4;
};
