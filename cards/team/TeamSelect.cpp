/*
 * Runs a line-up editor over a lazily built, paged card grid. Start builds the grid records first,
 * then a widget per deck slot, and ties the two together through AssociatedLazyChild, which SlotOf
 * later uses to turn a card back into a slot number. m_playerTeam is a working copy of the deck,
 * indexed by slot; the drop handlers re-read it, change it and write it back before the team
 * manager reloads and the data is saved. A drag passes through DragStart, possibly a drop handler,
 * then DragEnd, with m_drop and m_trashCard carrying the drop's outcome to the end.
 */
#include "cards/team/TeamSelect.h"

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardSortManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/DWKFontsManager.h"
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
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

namespace {

DeckData* PlayersDeck()
{
    const DeckManager* decks = FindSingleton<DeckManager>();
    return decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
}

// Gives 0 without a live user state, so the team value label then ends in "/0".
int SalaryCap()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetMaxTeamValue() : 0;
}

// A missing node gives an empty name, which is why IsTeamCard refuses an empty drag target before
// comparing names.
std::string NameOf(const TeamSelect::Node& node) { return node ? node->Name() : std::string(); }

UICard* CardOf(SceneObject* obj) { return obj ? obj->GetComponent<UICard>() : nullptr; }

ItemDragHandler* DragOf(SceneObject* obj) { return obj ? obj->GetComponent<ItemDragHandler>() : nullptr; }

// Null when the card has no linked grid record or when the record is of another kind than
// UILazyCard, so callers must test the result.
TeamSelect::UILazyCard* ItemOf(const UICard* card)
{
    return card ? dynamic_cast<TeamSelect::UILazyCard*>(card->AssociatedLazyChild) : nullptr;
}

}  // namespace

void TeamSelectLazyPolicy::BindAthlete(const LazyAthleteBinding<TeamSelect>& athlete)
{
    LazyCardSetTools::BindAthlete(athlete.m_item, athlete.m_card, athlete.m_shown, athlete.m_dragging, true);
}

void TeamSelectLazyPolicy::ReleaseAthlete(const LazyAthleteBinding<TeamSelect>& athlete) { LazyCardSetTools::ReleaseAthlete(athlete.m_shown, false); }

void TeamSelectLazyPolicy::BindInventory(const LazyInventoryBinding& inventory)
{
    UIInventoryCard& card = inventory.m_card;
    CardPickerWidgets::ShowInventory(card, inventory.m_cardId, inventory.m_variableXpIndex, inventory.m_isXp);
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        card.SortForCategories(teams->CurrentSort());
    card.SetDarkenatorActive(true);
}

// The collection is taken once here, before Start builds the grid from it. The drop targets start
// hidden because DragStart shows them and DragEnd hides them again.
void TeamSelect::Awake()
{
    if (CardCollection* collection = FindSingleton<CardCollection>())
        m_cardCollection = collection->GetCollection();
    ShowTargets(false);
}

// The events are static and can outlive this screen, so each subscription made here needs its
// matching removal in OnDisable.
void TeamSelect::OnEnable()
{
    DropHandler::onDropDifferentTarget().Add(this, &TeamSelect::OnDropDifferentTarget);
    CardPickerWidgets::HookDrags(this, DropHandler::onDrop(), true);
    CardSortManager::BeforeSortChanged.Add(this, &TeamSelect::OnBeforeSortChanged);
    CardSortManager::OnSortChanged.Add(this, &TeamSelect::OnSortChanged);
}

void TeamSelect::OnDisable()
{
    DropHandler::onDropDifferentTarget().Remove(this, &TeamSelect::OnDropDifferentTarget);
    CardPickerWidgets::HookDrags(this, DropHandler::onDrop(), false);
    CardSortManager::BeforeSortChanged.Remove(this, &TeamSelect::OnBeforeSortChanged);
    CardSortManager::OnSortChanged.Remove(this, &TeamSelect::OnSortChanged);
}

// The order matters: PopulateCollection fills m_lazyPlayerTeam, PopulateTeam consumes it, and
// CheckInTeam needs both the page children from the grid setup and the line-up widgets that SlotOf
// searches.
void TeamSelect::Start()
{
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        m_currentSort = teams->TeamSort;
    if (SceneObject* node = m_CardsNode.Get())
        m_CardsLayout = node->GetComponent<GridLayoutPages>();
    // Sort animation is allowed only while the first cards are built, and is switched off again
    // before the labels are filled in.
    UICard::ShouldPlaySortAnim(true);
    PopulateCollection();
    PopulateTeam();
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->SetupLazyGrid();
    CheckInTeam();
    if (ITeamSelectTutorial* tutorial = FindSingleton<ITeamSelectTutorial>())
        tutorial->Initialise(*this);
    UICard::ShouldPlaySortAnim(false);
    UpdatePageText();
    TeamScreenParts::SetStartButtons(m_CardsLayout.Get(), m_firstPageBtn.Get(), m_previousPageBtn.Get(), m_nextPageBtn.Get(),
                                     m_lastPageBtn.Get());
    // UpdateChemistry reloads the teams, so it comes before UpdateTeamValue, which reads the
    // manager's total without reloading.
    UpdateChemistry();
    UpdateTeamValue();
    const TeamScreenParts::CardLimit limit = TeamScreenParts::ReadCardLimit();
    engine::ui::Text* label = m_cardLimitText.Get();
    TeamScreenParts::ShowCardLimit(limit, label, m_cardLimitIcon.Get());
    // A full collection does not blink: 200 of 200 is within the limit, 201 of 200 exceeds it.
    if (limit.Exceeded() && label)
        if (auto* blink = label->GetSceneObject()->GetComponent<UIAnimationComp>())
            blink->PlayAnimByName(TeamScreenParts::CARD_LIMIT_BLINK);
}

// Clearing first means that without a deck the line-up ends up empty instead of keeping old cards.
// An index in the list is also the deck slot that WriteDeck writes to, and an entry may be null.
void TeamSelect::ReadTeam()
{
    m_playerTeam.clear();
    if (const DeckData* deck = PlayersDeck())
        deck->GetAllCardInstancesInTeam(m_playerTeam);
}

// Creates one grid record for each non-null owned card and remembers which records belong to
// line-up slots. Without a grid it stops after reading the team, so m_lazyPlayerTeam stays as it
// was and PopulateTeam builds its widgets from whatever links that array holds.
void TeamSelect::PopulateCollection()
{
    ReadTeam();
    CardPickerWidgets::Marks marks(TEAM_SIZE);
    // Grid cards are set up with the top target's name; OnDrop compares against that name to tell
    // them from line-up cards, which carry the bottom target's name.
    SetAthleteSettings(m_CardMed, m_CardSml, m_CardsNode.Get(), NameOf(m_topTarget));
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    int found = 0;
    for (const auto& card : m_cardCollection) {
        if (!card)
            continue;
        auto item = std::make_shared<UILazyCard>(this, card);
        // Each slot keeps the first grid record of its card, so the slot finds its record.
        for (std::size_t i = 0; found < TEAM_SIZE && i < m_playerTeam.size() && i < m_lazyPlayerTeam.size(); ++i) {
            // Skips slots that already have a record, empty slots and other cards. Matching is by
            // instance id. If slot 2 holds instance 17, the record made for instance 17 lands in
            // m_lazyPlayerTeam[2], wherever that card sits in the collection.
            if (m_lazyPlayerTeam[i] || !m_playerTeam[i] || m_playerTeam[i]->GetInstanceID() != card->GetInstanceID())
                continue;
            // A raw, non-owning pointer is kept, because the shared pointer itself is moved into
            // the grid below.
            m_lazyPlayerTeam[i] = item.get();
            item->IsInLineup = true;
            ++found;
            break;
        }
        item->IsInTour = marks.TakeTour(card->GetInstanceID());
        grid->AddLazyChild(std::move(item));
    }
    SetInventoryHolder(m_cardHolder.Get());
    AddInventoryItems(*grid);
    grid->SetLazyChildrenComparers(std::make_shared<LazyCardComparers>());
}

// Returns null when the template, the slot's parent node or the card component is missing. The
// slot is used as an array index unchecked, so callers must pass 0 to TEAM_SIZE - 1. It does not
// touch m_teamCardNodes; the caller stores the result.
UICard* TeamSelect::MakeTeamCard(int slot, const std::shared_ptr<CardInstance>& card, LazyChild* item)
{
    SceneObject* parent = m_teamCardNodesParent[static_cast<std::size_t>(slot)].Get();
    if (!m_CardMed || !parent)
        return nullptr;
    SceneObject* widget = engine::Object::Instantiate(m_CardMed, parent->GetTransform());
    widget->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    UICard* shown = widget->GetComponent<UICard>();
    if (!shown)
        return nullptr;
    // This link makes the widget findable through SlotOf. It may be null when the card has no grid
    // record, and such a widget is then never matched to a slot.
    shown->AssociatedLazyChild = item;
    shown->Load(card);
    if (!widget->GetComponent<ICardButtonProperties>())
        widget->AddComponent<CardButtonProperties>();
    LazyCardSetTools::SetCardButton(*shown, card);
    ItemDragHandler* drag = DragOf(widget);
    if (!drag)
        drag = widget->AddComponent<ItemDragHandler>();
    drag->DragginTemplate(m_CardSml);
    // The bottom target's name is what marks a widget as a line-up card: IsTeamCard and OnDrop
    // both decide by it.
    drag->Target(NameOf(m_bottomTarget));
    return shown;
}

void TeamSelect::PopulateTeam()
{
    for (std::size_t i = 0; i < m_playerTeam.size() && i < m_teamCardNodes.size(); ++i) {
        UICard* shown = MakeTeamCard(static_cast<int>(i), m_playerTeam[i], m_lazyPlayerTeam[i]);
        // MakeTeamCard adds a drag handler when the template has none, so DragOf cannot return
        // null here. The flag is read while the widgets are built, so it has to be set before this
        // runs to lock them.
        if (shown && m_doingNUF)
            DragOf(shown->GetSceneObject())->ActiveDrag(false);
        m_teamCardNodes[i] = shown;
    }
    // The records are now linked through the widgets, so the temporary raw pointers are dropped. A
    // second call without PopulateCollection before it would build widgets without links.
    m_lazyPlayerTeam.fill(nullptr);
}

// The null check is needed because a line-up widget may itself have no linked record; without it a
// null item would match that widget and return its slot.
int TeamSelect::SlotOf(const LazyChild* item) const
{
    if (!item)
        return -1;
    for (std::size_t i = 0; i < m_teamCardNodes.size(); ++i)
        if (const UICard* card = m_teamCardNodes[i].Get(); card && card->AssociatedLazyChild == item)
            return static_cast<int>(i);
    return -1;
}

bool TeamSelect::InLineUp(const CardInstance& card) const
{
    for (const auto& member : m_playerTeam)
        if (member && member->GetInstanceID() == card.GetInstanceID())
            return true;
    return false;
}

// Resets the marks on each card of the current page before setting them again, as it runs
// repeatedly on the same page after drops. The line-up test comes after the tour test, so a card
// that is both ends with the line-up call. Membership is judged by the widget links, so the
// line-up widgets must be up to date first.
void TeamSelect::CheckInTeam()
{
    const GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    for (const Node& node : grid->ChildrenInPage()) {
        UICard* card = CardOf(node.Get());
        if (!card)
            continue;
        card->DarkenatorActive(false);
        card->SetInTeam(false);
        if (ItemDragHandler* drag = DragOf(node.Get()); drag && !m_doingNUF)
            drag->ActiveDrag(true);
        const UILazyCard* item = ItemOf(card);
        if (item && item->IsInTour)
            CardPickerWidgets::ShowUnavailable(*card, false, item->m_cardInstance ? item->m_cardInstance->GetID() : 0);
        if (item && SlotOf(item) >= 0)
            CardPickerWidgets::ShowUnavailable(*card, true, 0);
    }
}

// Reloads the team manager before asking for the line-up and its chemistry, so changes have to be
// in the deck already. It also re-reads m_playerTeam from the deck, which discards edits that
// WriteDeck has not stored.
void TeamSelect::UpdateChemistry()
{
    TeamManager* teams = FindSingleton<TeamManager>();
    if (!teams)
        return;
    teams->ReloadTeams(true);
    const CardList lineUp = teams->GetAllCardInstancesInTeam(true);
    TeamScreenParts::ShowChemistry(m_chemistryTxtLocalise.Get(), teams->GetTeamChemistry(lineUp, true));
    ReadTeam();
    TeamScreenParts::ShowSubPositions(m_circleOn, m_circleOff, m_textPositionOn, m_textPositionOff, m_playerTeam);
}

void TeamSelect::UpdateTeamValue()
{
    const TeamManager* teams = FindSingleton<TeamManager>();
    LocaliseText* label = m_teamValueLocalise.Get();
    if (!teams || !label)
        return;
    label->ClearReplacements();
    // Both numbers go in as one replacement: a team value of 320 with a cap of 400 turns "%d/%d"
    // into "320/400".
    label->AddReplacement("%d/%d", std::to_string(teams->GetTeamTotalValue(true)) + "/" + std::to_string(SalaryCap()), false);
    label->SetKey(TEAM_VALUE_KEY);
}

// Without a grid the label shows the last known page numbers, which start at 0.
void TeamSelect::UpdatePageText()
{
    if (const GridLayoutPages* grid = m_CardsLayout.Get()) {
        m_totalPages = grid->TotalPages();
        m_currentPage = grid->CurrentPage();
    }
    if (engine::ui::Text* label = m_pageNum.Get()) {
        label->SetText(TeamScreenParts::PageText(m_currentPage, m_totalPages));
        if (const DWKFontsManager* fonts = FindSingleton<DWKFontsManager>())
            fonts->CheckCurrentFont(label);
    }
}

// Changes nothing on screen when MovePage refuses, as with a single page. After a real turn the
// page holds other cards, so their marks and drag state are worked out again before the page text.
void TeamSelect::TurnPage(TeamScreenParts::PageMove move)
{
    UICard::ShouldPlaySortAnim(false);
    if (!TeamScreenParts::MovePage(m_CardsLayout.Get(), move, m_firstPageBtn.Get(), m_previousPageBtn.Get(), m_nextPageBtn.Get(),
                                   m_lastPageBtn.Get()))
        return;
    CheckInTeam();
    UpdatePageText();
}

void TeamSelect::FirstPage() { TurnPage(TeamScreenParts::PageMove::First); }
void TeamSelect::PrevPageOnClick() { TurnPage(TeamScreenParts::PageMove::Previous); }
void TeamSelect::NextPageOnClick() { TurnPage(TeamScreenParts::PageMove::Next); }
void TeamSelect::LastPage() { TurnPage(TeamScreenParts::PageMove::Last); }

void TeamSelect::ShowTargets(bool show)
{
    for (const Node* target : {&m_topTarget, &m_bottomTarget})
        if (SceneObject* live = target->Get())
            live->SetActive(show);
}

// Tells a line-up card from a grid card by the name of its drag target, not by searching the
// slots, so it also holds for a widget that has just been replaced.
bool TeamSelect::IsTeamCard(SceneObject* obj) const
{
    const ItemDragHandler* drag = DragOf(obj);
    return drag && !drag->Target().empty() && drag->Target() == NameOf(m_bottomTarget);
}

void TeamSelect::DragStart(SceneObject* obj)
{
    if (UICard* card = CardOf(obj)) {
        card->DarkenatorActive(true);
        if (IsTeamCard(obj))
            if (UIAnimationComp* animations = card->CardMedAnimations.Get())
                animations->PlayAnimByName(REMOVE_CLIP);
    }
    ShowTargets(true);
}

// Prefers the card under the pointer now and asks for the last covered one only when there is
// none. Each drop handler calls this once and keeps the result for the rest of the drop.
UICard* TeamSelect::CoveredCard() const
{
    GraphicRaycasterCanvas* raycaster = m_graphicRaycaster.Get();
    if (!raycaster)
        return nullptr;
    if (UICard* covered = raycaster->CoveredCard.Get())
        return covered;
    return raycaster->PopLastCoveredCard();
}

// Writes the half-open range from fromSlot up to but not including toSlot, cut off at the
// line-up's size: (2, 3) writes slot 2 only. The values come from m_playerTeam, so the caller must
// change that list first. An empty entry is passed on as null.
void TeamSelect::WriteDeck(int fromSlot, int toSlot)
{
    DeckData* deck = PlayersDeck();
    if (!deck)
        return;
    for (int j = fromSlot; j < toSlot && j < static_cast<int>(m_playerTeam.size()); ++j)
        deck->SetCardSlot(m_playerTeam[static_cast<std::size_t>(j)].get(), j);
}

void TeamSelect::SaveUserData()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

void TeamSelect::OnDrop(SceneObject* obj)
{
    // Set before the checks, so DragEnd also sees a drop that changed nothing.
    m_drop = true;
    ItemDragHandler* drag = DragOf(obj);
    UICard* dragged = CardOf(obj);
    if (!drag || !drag->ActiveDrag() || !dragged)
        return;
    ReadTeam();
    // Must be measured before m_playerTeam is changed, since the cap check further down compares
    // it with the value afterwards.
    const int valueBefore = TeamManager::GetTeamTotalValue(m_playerTeam);
    TeamManager* teams = FindSingleton<TeamManager>();
    if (drag->Target() == NameOf(m_topTarget)) {
        UICard* covered = CoveredCard();
        const int slot = covered ? SlotOf(covered->AssociatedLazyChild) : -1;
        const UILazyCard* item = ItemOf(dragged);
        // A grid card over nothing, or over a card that is not in the line-up, changes nothing.
        if (slot < 0 || !item || !item->m_cardInstance || slot >= static_cast<int>(m_playerTeam.size())) {
            // Takes back the darkening that DragStart applied, because this card was not placed.
            dragged->DarkenatorActive(false);
            return;
        }
        m_playerTeam[static_cast<std::size_t>(slot)] = item->m_cardInstance;
        WriteDeck(slot, slot + 1);
        PlayPulseOnTeamCard(slot);
        UpdateTopCard(slot, *dragged);
    } else if (drag->Target() == NameOf(m_bottomTarget)) {
        // Here the dragged card is the line-up card being replaced and the covered grid card
        // supplies the new one. The early returns need no cleanup, as DragEnd lifts the darkening
        // from line-up cards.
        UICard* covered = CoveredCard();
        if (!covered || covered->GetDarkenatorStatus())
            return;
        const UILazyCard* item = ItemOf(covered);
        const int slot = SlotOf(dragged->AssociatedLazyChild);
        if (!item || !item->m_cardInstance || slot < 0 || slot >= static_cast<int>(m_playerTeam.size()))
            return;
        m_playerTeam[static_cast<std::size_t>(slot)] = item->m_cardInstance;
        WriteDeck(0, static_cast<int>(m_playerTeam.size()));
        PlayPulseOnTeamCard(slot);
        UpdateTopCard(slot, *covered);
    } else {
        return;
    }
    // Listeners are notified when the deck already holds the new card but the team manager has not
    // been reloaded by this method yet.
    TeamAthleteChanged.Raise();
    if (teams)
        teams->ReloadTeams(true);
    UpdateTeamValue();
    const int cap = SalaryCap();
    const int valueAfter = TeamManager::GetTeamTotalValue(m_playerTeam);
    // Warns only when this change crosses the cap, and the change is kept either way. With a cap
    // of 400, going from 390 to 410 warns; 390 to 400 does not, and neither does 410 to 430, which
    // was already over.
    if (cap >= valueBefore && cap < valueAfter) {
        if (m_errorKey)
            m_errorKey->SetValue(TEAM_LIMIT_WARNING);
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(ERROR_POPUP);
    }
    // Runs after UpdateTopCard has relinked the slot, so the replaced card loses its line-up mark
    // and the new one gains it.
    CheckInTeam();
    UpdateChemistry();
    SaveUserData();
}

// Handles a line-up card dropped on the top target, which swaps two slots. The set of cards stays
// the same, so no widget is rebuilt and neither the grid marks nor the cap check is run again.
void TeamSelect::OnDropDifferentTarget(SceneObject* obj, SceneObject* target)
{
    m_drop = true;
    if (!IsTeamCard(obj) || !target || target->Name() != NameOf(m_topTarget))
        return;
    UICard* covered = CoveredCard();
    UICard* dragged = CardOf(obj);
    if (!covered || !dragged)
        return;
    ReadTeam();
    const int a = SlotOf(dragged->AssociatedLazyChild);
    const int b = SlotOf(covered->AssociatedLazyChild);
    const int size = static_cast<int>(m_playerTeam.size());
    if (a < 0 || b < 0 || a == b || a >= size || b >= size)
        return;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    UICard* widgetA = m_teamCardNodes[ua].Get();
    UICard* widgetB = m_teamCardNodes[ub].Get();
    // Each widget is paired with the other's slot: when slots 1 and 3 swap, the widget from 1
    // moves under parent 3 and the one from 3 under parent 1. The widget array and the card list
    // are swapped afterwards to keep all three in step.
    for (auto [widget, slot] : {std::pair{widgetA, ub}, std::pair{widgetB, ua}})
        if (SceneObject* parent = m_teamCardNodesParent[slot].Get(); widget && parent) {
            widget->GetTransform()->SetParent(parent->GetTransform(), false);
            widget->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    std::swap(m_teamCardNodes[ua], m_teamCardNodes[ub]);
    std::swap(m_playerTeam[ua], m_playerTeam[ub]);
    WriteDeck(0, size);
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->ReloadTeams(true);
    SaveUserData();
}

// The new card is read from m_playerTeam, so the caller must have stored it there; theBottomCard
// only supplies the grid record to link.
void TeamSelect::UpdateTopCard(int slotIndex, UICard& theBottomCard)
{
    const auto slot = static_cast<std::size_t>(slotIndex);
    // The old widget is kept instead of destroyed, because it may be the very object being
    // dragged. DragEnd destroys it, so it has to be remembered before the slot is overwritten.
    m_trashCard = m_teamCardNodes[slot];
    UICard* shown = MakeTeamCard(slotIndex, m_playerTeam[slot], theBottomCard.AssociatedLazyChild);
    if (shown)
        shown->SortForCategory(m_currentSort);
    m_teamCardNodes[slot] = shown;
}

void TeamSelect::PlayPulseOnTeamCard(int cardIndex)
{
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences || cardIndex < 0 || cardIndex >= TEAM_SIZE)
        return;
    const auto slot = static_cast<std::size_t>(cardIndex);
    std::shared_ptr<UIAnimSequence> pulse = sequences->CreateSequence(false, "");
    pulse->AddDelayEvent(0.0f);
    if (UIAnimationComp* animations = m_teamCardPulseAnimations[slot].Get())
        pulse->AddAnimationEvent(animations, PULSE_CLIP, false, 0.0f, -1.0f);
    // The callback holds its own copy of the reference instead of this, and checks it when it
    // runs, so it does not depend on the screen or the node still existing by then.
    const Node pulseNode = m_teamCardPulseNode[slot];
    pulse->AddCallbackEvent([pulseNode] {
        if (SceneObject* node = pulseNode.Get())
            node->SetActive(false);
    });
    pulse->StartSequence();
}

// Relies on the drop handlers having run first, since m_drop tells it whether a drop took place.
// The flag is cleared at the end so the next drag starts fresh.
void TeamSelect::DragEnd(SceneObject* obj, SceneObject* pointerEnter)
{
    UICard* card = CardOf(obj);
    const ItemDragHandler* drag = DragOf(obj);
    if (card && IsTeamCard(obj)) {
        if (UIAnimationComp* animations = card->CardMedAnimations.Get())
            animations->StopAnim(REMOVE_CLIP);
        card->ActiveIconRemove(false);
        card->DarkenatorActive(false);
    }
    if (m_drop && pointerEnter) {
        if (UICard* trash = m_trashCard.Get()) {
            if (ItemDragHandler* trashDrag = DragOf(trash->GetSceneObject()))
                trashDrag->DragginTemplate(nullptr);
            engine::Object::Destroy(trash->GetSceneObject());
            m_trashCard.Reset();
        }
        // A grid card placed into the line-up stays darkened.
        if (card && !(drag && pointerEnter->Name() == drag->Target()))
            card->DarkenatorActive(false);
    } else if (card) {
        card->DarkenatorActive(false);
    } else if (auto* item = obj ? obj->GetComponent<UIInventoryCard>() : nullptr) {
        item->SetDarkenatorActive(false);
    }
    m_drop = false;
    ShowTargets(false);
}

// Switched on before the new sort is applied, so the cards may animate into it; TurnPage switches
// it off again.
void TeamSelect::OnBeforeSortChanged() { UICard::ShouldPlaySortAnim(true); }

// The stored sort is updated first because the line-up widgets use it below, and UpdateTopCard
// applies it to widgets made later. The line-up is handled here and the grid page separately
// through RefreshPage.
void TeamSelect::OnSortChanged()
{
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        m_currentSort = teams->TeamSort;
    for (const auto& slot : m_teamCardNodes)
        if (UICard* card = slot.Get()) {
            card->PopulateAttDef();
            card->SortForCategoriesAnimated(m_currentSort);
        }
    RefreshPage();
}

// The line-up is re-read first because the callback compares instance ids against m_playerTeam. A
// record that is not a UILazyCard yields a null card and both marks false; the short-circuit tests
// keep null from being dereferenced.
void TeamSelect::RefreshPage()
{
    ReadTeam();
    CardPickerWidgets::RefreshPageMarks(m_CardsLayout.Get(), [this](const LazyChild* record) {
        const auto* item = dynamic_cast<const UILazyCard*>(record);
        const CardInstance* card = item ? item->m_cardInstance.get() : nullptr;
        return CardPickerWidgets::PageCardMarks{card, card && InLineUp(*card), item && item->IsInTour};
    });
}
