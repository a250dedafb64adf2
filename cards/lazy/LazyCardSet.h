#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/cards/GridLayoutPages.h"
#include "app/cards/LazyChild.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "cards/picker/CardPickerComparers.h"
#include "cards/picker/CardPickerGrid.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/InventoryItemsDataResource.h"

class CardInstance;

/// What the lazy card sets add to the picker's shared widgets; main thread only.
struct LazyCardSetTools
{
    /// The player's held count of each inventory item id; empty without a player.
    static std::vector<int> InventoryCounts();

    /// Builds the athlete widget: the medium template under `parent` at scale 0.8 with a drag
    /// handler (small template as icon, `target` as its target). None without a template.
    static engine::SceneObject* MakeAthleteWidget(const std::shared_ptr<const engine::Template>& med,
                                                  const std::shared_ptr<const engine::Template>& sml,
                                                  engine::SceneObject* parent, const std::string& target);
    /// Gives an inventory widget a drag handler towards `target` (sets whose inventory cards move).
    static void MakeDraggable(engine::SceneObject* widget, const std::string& target);

    /// The athlete binding the line-up editor's set does: link, load both cards, sort display,
    /// no outline at the same home, and the full-screen tap.
    static void BindAthlete(LazyChild& item, const std::shared_ptr<CardInstance>& card, UICard* shown, UICard* dragging,
                            bool animatedSort);
    /// The line-up editor's release: animations and sort sequence stopped, attack and defence
    /// back, marks off and the card draggable again.
    static void ReleaseAthlete(UICard* shown, bool clearLink);
    /// Sets the widget's full-screen tap data.
    static void SetCardButton(UICard& card, const std::shared_ptr<CardInstance>& instance);
};

/// What a set hands its policy when an athlete card is bound to or released from a widget.
template <class Screen>
struct LazyAthleteBinding
{
    LazyChild& m_item;
    const std::shared_ptr<CardInstance>& m_card;
    bool m_inLineup = false;
    bool m_inTour = false;
    /// None on the sets made without their screen.
    Screen* m_screen = nullptr;
    UICard* m_shown = nullptr;
    UICard* m_dragging = nullptr;
};

/// What a set hands its policy when an inventory card is bound to or released from a widget.
struct LazyInventoryBinding
{
    LazyChild& m_item;
    int m_cardId = -1;
    bool m_isXp = false;
    int m_variableXpIndex = -1;
    /// None for an id without a row.
    const InventoryItemsDataResource::InventoryItem* m_row = nullptr;
    UIInventoryCard& m_card;
};

/// What a set's policy leaves as it is unless it says otherwise: variable-XP units counted from 0,
/// the full level order, and inventory cards left alone.
struct LazyCardPolicy
{
    static constexpr int FIRST_VARIABLE_XP_INDEX = 0;
    static constexpr bool ATHLETES_ONLY_LEVEL = false;
    static void BindInventory(const LazyInventoryBinding&) {}
    static void ReleaseInventory(const LazyInventoryBinding&) {}
};

/// Whether a set's inventory widgets can be dragged: a policy says so with `INVENTORY_DRAGGABLE`.
template <class Policy>
constexpr bool InventoryDraggable()
{
    if constexpr (requires { Policy::INVENTORY_DRAGGABLE; })
        return Policy::INVENTORY_DRAGGABLE;
    else
        return false;
}

/// One screen's nested set of grid records, pooled widgets and orderings (`TeamSelect::UILazyCard`
/// …), which the screen inherits. `Screen` is the owning screen component; `Policy`, derived from
/// `LazyCardPolicy`, says how this screen binds and releases (static `BindAthlete` and
/// `ReleaseAthlete` taking a `LazyAthleteBinding<Screen>`, `BindInventory` and `ReleaseInventory`
/// taking a `LazyInventoryBinding`, the constants `FIRST_VARIABLE_XP_INDEX` and
/// `ATHLETES_ONLY_LEVEL`, and optionally `INVENTORY_DRAGGABLE`).
/// The class-wide settings are handles, so a destroyed screen leaves none behind.
template <class Screen, class Policy>
struct LazyCardSet
{
    /// The pooled athlete card widget.
    class UICardAwakeningTarget : public AwakeningTarget
    {
    public:
        static inline std::weak_ptr<const engine::Template> CardMedTemplate;
        static inline std::weak_ptr<const engine::Template> CardSmlTemplate;
        static inline engine::Ref<engine::SceneObject> ParentNode;
        /// The object name of the drop target grid cards are dragged to.
        static inline std::string ItemDragHandlerTarget;

        UICardAwakeningTarget()
        {
            Widget = LazyCardSetTools::MakeAthleteWidget(CardMedTemplate.lock(), CardSmlTemplate.lock(), ParentNode.Get(),
                                                         ItemDragHandlerTarget);
            if (engine::SceneObject* widget = Widget.Get())
                m_card = widget->GetComponent<UICard>();
        }

        engine::Ref<UICard> m_card;
        /// Stays none: a template holds no live card, the drag handler builds its icon per drag.
        engine::Ref<UICard> m_draggingCard;
    };

    /// The pooled widget of one inventory kind (0 XP, 1 evolution, 2 cash).
    template <int Kind>
    class UIInventoryAwakeningTarget : public AwakeningTarget
    {
    public:
        static inline engine::Ref<UICardHolder> InventoryCardHolder;
        /// The object name of the drop target the widget is dragged to, where the set drags them.
        static inline std::string ItemDragHandlerTarget;

        UIInventoryAwakeningTarget()
        {
            Widget = CardPickerWidgets::MakeInventoryWidget(static_cast<CardPickerWidgets::InventoryKind>(Kind),
                                                            InventoryCardHolder.Get(), std::string(), nullptr);
            if (engine::SceneObject* widget = Widget.Get()) {
                m_card = widget->GetComponent<UIInventoryCard>();
                if constexpr (InventoryDraggable<Policy>())
                    LazyCardSetTools::MakeDraggable(widget, ItemDragHandlerTarget);
            }
        }
        ~UIInventoryAwakeningTarget() override { InventoryCardHolder.Reset(); }

        engine::Ref<UIInventoryCard> m_card;
    };
    using UIXpCardAwakeningTarget = UIInventoryAwakeningTarget<0>;
    using UIEvoCardAwakeningTarget = UIInventoryAwakeningTarget<1>;
    using UICashCardAwakeningTarget = UIInventoryAwakeningTarget<2>;

    /// One owned athlete card.
    class UILazyCard : public LazyChild
    {
    public:
        UILazyCard(Screen* screen, std::shared_ptr<CardInstance> card) : m_cardInstance(std::move(card)), m_screen(screen)
        {
            SetAwakeningTargetType<UICardAwakeningTarget>();
        }
        void UpdateAwakeningTarget(AwakeningTarget& target) override
        {
            if (auto* widget = dynamic_cast<UICardAwakeningTarget*>(&target))
                Policy::BindAthlete(On(*widget));
        }
        void OnDisable(AwakeningTarget& target) override
        {
            if (auto* widget = dynamic_cast<UICardAwakeningTarget*>(&target))
                Policy::ReleaseAthlete(On(*widget));
        }
        bool CanWakeUpOnTarget(const AwakeningTarget& target) const override
        {
            return dynamic_cast<const UICardAwakeningTarget*>(&target) != nullptr;
        }
        const std::shared_ptr<::CardInstance>& CardInstance() const { return m_cardInstance; }
        Screen* Owner() const { return m_screen.Get(); }

        bool IsInLineup = false;
        bool IsInTour = false;
        std::shared_ptr<::CardInstance> m_cardInstance;

    private:
        LazyAthleteBinding<Screen> On(UICardAwakeningTarget& widget)
        {
            return {*this, m_cardInstance, IsInLineup, IsInTour, m_screen.Get(), widget.m_card.Get(), widget.m_draggingCard.Get()};
        }

        engine::Ref<Screen> m_screen;
    };

    /// One unit of an inventory item.
    class UILazyInventoryCard : public LazyChild
    {
    public:
        explicit UILazyInventoryCard(int cardId, int variableXpIndex = -1) : CardId(cardId), VariableXpIndex(variableXpIndex)
        {
            ItemData = CardPickerWidgets::ItemData(cardId);
        }
        void UpdateAwakeningTarget(AwakeningTarget& target) override
        {
            if (UIInventoryCard* card = WidgetOf(target))
                Policy::BindInventory({*this, CardId, IsXpCard, VariableXpIndex, ItemData, *card});
        }
        void OnDisable(AwakeningTarget& target) override
        {
            if (UIInventoryCard* card = WidgetOf(target))
                Policy::ReleaseInventory({*this, CardId, IsXpCard, VariableXpIndex, ItemData, *card});
        }

        int CardId = -1;
        int VariableXpIndex = -1;
        /// None for an id without a row.
        const InventoryItemsDataResource::InventoryItem* ItemData = nullptr;
        bool IsXpCard = false;

    protected:
        virtual UIInventoryCard* WidgetOf(AwakeningTarget&) const { return nullptr; }
        template <class Kind>
        static UIInventoryCard* CardOf(AwakeningTarget& target)
        {
            auto* kind = dynamic_cast<Kind*>(&target);
            return kind ? kind->m_card.Get() : nullptr;
        }
        template <class Kind>
        static bool Accepts(const AwakeningTarget& target)
        {
            const auto* kind = dynamic_cast<const Kind*>(&target);
            return kind && kind->m_card;
        }
    };
    template <class Kind>
    class UILazyInventoryKind : public UILazyInventoryCard
    {
    public:
        explicit UILazyInventoryKind(int cardId, int variableXpIndex = -1) : UILazyInventoryCard(cardId, variableXpIndex)
        {
            this->template SetAwakeningTargetType<Kind>();
        }
        bool CanWakeUpOnTarget(const AwakeningTarget& target) const override { return this->template Accepts<Kind>(target); }

    protected:
        UIInventoryCard* WidgetOf(AwakeningTarget& target) const override { return this->template CardOf<Kind>(target); }
    };
    class UILazyXpCard : public UILazyInventoryKind<UIXpCardAwakeningTarget>
    {
    public:
        UILazyXpCard(int cardId, int variableXpIndex) : UILazyInventoryKind<UIXpCardAwakeningTarget>(cardId, variableXpIndex)
        {
            this->IsXpCard = true;
        }
    };
    class UILazyEvoCard : public UILazyInventoryKind<UIEvoCardAwakeningTarget>
    {
    public:
        explicit UILazyEvoCard(int cardId) : UILazyInventoryKind<UIEvoCardAwakeningTarget>(cardId) {}
    };
    class UILazyCashCard : public UILazyInventoryKind<UICashCardAwakeningTarget>
    {
    public:
        explicit UILazyCashCard(int cardId) : UILazyInventoryKind<UICashCardAwakeningTarget>(cardId) {}
    };

    using Comparers = CardPickerComparers<UILazyCard, UILazyInventoryCard, UILazyXpCard, &CardPickerWidgets::VariableXpValue>;

    /// Athletes by level as the other sets do; an athlete before any other item; two others equal.
    class CompareAthleteByLevel final : public LazyChildrenComparers::LazyChildComparer
    {
    public:
        int Compare(const LazyChild& x, const LazyChild& y) const override
        {
            const bool ax = dynamic_cast<const UILazyCard*>(&x) != nullptr;
            const bool ay = dynamic_cast<const UILazyCard*>(&y) != nullptr;
            if (ax && ay) {
                m_level.Descending = Descending;
                return m_level.Compare(x, y);
            }
            return ax ? -1 : ay ? 1 : 0;
        }

    private:
        mutable typename Comparers::ByLevel m_level;
    };

    /// The set's nine orderings.
    class LazyCardComparers : public LazyChildrenComparers
    {
    public:
        LazyCardComparers()
        {
            CompareCardByAttack = std::make_unique<typename Comparers::ByAttack>();
            CompareCardByDefense = std::make_unique<typename Comparers::ByDefense>();
            if constexpr (Policy::ATHLETES_ONLY_LEVEL)
                CompareCardByLevel = std::make_unique<CompareAthleteByLevel>();
            else
                CompareCardByLevel = std::make_unique<typename Comparers::ByLevel>();
            CompareCardByName = std::make_unique<typename Comparers::ByName>();
            CompareCardByNewest = std::make_unique<typename Comparers::ByNewest>(&CardPickerWidgets::NewestPlaces);
            CompareCardByPosition = std::make_unique<typename Comparers::ByPosition>();
            CompareCardByPrice = std::make_unique<typename Comparers::ByPrice>();
            CompareCardByRank = std::make_unique<typename Comparers::ByRank>();
            CompareCardByValue = std::make_unique<typename Comparers::ByValue>();
        }
    };

    /// Writes the athlete widget's class-wide settings.
    static void SetAthleteSettings(std::shared_ptr<const engine::Template> med, std::shared_ptr<const engine::Template> sml,
                                   engine::SceneObject* parent, std::string target)
    {
        UICardAwakeningTarget::CardMedTemplate = med;
        UICardAwakeningTarget::CardSmlTemplate = sml;
        UICardAwakeningTarget::ParentNode = parent;
        UICardAwakeningTarget::ItemDragHandlerTarget = std::move(target);
    }
    static void SetInventoryHolder(UICardHolder* holder)
    {
        UIXpCardAwakeningTarget::InventoryCardHolder = holder;
        UIEvoCardAwakeningTarget::InventoryCardHolder = holder;
        UICashCardAwakeningTarget::InventoryCardHolder = holder;
    }
    static void SetInventoryDragTarget(const std::string& target)
    {
        UIXpCardAwakeningTarget::ItemDragHandlerTarget = target;
        UIEvoCardAwakeningTarget::ItemDragHandlerTarget = target;
        UICashCardAwakeningTarget::ItemDragHandlerTarget = target;
    }
    /// Adds one item per owned card in collection order, flagged in the line-up (at most
    /// `lineUpLimit` of them) and on tour as the picker's marks are handed out.
    static void AddAthleteItems(GridLayoutPages& grid, const std::vector<std::shared_ptr<CardInstance>>& cards, Screen* owner,
                                int lineUpLimit);
    /// Adds one item per inventory unit held, in item id order.
    static void AddInventoryItems(GridLayoutPages& grid);
};

template <class Screen, class Policy>
void LazyCardSet<Screen, Policy>::AddAthleteItems(GridLayoutPages& grid, const std::vector<std::shared_ptr<CardInstance>>& cards,
                                                  Screen* owner, int lineUpLimit)
{
    CardPickerWidgets::Marks marks(lineUpLimit);
    for (const auto& card : cards) {
        if (!card)
            continue;
        auto item = std::make_shared<UILazyCard>(owner, card);
        item->IsInLineup = marks.TakeLineUp(card->GetInstanceID());
        item->IsInTour = marks.TakeTour(card->GetInstanceID());
        grid.AddLazyChild(std::move(item));
    }
}

template <class Screen, class Policy>
void LazyCardSet<Screen, Policy>::AddInventoryItems(GridLayoutPages& grid)
{
    const std::vector<int> counts = LazyCardSetTools::InventoryCounts();
    int variableXpIndex = Policy::FIRST_VARIABLE_XP_INDEX;
    for (int id = 0; id < static_cast<int>(counts.size()); ++id) {
        const InventoryItemsDataResource::InventoryItem* row = CardPickerWidgets::ItemData(id);
        if (!row)
            continue;
        for (int unit = 0; unit < counts[static_cast<std::size_t>(id)]; ++unit) {
            if (row->XpValue > 0) {
                int index = -1;
                if (id == DWKConstants::VARIABLE_XP_CARD_INV_ID && Policy::FIRST_VARIABLE_XP_INDEX >= 0)
                    index = variableXpIndex++;
                grid.AddLazyChild(std::make_shared<UILazyXpCard>(id, index));
            } else if (row->EvoCost > 0) {
                grid.AddLazyChild(std::make_shared<UILazyEvoCard>(id));
            } else {
                grid.AddLazyChild(std::make_shared<UILazyCashCard>(id));
            }
        }
    }
}
