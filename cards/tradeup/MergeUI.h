#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cards/LazyChild.h"
#include "cards/lazy/LazyCardSet.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardCollection.h"

class CardInstance;
class GridLayoutPages;
class UIAnimationComp;
class UICard;
class UITransitionManager;
namespace engine {
class Template;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class MergeUI;

/// How the trade-up screen's grid binds its athlete cards (it holds no others): the screen marks
/// each bound card by its placed cards, line-up, tours and rarity; athletes alone order by level.
struct MergeUILazyPolicy : LazyCardPolicy
{
    static constexpr bool ATHLETES_ONLY_LEVEL = true;
    static void BindAthlete(const LazyAthleteBinding<MergeUI>& athlete);
    static void ReleaseAthlete(const LazyAthleteBinding<MergeUI>& athlete);
};

/// The "FuseMenu" trade-up screen: eight owned athlete cards of one rarity from Silver to Diamond
/// are dragged from the paged grid into eight slots and traded for one card of the next rarity,
/// for a silver cost that falls the more evolved the cards are. The selection is the placed cards
/// and their rarity (−1 while none is placed). Drag and drop handlers live from enable to disable,
/// the cards-merged handler from start to destruction.
class MergeUI : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "FuseMenu";
    static constexpr int SLOTS = 8;
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* NOT_ENOUGH_SILVER_POPUP = "NotEnoughSilverPopup";
    static constexpr const char* CARD_FULL_SCREEN = "CardFullScreen";
    static constexpr const char* LESS_THAN_8_CARDS = "ID_FUSE_LESS THAN_8_CARDS_INSTRUCTION";
    static constexpr const char* UNABLE_TO_FORM_TEAM = "ID_LEFT_UNABLE_TO_FORM_TEAM";
    static constexpr const char* MERGE_DRAFT_LIST = "fusing";

    using Set = LazyCardSet<MergeUI, MergeUILazyPolicy>;
    using UICardAwakeningTarget = Set::UICardAwakeningTarget;
    using UILazyCard = Set::UILazyCard;
    using LazyCardComparers = Set::LazyCardComparers;

    /// The rarity of a card by its evolution level; −1 for none.
    static int RarityOf(const CardInstance* card);
    /// The silver cost of trading `cards` (placed small cards) of `rarity`: the table's base cost
    /// less 0.125 ÷ rarity for each evolution step above the athlete's base card, in single
    /// precision, clamped to the base and truncated. 0 without a table row.
    static int CalculateMergeCost(int rarity, const std::vector<engine::Ref<engine::SceneObject>>& cards);

    // Buttons.
    void MergeMenuConfirmOnClick();
    void FirstPageOnClick();
    void PrevPageOnClick();
    void NextPageOnClick();
    void LastPageOnClick();

    // Drag and drop (static events while enabled).
    void DragStart(engine::SceneObject* dragged);
    void OnDrop(engine::SceneObject* dropped);
    void DragEnd(engine::SceneObject* dragged, engine::SceneObject* pointerEnter);

    // Steps of the trade.
    void RefreshMergeDeckCards();
    void RefreshSellValueUI();
    void CardRearrange();
    void UpdatePageText();
    void UpdateCardLimitStatus();
    void OnCardsAddedTodeck(const std::vector<int>& cards, const std::vector<int>& inventory, CardAddedSource source);
    void OnEndMergeService(int newCardId);
    void OnCardFullScreenOpen(const std::string& sceneName);
    void OnCloseCardFullScreen(const std::string& sceneName);
    void RefreshMenu();

    int MergingRarity() const { return mergingRarity; }
    const std::vector<engine::Ref<engine::SceneObject>>& SellCards() const { return m_sellCards; }
    GridLayoutPages* Grid() const;
    /// The placed card's instance ids in slot order.
    std::vector<int> PlacedInstanceIds() const;
    bool IsPlaced(int instanceId) const;
    bool IsTeamCard(int instanceId) const;

    // Set up by the scene.
    std::vector<engine::Ref<engine::SceneObject>> m_sellCardNodes;
    std::vector<engine::Ref<UIAnimationComp>> m_topSpacesAnimComp;
    engine::Ref<engine::ui::Text> m_sellValueText;
    std::shared_ptr<StringVar> m_errorKey;
    engine::Ref<engine::SceneObject> m_CardsNode;
    std::shared_ptr<engine::Template> m_CardSml, m_CardMed;
    std::vector<engine::Ref<engine::SceneObject>> m_mergeReward;
    engine::Ref<engine::SceneObject> m_equal, m_mergeText;
    engine::Ref<engine::SceneObject> m_topTarget, m_bottomTarget;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNum;
    engine::Ref<engine::ui::Text> m_numCardLimit;
    engine::Ref<engine::ui::Image> m_cardLimitIcon;
    engine::Ref<UIAnimationComp> m_cardLimitAnimComponent;
    engine::Ref<engine::ui::Button> m_confirmButton;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PopulateMergeMenu();
    void StartConfirmButtonAnim();
    void StopConfirmButtonAnim();
    void PlayConfirm(const char* clip) const;
    /// The confirm stops at a check: the full-screen card may open again.
    void RefuseConfirm(const char* errorKey);
    void SetPageButtons(bool previous, bool next);
    void Unhook();
    void AddPlacedCard(UICard& gridCard, const std::shared_ptr<CardInstance>& card, int slot);
    void RemovePlacedCard(engine::SceneObject& placed);
    void ShowReward(int rarity, bool shown);

    std::vector<engine::Ref<engine::SceneObject>> m_sellCards;
    int mergingRarity = -1;
    std::vector<std::shared_ptr<CardInstance>> teamCardInstances;
    std::vector<std::shared_ptr<CardInstance>> m_cardCollection;
    int m_totalPages = 0;
    int m_currentPage = 0;
    engine::Ref<engine::SceneObject> m_parentCanvas;
    engine::Ref<UIAnimationComp> m_ConfirmButtonAnimation;
    engine::Ref<GridLayoutPages> m_CardsLayout;
    engine::Ref<UITransitionManager> m_hookedOn;
    bool m_listeningForNewCard = false;
};
