/*
 * Holds the parts of the lazy card sets that don't depend on the screen or policy, so the
 * templates in the header can share them. Widgets are made once and reused: binding fills one for
 * a card, and releasing undoes the marks and effects that would otherwise show on the next card.
 * Inventory counts are read from the live player's save record.
 */
#include "cards/lazy/LazyCardSet.h"

#include "app/cards/CardUITools.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/picker/CardPickerGrid.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

const engine::Vector3 GRID_CARD_SCALE(0.8f, 0.8f, 1.0f);

// The pointer is borrowed from the player's state, so use it at once and don't keep it.
const UserStateSave* Record()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetUserStateSave().get() : nullptr;
}

}  // namespace

std::vector<int> LazyCardSetTools::InventoryCounts()
{
    const UserStateSave* record = Record();
    // A copy, so later changes to the record don't reach the caller. The index is the item id: {0,
    // 2} means two units of item 1.
    return record ? std::vector<int>(record->InventoryItems.begin(), record->InventoryItems.end()) : std::vector<int>{};
}

engine::SceneObject* LazyCardSetTools::MakeAthleteWidget(const std::shared_ptr<const engine::Template>& med,
                                                         const std::shared_ptr<const engine::Template>& sml,
                                                         engine::SceneObject* parent, const std::string& target)
{
    if (!med)
        return nullptr;
    engine::SceneObject* widget = engine::Object::Instantiate(med, parent ? parent->GetTransform() : nullptr);
    widget->GetTransform()->SetLocalScale(GRID_CARD_SCALE);
    // A handler that came with the template is reused, so the widget doesn't end up with two.
    auto* drag = widget->GetComponent<ItemDragHandler>();
    if (!drag)
        drag = widget->AddComponent<ItemDragHandler>();
    drag->DragginTemplate(sml);
    drag->Target(target);
    // Asks for the interface, so a template's own implementation is kept.
    if (!widget->GetComponent<ICardButtonProperties>())
        widget->AddComponent<CardButtonProperties>();
    return widget;
}

void LazyCardSetTools::MakeDraggable(engine::SceneObject* widget, const std::string& target)
{
    if (!widget)
        return;
    auto* drag = widget->GetComponent<ItemDragHandler>();
    if (!drag)
        drag = widget->AddComponent<ItemDragHandler>();
    drag->Target(target);
}

void LazyCardSetTools::SetCardButton(UICard& card, const std::shared_ptr<CardInstance>& instance)
{
    if (ICardButtonProperties* properties = card.GetButtonProperties()) {
        properties->SetProperty("card_instance", 0, instance);
        properties->SetButtonOnClick("other");
    }
}

// Without a shown widget or a card nothing changes, and an earlier link stays in place. The
// dragged copy is optional.
void LazyCardSetTools::BindAthlete(LazyChild& item, const std::shared_ptr<CardInstance>& card, UICard* shown, UICard* dragging,
                                   bool animatedSort)
{
    if (!shown || !card)
        return;
    // A plain pointer to the item, which stays until another bind or a release with clearLink.
    shown->AssociatedLazyChild = &item;
    shown->Load(card);
    if (dragging)
        dragging->Load(card);
    // Sorting follows loading because it works on the card just loaded. Only the shown card
    // animates; the dragged one switches directly.
    if (animatedSort)
        shown->SortForCategoriesAnimated(item.CurrentCardSort());
    else
        shown->SortForCategory(item.CurrentCardSort());
    if (dragging)
        dragging->SortForCategory(item.CurrentCardSort());
    if (auto* drag = shown->GetSceneObject()->GetComponent<ItemDragHandler>())
        drag->TurnOnOutlineOfCardAtSameHome = false;
    SetCardButton(*shown, card);
}

void LazyCardSetTools::ReleaseAthlete(UICard* shown, bool clearLink)
{
    if (!shown)
        return;
    if (clearLink)
        shown->AssociatedLazyChild = nullptr;
    // Animations and the sort sequence stop before attack and defence are restored, so neither can
    // write over the restored values.
    shown->StopAllAnimations();
    shown->StopSortSequence();
    shown->PopulateAttDef();
    shown->DarkenatorActive(false);
    shown->SetInTeam(false);
    // Dragging may have been turned off for this card; the next one to use the widget must not
    // inherit that.
    if (auto* drag = shown->GetSceneObject()->GetComponent<ItemDragHandler>())
        drag->ActiveDrag(true);
    shown->HideTourTag();
}
