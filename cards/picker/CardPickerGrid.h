#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/cards/ItemDragHandler.h"
#include "app/cards/LazyChild.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "cards/picker/CardPickerComparers.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "gamedata/tables/InventoryItemsDataResource.h"

class CardInstance;
class GridLayoutPages;
namespace engine {
class Template;
}

/// What the picker grids of every screen share: widget making, the inventory items' binding and
/// the values the orderings read.
struct CardPickerWidgets
{
    enum InventoryKind
    {
        XP = 0,
        EVO = 1,
        CASH = 2,
    };

    /// The player's variable-XP card value at `index`; 0 outside the list.
    static int VariableXpValue(int index);
    /// Each owned card's place in the collection's list, read once for a whole sort.
    static std::unordered_map<const CardInstance*, int> NewestPlaces();
    static const InventoryItemsDataResource::InventoryItem* ItemData(int inventoryId);
    /// How many times each instance id stands in the player's line-up.
    static std::map<int, int> LineUpCounts();

    /// Hands out the line-up and tour marks while a screen fills its grid in collection order:
    /// each line-up entry marks one card, at most `lineUpLimit` in all, and each card sent on a
    /// tour that is not finished marks one, so duplicates of a card are not all fixed.
    class Marks
    {
    public:
        explicit Marks(int lineUpLimit);
        bool TakeLineUp(int instanceId);
        bool TakeTour(int instanceId);

    private:
        static bool Take(std::map<int, int>& counts, int instanceId);

        std::map<int, int> m_lineUp;
        std::map<int, int> m_tours;
        int m_lineUpLeft = 0;
    };

    /// Hooks the screen's `OnDrop` to `onDrop` and its `DragStart` and `DragEnd` to every card
    /// drag while `hooked`; unhooks them otherwise.
    template <class Screen, class DropEvent>
    static void HookDrags(Screen* screen, DropEvent& onDrop, bool hooked)
    {
        if (hooked) {
            onDrop.Add(screen, &Screen::OnDrop);
            ItemDragHandler::onDragStart().Add(screen, &Screen::DragStart);
            ItemDragHandler::onDragEnd().Add(screen, &Screen::DragEnd);
        } else {
            onDrop.Remove(screen, &Screen::OnDrop);
            ItemDragHandler::onDragStart().Remove(screen, &Screen::DragStart);
            ItemDragHandler::onDragEnd().Remove(screen, &Screen::DragEnd);
        }
    }

    /// A grid card that cannot be picked: darkened and fixed, showing the in-team mark, or else
    /// the tour tag of `tourTagId`.
    static void ShowUnavailable(UICard& card, bool inTeam, int tourTagId);

    /// What a page's athlete card shows, worked out by its screen.
    struct PageCardMarks
    {
        const CardInstance* m_card = nullptr;
        bool m_inTeam = false;
        bool m_onTour = false;
    };
    /// Redraws the marks of the athlete cards on the grid's page: each is cleared and made
    /// draggable, then fixed where `marksOf` its record says so, and given the new-card mark.
    static void RefreshPageMarks(const GridLayoutPages* grid, const std::function<PageCardMarks(const LazyChild*)>& marksOf);
    /// The group's alpha 1 or 0.5 and the button's interactable flag.
    static void SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button);
    /// First and previous by `backEnabled`, next and last by `forwardEnabled`.
    static void SetPageButtons(const engine::Ref<engine::ui::Button>& first, const engine::Ref<engine::ui::Button>& previous,
                               const engine::Ref<engine::ui::Button>& next, const engine::Ref<engine::ui::Button>& last,
                               bool backEnabled, bool forwardEnabled);

    /// The athlete widget: `cardTemplate` under `parent` at grid scale; with `dragTarget` not
    /// empty it gets a drag handler whose icon is `dragIcon`.
    static engine::SceneObject* MakeAthleteWidget(const std::shared_ptr<engine::Template>& cardTemplate, engine::SceneObject* parent,
                                                  const std::shared_ptr<engine::Template>& dragIcon, const std::string& dragTarget);
    /// The hidden widget of an inventory kind in `holder` (none without one); an XP widget with
    /// `dragTarget` gets a drag handler, the other kinds are darkened then. `onDestroyed` runs when
    /// the widget's object goes.
    static engine::SceneObject* MakeInventoryWidget(InventoryKind kind, UICardHolder* holder, const std::string& dragTarget,
                                                    std::function<void()> onDestroyed);
    /// Dresses the widget as the inventory item and shows it; an XP card's `variableXpIndex` names
    /// its variable-XP value (-1 for none).
    static void ShowInventory(UIInventoryCard& widget, int cardId, int variableXpIndex, bool xp);
    /// Shows the item on the widget, linked to it where it is an XP card, in the item's sort.
    static void BindInventory(UIInventoryCard& widget, LazyChild& item, int cardId, int variableXpIndex, bool xp);
};

/// The record and widget classes of one screen's card picker grid. `Screen` is a traits type:
/// `static constexpr bool DRAGGABLE` says whether the grid's cards are dragged out of it. Each
/// screen derives its own athlete widget and record, since their binding differs; the static
/// fields are per screen and are overwritten by the next screen of that kind to fill them.
template <class Screen>
struct CardPickerGrid
{
    /// The pooled athlete card widget.
    class UICardAwakeningTarget : public AwakeningTarget
    {
    public:
        static inline std::shared_ptr<engine::Template> CardMedTemplate;
        static inline std::shared_ptr<engine::Template> CardSmlTemplate;
        static inline engine::Ref<engine::SceneObject> ParentContainer;
        static inline std::string ItemDragHandlerTarget;

        UICardAwakeningTarget();

        engine::Ref<UICard> m_card;
        /// The drag icon loads its own card, so no card of the icon is kept.
        engine::Ref<UICard> m_draggingCard;
        engine::Ref<ItemDragHandler> m_dragHandler;
    };

    /// An owned card; `Target` is the screen's athlete widget class.
    template <class Target>
    class LazyCardBase : public LazyChild
    {
    public:
        explicit LazyCardBase(std::shared_ptr<CardInstance> cardInstance) : m_cardInstance(std::move(cardInstance))
        {
            this->template SetAwakeningTargetType<Target>();
        }
        void OnDisable(AwakeningTarget& target) override { ReleaseTarget(target); }
        virtual void ReleaseTarget(AwakeningTarget& target) = 0;
        bool CanWakeUpOnTarget(const AwakeningTarget& target) const override { return dynamic_cast<const Target*>(&target) != nullptr; }

        std::shared_ptr<CardInstance> m_cardInstance;
        bool IsInLineup = false;
    };

    /// An inventory item of the grid.
    class UILazyInventoryCard : public LazyChild
    {
    public:
        explicit UILazyInventoryCard(int cardId, int variableXpIndex = -1)
            : CardId(cardId), VariableXpIndex(variableXpIndex), ItemData(CardPickerWidgets::ItemData(cardId))
        {
        }
        void UpdateAwakeningTarget(AwakeningTarget&) override {}

        int CardId = -1;
        int VariableXpIndex = -1;
        /// None for an id without a row.
        const InventoryItemsDataResource::InventoryItem* ItemData = nullptr;
        bool IsXpCard = false;
    };

    /// The pooled widget of one inventory kind, made under `InventoryCardHolder`.
    template <int Kind>
    class UIInventoryAwakeningTarget : public AwakeningTarget
    {
    public:
        static inline engine::Ref<UICardHolder> InventoryCardHolder;
        static inline std::string ItemDragHandlerTarget;

        UIInventoryAwakeningTarget();

        engine::Ref<UIInventoryCard> m_card;
        engine::Ref<ItemDragHandler> m_dragHandler;
    };

    /// An inventory record of kind `Kind` shown on widget class `Target`.
    template <int Kind, class Target>
    class InventoryRecord : public UILazyInventoryCard
    {
    public:
        explicit InventoryRecord(int cardId, int variableXpIndex = -1) : UILazyInventoryCard(cardId, variableXpIndex)
        {
            this->IsXpCard = Kind == CardPickerWidgets::XP;
            this->template SetAwakeningTargetType<Target>();
        }
        bool CanWakeUpOnTarget(const AwakeningTarget& target) const override
        {
            const auto* kind = dynamic_cast<const Target*>(&target);
            return kind && kind->m_card;
        }
        void UpdateAwakeningTarget(AwakeningTarget& target) override;
        void OnDisable(AwakeningTarget& target) override;
    };

    class UIXpCardAwakeningTarget : public UIInventoryAwakeningTarget<CardPickerWidgets::XP>
    {
    public:
        class UILazyXpCard : public InventoryRecord<CardPickerWidgets::XP, UIXpCardAwakeningTarget>
        {
        public:
            UILazyXpCard(int cardId, int variableXpIndex) : InventoryRecord<CardPickerWidgets::XP, UIXpCardAwakeningTarget>(cardId, variableXpIndex) {}
        };
    };
    class UIEvoCardAwakeningTarget : public UIInventoryAwakeningTarget<CardPickerWidgets::EVO>
    {
    public:
        class UILazyEvoCard : public InventoryRecord<CardPickerWidgets::EVO, UIEvoCardAwakeningTarget>
        {
        public:
            explicit UILazyEvoCard(int cardId) : InventoryRecord<CardPickerWidgets::EVO, UIEvoCardAwakeningTarget>(cardId) {}
        };
    };
    class UICashCardAwakeningTarget : public UIInventoryAwakeningTarget<CardPickerWidgets::CASH>
    {
    public:
        class UILazyCashCard : public InventoryRecord<CardPickerWidgets::CASH, UICashCardAwakeningTarget>
        {
        public:
            explicit UILazyCashCard(int cardId) : InventoryRecord<CardPickerWidgets::CASH, UICashCardAwakeningTarget>(cardId) {}
        };
    };

    /// The nine orderings over this grid's records, `Athlete` being the screen's athlete record.
    template <class Athlete>
    class LazyCardComparersFor : public LazyChildrenComparers
    {
    public:
        LazyCardComparersFor()
        {
            using C = CardPickerComparers<Athlete, UILazyInventoryCard, typename UIXpCardAwakeningTarget::UILazyXpCard,
                                          &CardPickerWidgets::VariableXpValue>;
            CompareCardByAttack = std::make_unique<typename C::ByAttack>();
            CompareCardByDefense = std::make_unique<typename C::ByDefense>();
            CompareCardByLevel = std::make_unique<typename C::ByLevel>();
            CompareCardByName = std::make_unique<typename C::ByName>();
            CompareCardByNewest = std::make_unique<typename C::ByNewest>(&CardPickerWidgets::NewestPlaces);
            CompareCardByPosition = std::make_unique<typename C::ByPosition>();
            CompareCardByPrice = std::make_unique<typename C::ByPrice>();
            CompareCardByRank = std::make_unique<typename C::ByRank>();
            CompareCardByValue = std::make_unique<typename C::ByValue>();
        }
    };
};

template <class Screen>
CardPickerGrid<Screen>::UICardAwakeningTarget::UICardAwakeningTarget()
{
    engine::SceneObject* widget = CardPickerWidgets::MakeAthleteWidget(CardMedTemplate, ParentContainer.Get(), CardSmlTemplate,
                                                                       Screen::DRAGGABLE ? ItemDragHandlerTarget : std::string());
    Widget = widget;
    m_card = widget->GetComponent<UICard>();
    m_dragHandler = widget->GetComponent<ItemDragHandler>();
}

template <class Screen>
template <int Kind>
CardPickerGrid<Screen>::UIInventoryAwakeningTarget<Kind>::UIInventoryAwakeningTarget()
{
    engine::SceneObject* widget = CardPickerWidgets::MakeInventoryWidget(
        static_cast<CardPickerWidgets::InventoryKind>(Kind), InventoryCardHolder.Get(),
        Screen::DRAGGABLE ? ItemDragHandlerTarget : std::string(), [] { InventoryCardHolder.Reset(); });
    if (!widget)
        return;
    Widget = widget;
    m_card = widget->GetComponent<UIInventoryCard>();
    m_dragHandler = widget->GetComponent<ItemDragHandler>();
}

template <class Screen>
template <int Kind, class Target>
void CardPickerGrid<Screen>::InventoryRecord<Kind, Target>::UpdateAwakeningTarget(AwakeningTarget& target)
{
    auto* widget = dynamic_cast<Target*>(&target);
    if (UIInventoryCard* card = widget ? widget->m_card.Get() : nullptr)
        CardPickerWidgets::BindInventory(*card, *this, this->CardId, Kind == CardPickerWidgets::XP ? this->VariableXpIndex : -1,
                                         Kind == CardPickerWidgets::XP);
}

template <class Screen>
template <int Kind, class Target>
void CardPickerGrid<Screen>::InventoryRecord<Kind, Target>::OnDisable(AwakeningTarget& target)
{
    auto* widget = dynamic_cast<Target*>(&target);
    if (UIInventoryCard* card = widget ? widget->m_card.Get() : nullptr)
        card->AssociatedLazyChild = nullptr;
}
