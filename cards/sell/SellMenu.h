#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cards/lazy/LazyCardSet.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

class GridLayoutPages;
class UIAnimationComp;
class SellMenu;
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

/// How the sell screen's grid binds its cards: athletes in the line-up or on a tour are darkened
/// and fixed, inventory cards stay bright, know their record and can be dragged.
struct SellMenuLazyPolicy : LazyCardPolicy
{
    static constexpr bool INVENTORY_DRAGGABLE = true;
    static void BindAthlete(const LazyAthleteBinding<SellMenu>& athlete);
    static void ReleaseAthlete(const LazyAthleteBinding<SellMenu>& athlete);
    static void BindInventory(const LazyInventoryBinding& inventory);
    static void ReleaseInventory(const LazyInventoryBinding& inventory);
};

/// The "SellMenu" screen: up to twelve owned cards (athletes out of the line-up and off tours,
/// and inventory units) are dragged from the paged grid into twelve slots and sold together for
/// the sum of their sell values. Drag and drop handlers live from enable to disable.
class SellMenu : public engine::Behaviour, public LazyCardSet<SellMenu, SellMenuLazyPolicy>
{
public:
    static constexpr const char* SCENE_NAME = "SellMenu";
    static constexpr int SLOTS = 12;
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* UNABLE_TO_FORM_TEAM = "LEFT_UNABLE_TO_FORM_TEAM";
    static constexpr const char* SELL_TEXT_SEQUENCE = "sell_text_in";
    static constexpr const char* SELL_TEXT_IN = "sell_menu_selltxt_in";
    static constexpr const char* SELL_TEXT_OUT = "sell_menu_selltxt_out";
    static constexpr float SELL_TEXT_DELAY = 0.8f;

    using Node = engine::Ref<engine::SceneObject>;

    /// One card in a sell slot: its widget, and the athlete or the grid record it came from.
    struct PlacedCard
    {
        Node m_node;
        std::shared_ptr<CardInstance> m_card;
        /// The inventory unit's record; a sold or removed record reads as none.
        std::weak_ptr<LazyChild> m_item;
        int m_itemId = -1;
        int m_value = 0;
    };

    /// The variable-XP indexes after removing `removed` from a list: each kept index moves down by
    /// the removed ones below it, so every record keeps its own value; removed ones become -1.
    static std::vector<int> RenumberedVariableXp(const std::vector<int>& indexes, const std::vector<int>& removed);

    // Buttons.
    void SellMenuConfirmOnClick();
    void FirstPage();
    void PrevPageOnClick();
    void NextPageOnClick();
    void LastPage();

    // Drag and drop (static events while enabled).
    void DragStart(engine::SceneObject* obj);
    void OnDrop(engine::SceneObject* obj);
    void DragEnd(engine::SceneObject* obj, engine::SceneObject* pointerEnter);

    void PopulateSellMenu();
    void UpdatePageText();
    void UpdateCardLimitStatus();
    void UpdateCardsGoldFrameOnCurrentPage();
    void ResetCardsGoldFrameAfterSelling();
    void CardRearrange();
    void StartSellButtonAnim();
    void StopSellButtonAnim();

    GridLayoutPages* Grid() const { return m_CardsLayout.Get(); }
    const std::vector<PlacedCard>& SellCards() const { return m_sellCards; }
    int SellValue() const { return m_sellValue; }
    bool MaxSellCardsReached() const { return m_maxSellCardsReached; }
    int TotalPages() const { return m_totalPages; }
    int CurrentPage() const { return m_currentPage; }

    // Set up by the scene.
    std::array<Node, SLOTS> m_sellCardNodes;
    engine::Ref<engine::ui::Text> m_sellValueText;
    Node m_selectCardsToSellText;
    Node m_CardsNode;
    std::shared_ptr<const engine::Template> m_SellCard;
    std::shared_ptr<const engine::Template> m_ListCard;
    engine::Ref<UICardHolder> m_cardHolder;
    Node m_topTarget, m_bottomTarget;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNum;
    engine::Ref<engine::ui::Text> m_numCardLimit;
    engine::Ref<engine::ui::Image> m_cardLimitIcon;
    engine::Ref<UIAnimationComp> m_cardLimitAnimComponent;
    std::shared_ptr<StringVar> m_errorKey;
    engine::Ref<UIAnimationComp> m_MenuAnimation;
    engine::Ref<UIAnimationComp> m_ConfirmButtonAnimation;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::string TopName() const;
    std::string BottomName() const;
    void RefreshTotal();
    void SetPageButtons(bool previous, bool next);
    void PlaceAthlete(engine::SceneObject& gridCard, int slot);
    void PlaceInventory(engine::SceneObject& gridCard, int slot);
    void TakeBack(engine::SceneObject& placed);
    void ClearMarks(engine::SceneObject& card) const;
    /// The grid record shown on this widget; none when it shows none.
    std::shared_ptr<LazyChild> ItemOnWidget(const engine::SceneObject& widget) const;
    bool IsPlacedAthlete(int instanceId) const;
    bool IsPlacedItem(const LazyChild* item) const;
    void RemoveSoldItems(const std::vector<PlacedCard>& sold);

    std::vector<PlacedCard> m_sellCards;
    int m_sellValue = 0;
    bool m_maxSellCardsReached = false;
    bool m_drop = false;
    std::vector<std::shared_ptr<CardInstance>> m_cardCollection;
    int m_totalPages = 0;
    int m_currentPage = 0;
    engine::Ref<GridLayoutPages> m_CardsLayout;
};
