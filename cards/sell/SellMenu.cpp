/*
 * Runs a selling screen in which cards are dragged from a paged grid into a row of slots and sold
 * together. A drag passes through DragStart, OnDrop and DragEnd: OnDrop puts a copy of the grid
 * card into the next free slot, and DragEnd can take a placed card back. The list of placed cards
 * and the running total are the shared state from which frames, drag switches and slots are
 * redrawn. Confirming first checks that a valid team remains, then hands the sale to the server,
 * and removes the sold records from the grid only once it is accepted.
 */
#include "cards/sell/SellMenu.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/CardScreenButton.h"
#include "cards/CardSlotScreenParts.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

namespace {

using namespace CardSlotScreenParts;

ItemDragHandler* DragOf(SceneObject* node) { return node ? node->GetComponent<ItemDragHandler>() : nullptr; }

void SetDrag(SceneObject* node, bool active)
{
    if (ItemDragHandler* drag = DragOf(node))
        drag->ActiveDrag(active);
}

// An item id without a row is worth 0, so it can be placed without changing the total.
int ItemSellValue(int itemId)
{
    const InventoryItemsDataResource::InventoryItem* row = UIInventoryCard::Item(itemId);
    return row ? row->SellValue : 0;
}

// The placeholder is the slot's child 0. Placed cards are parented after it, so the index keeps
// pointing at the placeholder while a card lies in the slot.
void ShowPlaceholder(const engine::Ref<SceneObject>& slot, bool shown)
{
    if (SceneObject* live = slot.Get(); live && live->GetTransform()->ChildCount() > 0)
        live->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(shown);
}

}  // namespace

// Fills a pooled widget, and its drag icon if there is one, with the record's card. The
// unavailable marks come last; for a card both in the line-up and on a tour the tour call runs
// second, with the card's id as its tag.
void SellMenuLazyPolicy::BindAthlete(const LazyAthleteBinding<SellMenu>& athlete)
{
    UICard* shown = athlete.m_shown;
    const std::shared_ptr<CardInstance>& card = athlete.m_card;
    if (!shown || !card)
        return;
    shown->Load(card);
    if (UICard* dragging = athlete.m_dragging) {
        dragging->Load(card);
        dragging->SortForCategory(athlete.m_item.CurrentCardSort());
    }
    shown->SortForCategoriesAnimated(athlete.m_item.CurrentCardSort());
    LazyCardSetTools::SetCardButton(*shown, card);
    if (athlete.m_inLineup)
        CardPickerWidgets::ShowUnavailable(*shown, true, 0);
    if (athlete.m_inTour)
        CardPickerWidgets::ShowUnavailable(*shown, false, card->GetID());
}

// Undoes what BindAthlete may have left on the widget: animations, darkening, the in-team mark,
// the tour tag and the blocked drag. Widgets are reused, so anything kept here would show up on
// the next card.
void SellMenuLazyPolicy::ReleaseAthlete(const LazyAthleteBinding<SellMenu>& athlete)
{
    UICard* shown = athlete.m_shown;
    if (!shown)
        return;
    if (UIAnimationComp* animations = shown->Animations.Get())
        animations->StopAllAnimations();
    if (UIAnimationComp* animations = shown->CardMedAnimations.Get())
        animations->StopAllAnimations();
    shown->DarkenatorActive(false);
    shown->SetInTeam(false);
    SetDrag(shown->GetSceneObject(), true);
    shown->HideTourTag();
}

void SellMenuLazyPolicy::BindInventory(const LazyInventoryBinding& inventory)
{
    UIInventoryCard& card = inventory.m_card;
    // The widget holds a plain pointer to the record and does not keep it alive, which is why
    // ReleaseInventory sets it back to null.
    card.AssociatedLazyChild = &inventory.m_item;
    CardPickerWidgets::ShowInventory(card, inventory.m_cardId, inventory.m_variableXpIndex, inventory.m_isXp);
    const InventoryItemsDataResource::InventoryItem* row = UIInventoryCard::Item(inventory.m_cardId);
    // An item counts as cash when it gives no XP and has no evolution cost. A row with XpValue 0
    // and EvoCost 0 follows the record's own sort; one with XpValue 50, or an id without a row,
    // follows the team manager's current sort.
    const bool cash = row && row->XpValue <= 0 && row->EvoCost <= 0;
    if (cash) {
        card.SortForCategories(inventory.m_item.CurrentCardSort());
    } else if (const TeamManager* teams = FindSingleton<TeamManager>()) {
        card.SortForCategories(teams->CurrentSort());
    }
}

void SellMenuLazyPolicy::ReleaseInventory(const LazyInventoryBinding& inventory) { inventory.m_card.AssociatedLazyChild = nullptr; }

// Gives each index its place after the removed ones are gone, or -1 if it was removed or was
// negative already. The result is parallel to the input: indexes {0, 2, 4} with {1, 2} removed
// give {0, -1, 2}, as two removed places lie below 4. The removed list must hold no duplicates,
// because each entry below an index lowers it by one.
std::vector<int> SellMenu::RenumberedVariableXp(const std::vector<int>& indexes, const std::vector<int>& removed)
{
    std::vector<int> renumbered;
    renumbered.reserve(indexes.size());
    for (const int index : indexes) {
        if (index < 0 || std::find(removed.begin(), removed.end(), index) != removed.end()) {
            renumbered.push_back(-1);
            continue;
        }
        const auto below = std::count_if(removed.begin(), removed.end(), [index](int gone) { return gone >= 0 && gone < index; });
        renumbered.push_back(index - static_cast<int>(below));
    }
    return renumbered;
}

// The node's name doubles as the drag target: grid cards carry the top name and placed cards the
// bottom one. OnDrop and DragEnd compare these names to tell the two apart, so the two nodes must
// be named differently.
std::string SellMenu::TopName() const { return m_topTarget ? m_topTarget->Name() : std::string(); }
std::string SellMenu::BottomName() const { return m_bottomTarget ? m_bottomTarget->Name() : std::string(); }

// Reads the collection that PopulateSellMenu later turns into grid records, and hides both drop
// areas, which are shown only during a drag.
void SellMenu::Awake()
{
    if (CardCollection* collection = FindSingleton<CardCollection>())
        m_cardCollection = collection->GetCollection();
    m_sellValue = 0;
    if (engine::ui::Text* label = m_sellValueText.Get())
        label->SetText("0");
    ShowNode(m_topTarget, false);
    ShowNode(m_bottomTarget, false);
}

void SellMenu::OnEnable()
{
    // The drag and drop events are shared by all screens, so OnDisable has to remove the same
    // handlers, or a disabled menu would go on reacting to drags.
    CardPickerWidgets::HookDrags(this, DropHandler::onDrop(), true);
}

void SellMenu::OnDisable()
{
    CardPickerWidgets::HookDrags(this, DropHandler::onDrop(), false);
}

// The order matters: the grid is looked up first, filled with records, then laid out, and only
// after that can its page numbers be read for the label and the buttons. The back buttons start
// disabled; with a single page, 1 != 1 is false and the forward ones are disabled too.
void SellMenu::Start()
{
    if (SceneObject* node = m_CardsNode.Get())
        m_CardsLayout = node->GetComponent<GridLayoutPages>();
    PopulateSellMenu();
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->SetupLazyGrid();
    UpdatePageText();
    SetPageButtons(false, m_currentPage != m_totalPages);
    ShowNode(m_selectCardsToSellText, true);
    UpdateCardLimitStatus();
}

void SellMenu::PopulateSellMenu()
{
    // The grid shows m_ListCard while the drag icon uses the smaller m_SellCard, the same template
    // that fills the slots. These settings precede the records, whose widgets depend on them.
    SetAthleteSettings(m_ListCard, m_SellCard, m_CardsNode.Get(), TopName());
    SetInventoryHolder(m_cardHolder.Get());
    SetInventoryDragTarget(TopName());
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    AddAthleteItems(*grid, m_cardCollection, nullptr, LINE_UP_SIZE);
    AddInventoryItems(*grid);
    grid->SetLazyChildrenComparers(std::make_shared<LazyCardComparers>());
}

void SellMenu::UpdatePageText()
{
    // Without a grid the last known numbers stay. The page buttons are worked out from these two
    // fields, so this has to run after every page change and before the buttons are set.
    if (const GridLayoutPages* grid = m_CardsLayout.Get()) {
        m_totalPages = grid->TotalPages();
        m_currentPage = grid->CurrentPage();
    }
    if (engine::ui::Text* label = m_pageNum.Get())
        label->SetText(std::to_string(m_currentPage) + " / " + std::to_string(m_totalPages));
}

void SellMenu::UpdateCardLimitStatus()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const int held = GameDataUtils::GetDeckSize();
    // Without a user state the limit counts as 0, so holding even one card shows as over the
    // limit.
    const int max = user ? user->GetMaxDeckSize() : 0;
    // Being exactly at the limit is still fine: 100/100 is white, 101/100 is red and blinks.
    const engine::Color colour = held > max ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (engine::ui::Text* label = m_numCardLimit.Get()) {
        label->SetText(std::to_string(held) + "/" + std::to_string(max));
        label->SetColor(colour);
    }
    if (engine::ui::Image* icon = m_cardLimitIcon.Get())
        icon->SetColor(colour);
    if (UIAnimationComp* blink = m_cardLimitAnimComponent.Get()) {
        // The blink is touched only when its state has to change, so repeated calls do not restart
        // it. The reset animation plays only after a blink that was really running.
        const bool playing = blink->IsAnimationPlaying(LIMIT_BLINK);
        if (held > max && !playing) {
            blink->PlayAnim(LIMIT_BLINK, false);
        } else if (held <= max && playing) {
            blink->StopAnim(LIMIT_BLINK);
            blink->PlayAnim(LIMIT_BLINK_RESET, false);
        }
    }
}

// Finds the record a grid widget shows at the moment. Widgets are shared between records, so the
// answer holds only until the page changes; null means the widget is not one of the grid's.
std::shared_ptr<LazyChild> SellMenu::ItemOnWidget(const SceneObject& widget) const
{
    if (const GridLayoutPages* grid = m_CardsLayout.Get())
        for (const auto& target : grid->AwakeningTargets())
            if (target->Widget.Get() == &widget)
                return target->ActiveLazyChild;
    return nullptr;
}

// Athletes are matched by instance id, so another owned copy of the same card is not taken for the
// placed one.
bool SellMenu::IsPlacedAthlete(int instanceId) const
{
    return std::any_of(m_sellCards.begin(), m_sellCards.end(),
                       [instanceId](const PlacedCard& placed) { return placed.m_card && placed.m_card->GetInstanceID() == instanceId; });
}

// Inventory units can share an item id, so they are matched by the address of their record. The
// null check on the item is needed because a record that is gone locks to null and would otherwise
// equal a null argument.
bool SellMenu::IsPlacedItem(const LazyChild* item) const
{
    return item && std::any_of(m_sellCards.begin(), m_sellCards.end(),
                               [item](const PlacedCard& placed) { return !placed.m_card && placed.m_item.lock().get() == item; });
}

// Redraws every visible widget from the list of placed cards. It first gives each card the general
// state, darkened and fixed when all slots are taken and free otherwise, and then overrides that
// for the placed ones. It has to run after a page turn, since the same widgets then show other
// cards.
void SellMenu::UpdateCardsGoldFrameOnCurrentPage()
{
    const GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    const bool full = static_cast<int>(m_sellCards.size()) >= SLOTS;
    for (const auto& target : grid->AwakeningTargets()) {
        SceneObject* widget = target->Widget.Get();
        if (!widget || !widget->ActiveSelf() || !target->ActiveLazyChild)
            continue;
        if (UICard* card = widget->GetComponent<UICard>()) {
            card->GoldFrameActive(false);
            // Line-up and tour cards keep the darkening and the blocked drag they were given when
            // bound; going on would free them whenever a slot is open.
            if (card->GetTeamStatus() || card->GetTourStatus())
                continue;
            card->DarkenatorActive(full);
            SetDrag(widget, !full);
            const auto* item = dynamic_cast<const UILazyCard*>(target->ActiveLazyChild.get());
            if (item && item->m_cardInstance && IsPlacedAthlete(item->m_cardInstance->GetInstanceID())) {
                SetDrag(widget, false);
                card->SelectedForSellingMerging();
            }
        } else if (UIInventoryCard* inventory = widget->GetComponent<UIInventoryCard>()) {
            inventory->SetGoldFrameActive(false);
            inventory->SetDarkenatorActive(full);
            SetDrag(widget, !full);
            if (IsPlacedItem(inventory->AssociatedLazyChild)) {
                SetDrag(widget, false);
                inventory->SetGoldFrameActive(true);
                inventory->SetDarkenatorActive(true);
            }
        }
    }
}

// Athlete cards lose only their gold frame here, so the darkening of line-up and tour cards
// survives. Inventory cards have no such marks and are freed completely.
void SellMenu::ResetCardsGoldFrameAfterSelling()
{
    const GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    for (const auto& target : grid->AwakeningTargets()) {
        SceneObject* widget = target->Widget.Get();
        if (!widget || !widget->ActiveSelf())
            continue;
        if (UICard* card = widget->GetComponent<UICard>()) {
            card->GoldFrameActive(false);
        } else if (UIInventoryCard* inventory = widget->GetComponent<UIInventoryCard>()) {
            inventory->SetGoldFrameActive(false);
            inventory->SetDarkenatorActive(false);
            SetDrag(widget, true);
        }
    }
}

// Puts the placed cards back into the leading slots in list order. With three cards placed and the
// first taken back, the other two move from slots 1 and 2 to 0 and 1, and slot 2 shows its
// placeholder again. All placeholders are shown first, so that only the filled slots need hiding.
void SellMenu::CardRearrange()
{
    for (const auto& slot : m_sellCardNodes)
        ShowPlaceholder(slot, true);
    for (std::size_t i = 0; i < m_sellCards.size() && i < m_sellCardNodes.size(); ++i) {
        SceneObject* slot = m_sellCardNodes[i].Get();
        SceneObject* card = m_sellCards[i].m_node.Get();
        if (!slot || !card)
            continue;
        card->GetTransform()->SetParent(slot->GetTransform(), false);
        card->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        ShowPlaceholder(m_sellCardNodes[i], false);
    }
}

void SellMenu::RefreshTotal()
{
    if (engine::ui::Text* label = m_sellValueText.Get())
        label->SetText("+ " + StringUtils::Format("{0:n0}", m_sellValue));
}

void SellMenu::StartSellButtonAnim()
{
    if (UIAnimationComp* button = m_ConfirmButtonAnimation.Get()) {
        button->PlayAnim(CONFIRM_IN, false);
        button->PlayAnim(CONFIRM_PULSE, false);
        button->PlayAnim(CONFIRM_SHEEN, false);
    }
    // StopSellButtonAnim may have left a delayed sequence that brings the hint text back. It is
    // found by its name and removed, or the text would return while cards are placed.
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        if (const auto running = sequences->GetSequenceByName(SELL_TEXT_SEQUENCE))
            sequences->RemoveSequence(running.get());
    if (UIAnimationComp* menu = m_MenuAnimation.Get(); menu && !menu->IsAnimationPlaying(SELL_TEXT_OUT))
        menu->PlayAnim(SELL_TEXT_OUT, false);
}

// Stops the button at once but brings the hint text back through a named sequence after a delay,
// which gives StartSellButtonAnim the chance to cancel it. Without a sequence manager the button
// still stops and only the text is left out.
void SellMenu::StopSellButtonAnim()
{
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    const std::shared_ptr<UIAnimSequence> sequence = sequences ? sequences->CreateSequence(false, SELL_TEXT_SEQUENCE) : nullptr;
    if (UIAnimationComp* button = m_ConfirmButtonAnimation.Get()) {
        button->StopAnim(CONFIRM_PULSE);
        button->StopAnim(CONFIRM_SHEEN);
        button->PlayAnim(CONFIRM_OUT, false);
        button->PlayAnim(CONFIRM_STOP, false);
    }
    if (!sequence)
        return;
    sequence->AddDelayEvent(SELL_TEXT_DELAY);
    if (UIAnimationComp* menu = m_MenuAnimation.Get())
        sequence->AddAnimationEvent(menu, SELL_TEXT_IN, false, 0.0f, -1.0f);
    sequence->StartSequence();
}

void SellMenu::SetPageButtons(bool previous, bool next)
{
    SetCardScreenButtonEnabled(previous, m_firstPageBtn.Get());
    SetCardScreenButtonEnabled(previous, m_previousPageBtn.Get());
    SetCardScreenButtonEnabled(next, m_nextPageBtn.Get());
    SetCardScreenButtonEnabled(next, m_lastPageBtn.Get());
}

// All four page handlers follow the same steps: turn the page, read the new numbers, redraw the
// marks, set the buttons. With one page or none they do nothing, and the buttons keep their state.
void SellMenu::FirstPage()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || grid->TotalPages() <= 1)
        return;
    grid->OnFirstPage();
    UpdatePageText();
    UpdateCardsGoldFrameOnCurrentPage();
    SetPageButtons(false, true);
}

void SellMenu::PrevPageOnClick()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || grid->TotalPages() <= 1)
        return;
    grid->OnPrevPage();
    UpdatePageText();
    UpdateCardsGoldFrameOnCurrentPage();
    // The page number counts from 1 and was refreshed just above: going from page 2 to 1 disables
    // the back buttons.
    SetPageButtons(m_currentPage != 1, true);
}

void SellMenu::NextPageOnClick()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || grid->TotalPages() <= 1)
        return;
    grid->OnNextPage();
    UpdatePageText();
    UpdateCardsGoldFrameOnCurrentPage();
    // From page 2 of 3 this arrives at 3, and 3 != 3 disables the forward buttons.
    SetPageButtons(true, m_currentPage != m_totalPages);
}

void SellMenu::LastPage()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || grid->TotalPages() <= 1)
        return;
    grid->OnLastPage();
    UpdatePageText();
    UpdateCardsGoldFrameOnCurrentPage();
    SetPageButtons(true, false);
}

// Darkens the card being dragged, whether it lies in the grid or in a slot, and shows both drop
// areas. DragEnd hides the areas again.
void SellMenu::DragStart(SceneObject* obj)
{
    if (UICard* card = obj ? obj->GetComponent<UICard>() : nullptr)
        card->DarkenatorActive(true);
    else if (UIInventoryCard* inventory = obj ? obj->GetComponent<UIInventoryCard>() : nullptr)
        inventory->SetDarkenatorActive(true);
    ShowNode(m_topTarget, true);
    ShowNode(m_bottomTarget, true);
}

// Leaves the grid card where it is and puts a small copy into the slot. The slot must be a valid
// index into m_sellCardNodes, as the access is not checked; OnDrop passes the number of cards
// placed so far. Nothing changes if the card, the slot node or the template is missing.
void SellMenu::PlaceAthlete(SceneObject& gridCard, int slot)
{
    UICard* shown = gridCard.GetComponent<UICard>();
    std::shared_ptr<CardInstance> card = shown ? shown->GetCardInstance() : nullptr;
    SceneObject* slotNode = m_sellCardNodes[static_cast<std::size_t>(slot)].Get();
    if (!card || !slotNode || !m_SellCard)
        return;
    SceneObject* placed = engine::Object::Instantiate(m_SellCard, slotNode->GetTransform());
    placed->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    placed->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    ItemDragHandler* drag = DragOf(placed);
    if (!drag)
        drag = placed->AddComponent<ItemDragHandler>();
    drag->DragginTemplate(m_SellCard);
    // With the bottom name as its target, the copy is refused by OnDrop and recognised by DragEnd
    // as a card that can be taken back.
    drag->Target(BottomName());
    if (UICard* small = placed->GetComponent<UICard>()) {
        small->Load(card);
        small->ShowCashSml();
        LazyCardSetTools::SetCardButton(*small, card);
    }
    const int value = card->GetSellValue();
    // The value is stored with the placed card, so TakeBack subtracts exactly the amount that was
    // added here.
    m_sellCards.push_back({placed, card, {}, -1, value});
    m_sellValue += value;
    RefreshTotal();
    shown->SelectedForSellingMerging();
    SetDrag(&gridCard, false);
}

// The inventory counterpart of PlaceAthlete: the copy is made inside the card holder and then
// moved to the slot. It needs the holder and the card tools as well, and places nothing if either
// is missing.
void SellMenu::PlaceInventory(SceneObject& gridCard, int slot)
{
    UIInventoryCard* shown = gridCard.GetComponent<UIInventoryCard>();
    UICardHolder* holder = m_cardHolder.Get();
    SceneObject* slotNode = m_sellCardNodes[static_cast<std::size_t>(slot)].Get();
    CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr;
    if (!shown || !holder || !slotNode || !tools)
        return;
    const int itemId = shown->InventoryID;
    holder->SizeOfCardInside(InventoryCardSize::Small);
    SceneObject* placed = tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), itemId, -1, std::nullopt);
    if (!placed)
        return;
    placed->GetTransform()->SetParent(slotNode->GetTransform(), false);
    placed->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    placed->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    const int value = ItemSellValue(itemId);
    // The item id cannot tell two equal units apart, so the record behind the grid widget is
    // looked up and remembered; selling and the gold frame both rely on it.
    const std::shared_ptr<LazyChild> item = ItemOnWidget(gridCard);
    if (UIInventoryCard* small = placed->GetComponent<UIInventoryCard>()) {
        small->SetCardPriceString(StringUtils::Format("{0:n0}", value));
        small->AssociatedLazyChild = item.get();
        // Units of this item differ in their XP, so the amount is copied from the grid widget.
        if (itemId == DWKConstants::VARIABLE_XP_CARD_INV_ID)
            small->VariableXP = shown->VariableXP;
    }
    ItemDragHandler* drag = DragOf(placed);
    if (!drag)
        drag = placed->AddComponent<ItemDragHandler>();
    drag->Target(BottomName());
    // The null card is what marks an entry as an inventory item for the rest of the class.
    m_sellCards.push_back({placed, nullptr, item, itemId, value});
    m_sellValue += value;
    RefreshTotal();
    shown->SetDarkenatorActive(true);
    shown->SetGoldFrameActive(true);
    SetDrag(&gridCard, false);
}

void SellMenu::OnDrop(SceneObject* obj)
{
    // Set before any check, so that DragEnd also learns of a drop that is refused here.
    m_drop = true;
    ItemDragHandler* drag = DragOf(obj);
    if (!drag || !drag->ActiveDrag())
        return;
    if (drag->Target() != TopName())
        return;
    // The placed cards fill the slots without gaps, as TakeBack closes them up, so their number is
    // also the index of the next free slot.
    const int placed = static_cast<int>(m_sellCards.size());
    if (placed < SLOTS) {
        m_maxSellCardsReached = false;
        if (placed == 0)
            StartSellButtonAnim();
        if (obj->GetComponent<UICard>())
            PlaceAthlete(*obj, placed);
        else if (obj->GetComponent<UIInventoryCard>())
            PlaceInventory(*obj, placed);
        SetDrag(obj, false);
    } else {
        // DragEnd reads this to take the marks off a card that found no slot. The next drop into a
        // free slot clears it.
        m_maxSellCardsReached = true;
    }
    // With the last slot taken, every other card on the page has to be darkened and fixed as well.
    if (static_cast<int>(m_sellCards.size()) == SLOTS)
        UpdateCardsGoldFrameOnCurrentPage();
}

// Takes a placed card out of its slot and out of the total. The entry is erased before the redraw,
// so that its grid card is free again and the page no longer counts as full.
void SellMenu::TakeBack(SceneObject& placed)
{
    const auto at = std::find_if(m_sellCards.begin(), m_sellCards.end(), [&placed](const PlacedCard& card) { return card.m_node.Get() == &placed; });
    if (at == m_sellCards.end())
        return;
    // Read before the erase, which invalidates the iterator.
    const int value = at->m_value;
    m_sellCards.erase(at);
    engine::Object::Destroy(&placed);
    UpdateCardsGoldFrameOnCurrentPage();
    CardRearrange();
    m_sellValue -= value;
    RefreshTotal();
    if (m_sellValue <= 0)
        StopSellButtonAnim();
}

void SellMenu::ClearMarks(SceneObject& card) const
{
    if (UICard* athlete = card.GetComponent<UICard>()) {
        athlete->DarkenatorActive(false);
    } else if (UIInventoryCard* inventory = card.GetComponent<UIInventoryCard>()) {
        inventory->SetDarkenatorActive(false);
        inventory->SetGoldFrameActive(false);
    }
}

void SellMenu::DragEnd(SceneObject* obj, SceneObject* pointerEnter)
{
    ItemDragHandler* drag = DragOf(obj);
    if (obj && pointerEnter && m_drop) {
        const std::string top = TopName();
        const std::string bottom = BottomName();
        const bool placedCard = drag && drag->Target() == bottom;
        const bool gridCard = drag && drag->Target() == top;
        const bool overBottom = pointerEnter->Name() == bottom;
        const bool overTop = pointerEnter->Name() == top;
        if (placedCard && overBottom)
            TakeBack(*obj);
        // A grid card keeps its marks only if it was really placed: over the top area with a slot
        // free. Dropped over the bottom area, outside both, or over the top with all slots taken,
        // it gets its normal look back. A card just taken back meets none of these conditions, so
        // its destroyed node is not touched again.
        if ((gridCard && overBottom) || (!overTop && !overBottom) || (gridCard && overTop && m_maxSellCardsReached))
            ClearMarks(*obj);
        m_drop = false;
    } else if (obj) {
        // Reached for instance when the drag ended without a drop, so only the darkening from
        // DragStart has to go.
        ClearMarks(*obj);
    }
    ShowNode(m_topTarget, false);
    ShowNode(m_bottomTarget, false);
}

// Removes the records of the sold cards from the grid's list, then adjusts the variable-XP indexes
// of the units that stay.
void SellMenu::RemoveSoldItems(const std::vector<PlacedCard>& sold)
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    std::vector<int> athletes;
    std::vector<const LazyChild*> items;
    for (const PlacedCard& placed : sold) {
        if (placed.m_card)
            athletes.push_back(placed.m_card->GetInstanceID());
        else if (const auto item = placed.m_item.lock())
            items.push_back(item.get());
    }
    std::vector<int> removedVariableXp;
    auto& children = grid->LazyChildren();
    // Walking from the back keeps the remaining indexes valid after an erase. The loop ends early
    // once every sold card has been found.
    for (std::size_t i = children.size(); i-- > 0 && !(athletes.empty() && items.empty());) {
        LazyChild* child = children[i].get();
        if (const auto* card = dynamic_cast<const UILazyCard*>(child)) {
            const auto found = card->m_cardInstance ? std::find(athletes.begin(), athletes.end(), card->m_cardInstance->GetInstanceID())
                                                    : athletes.end();
            if (found == athletes.end())
                continue;
            // Each sold entry is struck off when it is matched, so it removes one record at most.
            athletes.erase(found);
        } else {
            const auto found = std::find(items.begin(), items.end(), child);
            if (found == items.end())
                continue;
            items.erase(found);
            // The index has to be read now, because the erase below may destroy the record.
            if (const auto* unit = dynamic_cast<const UILazyInventoryCard*>(child);
                unit && unit->CardId == DWKConstants::VARIABLE_XP_CARD_INV_ID && unit->VariableXpIndex >= 0)
                removedVariableXp.push_back(unit->VariableXpIndex);
        }
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (removedVariableXp.empty() || !user || user->GetVariableXPCards().empty())
        return;
    // Each remaining unit keeps the value it showed: its index drops by the sold ones below it.
    std::vector<UILazyInventoryCard*> units;
    // Parallel to units: renumbered[i] goes back to units[i].
    std::vector<int> indexes;
    for (const auto& child : children)
        if (auto* unit = dynamic_cast<UILazyInventoryCard*>(child.get()); unit && unit->CardId == DWKConstants::VARIABLE_XP_CARD_INV_ID) {
            units.push_back(unit);
            indexes.push_back(unit->VariableXpIndex);
        }
    const std::vector<int> renumbered = RenumberedVariableXp(indexes, removedVariableXp);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i]->VariableXpIndex = renumbered[i];
}

void SellMenu::SellMenuConfirmOnClick()
{
    // Lives until the function returns, so it spans the early returns as well as the final save.
    SaveManager::SaveScope saveScope;
    std::vector<std::shared_ptr<CardInstance>> rest;
    if (CardCollection* collection = FindSingleton<CardCollection>())
        collection->GetAllCards(rest);
    // What is left are the cards the player would still own after the sale; the team check is made
    // on those.
    std::erase_if(rest, [this](const auto& card) { return !card || IsPlacedAthlete(card->GetInstanceID()); });
    const TeamManager* teams = FindSingleton<TeamManager>();
    // A missing team manager counts as a failed check. Nothing has been changed at this point, so
    // the placed cards stay in their slots.
    if (!teams || !teams->CanFormValidTeamFromCards(rest)) {
        if (m_errorKey)
            m_errorKey->SetValue(UNABLE_TO_FORM_TEAM);
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(ERROR_POPUP);
        return;
    }

    // The sale is described in three lists: athletes by instance id, items as a count per item id,
    // and variable-XP units by their place as well.
    std::vector<int> instanceIds;
    std::vector<std::pair<int, int>> counts;
    std::vector<int> variableXpIndexes;
    for (const PlacedCard& placed : m_sellCards) {
        if (placed.m_card) {
            instanceIds.push_back(placed.m_card->GetInstanceID());
            continue;
        }
        const auto count = std::find_if(counts.begin(), counts.end(), [&placed](const auto& entry) { return entry.first == placed.m_itemId; });
        if (count == counts.end())
            counts.emplace_back(placed.m_itemId, 1);
        else
            ++count->second;
        // Each unit names its own place in the value list: two of equal XP are two places.
        if (placed.m_itemId == DWKConstants::VARIABLE_XP_CARD_INV_ID)
            if (const auto item = std::dynamic_pointer_cast<UILazyInventoryCard>(placed.m_item.lock()); item && item->VariableXpIndex >= 0)
                variableXpIndexes.push_back(item->VariableXpIndex);
    }
    // Sorting also brings equal indexes together, which std::unique needs: {1, 3, 3} becomes {3,
    // 1}. With the highest place first, erasing in this order leaves the lower places valid.
    std::sort(variableXpIndexes.begin(), variableXpIndexes.end(), std::greater<>());
    variableXpIndexes.erase(std::unique(variableXpIndexes.begin(), variableXpIndexes.end()), variableXpIndexes.end());
    // Counts turn into negative changes of the stock: two units of one item give -2.
    std::vector<Pair<int, int>> increments;
    for (const auto& [itemId, count] : counts)
        increments.push_back({itemId, -count});

    // Confirming with no card placed sends nothing to the server; only the button is stopped and
    // the texts below are refreshed.
    if (m_sellCards.empty()) {
        StopSellButtonAnim();
    } else {
        DWKServerManager* server = FindSingleton<DWKServerManager>();
        if (!server || !server->SellCards(instanceIds, increments, variableXpIndexes, m_sellValue)) {
            // A refused sale changes nothing: the cards stay placed and the total stays.
            engine::Console::Error("SellMenu: the sale was refused; the cards stay placed");
            return;
        }
        // The challenge is given the sale's total, so this has to come before the total is set to
        // 0.
        if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
            challenges->LogEvent(static_cast<int>(ChallengeType::earnXSilverCoinsFromSellingCashCards), 1, m_sellValue, false);
        m_sellValue = 0;
        StopSellButtonAnim();
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->PlaySoundEvent(AudioConstants::SFX_MENU_CARD_SELL);
        // The records leave the grid before the page is reloaded, so the reload draws only what is
        // left. The slot copies are separate objects and are destroyed afterwards.
        const std::vector<PlacedCard> sold = m_sellCards;
        RemoveSoldItems(sold);
        if (GridLayoutPages* grid = m_CardsLayout.Get())
            grid->ReloadCurrentPage();
        for (const PlacedCard& placed : m_sellCards)
            if (SceneObject* live = placed.m_node.Get())
                engine::Object::Destroy(live);
        m_sellCards.clear();
        ResetCardsGoldFrameAfterSelling();
        for (const auto& slot : m_sellCardNodes)
            ShowPlaceholder(slot, true);
    }

    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    m_sellValue = 0;
    RefreshTotal();
    UpdateCardLimitStatus();
    // The sale may have shortened the grid, so the numbers are read again before the comparison
    // below; if the current page is now the last, the forward buttons go off.
    UpdatePageText();
    if (m_currentPage == m_totalPages) {
        SetCardScreenButtonEnabled(false, m_lastPageBtn.Get());
        SetCardScreenButtonEnabled(false, m_nextPageBtn.Get());
    }
    // The save comes last, after all changes of the sale; a refused sale returns before reaching
    // it.
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
}
