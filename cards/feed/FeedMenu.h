#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/cards/LazyChild.h"
#include "app/navigation/CoveringPopup.h"
#include "cards/picker/CardPickerGrid.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CardInstance;
class GridLayoutPages;
class UIAnimationComp;
class UICard;
class UICardHolder;
class UIInventoryCard;
namespace engine {
class Template;
}

/// The feed grid's cards are dragged into the target and fodder slots.
struct FeedMenuPicker
{
    static constexpr bool DRAGGABLE = true;
};

/// The "FeedMenu" level-up screen: one owned card dragged into the target slot and up to eight
/// fodder cards (other owned cards and XP cards) into the fodder slots, with a preview of the
/// XP, level and silver cost. The feed is armed by one handler and confirmed by another; it is
/// checked whole before anything changes, applied, saved once, and played in "CardFullScreen".
class FeedMenu : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "FeedMenu";
    static constexpr const char* FULL_SCREEN = "CardFullScreen";
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* NOT_ENOUGH_SILVER_POPUP = "NotEnoughSilverPopup";
    static constexpr const char* TEAM_ERROR_KEY = "ID_LEFT_UNABLE_TO_FORM_TEAM";
    static constexpr const char* NEW_LEVEL_COLOUR = "#CE8D25";
    static constexpr int MAX_FEED_CARDS = 8;
    static constexpr int MAX_FEED_XP_VALUE = 100000;
    // Clips.
    static constexpr const char* BTN_IN = "confirm_btn_in";
    static constexpr const char* BTN_PULSE = "confirm_button_pulse";
    static constexpr const char* BTN_SHEEN = "anglebtn_sheen";
    static constexpr const char* BTN_STOP = "confirm_button_stop";
    static constexpr const char* BTN_OUT = "confirm_btn_out";
    static constexpr const char* CARD_REMOVE = "card_med_remove";
    static constexpr const char* CARD_PULSE = "card_sml_pulse";

    using Picker = CardPickerGrid<FeedMenuPicker>;

    /// The pooled athlete card widget of the grid, draggable.
    class UICardAwakeningTarget : public Picker::UICardAwakeningTarget
    {
    public:
        /// An owned card of the grid.
        class UILazyCard : public Picker::LazyCardBase<UICardAwakeningTarget>
        {
        public:
            explicit UILazyCard(std::shared_ptr<CardInstance> cardInstance) : LazyCardBase(std::move(cardInstance)) {}
            void UpdateAwakeningTarget(AwakeningTarget& target) override;
            void ReleaseTarget(AwakeningTarget& target) override;

            bool IsInTour = false;
        };
    };
    using UILazyInventoryCard = Picker::UILazyInventoryCard;
    using UIXpCardAwakeningTarget = Picker::UIXpCardAwakeningTarget;
    using UIEvoCardAwakeningTarget = Picker::UIEvoCardAwakeningTarget;
    using UICashCardAwakeningTarget = Picker::UICashCardAwakeningTarget;

    /// The nine orderings of this screen's grid.
    class LazyCardComparers : public Picker::LazyCardComparersFor<UICardAwakeningTarget::UILazyCard>
    {
    };

    /// The target's card id, the cash change, the fodder count and the fed inventory items (id → count).
    static inline engine::Event<int, int, int, const std::map<int, int>&> CardFeed;
    /// A card was placed as target or fodder.
    static inline engine::Event<> FeedCardSelected;

    static int GetCumulativeXPToReachLevel(const CardInstance& card, int level);
    /// The card's XP (its variable value for the variable-XP card) times the daily XP boost.
    static int PredictXpReceivedFromEatingThisInventoryCard(const UIInventoryCard& card);
    static void SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button);

    /// The preview of a feed: level, XP within it, the XP shown as the level's total, the two bar
    /// fills and whether the maximum is reached (the XP to store is then 0).
    struct Preview
    {
        int m_level = 1;
        int m_exp = 0;
        int m_shownTotal = 0;
        float m_currentBar = 0.0f;
        float m_addingBar = 0.0f;
        bool m_atMax = false;
        int m_storedExp = 0;
    };
    static Preview PredictFeed(const CardInstance& target, int fodderXp);

    // Editor handlers.
    void FeedMenuConfirmOnClick(bool askGoldConfirm);
    void OnConfirmBtnOnClick();
    void PrevPageOnClick();
    void NextPageOnClick();
    void FirstPage();
    void LastPage();
    void FeedBtnEndAnimInNuf();

    // Drag and drop.
    void DragStart(engine::SceneObject* widget);
    void OnDrop(engine::SceneObject* widget);
    void DragEnd(engine::SceneObject* widget, engine::SceneObject* under);

    void UpdateFeedUI();
    void UpdateBaseCard();
    void UpdateDarkenatorsBasedOnCurrentSelection();
    void SetDoingNUF(bool doing) { m_doingNUF = doing; }
    engine::SceneObject* GetBaseCard() const { return m_selectedCard.Get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& GetFeedCards() const { return m_feedCards; }
    int GetCurrentfeedCost() const { return m_currentFeedCost; }
    int CurrentFeedXpValue() const { return m_currentFeedXpValue; }
    int NewLevel() const { return m_feedBaseCardNewLevel; }
    GridLayoutPages* Grid() const { return m_CardsLayout.Get(); }

    // Set with the layout.
    std::vector<engine::Ref<engine::SceneObject>> m_feedCardNodes;
    std::vector<engine::Ref<UIAnimationComp>> m_feedCardPulseAnimations;
    std::vector<engine::Ref<engine::SceneObject>> m_feedCardPulseNode;
    engine::Ref<engine::SceneObject> m_levelUpCardNode;
    std::shared_ptr<StringVar> m_errorKey;
    engine::Ref<engine::SceneObject> m_CardsNode;
    std::shared_ptr<engine::Template> m_SellCard;
    std::shared_ptr<engine::Template> m_ListCard;
    engine::Ref<engine::SceneObject> m_topTarget, m_bottomTarget;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNum;
    engine::Ref<engine::ui::Text> m_feedXpText, m_feedXpValueText, m_feedCostTextNodes, m_feedCardLimitText;
    engine::Ref<engine::ui::Image> m_cardLimitIcon, m_feedXpBarCurrent, m_feedXpBarAdding, m_feedXpBarFullGlow;
    engine::Ref<engine::ui::Button> m_ConfirmButton;
    engine::Ref<UIAnimationComp> m_ConfirmButtonAnimation, m_cardLimitAnimComponent;
    engine::Ref<UICardHolder> m_cardHolder;

    bool m_doingNUF = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PopulateSellMenu();
    void UpdatePageText();
    void SetPageButtons(bool backEnabled, bool forwardEnabled);
    void ShowCardLimit();
    void SetDragActive(engine::SceneObject* widget, bool active, bool evenWhenGuided);
    int FodderXp(engine::SceneObject& fodder) const;
    void RecomputeCost();
    void ReseatFodder();
    void PlayPulseOnFeedCard(int slot);
    void StartConfirmButton();
    void StopConfirmButton();
    bool ConfirmButtonShown() const;
    void AllowFullscreenCard(bool allow);
    void Disarm();
    void ShowError(const char* key);
    void OpenFullscreenCard();
    void OnFullScreenShown();
    void OnFullScreenClosed();
    void OnBeforeSortChanged();
    void OnGridChildrenSorted() { UpdateFeedUI(); }

    std::vector<std::shared_ptr<CardInstance>> m_cardCollection;
    engine::Ref<GridLayoutPages> m_CardsLayout;
    std::vector<engine::Ref<engine::SceneObject>> m_feedCards;
    engine::Ref<engine::SceneObject> m_selectedCard;
    engine::Ref<UICard> m_feedBaseCard;
    int m_currentFeedXpValue = 0;
    int m_currentFeedCost = 0;
    int m_feedBaseCardNewLevel = 0;
    int m_feedBaseCardNewExp = 0;
    int m_totalPages = 0;
    int m_currentPage = 0;
    bool m_buttonWasClicked = false;
    bool m_drop = false;
    bool m_listening = false;
    CoveringPopup m_fullScreen;
};
