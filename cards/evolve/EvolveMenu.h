#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cards/LazyChild.h"
#include "app/navigation/CoveringPopup.h"
#include "cards/picker/CardPickerGrid.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/InventoryItemsDataResource.h"

class CardInstance;
class GridLayoutPages;
class UIAnimationComp;
class UICard;
class UICardHolder;
class UIInventoryCard;
namespace engine {
class Template;
}

/// The evolve grid's cards are tapped, not dragged.
struct EvolveMenuPicker
{
    static constexpr bool DRAGGABLE = false;
};

/// The "EvolveMenu" screen: a paged grid of the owned cards that have a next evolution, with
/// their evolve-ready, in-team and tour marks; a tap on a card opens "EvolvePopup" for it, once
/// until the popup closes again.
class EvolveMenu : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "EvolveMenu";
    static constexpr const char* EVOLVE_POPUP = "EvolvePopup";
    static constexpr const char* MENU_OUT = "evolve_menu_out";
    static constexpr const char* MENU_IN = "evolve_menu_in";
    static constexpr const char* BUTTON_PRESSED = "btn_pressed";

    using Picker = CardPickerGrid<EvolveMenuPicker>;

    /// The pooled athlete card widget of the grid.
    class UICardAwakeningTarget : public Picker::UICardAwakeningTarget
    {
    public:
        /// An owned card of the grid.
        class UILazyCard : public Picker::LazyCardBase<UICardAwakeningTarget>
        {
        public:
            UILazyCard(std::shared_ptr<CardInstance> cardInstance, EvolveMenu* evolveMenu);
            void UpdateAwakeningTarget(AwakeningTarget& target) override;
            void ReleaseTarget(AwakeningTarget& target) override;

            engine::Ref<EvolveMenu> m_evolveMenu;
        };
    };

    // The inventory kinds exist for the shared grid; the evolve grid holds none.
    using UILazyInventoryCard = Picker::UILazyInventoryCard;
    using UIXpCardAwakeningTarget = Picker::UIXpCardAwakeningTarget;
    using UIEvoCardAwakeningTarget = Picker::UIEvoCardAwakeningTarget;
    using UICashCardAwakeningTarget = Picker::UICashCardAwakeningTarget;

    /// The nine orderings of this screen's grid.
    class LazyCardComparers : public Picker::LazyCardComparersFor<UICardAwakeningTarget::UILazyCard>
    {
    };

    /// The player's variable-XP card value at `index`; 0 outside the list.
    static int VariableXpValue(int index) { return CardPickerWidgets::VariableXpValue(index); }
    static void SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button);

    /// Fills the grid's items; shows the no-evolution text when there are none.
    void PopulateCollection();
    /// A grid card's tap: opens "EvolvePopup" for the card unless a tap already did.
    void ShowEvolvePopup(int cardID, UIAnimationComp* animationComp);
    void SetCanOpenPopup(bool can) { m_canShowEvolvePopup = can; }
    void PrevPageOnClick();
    void NextPageOnClick();
    void FirstPageOnClick();
    void LastPageOnClick();

    GridLayoutPages* Grid() const { return m_CardsLayout.Get(); }
    /// Whether the card is on a running tour.
    bool IsOnTour(const CardInstance& card) const;

    engine::Ref<engine::SceneObject> m_CardsNode;
    engine::Ref<engine::SceneObject> m_noEvoText;
    std::shared_ptr<engine::Template> m_CardMed;
    std::shared_ptr<IntVariable> m_evoCardID;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNum;
    engine::Ref<UIAnimationComp> m_animComponent;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnEvolvePopupClosed();
    void UpdatePageText();
    void SetPageButtons(bool backEnabled, bool forwardEnabled);

    std::vector<std::shared_ptr<CardInstance>> m_cardCollection;
    engine::Ref<GridLayoutPages> m_CardsLayout;
    int m_totalPages = 0;
    int m_currentPage = 0;
    bool m_canShowEvolvePopup = true;
    CoveringPopup m_evolvePopup;
};
