/*
 * Runs the screen on which cards are dragged from a paged grid into the slots of a tour team. Two
 * arrays indexed by slot hold the state, one of card instances and one of slot widgets, and the
 * compact card list is rebuilt from the first before chemistry and reward strength are worked out.
 * A drag goes through DragStart, OnDrop and DragEnd, which share a flag saying whether the dragged
 * widget must survive. Start may refill the slots from the slot's earlier tour, and
 * DelayedStartTour hands the widgets' cards to the tour manager and then leaves the screen. The
 * lazy policy at the top fills grid cells as they are bound and marks cards that are already
 * taken.
 */
#include "progression/tours/TourSelectPlayersLuaFunctions.h"

#include <cmath>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/team/TeamCardLinks.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"

using engine::SceneObject;

namespace {

UICard* CardOf(SceneObject* obj) { return obj ? obj->GetComponent<UICard>() : nullptr; }
ItemDragHandler* DragOf(SceneObject* obj) { return obj ? obj->GetComponent<ItemDragHandler>() : nullptr; }

void Show(const TourSelectPlayersLuaFunctions::Node& node, bool value)
{
    if (SceneObject* live = node.Get())
        live->SetActive(value);
}

// Grid cells can hold either card type, so the athlete card is tried first and the inventory card
// second. A null object or one with neither component is left alone.
void Darken(SceneObject* obj, bool value)
{
    if (UICard* card = CardOf(obj))
        card->DarkenatorActive(value);
    else if (auto* item = obj ? obj->GetComponent<UIInventoryCard>() : nullptr)
        item->SetDarkenatorActive(value);
}

// Gives the cards of the default deck, or an empty list when the deck manager or that deck is
// absent, so callers can loop over it without a check.
TourSelectPlayersLuaFunctions::CardList LineUp()
{
    TourSelectPlayersLuaFunctions::CardList team;
    if (const DeckManager* decks = FindSingleton<DeckManager>())
        if (const DeckData* deck = decks->GetDeck(DeckManager::DEFAULT_DECK))
            deck->GetAllCardInstancesInTeam(team);
    return team;
}

}  // namespace

// Binds the cell first and then lays the marks over it: line-up cards, cards on live tours, cards
// picked into slots, and last the new flag. A cell without a widget or a card is skipped.
void TourSelectLazyPolicy::BindAthlete(const LazyAthleteBinding<TourSelectPlayersLuaFunctions>& athlete)
{
    UICard* shown = athlete.m_shown;
    const std::shared_ptr<CardInstance>& card = athlete.m_card;
    const TourSelectPlayersLuaFunctions* screen = athlete.m_screen;
    if (!shown || !card)
        return;
    shown->StopAllAnimations();
    LazyCardSetTools::BindAthlete(athlete.m_item, card, shown, nullptr, false);
    // Both ids must match here, so a second copy of a line-up card is not marked by this loop.
    for (const auto& member : LineUp())
        if (member && member->GetID() == card->GetID() && member->GetInstanceID() == card->GetInstanceID())
            CardPickerWidgets::ShowUnavailable(*shown, true, 0);
    if (const ICardScreenTours* tours = FindSingleton<ICardScreenTours>())
        for (const int id : tours->InstanceIdsOnLiveTours())
            if (id == card->GetInstanceID())
                CardPickerWidgets::ShowUnavailable(*shown, false, card->GetID());
    // Slot picks are matched by card id, not instance id. With copies 5 and 9 of card 12, putting
    // copy 5 in a slot marks copy 9 as well.
    if (screen)
        for (const auto& picked : screen->SlotCards())
            if (picked && picked->GetID() == card->GetID())
                CardPickerWidgets::ShowUnavailable(*shown, false, card->GetID());
    if (const CardCollection* collection = FindSingleton<CardCollection>())
        shown->SetNew(collection->IsCardNew(*card));
}

void TourSelectLazyPolicy::ReleaseAthlete(const LazyAthleteBinding<TourSelectPlayersLuaFunctions>& athlete) { LazyCardSetTools::ReleaseAthlete(athlete.m_shown, true); }

// Inventory cards share the grid but are not athletes, so each one bound here ends up darkened
// whatever its id. A missing table row gives a price of 0.
void TourSelectLazyPolicy::BindInventory(const LazyInventoryBinding& inventory)
{
    UIInventoryCard& card = inventory.m_card;
    const int cardId = inventory.m_cardId;
    if (CardUITools::Exists())
        CardUITools::Instance()->PopulateInventoryCard(card.GetSceneObject(), cardId, -1, std::nullopt, true);
    card.GetSceneObject()->SetActive(true);
    card.SetCardPriceString(std::to_string(inventory.m_row ? inventory.m_row->SellValue : 0));
    // This card id alone has an XP value that differs from one entry to the next, so it is looked
    // up by the entry's index and both stored on the card and shown.
    if (cardId == DWKConstants::VARIABLE_XP_CARD_INV_ID) {
        card.VariableXP = CardPickerWidgets::VariableXpValue(inventory.m_variableXpIndex);
        card.SetCardXPValue(card.VariableXP);
    }
    card.SetDarkenatorActive(true);
}

// Gives the bar length as a fraction of its full width, with each row worth 1/n of it. Below the
// first minimum the bar grows in proportion to power; inside row i it is (i + 1)/n plus the
// position within the band. With rows 100-200 and 200-300, power 50 gives 50/100/2 = 0.25, and
// power 150 gives 0.5 + 0.5/2 = 0.75.
float TourSelectPlayersLuaFunctions::RewardStrengthFraction(float power, const std::vector<TourPowerBand>& rows)
{
    // Without rows, or with a first minimum of 0 or less, the bar has no length rather than an
    // infinite or undefined one.
    if (rows.empty() || !(rows.front().m_teamPowerMin > 0.0f))
        return 0.0f;
    const float n = static_cast<float>(rows.size());
    float b = power / rows.front().m_teamPowerMin / n;
    float c = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TourPowerBand& row = rows[i];
        // Both ends of a band count as inside and the loop does not stop at a match, so the later
        // row wins on a shared edge. At power 200 in bands 100-200 and 200-300, the first gives
        // 0.5 + 0.5 and the second 1.0 + 0, so the bar does not jump.
        if (power < row.m_teamPowerMin || power > row.m_teamPowerMax)
            continue;
        const float span = row.m_teamPowerMax - row.m_teamPowerMin;
        // A band whose minimum equals its maximum has no width to divide by, so it adds only its
        // whole step.
        b = span > 0.0f ? (power - row.m_teamPowerMin) / span / n : 0.0f;
        c = static_cast<float>(i + 1) / n;
    }
    const float fraction = c + b;
    // A NaN power fails both range comparisons above and so gets into the band arithmetic; this
    // test turns the result into an empty bar.
    return std::isfinite(fraction) ? fraction : 0.0f;
}

void TourSelectPlayersLuaFunctions::OnEnable()
{
    // OnDisable passes the same event with false. The two calls must stay a pair, or the handlers
    // would outlive the time the screen is enabled.
    CardPickerWidgets::HookDrags(this, DropHandlerTour::onDrop(), true);
}

void TourSelectPlayersLuaFunctions::OnDisable()
{
    CardPickerWidgets::HookDrags(this, DropHandlerTour::onDrop(), false);
}

void TourSelectPlayersLuaFunctions::Awake()
{
    if (CardCollection* collection = FindSingleton<CardCollection>())
        m_cardCollection = collection->GetCollection();
    // The drop targets stay hidden until DragStart shows them, and DragEnd hides them again.
    Show(m_bottomTarget, false);
    for (const Node& target : m_topTargets)
        Show(target, false);
    m_teamCardInstancesFullList.fill(nullptr);
    m_teamUiCardsFullList.fill(nullptr);
    // The full width is read once, before the first refresh resizes the bar. Reading it at each
    // refresh would take an already shortened bar as the full one and shrink it further every
    // time.
    if (const engine::ui::RectTransform* bar = m_rewardStrengthBarRT.Get())
        m_StrengthBarWidth = bar->SizeDelta().x;
}

void TourSelectPlayersLuaFunctions::Start()
{
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->CurrentSort(CardSort::SortAttack);
    // The layout has to be found before PopulateCollection, SetupLazyGrid and the page calls
    // below, since they all work through it.
    if (SceneObject* node = m_CardsNode.Get())
        m_CardsLayout = node->GetComponent<GridLayoutPages>();
    // Asks the refresh below to try the earlier team. SelectPrevious clears the flag again, so the
    // attempt is made once per Start.
    if (m_currentlySelectedTour)
        m_currentlySelectedTour->m_showPrevious = true;
    m_currentSort = m_displayedSort = m_currentDirection = m_displayedDirection = 0;
    // The slots are refilled before the page is marked, so RefreshPage already finds the restored
    // cards through IsPicked.
    RefreshTeamSelectUI();
    PopulateCollection();
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->SetupLazyGrid();
    RefreshPage();
    UpdatePageText();
    TeamScreenParts::SetStartButtons(m_CardsLayout.Get(), m_firstPageBtn.Get(), m_previousPageBtn.Get(), m_nextPageBtn.Get(),
                                     m_lastPageBtn.Get());
}

// Target names serve as identities in the drag code: slot widgets carry this name as their second
// target, and DragEnd and OnDrop compare the pointer's object with it. It is empty when the first
// target is missing.
std::string TourSelectPlayersLuaFunctions::FirstTopName() const { return m_topTargets[0] ? m_topTargets[0]->Name() : std::string(); }
std::string TourSelectPlayersLuaFunctions::BottomName() const { return m_bottomTarget ? m_bottomTarget->Name() : std::string(); }

void TourSelectPlayersLuaFunctions::PopulateCollection()
{
    SetAthleteSettings(m_CardMed, m_CardSml, m_CardsNode.Get(), FirstTopName());
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    AddAthleteItems(*grid, m_cardCollection, this, SLOTS);
    grid->SetLazyChildrenComparers(std::make_shared<LazyCardComparers>());
}

// Looks for this exact instance, first in the grid records behind the slot widgets and then in the
// slot list; one hit is enough. Another copy with the same card id does not count here, unlike in
// BindAthlete.
bool TourSelectPlayersLuaFunctions::IsPicked(const CardInstance& card) const
{
    for (const auto& widget : m_teamUiCardsFullList)
        if (const UICard* shown = widget.Get())
            if (const auto* item = dynamic_cast<const UILazyCard*>(shown->AssociatedLazyChild); item && item->m_cardInstance &&
                                                                                                  item->m_cardInstance->GetInstanceID() == card.GetInstanceID())
                return true;
    for (const auto& picked : m_teamCardInstancesFullList)
        if (picked && picked->GetInstanceID() == card.GetInstanceID())
            return true;
    return false;
}

void TourSelectPlayersLuaFunctions::RefreshPage()
{
    // Records that are not athlete cards yield a null card and false marks. A card counts as taken
    // either because its record says it is on a tour or because it sits in a slot now.
    CardPickerWidgets::RefreshPageMarks(m_CardsLayout.Get(), [this](const LazyChild* record) {
        const auto* item = dynamic_cast<const UILazyCard*>(record);
        const CardInstance* card = item ? item->m_cardInstance.get() : nullptr;
        return CardPickerWidgets::PageCardMarks{card, item && item->IsInLineup, (item && item->IsInTour) || (card && IsPicked(*card))};
    });
}

void TourSelectPlayersLuaFunctions::UpdatePageText()
{
    // Without a grid the last known page numbers are kept and still written to the label.
    if (const GridLayoutPages* grid = m_CardsLayout.Get()) {
        m_totalPages = grid->TotalPages();
        m_currentPage = grid->CurrentPage();
    }
    if (engine::ui::Text* label = m_pageNum.Get())
        label->SetText(TeamScreenParts::PageText(m_currentPage, m_totalPages));
}

void TourSelectPlayersLuaFunctions::TurnPage(TeamScreenParts::PageMove move)
{
    // When the page did not move, the text and marks are still right, so nothing is refreshed.
    if (!TeamScreenParts::MovePage(m_CardsLayout.Get(), move, m_firstPageBtn.Get(), m_previousPageBtn.Get(), m_nextPageBtn.Get(),
                                   m_lastPageBtn.Get()))
        return;
    UpdatePageText();
    RefreshPage();
}

void TourSelectPlayersLuaFunctions::FirstPage() { TurnPage(TeamScreenParts::PageMove::First); }
void TourSelectPlayersLuaFunctions::PrevPageOnClick() { TurnPage(TeamScreenParts::PageMove::Previous); }
void TourSelectPlayersLuaFunctions::NextPageOnClick() { TurnPage(TeamScreenParts::PageMove::Next); }
void TourSelectPlayersLuaFunctions::LastPage() { TurnPage(TeamScreenParts::PageMove::Last); }

// The start button is hidden and the prompt shown before SelectPrevious runs, because that call
// reverses both when the whole team could be restored. Doing it afterwards would hide the button
// again. The closing refreshes then take in whatever was placed in the slots.
void TourSelectPlayersLuaFunctions::RefreshTeamSelectUI()
{
    UpdateTourInformation();
    RefreshTeamChemistryUI();
    if (engine::ui::Button* start = m_startTourBtn.Get())
        start->GetSceneObject()->SetActive(false);
    Show(m_select5PlayerTxt, true);
    if (m_currentlySelectedTour && m_currentlySelectedTour->m_showPrevious)
        SelectPrevious();
    RefreshTeamChemistryUI();
    RefreshRewardStrengthFill();
}

void TourSelectPlayersLuaFunctions::UpdateTourInformation()
{
    const int length = m_currentlySelectedTour ? m_currentlySelectedTour->m_selectedTourLength : 0;
    if (LocaliseText* duration = m_tourDurationLocalise.Get()) {
        // Replacements are added to the label, so old ones are dropped first. The length is in
        // hours: 8 is passed on as 8 * 3600 = 28800 seconds.
        duration->ClearReplacements();
        duration->AddReplacement("%s", DWKUtils::GetExpiryTimeFormattedAlternate(length * 3600, false), false);
        duration->SetKey("TOUR_DURATION");
    }
    // With no selected tour the silver reward is shown. The two reward objects are always given
    // opposite states.
    const bool silver = !m_currentlySelectedTour || m_currentlySelectedTour->m_isSilver;
    Show(m_rewardSilverObject, silver);
    Show(m_rewardXpObject, !silver);
}

// Rebuilds the compact list from the slot array, keeping slot order and leaving out empty slots:
// A, null, B becomes A, B. The slot array is the source of truth, so cards pushed straight into
// the compact list last only until the next refresh.
void TourSelectPlayersLuaFunctions::SetCardInstanceList()
{
    m_teamCardInstances.clear();
    for (const auto& card : m_teamCardInstancesFullList)
        if (card)
            m_teamCardInstances.push_back(card);
}

void TourSelectPlayersLuaFunctions::RefreshTeamChemistryUI()
{
    SetCardInstanceList();
    // Without a team manager the chemistry text keeps its old value, while the position marks
    // below are still updated.
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        TeamScreenParts::ShowChemistry(m_chemistryLocalise.Get(), teams->GetTeamChemistry(m_teamCardInstances, true, nullptr, true));
    TeamScreenParts::ShowSubPositions(m_circleOn, m_circleOff, m_textPositionOn, m_textPositionOff, m_teamCardInstances);
}

void TourSelectPlayersLuaFunctions::RefreshRewardStrengthFill()
{
    SetCardInstanceList();
    const ITourTeamSelection* tours = FindSingleton<ITourTeamSelection>();
    engine::ui::RectTransform* bar = m_rewardStrengthBarRT.Get();
    if (!tours || !bar)
        return;
    const int length = m_currentlySelectedTour ? m_currentlySelectedTour->m_selectedTourLength : 0;
    const float fraction = RewardStrengthFraction(tours->GetTeamPower(m_teamCardInstances), tours->GetTourDataForTourLength(length));
    // Only the width changes, and always from the stored full width: a fraction of 0.75 with a
    // width of 400 gives 300.
    bar->SetSizeDelta({fraction * m_StrengthBarWidth, bar->SizeDelta().y});
}

// Tries to put the cards of the tour in the selected slot back into the team. Fewer ids than SLOTS
// restores nothing, but with enough ids each card is judged on its own, so a partial team can
// result.
void TourSelectPlayersLuaFunctions::SelectPrevious()
{
    // Cleared before the early returns, so a failed attempt is not repeated by a later refresh.
    if (m_currentlySelectedTour)
        m_currentlySelectedTour->m_showPrevious = false;
    m_teamCardInstances.clear();
    m_topCards.clear();
    const ITourTeamSelection* tours = FindSingleton<ITourTeamSelection>();
    if (!tours)
        return;
    const std::vector<int> ids = tours->GetTourCardIds(m_currentlySelectedTour ? m_currentlySelectedTour->m_selectedTourSlot : 0);
    if (ids.size() < static_cast<std::size_t>(SLOTS))
        return;
    const CardList team = FindSingleton<TeamManager>() ? FindSingleton<TeamManager>()->GetAllCardInstancesInTeam(true) : CardList{};
    const CardCollection* collection = FindSingleton<CardCollection>();
    bool failed = false;
    for (int i = 0; i < SLOTS; ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        const std::shared_ptr<CardInstance> card = collection ? collection->GetCardByInstanceID(id) : nullptr;
        bool inTeam = false;
        for (const auto& member : team)
            inTeam = inTeam || (member && card && member->GetInstanceID() == card->GetInstanceID());
        // A card is turned down when it is no longer in the collection, belongs to the current
        // team, or is on an unfinished tour. Its slot stays empty, and a single refusal is enough
        // to keep the start button hidden.
        if (!card || inTeam || tours->IsInstanceOnTour(id)) {
            failed = true;
            continue;
        }
        ChangeAthlete(i, card);
    }
    if (!failed) {
        if (engine::ui::Button* start = m_startTourBtn.Get())
            start->GetSceneObject()->SetActive(true);
        Show(m_select5PlayerTxt, false);
    }
}

// Slot widgets are reused for other cards, so the card and its button are always set together;
// otherwise the button could still belong to the previous card.
void TourSelectPlayersLuaFunctions::LoadSlotCard(UICard& widget, const std::shared_ptr<CardInstance>& card)
{
    widget.Load(card);
    LazyCardSetTools::SetCardButton(widget, card);
}

// Builds the widget for a slot and gives null when the card prefab or the slot's node is missing.
// The slot is not range-checked, so callers must pass 0 to SLOTS - 1.
UICard* TourSelectPlayersLuaFunctions::MakeSlotCard(int slot, const std::shared_ptr<CardInstance>& card)
{
    SceneObject* parent = m_selectedCardNodes[static_cast<std::size_t>(slot)].Get();
    if (!m_CardMed || !parent)
        return nullptr;
    SceneObject* widget = engine::Object::Instantiate(m_CardMed, parent->GetTransform());
    widget->GetTransform()->SetSiblingIndex(2);
    widget->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    widget->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    UICard* shown = widget->GetComponent<UICard>();
    if (!shown)
        return nullptr;
    shown->IsTopObject(true);
    // The handler is added only when the prefab lacks one, so a widget does not end up with two.
    ItemDragHandler* drag = DragOf(widget);
    if (!drag)
        drag = widget->AddComponent<ItemDragHandler>();
    drag->DragginTemplate(m_CardSml);
    drag->Target(BottomName());
    // A filled second target is what tells a slot card from a grid card later: OnDrop treats a
    // card whose second target is empty as belonging to the grid.
    drag->Target2(FirstTopName());
    if (!widget->GetComponent<ICardButtonProperties>())
        widget->AddComponent<CardButtonProperties>();
    LoadSlotCard(*shown, card);
    return shown;
}

// Fills one slot from code rather than by a drag. An index out of range or a null card changes
// nothing.
void TourSelectPlayersLuaFunctions::ChangeAthlete(int cardNum, const std::shared_ptr<CardInstance>& instance)
{
    if (cardNum < 0 || cardNum >= SLOTS || !instance)
        return;
    UICard* widget = MakeSlotCard(cardNum, instance);
    const auto slot = static_cast<std::size_t>(cardNum);
    if (widget)
        m_topCards.emplace_back(widget->GetSceneObject());
    m_teamCardInstances.push_back(instance);
    HandleDropTargetsEmptyvisibility(cardNum, -1);
    m_teamCardInstancesFullList[slot] = instance;
    m_teamUiCardsFullList[slot] = widget;
    // Must come after the slot array is written, because the refresh rebuilds the team from it.
    RefreshTeam();
}

void TourSelectPlayersLuaFunctions::RefreshTeam()
{
    RefreshTeamChemistryUI();
    RefreshRewardStrengthFill();
}

// Hides the empty-slot picture of one slot and shows that of another; -1 means none. Moving a card
// from slot 0 to slot 2 calls it with (2, 0).
void TourSelectPlayersLuaFunctions::HandleDropTargetsEmptyvisibility(int deactivate, int activate)
{
    if (deactivate >= 0 && deactivate < SLOTS)
        Show(m_emptyCardSlots[static_cast<std::size_t>(deactivate)], false);
    if (activate >= 0 && activate < SLOTS)
        Show(m_emptyCardSlots[static_cast<std::size_t>(activate)], true);
}

// Finds the slot whose widget is this very object, or -1 for grid cards, null and widgets already
// taken out of the array. The drag code relies on that -1 to tell where a card came from.
int TourSelectPlayersLuaFunctions::GetSlotId(SceneObject* obj) const
{
    for (std::size_t i = 0; i < m_teamUiCardsFullList.size(); ++i)
        if (const UICard* card = m_teamUiCardsFullList[i].Get(); card && obj && card->GetSceneObject() == obj)
            return static_cast<int>(i);
    return -1;
}

// Goes by the slot widgets, not by the card instances.
bool TourSelectPlayersLuaFunctions::Full() const
{
    for (const auto& widget : m_teamUiCardsFullList)
        if (!widget)
            return false;
    return true;
}

// The slot is used as an index without a check; OnDrop calls this only after it has checked the
// drop index.
void TourSelectPlayersLuaFunctions::Pulse(int slot)
{
    if (UIAnimationComp* pulse = m_teamCardNodes[static_cast<std::size_t>(slot)].Get())
        pulse->PlayAnimByName(PULSE_CLIP);
}

void TourSelectPlayersLuaFunctions::DragStart(SceneObject* obj)
{
    // Reset for each drag, so that a drop which kept its widget does not affect the next one.
    m_dontDestroyOnDrop = false;
    Darken(obj, true);
    Show(m_bottomTarget, true);
    for (const Node& target : m_topTargets)
        Show(target, true);
}

// Cleans up after OnDrop, whose results it reads: the keep flag and the slot array. A grid card
// released on the top target matches no branch and so keeps the darkening it has.
void TourSelectPlayersLuaFunctions::DragEnd(SceneObject* obj, SceneObject* pointer)
{
    const ItemDragHandler* drag = DragOf(obj);
    // The empty test matters when there is no top target: the name is then empty too and would
    // match the empty second target of a grid card.
    const bool fromSlot = drag && !drag->Target2().empty() && drag->Target2() == FirstTopName();
    const bool onTop = pointer && pointer->Name() == FirstTopName();
    if (!pointer) {
        Darken(obj, false);
    } else if (fromSlot && onTop && !m_dontDestroyOnDrop) {
        // Only a widget that no longer holds a slot is destroyed. After a move to an empty slot,
        // OnDrop has built a new widget there and cleared the source, so the old one gives -1
        // here.
        if (DropHandlerTour::m_dropped && GetSlotId(obj) < 0)
            engine::Object::Destroy(obj);
    } else if (!onTop) {
        Darken(obj, false);
    }
    Show(m_bottomTarget, false);
    for (const Node& target : m_topTargets) {
        if (SceneObject* live = target.Get())
            if (auto* handler = live->GetComponent<DropHandlerTour>())
                handler->DragExit();
        Show(target, false);
    }
}

// Settles drops over the grid first, then picks a case from three facts: whether the team is full,
// whether the target slot is occupied, and whether the card came from a slot or the grid. Without
// an active drag nothing happens.
void TourSelectPlayersLuaFunctions::OnDrop(SceneObject* card, SceneObject* pointer, int dropIndex)
{
    ItemDragHandler* drag = DragOf(card);
    if (!drag || !drag->ActiveDrag())
        return;
    GraphicRaycasterCanvasTour* raycaster = m_graphicRaycaster.Get();
    UICard* under = raycaster ? raycaster->m_card.Get() : nullptr;
    const bool overTarget = pointer && (pointer->Name() == FirstTopName() || pointer->Name() == BottomName());
    if (!under && !overTarget)
        return;
    const int fromSlot = GetSlotId(card);
    UICard* dragged = CardOf(card);
    const ItemDragHandler* underDrag = under ? DragOf(under->GetSceneObject()) : nullptr;
    // A grid card has a drag handler with no second target and holds no slot; all of this must be
    // true of the card under the pointer.
    const bool overGridCard = under && underDrag && underDrag->Target2().empty() && GetSlotId(under->GetSceneObject()) < 0;
    if (overGridCard || (pointer && pointer->Name() == BottomName())) {
        // A slot card over a free grid card takes that card; anywhere else over the grid nothing changes.
        const auto* item = under ? dynamic_cast<const UILazyCard*>(under->AssociatedLazyChild) : nullptr;
        if (overGridCard && underDrag->ActiveDrag() && fromSlot >= 0 && dragged && item && item->m_cardInstance) {
            // The dragged widget stays in its slot and merely loads the grid card, so DragEnd must
            // not destroy it.
            m_dontDestroyOnDrop = true;
            dragged->StopAllAnimations();
            LoadSlotCard(*dragged, item->m_cardInstance);
            m_teamCardInstancesFullList[static_cast<std::size_t>(fromSlot)] = item->m_cardInstance;
            RefreshTeam();
            dragged->DarkenatorActive(false);
        }
        if (fromSlot >= 0 && dragged)
            dragged->DarkenatorActive(false);
        m_dontDestroyOnDrop = m_dontDestroyOnDrop || fromSlot >= 0;
        RefreshPage();
        return;
    }
    if (dropIndex < 0 || dropIndex >= SLOTS)
        return;
    const auto target = static_cast<std::size_t>(dropIndex);
    // Both facts are read before any slot changes, since the branches below alter the arrays they
    // come from.
    const bool full = Full();
    const bool occupied = static_cast<bool>(m_teamUiCardsFullList[target]);
    const auto* gridItem = dragged ? dynamic_cast<const UILazyCard*>(dragged->AssociatedLazyChild) : nullptr;
    // A slot card is looked up in the slot array, a grid card through its lazy record. If neither
    // gives a card, the drop is ignored.
    const std::shared_ptr<CardInstance> draggedCard =
        fromSlot >= 0 ? m_teamCardInstancesFullList[static_cast<std::size_t>(fromSlot)] : gridItem ? gridItem->m_cardInstance : nullptr;
    if (!draggedCard)
        return;
    // Puts the dragged card into the target slot while keeping the widget that is there, so no
    // widget is created or destroyed.
    auto replace = [&](bool resetBackground) {
        m_dontDestroyOnDrop = true;
        UICard* slotCard = m_teamUiCardsFullList[target].Get();
        if (slotCard) {
            slotCard->StopAllAnimations();
            if (resetBackground)
                slotCard->ResetBackGround();
            LoadSlotCard(*slotCard, draggedCard);
        }
        m_teamCardInstancesFullList[target] = draggedCard;
    };
    // Exchanges the cards, not the widgets: with A in slot 1 and B in slot 3, both widgets stay
    // where they are and reload, leaving B in 1 and A in 3. The arrays are swapped first because
    // the reloads read from them.
    auto swap = [&](bool refresh) {
        m_dontDestroyOnDrop = true;
        const auto source = static_cast<std::size_t>(fromSlot);
        UICard* a = m_teamUiCardsFullList[source].Get();
        UICard* b = m_teamUiCardsFullList[target].Get();
        std::swap(m_teamCardInstancesFullList[source], m_teamCardInstancesFullList[target]);
        if (a)
            LoadSlotCard(*a, m_teamCardInstancesFullList[source]);
        if (b)
            LoadSlotCard(*b, m_teamCardInstancesFullList[target]);
        if (!refresh) {
            if (a)
                a->DarkenatorActive(false);
            if (b)
                b->DarkenatorActive(false);
        }
        Pulse(dropIndex);
        if (refresh)
            RefreshTeam();
    };
    if (fromSlot == dropIndex) {
        m_dontDestroyOnDrop = true;
        if (!full) {
            if (dragged)
                dragged->DarkenatorActive(false);
            Pulse(dropIndex);
        }
        return;
    }
    if (full) {
        if (fromSlot >= 0)
            swap(false);
        else {
            replace(false);
            RefreshTeam();
            Pulse(dropIndex);
        }
    } else if (fromSlot < 0 && !occupied) {
        // A grid card on an empty slot gets a new widget, while the grid's own card stays in the
        // grid, darkened as taken.
        UICard* widget = MakeSlotCard(dropIndex, draggedCard);
        if (widget)
            m_topCards.emplace_back(widget->GetSceneObject());
        m_teamCardInstances.push_back(draggedCard);
        HandleDropTargetsEmptyvisibility(dropIndex, -1);
        m_teamCardInstancesFullList[target] = draggedCard;
        m_teamUiCardsFullList[target] = widget;
        if (dragged) {
            dragged->DarkenatorActive(true);
            dragged->SetTourTag(draggedCard->GetID());
        }
        drag->ActiveDrag(false);
        RefreshTeam();
        // Asked again because this drop may have filled the last slot. The team was not full
        // before, so the button comes in only on the drop that completes it.
        if (Full())
            if (UIAnimationComp* animations = m_animComp.Get())
                animations->PlayAnimByName(BUTTON_IN);
        Pulse(dropIndex);
    } else if (fromSlot >= 0 && occupied) {
        swap(true);
    } else if (fromSlot >= 0) {
        const auto source = static_cast<std::size_t>(fromSlot);
        // Drops the old widget from the list before the new one is added; the object itself lives
        // on until DragEnd.
        std::erase_if(m_topCards, [card](const Node& node) { return node.Get() == card; });
        UICard* widget = MakeSlotCard(dropIndex, draggedCard);
        if (widget)
            m_topCards.emplace_back(widget->GetSceneObject());
        m_teamCardInstancesFullList[target] = draggedCard;
        m_teamUiCardsFullList[target] = widget;
        // Clearing the source slot is what lets DragEnd see that the old widget is no longer used.
        m_teamCardInstancesFullList[source] = nullptr;
        m_teamUiCardsFullList[source] = nullptr;
        HandleDropTargetsEmptyvisibility(dropIndex, fromSlot);
        // The old widget goes when the drag ends.
        drag->ActiveDrag(false);
        Pulse(dropIndex);
        RefreshTeam();
    } else {
        // A grid card on an occupied slot of a team that is not yet full: the widget there is
        // reused, with its background reset before the new card loads.
        replace(true);
        RefreshTeam();
        Pulse(dropIndex);
    }
    // Lightens only a card that came from a slot. A grid card is left to RefreshPage, which marks
    // it by whether it is picked.
    if (UICard* slotDragged = fromSlot >= 0 ? dragged : nullptr)
        slotDragged->DarkenatorActive(false);
    RefreshPage();
}

void TourSelectPlayersLuaFunctions::GAStartTour() { DelayedStartTour(); }

void TourSelectPlayersLuaFunctions::DelayedStartTour()
{
    ITourTeamSelection* tours = FindSingleton<ITourTeamSelection>();
    if (!tours || !m_currentlySelectedTour)
        return;
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    // Without a server manager the start time passed on is 0.
    const std::int64_t serverStart = server ? server->GetServerTime() : 0;
    CardList cards;
    // One entry per slot, with null for an empty one, so a card's place in the list is its slot
    // number.
    for (const auto& widget : m_teamUiCardsFullList)
        cards.push_back(widget ? widget->GetCardInstance() : nullptr);
    // A refused start ends here, with no save, sound or animation, and the player stays on the
    // screen.
    if (!tours->StartTour(serverStart, cards, m_currentlySelectedTour->m_selectedTourSlot, m_currentlySelectedTour->m_selectedTourLength,
                          m_currentlySelectedTour->m_isSilver))
        return;
    UIAnimationComp* animations = m_animComp.Get();
    if (animations)
        animations->PlayAnimByName(BUTTON_OUT);
    // Saved only after the tour has started, so the saved data can include it.
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    DWKUtils::GACheckForCloudSync();
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->StartTourStart();
    // The screen changes at once only when there is no animation component; otherwise the closing
    // animation is played and no change is made here.
    if (animations)
        animations->PlayAnimByName(SCREEN_OUT);
    else
        ChangeScreenAfterOutAnim();
}

// Whether the team is full is read at the click and passed along, so the wait inside the routine
// cannot alter the answer.
void TourSelectPlayersLuaFunctions::SelectPlayersBackOnClick() { StartCoroutine(OnPlayOutAnim(Full())); }

engine::Routine TourSelectPlayersLuaFunctions::OnPlayOutAnim(bool full)
{
    co_yield engine::WaitForSeconds{0.2f};
    // Looked up after the wait, not before, because the component may have gone in the meantime.
    UIAnimationComp* animations = m_animComp.Get();
    // The button is animated out only for a full team, since completing the team is what brings it
    // in.
    if (full && animations)
        animations->PlayAnimByName(BUTTON_OUT);
    if (animations)
        animations->PlayAnimByName(SCREEN_OUT);
    else
        ChangeScreenAfterOutAnim();
}

void TourSelectPlayersLuaFunctions::ChangeScreenAfterOutAnim()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen(TOURS_SCENE, false, false);
}
