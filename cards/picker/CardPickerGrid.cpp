/*
 * Builds, fills and marks the card widgets of a picker grid. An inventory widget is made inactive,
 * and binding an item to it later fills it and switches it on. Availability comes from counts of
 * the line-up and the live tours, taken once when a Marks object is made and then used up card by
 * card. Repainting a page clears the old marks before it sets new ones. Player state, tables and
 * singletons may be absent, and the code then falls back to 0, an empty list or no widget.
 */
#include "cards/picker/CardPickerGrid.h"

#include "engine/ui/Image.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/cards/CardUITools.h"
#include "app/cards/GridLayoutPages.h"
#include "cards/team/TeamCardLinks.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

using engine::SceneObject;

namespace {

// Shared by athlete and inventory widgets so that both kinds appear at the same scale in the grid.
const engine::Vector3 GRID_CARD_SCALE(0.8f, 0.8f, 1.0f);

/// Runs its callback when its object goes.
class DestroyNotice : public engine::Behaviour
{
public:
    std::function<void()> m_onDestroyed;

protected:
    void OnDestroy() override
    {
        // Calling an empty std::function throws, so an object without a callback is passed over.
        if (m_onDestroyed)
            m_onDestroyed();
    }
};

}  // namespace

int CardPickerWidgets::VariableXpValue(int index)
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // The conditional yields a temporary pointer, and binding it to a const reference keeps it,
    // and so the record, alive until the function returns.
    const std::shared_ptr<UserStateSave>& record = user ? user->GetUserStateSave() : nullptr;
    // With three values the indexes 0 to 2 are valid; -1 and 3 both give 0, as does a missing user
    // or record.
    if (!record || index < 0 || index >= static_cast<int>(record->VariableXpCardValues.size()))
        return 0;
    return record->VariableXpCardValues[static_cast<std::size_t>(index)];
}

// Maps each card's address to its index in the collection, so a higher number means a later card.
// Without a collection the map is empty. The keys are raw addresses and keep no card alive, so a
// map should not be used beyond the sort it was read for.
std::unordered_map<const CardInstance*, int> CardPickerWidgets::NewestPlaces()
{
    std::unordered_map<const CardInstance*, int> places;
    if (CardCollection* collection = FindSingleton<CardCollection>()) {
        const auto& list = collection->GetCollection();
        places.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            places.emplace(list[i].get(), static_cast<int>(i));
    }
    return places;
}

// The result is null when no table is installed. Otherwise it is whatever the table returns, and
// callers have to allow for null.
const InventoryItemsDataResource::InventoryItem* CardPickerWidgets::ItemData(int inventoryId)
{
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    return items ? items->GetInventoryItemData(inventoryId) : nullptr;
}

SceneObject* CardPickerWidgets::MakeAthleteWidget(const std::shared_ptr<engine::Template>& cardTemplate, SceneObject* parent,
                                                  const std::shared_ptr<engine::Template>& dragIcon, const std::string& dragTarget)
{
    engine::Transform* under = parent ? parent->GetTransform() : nullptr;
    // Without a template a bare object stands in, so the caller still gets something to scale and
    // attach the drag handler to.
    SceneObject* widget = cardTemplate ? engine::Object::Instantiate(cardTemplate, under) : SceneObject::Create("PickerCard", under);
    widget->GetTransform()->SetLocalScale(GRID_CARD_SCALE);
    // An empty target means the screen has no dragging, and the widget gets no handler.
    if (!dragTarget.empty()) {
        auto* drag = widget->AddComponent<ItemDragHandler>();
        drag->DragginTemplate(dragIcon);
        drag->Target(dragTarget);
    }
    return widget;
}

SceneObject* CardPickerWidgets::MakeInventoryWidget(InventoryKind kind, UICardHolder* holder, const std::string& dragTarget,
                                                    std::function<void()> onDestroyed)
{
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    // The first id of the kind serves only to create a widget of that kind; the real card is
    // filled in when an item is bound.
    const std::vector<int>* ids = !items ? nullptr
                                  : kind == XP  ? &items->GetXPCardIDs()
                                  : kind == EVO ? &items->GetEvoCardIDs()
                                                : &items->GetCashCardIDs();
    CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr;
    // Needs a holder, the tools and at least one id of the kind. The empty test comes before
    // front(), which is undefined on an empty list.
    SceneObject* widget = holder && tools && ids && !ids->empty() ? tools->CreateInventoryCard(holder->GetSceneObject(), ids->front()) : nullptr;
    if (!widget)
        return nullptr;
    widget->GetTransform()->SetLocalScale(GRID_CARD_SCALE);
    // Stays hidden until ShowInventory has filled it, so the card used for creation is not seen.
    widget->SetActive(false);
    // Attached only once a widget exists, so a failed creation returns null without ever running
    // the callback.
    if (onDestroyed)
        widget->AddComponent<DestroyNotice>()->m_onDestroyed = std::move(onDestroyed);
    if (!dragTarget.empty()) {
        if (kind == XP) {
            widget->AddComponent<ItemDragHandler>()->Target(dragTarget);
            // Its pictures take no pointer: without a target of its own a press on it would not start the drag.
            if (!widget->GetComponent<engine::ui::Graphic>()) {
                auto* area = widget->AddComponent<engine::ui::Image>();
                // Alpha 0 keeps the area invisible while it still receives the press.
                area->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
                area->SetRaycastTarget(true);
            }
        } else if (auto* card = widget->GetComponent<UIInventoryCard>()) {
            // On a screen with dragging, evolution and cash cards get no handler and are darkened
            // instead.
            card->SetDarkenatorActive(true);
        }
    }
    return widget;
}

// The index goes to the tools, while the widget's VariableXP receives the value behind it. With
// the values 200, 50 and 120, index 1 stores 50. A negative index stores -1, which keeps a fixed
// XP card apart from a variable one worth 0.
void CardPickerWidgets::ShowInventory(UIInventoryCard& widget, int cardId, int variableXpIndex, bool xp)
{
    if (CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr)
        tools->PopulateInventoryCard(widget.GetSceneObject(), cardId, xp ? variableXpIndex : -1, std::nullopt, false);
    if (xp)
        widget.VariableXP = variableXpIndex < 0 ? -1 : VariableXpValue(variableXpIndex);
    widget.GetSceneObject()->SetActive(true);
}

void CardPickerWidgets::BindInventory(UIInventoryCard& widget, LazyChild& item, int cardId, int variableXpIndex, bool xp)
{
    // Only XP widgets are linked back to their item. The link is the item's address and not a
    // copy.
    if (xp)
        widget.AssociatedLazyChild = &item;
    ShowInventory(widget, cardId, variableXpIndex, xp);
    widget.SortForCategories(item.CurrentCardSort());
}

// Counts how often each instance id stands in the default deck's team, leaving out empty places.
// Ids 7, 7 and 9 give 2 for 7 and 1 for 9. A missing manager or deck gives no counts.
std::map<int, int> CardPickerWidgets::LineUpCounts()
{
    std::map<int, int> lineUp;
    if (const DeckManager* decks = FindSingleton<DeckManager>())
        if (const DeckData* deck = decks->GetDeck(DeckManager::DEFAULT_DECK)) {
            std::vector<std::shared_ptr<CardInstance>> team;
            deck->GetAllCardInstancesInTeam(team);
            for (const auto& card : team)
                if (card)
                    ++lineUp[card->GetInstanceID()];
        }
    return lineUp;
}

// Both counts are a snapshot, so a change to the deck or the tours needs a new object. The limit
// caps the line-up marks handed out in total, over all ids.
CardPickerWidgets::Marks::Marks(int lineUpLimit) : m_lineUp(LineUpCounts()), m_lineUpLeft(lineUpLimit)
{
    if (const ICardScreenTours* tours = FindSingleton<ICardScreenTours>())
        for (const int id : tours->InstanceIdsOnLiveTours())
            ++m_tours[id];
}

// Uses up one unit of an id. A count of 2 succeeds twice and fails the third time, so only as many
// equal cards are marked as are really in use.
bool CardPickerWidgets::Marks::Take(std::map<int, int>& counts, int instanceId)
{
    const auto count = counts.find(instanceId);
    if (count == counts.end() || count->second <= 0)
        return false;
    --count->second;
    return true;
}

bool CardPickerWidgets::Marks::TakeLineUp(int instanceId)
{
    // The limit is tested first, so once it is reached no count is used up. It goes down only
    // after a unit was taken.
    if (m_lineUpLeft <= 0 || !Take(m_lineUp, instanceId))
        return false;
    --m_lineUpLeft;
    return true;
}

bool CardPickerWidgets::Marks::TakeTour(int instanceId) { return Take(m_tours, instanceId); }

// Darkens the card, shows either the team mark or the tour tag, and stops dragging. The tag id is
// ignored for a team card.
void CardPickerWidgets::ShowUnavailable(UICard& card, bool inTeam, int tourTagId)
{
    card.DarkenatorActive(true);
    if (inTeam)
        card.SetInTeam(true);
    else
        card.SetTourTag(tourTagId);
    if (auto* drag = card.GetSceneObject()->GetComponent<ItemDragHandler>())
        drag->ActiveDrag(false);
}

void CardPickerWidgets::RefreshPageMarks(const GridLayoutPages* grid, const std::function<PageCardMarks(const LazyChild*)>& marksOf)
{
    if (!grid)
        return;
    const CardCollection* collection = FindSingleton<CardCollection>();
    for (const auto& node : grid->ChildrenInPage()) {
        SceneObject* live = node.Get();
        UICard* card = live ? live->GetComponent<UICard>() : nullptr;
        if (!card)
            continue;
        // ShowUnavailable only switches these things on, so they are reset first. Otherwise a card
        // that has become free would stay dark and could not be dragged.
        card->DarkenatorActive(false);
        card->HideTourTag();
        if (auto* drag = live->GetComponent<ItemDragHandler>()) {
            drag->ActiveDrag(true);
            drag->TurnOnOutlineOfCardAtSameHome = false;
        }
        // Asked once per card in page order, so a callback that uses up counts serves the earlier
        // cards first.
        const PageCardMarks marks = marksOf(card->AssociatedLazyChild);
        if (marks.m_inTeam)
            ShowUnavailable(*card, true, 0);
        // Both marks may apply, and the tour is then set after the team. Without a card the tag id
        // is 0.
        if (marks.m_onTour)
            ShowUnavailable(*card, false, marks.m_card ? marks.m_card->GetID() : 0);
        if (marks.m_card && collection)
            card->SetNew(collection->IsCardNew(*marks.m_card));
    }
}

// The group and the button are handled separately, so either may be null. A disabled button is
// also drawn at half opacity when it has a group.
void CardPickerWidgets::SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button)
{
    if (group)
        group->SetAlpha(enabled ? 1.0f : 0.5f);
    if (button)
        button->SetInteractable(enabled);
}

void CardPickerWidgets::SetPageButtons(const engine::Ref<engine::ui::Button>& first, const engine::Ref<engine::ui::Button>& previous,
                                       const engine::Ref<engine::ui::Button>& next, const engine::Ref<engine::ui::Button>& last,
                                       bool backEnabled, bool forwardEnabled)
{
    // A reference whose button is gone yields null for both arguments, and the call then does
    // nothing.
    auto set = [](const engine::Ref<engine::ui::Button>& button, bool enabled) {
        engine::ui::Button* live = button.Get();
        SetDeckUIButtonEnabled(enabled, live ? live->GetSceneObject()->GetComponent<engine::ui::CanvasGroup>() : nullptr, live);
    };
    set(first, backEnabled);
    set(previous, backEnabled);
    set(next, forwardEnabled);
    set(last, forwardEnabled);
}
