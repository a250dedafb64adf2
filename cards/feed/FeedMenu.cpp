/*
 * Runs the screen where a player drags one athlete into a target slot and other cards into fodder
 * slots, then feeds the fodder to the target. Start fills a paged grid with lazy records, and
 * widgets find their record through AssociatedLazyChild, which ties a grid card to its copy in a
 * slot. OnDrop adds to the selection, DragEnd takes from it and refreshes the view, and
 * UpdateBaseCard stores the predicted level and XP. FeedMenuConfirmOnClick later writes that
 * prediction, so it must be current. The selection itself is destroyed when the full-screen card
 * closes.
 */
#include "cards/feed/FeedMenu.h"

#include <algorithm>
#include <map>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardSortManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/DropHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/feed/CardLimitPopup.h"
#include "cards/feed/FeedMenuTutorial.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/MatchLinks.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/LocalTransactionService.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

using engine::SceneObject;

namespace {

// The challenge event of a levelled athlete.
constexpr int LEVEL_ATHLETE_X_TIMES = 1;

const std::string& NameOf(const engine::Ref<SceneObject>& node)
{
    // The function returns a reference, so the empty name for a dead node has to outlive the call.
    static const std::string none;
    const SceneObject* live = node.Get();
    return live ? live->Name() : none;
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

void SetFill(const engine::Ref<engine::ui::Image>& image, float fill)
{
    if (engine::ui::Image* live = image.Get())
        live->SetFillAmount(fill);
}

// Takes the slot's first child to be its empty look, so a card put into a slot must come after
// that child in the order.
void ShowEmptyLook(SceneObject* slot, bool shown)
{
    if (slot && slot->GetTransform()->ChildCount() > 0)
        slot->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(shown);
}

// A grid card and its copy in a slot carry the same record pointer. Comparing records is how the
// menu knows that two widgets stand for one card; null means the widget is linked to none.
LazyChild* RecordOf(SceneObject& widget)
{
    if (const UICard* card = widget.GetComponent<UICard>())
        return card->AssociatedLazyChild;
    if (const UIInventoryCard* card = widget.GetComponent<UIInventoryCard>())
        return card->AssociatedLazyChild;
    return nullptr;
}

void RestoreLook(SceneObject& widget)
{
    if (UICard* card = widget.GetComponent<UICard>())
        card->DarkenatorActive(false);
    if (UIInventoryCard* card = widget.GetComponent<UIInventoryCard>()) {
        card->SetDarkenatorActive(false);
        card->SetGoldFrameActive(false);
    }
}

UserStateSave* Record()
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    // Null covers both a missing player state and a state without a save, so callers need a single
    // test.
    return user && user->GetUserStateSave() ? user->GetUserStateSave().get() : nullptr;
}

}  // namespace

void FeedMenu::UICardAwakeningTarget::UILazyCard::UpdateAwakeningTarget(AwakeningTarget& target)
{
    auto* widget = dynamic_cast<UICardAwakeningTarget*>(&target);
    UICard* card = widget ? widget->m_card.Get() : nullptr;
    if (!card || !m_cardInstance)
        return;
    // This is the link RecordOf reads. It is a plain pointer to the record, so ReleaseTarget must
    // clear it when the widget stops showing this card.
    card->AssociatedLazyChild = this;
    card->Load(m_cardInstance);
    card->SortForCategoriesAnimated(CurrentCardSort());
    if (ICardButtonProperties* properties = card->GetButtonProperties()) {
        properties->SetProperty("card_instance", 0, m_cardInstance);
        properties->SetButtonOnClick("other");
    }
    card->SetInTeam(IsInLineup);
}

void FeedMenu::UICardAwakeningTarget::UILazyCard::ReleaseTarget(AwakeningTarget& target)
{
    auto* widget = dynamic_cast<UICardAwakeningTarget*>(&target);
    UICard* card = widget ? widget->m_card.Get() : nullptr;
    if (!card)
        return;
    // Undoes what UpdateAwakeningTarget and UpdateFeedUI left on the widget. A darkened look, a
    // locked drag or a tour tag belongs to the card shown so far and would otherwise stick to the
    // next one.
    card->AssociatedLazyChild = nullptr;
    card->StopAllAnimations();
    card->StopSortSequence();
    card->PopulateAttDef();
    card->DarkenatorActive(false);
    card->SetInTeam(false);
    if (ItemDragHandler* drag = widget->m_dragHandler.Get())
        drag->ActiveDrag(true);
    card->HideTourTag();
}

int FeedMenu::GetCumulativeXPToReachLevel(const CardInstance& card, int level) { return TeamManager::GetCumulativeXPToReachLevel(card, level); }

int FeedMenu::PredictXpReceivedFromEatingThisInventoryCard(const UIInventoryCard& card)
{
    // A variable-XP card carries its own value; other items take theirs from the item data, and an
    // id without data counts as 0.
    int base = card.VariableXP;
    if (card.InventoryID != DWKConstants::VARIABLE_XP_CARD_INV_ID) {
        const InventoryItemsDataResource::InventoryItem* item = UIInventoryCard::Item(card.InventoryID);
        base = item ? item->XpValue : 0;
    }
    float boost = 1.0f;
    if (const IMatchDailyBoost* daily = FindSingleton<IMatchDailyBoost>(); daily && daily->GetActiveBoostEffect() == DailyBoostEffect::BOOST_EFFECT_XP)
        boost = daily->GetActiveBoostValue();
    const float xp = boost * static_cast<float>(base);
    // The product is bounded before the cast and cut to a whole number: 150 XP with a boost of 1.5
    // gives 225. Zero, negative and out-of-range results all give 0.
    return xp > 0.0f && xp < static_cast<float>(MAX_FEED_XP_VALUE) * 100.0f ? static_cast<int>(xp) : 0;
}

void FeedMenu::SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button)
{
    CardPickerWidgets::SetDeckUIButtonEnabled(enabled, group, button);
}

// Spends the fodder XP level by level without changing the card. Take level 3 with 20 XP, where
// level 3 needs 100 and level 4 needs 150: 130 fodder XP uses 80 to finish level 3, and the
// remaining 50 show as level 4 with 50 of 150.
FeedMenu::Preview FeedMenu::PredictFeed(const CardInstance& target, int fodderXp)
{
    Preview preview;
    const int level = target.GetLevel();
    const int maxLevel = target.GetCardData().GetMaxLevel();
    const int exp = target.GetExp();
    // The XP of one level is the difference between two cumulative totals.
    auto needAt = [&](int l) { return GetCumulativeXPToReachLevel(target, l + 1) - GetCumulativeXPToReachLevel(target, l); };
    int need = needAt(level);
    int x = fodderXp;
    preview.m_level = level;
    preview.m_exp = exp + x;
    // Compared in 64 bits, so the subtraction cannot overflow on a large stored XP value.
    if (static_cast<long long>(x) < static_cast<long long>(need) - exp) {
        preview.m_shownTotal = need;
    } else {
        x -= need - exp;
        preview.m_level = level + 1;
        for (;;) {
            // XP beyond the highest level is dropped. The display keeps the last completed level's
            // need on both sides, so in the example above a maximum level of 4 would read 100 of
            // 100.
            if (preview.m_level >= maxLevel) {
                preview.m_level = maxLevel;
                preview.m_exp = need;
                preview.m_shownTotal = need;
                preview.m_atMax = true;
                break;
            }
            need = needAt(preview.m_level);
            if (x < need) {
                preview.m_exp = x;
                preview.m_shownTotal = need;
                break;
            }
            x -= need;
            ++preview.m_level;
        }
    }
    // A card with nothing left to gain has a level of no XP: its bars read full.
    const float total = static_cast<float>(preview.m_shownTotal);
    // Once the level changes, the XP held before belongs to a finished level, so the current bar
    // is empty and the adding bar shows the new level alone: 50 of 150 fills a third.
    preview.m_currentBar = preview.m_level == level ? (total > 0.0f ? static_cast<float>(exp) / total : 1.0f) : 0.0f;
    preview.m_addingBar = total > 0.0f ? static_cast<float>(preview.m_exp) / total : 1.0f;
    // The shown XP at the highest level is there for a full bar; the value kept for saving is 0.
    preview.m_storedExp = preview.m_atMax ? 0 : preview.m_exp;
    return preview;
}

void FeedMenu::Awake()
{
    if (CardCollection* collection = FindSingleton<CardCollection>())
        m_cardCollection = collection->GetCollection();
    // The drop areas are visible only during a drag: DragStart shows them and DragEnd hides them
    // again.
    for (const auto* area : {&m_topTarget, &m_bottomTarget})
        if (SceneObject* live = area->Get())
            live->SetActive(false);
    // The transition manager may not be there yet; ShowError tries again if the key is still
    // unset.
    if (!m_errorKey)
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            m_errorKey = transitions->m_errorKey;
}

void FeedMenu::OnEnable()
{
    // The events are static, so a second subscription would make one drop count twice.
    if (m_listening)
        return;
    m_listening = true;
    DropHandler::onDrop().Add(this, &FeedMenu::OnDrop);
    ItemDragHandler::onDragStart().Add(this, &FeedMenu::DragStart);
    ItemDragHandler::onDragEnd().Add(this, &FeedMenu::DragEnd);
    CardSortManager::BeforeSortChanged.Add(this, &FeedMenu::OnBeforeSortChanged);
    GridLayoutPages::ChildrenSorted.Add(this, &FeedMenu::OnGridChildrenSorted);
}

void FeedMenu::OnDisable()
{
    if (!m_listening)
        return;
    m_listening = false;
    // Mirrors the list in OnEnable. A handler added there needs its Remove here, or the event
    // would go on calling a disabled menu.
    DropHandler::onDrop().Remove(this, &FeedMenu::OnDrop);
    ItemDragHandler::onDragStart().Remove(this, &FeedMenu::DragStart);
    ItemDragHandler::onDragEnd().Remove(this, &FeedMenu::DragEnd);
    CardSortManager::BeforeSortChanged.Remove(this, &FeedMenu::OnBeforeSortChanged);
    GridLayoutPages::ChildrenSorted.Remove(this, &FeedMenu::OnGridChildrenSorted);
}

// The full-screen hooks capture this menu, so the watch is released before the menu goes away.
void FeedMenu::OnDestroy() { m_fullScreen.Release(); }

// Page turns and Start switch the sort animation off; a change of sort switches it on again.
void FeedMenu::OnBeforeSortChanged() { UICard::ShouldPlaySortAnim(true); }

void FeedMenu::Start()
{
    UICard::ShouldPlaySortAnim(true);
    // The order matters: the grid is found first, PopulateSellMenu adds records and comparers to
    // it, SetupLazyGrid follows, and only then are the page numbers read.
    if (SceneObject* node = m_CardsNode.Get())
        m_CardsLayout = node->GetComponent<GridLayoutPages>();
    PopulateSellMenu();
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->SetupLazyGrid();
    UICard::ShouldPlaySortAnim(false);
    UpdatePageText();
    // The menu opens on the grid's first page, so back is off and forward depends on there being
    // another page.
    SetPageButtons(false, m_currentPage < m_totalPages);
    ShowCardLimit();
    UpdateFeedUI();
    UpdateBaseCard();
    if (IFeedMenuTutorial* tutorial = IFeedMenuTutorial::Find())
        tutorial->Initialise(*this);
}

void FeedMenu::PopulateSellMenu()
{
    std::map<int, int> lineUp = CardPickerWidgets::LineUpCounts();
    const ITransactionTours* tours = FindSingleton<ITransactionTours>();
    const std::string& top = NameOf(m_topTarget);
    // These fields are static and serve every widget of their type, so they are set before Start
    // calls SetupLazyGrid. Another menu that writes them replaces these values.
    UICardAwakeningTarget::CardMedTemplate = m_ListCard;
    UICardAwakeningTarget::CardSmlTemplate = m_SellCard;
    UICardAwakeningTarget::ParentContainer = m_CardsNode;
    UICardAwakeningTarget::ItemDragHandlerTarget = top;
    GridLayoutPages* grid = m_CardsLayout.Get();
    int flagged = 0;
    for (const auto& card : m_cardCollection) {
        if (!card)
            continue;
        auto item = std::make_shared<UICardAwakeningTarget::UILazyCard>(card);
        // At most five cards are flagged, and each flag uses up one place of the line-up count.
        // With a count of 1 for an instance id, the first card with that id is flagged and a later
        // one is not.
        if (auto count = lineUp.find(card->GetInstanceID()); flagged < 5 && count != lineUp.end() && count->second > 0) {
            item->IsInLineup = true;
            --count->second;
            ++flagged;
        }
        item->IsInTour = tours && tours->IsInstanceOnTour(card->GetInstanceID());
        if (grid)
            grid->AddLazyChild(std::move(item));
    }
    UIXpCardAwakeningTarget::InventoryCardHolder = m_cardHolder;
    UIXpCardAwakeningTarget::ItemDragHandlerTarget = top;
    UIEvoCardAwakeningTarget::InventoryCardHolder = m_cardHolder;
    UIEvoCardAwakeningTarget::ItemDragHandlerTarget = top;
    UICashCardAwakeningTarget::InventoryCardHolder = m_cardHolder;
    UICashCardAwakeningTarget::ItemDragHandlerTarget = top;
    int variableXpIndex = 0;
    if (const UserStateSave* record = Record())
        for (std::size_t id = 0; id < record->InventoryItems.size(); ++id) {
            const int itemId = static_cast<int>(id);
            const InventoryItemsDataResource::InventoryItem* data = CardPickerWidgets::ItemData(itemId);
            // The save holds a number of units per item id, while the grid wants one record per
            // card: an entry of 3 gives three records.
            for (int unit = 0; unit < record->InventoryItems[id]; ++unit) {
                std::shared_ptr<LazyChild> item;
                // XP is tested before evolution cost, so an item with both is an XP card; whatever
                // is left, including an id without data, becomes a cash card. Variable-XP cards
                // get a running index 0, 1, 2 and other XP cards get -1.
                if (data && data->XpValue >= 1)
                    item = std::make_shared<UIXpCardAwakeningTarget::UILazyXpCard>(
                        itemId, itemId == DWKConstants::VARIABLE_XP_CARD_INV_ID ? variableXpIndex++ : -1);
                else if (data && data->EvoCost > 0)
                    item = std::make_shared<UIEvoCardAwakeningTarget::UILazyEvoCard>(itemId);
                else
                    item = std::make_shared<UICashCardAwakeningTarget::UILazyCashCard>(itemId);
                if (grid)
                    grid->AddLazyChild(std::move(item));
            }
        }
    if (grid)
        grid->SetLazyChildrenComparers(std::make_shared<LazyCardComparers>());
}

void FeedMenu::ShowCardLimit()
{
    CardLimitPopup::ShowCardLimit(m_feedCardLimitText.Get(), m_cardLimitIcon.Get(), m_cardLimitAnimComponent.Get());
}

void FeedMenu::SetDragActive(SceneObject* widget, bool active, bool evenWhenGuided)
{
    // While m_doingNUF is set, drag states are left as they are unless the caller insists through
    // evenWhenGuided.
    if (!widget || (m_doingNUF && !evenWhenGuided))
        return;
    if (ItemDragHandler* drag = widget->GetComponent<ItemDragHandler>())
        drag->ActiveDrag(active);
}

// Recomputes the look and drag state of each bound grid widget from the current selection. Each
// widget is first reset and then blocked by whichever rules apply, so no rule has to undo another,
// and the method can be called after any change.
void FeedMenu::UpdateFeedUI()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    const bool full = static_cast<int>(m_feedCards.size()) >= MAX_FEED_CARDS;
    SceneObject* selected = m_selectedCard.Get();
    const LazyChild* targetRecord = selected ? RecordOf(*selected) : nullptr;
    // Compares records, not widgets, because the fodder in a slot is a copy of the grid card.
    auto isFodder = [this](const LazyChild* record) {
        for (const auto& fodder : m_feedCards)
            if (SceneObject* live = fodder.Get(); live && record && RecordOf(*live) == record)
                return true;
        return false;
    };
    for (const auto& target : grid->AwakeningTargets()) {
        SceneObject* widget = target->Widget.Get();
        if (!widget || !target->ActiveLazyChild)
            continue;
        if (auto* athlete = dynamic_cast<UICardAwakeningTarget::UILazyCard*>(target->ActiveLazyChild.get())) {
            UICard* card = widget->GetComponent<UICard>();
            if (!card)
                continue;
            card->GoldFrameActive(false);
            card->DarkenatorActive(false);
            SetDragActive(widget, true, false);
            auto block = [&](bool evenWhenGuided) {
                card->DarkenatorActive(true);
                SetDragActive(widget, false, evenWhenGuided);
            };
            // With a target chosen, the target itself and line-up cards cannot become fodder.
            // Without one, the next athlete becomes the target, so line-up cards are allowed and
            // those at the highest level are not.
            if (selected) {
                if (athlete == targetRecord || athlete->IsInLineup)
                    block(false);
            } else if (athlete->m_cardInstance && athlete->m_cardInstance->IsMaxLevel()) {
                block(false);
            }
            if (isFodder(athlete)) {
                card->GoldFrameActive(true);
                block(false);
            }
            // Tour cards and a full fodder row block the drag even while m_doingNUF is set; the
            // rules above do not.
            if (athlete->IsInTour) {
                if (athlete->m_cardInstance)
                    card->SetTourTag(athlete->m_cardInstance->GetID());
                block(true);
            }
            if (full)
                block(true);
        } else if (UIInventoryCard* card = widget->GetComponent<UIInventoryCard>(); card && widget->GetComponent<ItemDragHandler>()) {
            // Inventory cards have no line-up, tour or level rule. They are blocked when their
            // record is already fodder or when the row is full.
            card->SetGoldFrameActive(false);
            card->SetDarkenatorActive(false);
            SetDragActive(widget, true, false);
            if (isFodder(target->ActiveLazyChild.get())) {
                card->SetGoldFrameActive(true);
                card->SetDarkenatorActive(true);
                SetDragActive(widget, false, false);
            }
            if (full) {
                card->SetDarkenatorActive(true);
                SetDragActive(widget, false, true);
            }
        }
    }
}

// Looks at the target alone: its grid card is darkened and locked, other athletes are released,
// and inventory cards are left as they are. With no target, every bound athlete is released.
void FeedMenu::UpdateDarkenatorsBasedOnCurrentSelection()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    SceneObject* selected = m_selectedCard.Get();
    const LazyChild* targetRecord = selected ? RecordOf(*selected) : nullptr;
    for (const auto& target : grid->AwakeningTargets()) {
        SceneObject* widget = target->Widget.Get();
        auto* athlete = dynamic_cast<UICardAwakeningTarget::UILazyCard*>(target->ActiveLazyChild.get());
        UICard* card = widget && athlete ? widget->GetComponent<UICard>() : nullptr;
        if (!card)
            continue;
        const bool isTarget = athlete == targetRecord;
        card->DarkenatorActive(isTarget);
        SetDragActive(widget, !isTarget, true);
    }
}

void FeedMenu::DragStart(SceneObject* widget)
{
    if (!widget)
        return;
    // A drag can change the selection, so confirming is off until DragEnd switches it back on,
    // which it does not do while m_doingNUF is set.
    if (engine::ui::Button* button = m_ConfirmButton.Get())
        button->SetInteractable(false);
    if (UICard* card = widget->GetComponent<UICard>()) {
        card->DarkenatorActive(true);
        // Dragging the target out of its slot plays the removal clip; DragEnd stops it.
        if (widget == m_selectedCard.Get())
            if (UIAnimationComp* animations = card->CardMedAnimations.Get())
                animations->PlayAnimByName(CARD_REMOVE);
    } else if (UIInventoryCard* item = widget->GetComponent<UIInventoryCard>()) {
        item->SetDarkenatorActive(true);
    }
    for (const auto* area : {&m_topTarget, &m_bottomTarget})
        if (SceneObject* live = area->Get())
            live->SetActive(true);
}

int FeedMenu::FodderXp(SceneObject& fodder) const
{
    // An inventory card is worth the same for any target, but an athlete's worth depends on the
    // target, so without one an athlete counts 0.
    if (const UIInventoryCard* item = fodder.GetComponent<UIInventoryCard>())
        return PredictXpReceivedFromEatingThisInventoryCard(*item);
    const SceneObject* selected = m_selectedCard.Get();
    const auto* athlete = dynamic_cast<const UICardAwakeningTarget::UILazyCard*>(RecordOf(fodder));
    const auto* target = selected ? dynamic_cast<const UICardAwakeningTarget::UILazyCard*>(RecordOf(*const_cast<SceneObject*>(selected))) : nullptr;
    if (!athlete || !target || !athlete->m_cardInstance || !target->m_cardInstance)
        return 0;
    return athlete->m_cardInstance->GetExpForFeedingThisCard(*target->m_cardInstance);
}

void FeedMenu::RecomputeCost()
{
    SceneObject* selected = m_selectedCard.Get();
    const auto* target = selected ? dynamic_cast<const UICardAwakeningTarget::UILazyCard*>(RecordOf(*selected)) : nullptr;
    // The price is per fodder card: 200 for the target with 3 cards in the row gives 600. Without
    // a target the stored cost stays as it was, and UpdateBaseCard shows 0 instead.
    if (target && target->m_cardInstance)
        m_currentFeedCost = target->m_cardInstance->GetCostToFeedIntoThisCard() * static_cast<int>(m_feedCards.size());
}

void FeedMenu::OnDrop(SceneObject* widget)
{
    // Set before any check, so DragEnd learns that a drop took place even when the drop is refused
    // here.
    m_drop = true;
    ItemDragHandler* drag = widget ? widget->GetComponent<ItemDragHandler>() : nullptr;
    const int slots = static_cast<int>(m_feedCardNodes.size());
    const int count = static_cast<int>(m_feedCards.size());
    // A full fodder row refuses the drop only when a target is already chosen. With all slots
    // filled by inventory cards, an athlete can still be dropped as the target.
    if (!drag || !drag->ActiveDrag() || drag->Target() != NameOf(m_topTarget) || (count >= slots && m_selectedCard))
        return;
    LazyChild* record = RecordOf(*widget);
    const std::string& bottom = NameOf(m_bottomTarget);

    if (UIInventoryCard* dragged = widget->GetComponent<UIInventoryCard>()) {
        UICardHolder* holder = m_cardHolder.Get();
        CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr;
        SceneObject* slot = count < slots ? m_feedCardNodes[static_cast<std::size_t>(count)].Get() : nullptr;
        if (!holder || !tools || !slot)
            return;
        // The size is set on the holder before the card is created from it, so the copy comes out
        // small.
        holder->SizeOfCardInside(InventoryCardSize::Small);
        SceneObject* created = tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), dragged->InventoryID, -1, std::nullopt);
        UIInventoryCard* fodder = created ? created->GetComponent<UIInventoryCard>() : nullptr;
        if (!fodder)
            return;
        // Sharing the dragged card's record is what lets UpdateFeedUI mark the grid card as fodder
        // and DragEnd find the copy again.
        fodder->AssociatedLazyChild = record;
        created->GetTransform()->SetParent(slot->GetTransform(), false);
        ShowEmptyLook(slot, false);
        created->GetTransform()->SetLocalPosition({});
        created->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Read from the dragged card, because the copy receives its variable XP only in the lines
        // that follow.
        m_currentFeedXpValue += PredictXpReceivedFromEatingThisInventoryCard(*dragged);
        if (dragged->InventoryID == DWKConstants::VARIABLE_XP_CARD_INV_ID) {
            fodder->VariableXP = dragged->VariableXP;
            fodder->SetCardXPValue(dragged->VariableXP);
        } else if (const InventoryItemsDataResource::InventoryItem* item = UIInventoryCard::Item(dragged->InventoryID)) {
            fodder->SetCardXPValue(item->XpValue);
        }
        m_feedCards.emplace_back(created);
        dragged->SetDarkenatorActive(true);
        dragged->SetGoldFrameActive(true);
        // The grid card is locked while its copy lies in the slot. The copy aims at the bottom
        // area, so dragging it there takes it out of the feed.
        drag->ActiveDrag(false);
        auto* fodderDrag = created->GetComponent<ItemDragHandler>();
        if (!fodderDrag)
            fodderDrag = created->AddComponent<ItemDragHandler>();
        fodderDrag->Target(bottom);
    } else if (UICard* dragged = widget->GetComponent<UICard>()) {
        auto* athlete = dynamic_cast<UICardAwakeningTarget::UILazyCard*>(record);
        if (!athlete || !athlete->m_cardInstance)
            return;
        SceneObject* created = nullptr;
        // The first athlete dropped becomes the target and later ones become fodder. Inventory
        // cards never become the target.
        if (!m_selectedCard) {
            SceneObject* slot = m_levelUpCardNode.Get();
            if (!m_ListCard || !slot)
                return;
            created = engine::Object::Instantiate(m_ListCard, slot->GetTransform());
            created->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            m_selectedCard = created;
            if (UICard* card = created->GetComponent<UICard>()) {
                card->AssociatedLazyChild = record;
                card->Load(athlete->m_cardInstance);
            }
            // Fodder may have been placed before the target. The sum is rebuilt through FodderXp,
            // which reads the target's record, so m_selectedCard and its record link are set above
            // first.
            m_currentFeedXpValue = 0;
            for (const auto& fodder : m_feedCards)
                if (SceneObject* live = fodder.Get())
                    m_currentFeedXpValue += FodderXp(*live);
            dragged->DarkenatorActive(true);
        } else {
            SceneObject* slot = count < slots ? m_feedCardNodes[static_cast<std::size_t>(count)].Get() : nullptr;
            if (!m_SellCard || !slot)
                return;
            created = engine::Object::Instantiate(m_SellCard, slot->GetTransform());
            ShowEmptyLook(slot, false);
            // The count was taken before the new card is added, so it is also the index of the
            // slot being filled.
            PlayPulseOnFeedCard(count);
            created->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            m_feedCards.emplace_back(created);
            // The record must be linked before FodderXp below, which would otherwise find no
            // athlete and return 0.
            if (UICard* card = created->GetComponent<UICard>())
                card->AssociatedLazyChild = record;
            m_currentFeedXpValue += FodderXp(*created);
            dragged->SelectedForSellingMerging();
        }
        created->GetTransform()->SetLocalPosition({});
        auto* createdDrag = created->GetComponent<ItemDragHandler>();
        if (!createdDrag)
            createdDrag = created->AddComponent<ItemDragHandler>();
        createdDrag->DragginTemplate(m_SellCard);
        createdDrag->Target(bottom);
        if (UICard* card = created->GetComponent<UICard>()) {
            card->Load(athlete->m_cardInstance);
            if (ICardButtonProperties* properties = card->GetButtonProperties()) {
                properties->SetProperty("card_instance", 0, athlete->m_cardInstance);
                properties->SetButtonOnClick("other");
            }
        }
        dragged->DarkenatorActive(true);
        drag->ActiveDrag(false);
    } else {
        return;
    }
    // Listeners read the cost of the selection they are told about.
    RecomputeCost();
    FeedCardSelected.Raise();
}

void FeedMenu::PlayPulseOnFeedCard(int slot)
{
    const std::size_t index = static_cast<std::size_t>(slot);
    UIAnimationComp* pulse = index < m_feedCardPulseAnimations.size() ? m_feedCardPulseAnimations[index].Get() : nullptr;
    // The callback keeps a reference of its own and checks it, because the pulse node may be gone
    // when the sequence reaches its end.
    const engine::Ref<SceneObject> node = index < m_feedCardPulseNode.size() ? m_feedCardPulseNode[index] : engine::Ref<SceneObject>();
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences || !pulse)
        return;
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "");
    sequence->AddDelayEvent(0.0f);
    sequence->AddAnimationEvent(pulse, CARD_PULSE, false, 0.0f, -1.0f);
    sequence->AddCallbackEvent([node] {
        if (SceneObject* live = node.Get())
            live->SetActive(false);
    });
    sequence->StartSequence();
}

void FeedMenu::ReseatFodder()
{
    // Every slot first shows its empty look, then the occupied ones hide it again. If the second
    // of three cards is removed, the third moves to the second slot and the third slot reads
    // empty, so the next drop lands right after the last card.
    for (const auto& slot : m_feedCardNodes)
        ShowEmptyLook(slot.Get(), true);
    for (std::size_t i = 0; i < m_feedCards.size() && i < m_feedCardNodes.size(); ++i) {
        SceneObject* fodder = m_feedCards[i].Get();
        SceneObject* slot = m_feedCardNodes[i].Get();
        if (!fodder || !slot)
            continue;
        fodder->GetTransform()->SetParent(slot->GetTransform(), false);
        fodder->GetTransform()->SetLocalPosition({});
        ShowEmptyLook(slot, false);
    }
}

void FeedMenu::DragEnd(SceneObject* widget, SceneObject* under)
{
    if (!widget)
        return;
    // Undoes the lock set by DragStart.
    if (!m_doingNUF)
        if (engine::ui::Button* button = m_ConfirmButton.Get())
            button->SetInteractable(true);
    if (widget == m_selectedCard.Get())
        if (UICard* card = widget->GetComponent<UICard>()) {
            if (UIAnimationComp* animations = card->CardMedAnimations.Get())
                animations->StopAnim(CARD_REMOVE);
            card->ActiveIconRemove(false);
        }
    const std::string& top = NameOf(m_topTarget);
    const std::string& bottom = NameOf(m_bottomTarget);
    ItemDragHandler* drag = widget->GetComponent<ItemDragHandler>();
    // A copy of the name, taken while the widget is still there; an object without a drag handler
    // gets an empty target.
    const std::string target = drag ? drag->Target() : std::string();
    if (under && m_drop) {
        // A card from a slot aims at the bottom area, and releasing it there removes it. A grid
        // card aims at the top area and takes the other paths.
        if (target == bottom && under->Name() == bottom) {
            if (widget == m_selectedCard.Get()) {
                // The drag handler still takes its icon away once this event returns.
                engine::Object::Destroy(widget);
                // Cleared at once, so the two updates at the end of this method already see no
                // target. The fodder stays in its slots.
                m_selectedCard.Reset();
            } else {
                const LazyChild* record = RecordOf(*widget);
                int removed = 0;
                for (auto fodder = m_feedCards.begin(); fodder != m_feedCards.end();) {
                    SceneObject* live = fodder->Get();
                    // Matches the widget itself or any fodder with the same record.
                    if (live && (live == widget || (record && RecordOf(*live) == record))) {
                        if (const UIInventoryCard* item = live->GetComponent<UIInventoryCard>()) {
                            removed += PredictXpReceivedFromEatingThisInventoryCard(*item);
                        } else if (m_selectedCard) {
                            // Without a target, athlete fodder adds nothing to the subtraction;
                            // its worth is counted afresh when OnDrop sets a new target.
                            removed += FodderXp(*live);
                        }
                        if (live != widget)
                            engine::Object::Destroy(live);
                        fodder = m_feedCards.erase(fodder);
                    } else {
                        ++fodder;
                    }
                }
                // Taking out a 225 XP card from a total of 600 leaves 375; the clamp keeps the sum
                // from going below zero or above the feed's maximum.
                m_currentFeedXpValue = std::clamp(m_currentFeedXpValue - removed, 0, MAX_FEED_XP_VALUE);
                RecomputeCost();
                engine::Object::Destroy(widget);
                // Runs after the removed card has left m_feedCards, so the remaining cards close
                // the gap.
                ReseatFodder();
            }
        }
        // DragStart darkened the card, so a release on the bottom area by a grid card, or on
        // neither area, has to give it its normal look back.
        if ((target == top && under->Name() == bottom) || (under->Name() != top && under->Name() != bottom))
            RestoreLook(*widget);
        // Cleared for the next drag, which must see a drop of its own.
        m_drop = false;
    } else {
        RestoreLook(*widget);
    }
    for (const auto* area : {&m_topTarget, &m_bottomTarget})
        if (SceneObject* live = area->Get())
            live->SetActive(false);
    // The marks come from the selection as it stands now, after a removal or a drop has been
    // worked in. UpdateBaseCard then refreshes the prediction that confirming will use.
    UpdateFeedUI();
    UpdateBaseCard();
}

bool FeedMenu::ConfirmButtonShown() const
{
    const engine::ui::Button* button = m_ConfirmButton.Get();
    return button && button->GetSceneObject()->ActiveSelf();
}

void FeedMenu::StartConfirmButton()
{
    // The object is switched on before its clips are started.
    if (engine::ui::Button* button = m_ConfirmButton.Get())
        button->GetSceneObject()->SetActive(true);
    if (UIAnimationComp* animations = m_ConfirmButtonAnimation.Get()) {
        animations->PlayAnimByName(BTN_IN);
        animations->PlayAnimByName(BTN_PULSE);
        animations->PlayAnimByName(BTN_SHEEN);
    }
}

void FeedMenu::StopConfirmButton()
{
    UIAnimationComp* animations = m_ConfirmButtonAnimation.Get();
    // The callback runs after the closing clips and uses this reference, not the menu. Without
    // animations or a sequence manager the button is hidden straight away.
    const engine::Ref<engine::ui::Button> button = m_ConfirmButton;
    auto hide = [button] {
        if (engine::ui::Button* live = button.Get())
            live->GetSceneObject()->SetActive(false);
    };
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!animations || !sequences) {
        hide();
        return;
    }
    animations->StopAnim(BTN_PULSE);
    animations->StopAnim(BTN_SHEEN);
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "");
    sequence->AddAnimationEvent(animations, BTN_STOP, false, 0.0f, -1.0f);
    sequence->AddAnimationEvent(animations, BTN_OUT, false, 0.0f, -1.0f);
    sequence->AddCallbackEvent(hide);
    sequence->StartSequence();
}

// Rebuilds the target's side of the screen: the confirm button, bars, labels, level and cost. It
// starts from an empty state, so the early return for a missing target leaves no old bars behind.
void FeedMenu::UpdateBaseCard()
{
    if (engine::ui::Image* glow = m_feedXpBarFullGlow.Get())
        glow->GetSceneObject()->SetActive(false);
    SetFill(m_feedXpBarCurrent, 0.0f);
    SetFill(m_feedXpBarAdding, 0.0f);
    SceneObject* selected = m_selectedCard.Get();
    m_feedBaseCard = selected ? selected->GetComponent<UICard>() : nullptr;
    const bool ready = selected && !m_feedCards.empty();
    if (ready) {
        // Nothing is started when the button is already shown, so the clips do not restart with
        // each added card.
        if (!ConfirmButtonShown() && !m_doingNUF)
            StartConfirmButton();
    } else if (ConfirmButtonShown()) {
        StopConfirmButton();
    }
    const auto* target = selected ? dynamic_cast<const UICardAwakeningTarget::UILazyCard*>(RecordOf(*selected)) : nullptr;
    const std::shared_ptr<CardInstance> card = target ? target->m_cardInstance : nullptr;
    // A card at the highest level has nothing to predict, so it gets the same dashes and zero cost
    // as an empty slot. The stored new level and XP are not touched on this path.
    if (!card || card->IsMaxLevel()) {
        SetLabel(m_feedXpText, "--");
        SetLabel(m_feedXpValueText, "--");
        SetLabel(m_feedCostTextNodes, "0");
        return;
    }
    SetLabel(m_feedXpText, "XP");
    UICard* widget = m_feedBaseCard.Get();
    if (widget)
        widget->ShowLevelUpArrow(!m_feedCards.empty());
    const Preview preview = PredictFeed(*card, m_currentFeedXpValue);
    // FeedMenuConfirmOnClick writes exactly these two values, so this method has to run after each
    // change of target or fodder.
    m_feedBaseCardNewLevel = preview.m_level;
    m_feedBaseCardNewExp = preview.m_storedExp;
    if (preview.m_atMax)
        if (engine::ui::Image* glow = m_feedXpBarFullGlow.Get())
            glow->GetSceneObject()->SetActive(true);
    // For the card that reaches level 4 with 50 XP this reads "50/150".
    SetLabel(m_feedXpValueText, std::to_string(preview.m_exp) + "/" + std::to_string(preview.m_shownTotal));
    SetFill(m_feedXpBarCurrent, preview.m_currentBar);
    SetFill(m_feedXpBarAdding, preview.m_addingBar);
    if (widget) {
        widget->PopulateForFeedMenuAsBase();
        const std::string level = std::to_string(preview.m_level);
        // Only a level that differs from the present one is coloured, so the colour tells the
        // player that the feed will level the card.
        const std::string shown =
            preview.m_level != card->GetLevel() ? std::string("<color=") + NEW_LEVEL_COLOUR + ">" + level + "</color>" : level;
        SetLabel(widget->GetLevelText(), shown + "/" + std::to_string(card->GetCardData().GetMaxLevel()));
    }
    SetLabel(m_feedCostTextNodes, StringUtils::FormatThousandSeperator(m_currentFeedCost));
}

void FeedMenu::AllowFullscreenCard(bool allow)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->CanOpenFullscreenCard(allow);
}

// Arms the feed. FeedMenuConfirmOnClick does nothing until this flag is set, and full-screen cards
// stay blocked meanwhile.
void FeedMenu::OnConfirmBtnOnClick()
{
    AllowFullscreenCard(false);
    m_buttonWasClicked = true;
}

// Takes back the arming after a refused feed, so the next attempt needs a new click. The callers
// allow full-screen cards again themselves.
void FeedMenu::Disarm()
{
    m_buttonWasClicked = false;
    if (UIAnimationComp* animations = m_ConfirmButtonAnimation.Get())
        animations->PlayAnimByName(BTN_IN);
}

void FeedMenu::ShowError(const char* key)
{
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    // Covers a transition manager that appeared after Awake. The key is then set before the popup
    // is shown, so the text is in place when it opens.
    if (!m_errorKey && transitions)
        m_errorKey = transitions->m_errorKey;
    if (m_errorKey)
        m_errorKey->SetValue(key);
    if (transitions)
        transitions->ShowPopup(ERROR_POPUP);
}

// Feeds the selection to the target in two phases. The first gathers the fodder and checks the
// team, the cash, the level service and the target; a refusal there changes neither cash nor
// cards. The second takes the cash, removes the fodder, writes the predicted level and reports the
// feed. New checks belong before the charge.
void FeedMenu::FeedMenuConfirmOnClick(bool /*askGoldConfirm*/)
{
    SaveManager::SaveScope saveScope;
    SceneObject* selected = m_selectedCard.Get();
    const auto* target = selected ? dynamic_cast<const UICardAwakeningTarget::UILazyCard*>(RecordOf(*selected)) : nullptr;
    if (!m_feedBaseCard || !target || !target->m_cardInstance || m_feedCards.empty() || !m_buttonWasClicked)
        return;
    const std::shared_ptr<CardInstance> card = target->m_cardInstance;
    TeamManager* teams = FindSingleton<TeamManager>();
    CardCollection* collection = FindSingleton<CardCollection>();
    UserState* user = PlayerStateServices::FindLiveUserState();
    UserStateSave* record = Record();
    if (!teams || !collection || !user || !record) {
        engine::Console::Error("FeedMenu: the feed needs the team manager, the collection and the player state", this);
        return;
    }
    teams->FeedCardNodes.clear();
    // Handed over before SetCardLevel changes the card, so the earlier level and XP are what the
    // team manager receives.
    teams->SetPreviousCardInstance(*card);
    std::vector<std::shared_ptr<CardInstance>> remaining;
    // Starts as the whole collection and loses each fed athlete in the loop below. What is left
    // must still be able to form a valid team.
    collection->GetAllCards(remaining);
    std::vector<std::shared_ptr<CardInstance>> fedCards;
    std::map<int, int> fedItems;
    std::vector<const UIInventoryCard*> fedInventory;
    for (const auto& fodder : m_feedCards) {
        SceneObject* live = fodder.Get();
        if (!live)
            continue;
        teams->FeedCardNodes.push_back(fodder);
        if (const auto* athlete = dynamic_cast<const UICardAwakeningTarget::UILazyCard*>(RecordOf(*live)); athlete && athlete->m_cardInstance) {
            fedCards.push_back(athlete->m_cardInstance);
            remaining.erase(std::remove(remaining.begin(), remaining.end(), athlete->m_cardInstance), remaining.end());
        } else if (const UIInventoryCard* item = live->GetComponent<UIInventoryCard>()) {
            fedInventory.push_back(item);
        }
    }
    if (!teams->CanFormValidTeamFromCards(remaining)) {
        // The selection stays in its slots after a refusal, so the player can exchange a card and
        // confirm again.
        Disarm();
        ShowError(TEAM_ERROR_KEY);
        AllowFullscreenCard(true);
        return;
    }
    const int cost = m_currentFeedCost;
    if (!Wallet::CanAfford(user, "CASH", cost)) {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(NOT_ENOUGH_SILVER_POPUP);
        Disarm();
        AllowFullscreenCard(true);
        return;
    }
    SetCardLevelService* levels = FindGameService<SetCardLevelService>();
    // The target is looked up again by instance id, because the level service can only help a card
    // that is still in the collection.
    if (!levels || !collection->GetCardByInstanceID(card->GetInstanceID())) {
        engine::Console::Error("FeedMenu: the target card can no longer be levelled; nothing was fed", this);
        Disarm();
        AllowFullscreenCard(true);
        return;
    }
    std::vector<int> analyticsItems;
    for (const UIInventoryCard* item : fedInventory) {
        // The event gets totals per item and the analytics a flat list: two units of item 12 and
        // one of item 15 give {12: 2, 15: 1} and 12, 12, 15.
        ++fedItems[item->InventoryID];
        analyticsItems.push_back(item->InventoryID);
    }

    // Everything is checked: the cash and the fodder go first, so the level service's save holds
    // the whole feed.
    if (Wallet::Apply(user, WalletChange().By("CASH", -static_cast<std::int64_t>(cost)), "FeedMenu") != EWalletRefusal::NONE) {
        // A refused charge ends the feed here, with the fodder, the inventory and the target's
        // level still as they were.
        Disarm();
        AllowFullscreenCard(true);
        return;
    }
    for (const auto& fed : fedCards)
        collection->RemoveCardInstance(fed.get());
    for (const UIInventoryCard* item : fedInventory) {
        const std::size_t id = static_cast<std::size_t>(item->InventoryID);
        // An id outside the list or a count already at zero is skipped, so the stored count never
        // drops below zero here.
        if (id < record->InventoryItems.size() && record->InventoryItems[id] > 0)
            --record->InventoryItems[id];
        if (item->InventoryID == DWKConstants::VARIABLE_XP_CARD_INV_ID) {
            auto& values = record->VariableXpCardValues;
            // Removes one entry by value: feeding a 100 XP card from 100, 250, 100 leaves 250,
            // 100. Equal entries are interchangeable, so it does not matter which one goes.
            if (auto found = std::find(values.begin(), values.end(), item->VariableXP); found != values.end())
                values.erase(found);
        }
    }
    if (!fedInventory.empty())
        record->MarkChanged();
    // Writes the prediction the player saw, as last stored by UpdateBaseCard, instead of computing
    // it again.
    levels->SetCardLevel(card->GetInstanceID(), m_feedBaseCardNewLevel, m_feedBaseCardNewExp);
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->OnFeedCard(card->GetID(), -cost, static_cast<int>(m_feedCards.size()), analyticsItems);
    CardFeed.Raise(card->GetID(), -cost, static_cast<int>(m_feedCards.size()), fedItems);

    // Called while the target is still selected, because the full-screen data is taken from its
    // record. m_feedCards also stays filled for the grid clean-up below.
    OpenFullscreenCard();

    // The fed records leave the grid, from its end; the variable-XP cards left are renumbered.
    if (GridLayoutPages* grid = m_CardsLayout.Get()) {
        auto& items = grid->LazyChildren();
        std::size_t toRemove = m_feedCards.size();
        bool variableRemoved = false;
        // Walking from the end keeps the indices still to be visited valid after an erase, and the
        // counter ends the walk once every fed record is found.
        for (std::size_t i = items.size(); i-- > 0 && toRemove > 0;) {
            const LazyChild* item = items[i].get();
            const bool fed = std::any_of(m_feedCards.begin(), m_feedCards.end(), [item](const engine::Ref<SceneObject>& fodder) {
                SceneObject* live = fodder.Get();
                return live && RecordOf(*live) == item;
            });
            if (!fed)
                continue;
            // Read before the erase, which may free the record.
            if (const auto* inventory = dynamic_cast<const UILazyInventoryCard*>(item); inventory && inventory->VariableXpIndex >= 0)
                variableRemoved = true;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            --toRemove;
        }
        // The indices must follow the shortened value list: if the cards were 0, 1, 2 and card 1
        // was fed, the old 2 becomes 1.
        if (variableRemoved && !record->VariableXpCardValues.empty()) {
            int index = 0;
            for (const auto& item : items)
                if (auto* inventory = dynamic_cast<UILazyInventoryCard*>(item.get()); inventory && inventory->VariableXpIndex >= 0)
                    inventory->VariableXpIndex = index++;
        }
    }
    // The XP sum starts again at zero and a further feed needs a new click. The widgets remain
    // until OnFullScreenClosed.
    m_currentFeedXpValue = 0;
    m_buttonWasClicked = false;
    if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(LEVEL_ATHLETE_X_TIMES, 1, 1, false);
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
    DWKUtils::GACheckForCloudSync();
}

void FeedMenu::OpenFullscreenCard()
{
    TeamManager* teams = FindSingleton<TeamManager>();
    SceneObject* selected = m_selectedCard.Get();
    const auto* target = selected ? dynamic_cast<const UICardAwakeningTarget::UILazyCard*>(RecordOf(*selected)) : nullptr;
    if (teams && target && target->m_cardInstance) {
        // The team manager receives the target before the popup is shown, so the data is there
        // when the popup opens.
        teams->m_feedBaseCardInstance = target->m_cardInstance;
        teams->m_feedBaseCardId = target->m_cardInstance->GetID();
        teams->SetFullscreenCardFeed();
    }
    CoveringPopup::Hooks hooks;
    hooks.m_hideHud = true;
    // The hooks call back into this menu; OnDestroy releases the watch that holds them.
    hooks.m_onShown = [this] { OnFullScreenShown(); };
    hooks.m_onClosed = [this] { OnFullScreenClosed(); };
    if (m_fullScreen.Watch(*GetTransform()->Root()->GetSceneObject(), FULL_SCREEN, std::move(hooks)))
        FindSingleton<UITransitionManager>()->ShowPopup(FULL_SCREEN);
}

// Hides the selection but keeps it alive, since the lists and records are still in use;
// OnFullScreenClosed destroys it.
void FeedMenu::OnFullScreenShown()
{
    if (SceneObject* selected = m_selectedCard.Get())
        selected->SetActive(false);
    for (const auto& fodder : m_feedCards)
        if (SceneObject* live = fodder.Get())
            live->SetActive(false);
    for (const auto& slot : m_feedCardNodes)
        ShowEmptyLook(slot.Get(), true);
}

void FeedMenu::OnFullScreenClosed()
{
    if (SceneObject* selected = m_selectedCard.Get())
        engine::Object::Destroy(selected);
    // The references are dropped along with the objects, so the updates below start from an empty
    // selection and hide the confirm button.
    m_selectedCard.Reset();
    for (const auto& fodder : m_feedCards)
        if (SceneObject* live = fodder.Get())
            engine::Object::Destroy(live);
    m_feedCards.clear();
    if (GridLayoutPages* grid = m_CardsLayout.Get()) {
        // Only the sorts that read what a feed changes are run again.
        if (static_cast<int>(grid->CurrentSort()) < static_cast<int>(CardSort::SortName))
            grid->ApplyCurrentSortTypeLazy();
        // Needed under every sort, because the fed records have left the list and the page has to
        // show the cards that moved up.
        grid->ReloadCurrentPage();
    }
    UpdateBaseCard();
    UpdateFeedUI();
    UpdatePageText();
    ShowCardLimit();
    // Fewer cards can mean fewer pages. On page 3 of 3 forward goes off and back stays on, with a
    // single page both go off, and on an earlier page the buttons keep their state.
    if (m_totalPages <= 1 || m_currentPage >= m_totalPages)
        SetPageButtons(m_totalPages > 1, false);
    // The guided feed ends here too (it acts only while the main path is still at its step).
    if (IFeedMenuTutorial* tutorial = IFeedMenuTutorial::Find())
        tutorial->OnFeedFinished();
}

void FeedMenu::UpdatePageText()
{
    if (const GridLayoutPages* grid = m_CardsLayout.Get()) {
        // The grid owns the page numbers and these fields are copies, so this has to run after
        // each page change and before the buttons are set. Without a grid the old numbers stay.
        m_totalPages = grid->TotalPages();
        m_currentPage = grid->CurrentPage();
    }
    SetLabel(m_pageNum, std::to_string(m_currentPage) + " / " + std::to_string(m_totalPages));
}

void FeedMenu::SetPageButtons(bool backEnabled, bool forwardEnabled)
{
    CardPickerWidgets::SetPageButtons(m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn, backEnabled, forwardEnabled);
}

void FeedMenu::PrevPageOnClick()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || m_totalPages <= 1)
        return;
    // Turning a page is no change of sort, so the newly bound cards should not play the sort
    // animation.
    UICard::ShouldPlaySortAnim(false);
    grid->OnPrevPage();
    UpdatePageText();
    // The page's widgets now stand for other records, so their marks and drag locks are worked out
    // again.
    UpdateFeedUI();
    // Going back from page 3 to 2 leaves back on; reaching page 1 turns it off. A later page
    // exists after a step back, so forward is on.
    SetPageButtons(m_currentPage > 1, true);
}

void FeedMenu::NextPageOnClick()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || m_totalPages <= 1)
        return;
    UICard::ShouldPlaySortAnim(false);
    grid->OnNextPage();
    UpdatePageText();
    UpdateFeedUI();
    // The mirror case: from page 2 to 3 of 3, back is on and forward goes off.
    SetPageButtons(true, m_currentPage < m_totalPages);
}

void FeedMenu::FirstPage()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || m_totalPages <= 1)
        return;
    UICard::ShouldPlaySortAnim(false);
    grid->OnFirstPage();
    UpdatePageText();
    UpdateFeedUI();
    // With more than one page, which the check above ensures, the first page always has a page
    // after it.
    SetPageButtons(false, true);
}

void FeedMenu::LastPage()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid || m_totalPages <= 1)
        return;
    UICard::ShouldPlaySortAnim(false);
    grid->OnLastPage();
    UpdatePageText();
    UpdateFeedUI();
    // For the same reason the last page always has one before it.
    SetPageButtons(true, false);
}

void FeedMenu::FeedBtnEndAnimInNuf()
{
    // The confirm button takes clicks exactly when m_doingNUF is off.
    if (engine::ui::Button* button = m_ConfirmButton.Get())
        button->SetInteractable(!m_doingNUF);
}
