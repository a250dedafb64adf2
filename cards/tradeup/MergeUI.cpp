/*
 * Runs the trade-up screen, where cards of one rarity are dragged from a paged grid into slots and
 * exchanged for a new card. m_sellCards holds the placed widgets and mergingRarity their common
 * rarity, -1 when nothing is chosen; the grid marks, cost and reward follow from these two. OnDrop
 * changes the selection and RefreshMergeDeckCards then works out the marks again. Confirming
 * checks slots, remaining team and price before calling the server. The merge event leads to
 * OnEndMergeService, which empties the selection; the card-added event opens the full-screen card,
 * and closing that resets the slots through RefreshMenu.
 */
#include "cards/tradeup/MergeUI.h"

#include <algorithm>
#include <cstdint>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/CardSlotScreenParts.h"
#include "cards/CardScreenButton.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/MergeDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/LocalTransactionService.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

namespace {

using namespace CardSlotScreenParts;
constexpr const char* CARD_PULSE = "card_sml_pulse";

UICard* CardOf(SceneObject* node) { return node ? node->GetComponent<UICard>() : nullptr; }

// Gives null for a destroyed node, a node without a card widget and a widget with no card loaded,
// so callers need a single check.
std::shared_ptr<CardInstance> InstanceOf(const engine::Ref<SceneObject>& node)
{
    UICard* card = CardOf(node.Get());
    return card ? card->GetCardInstance() : nullptr;
}

}  // namespace

void MergeUILazyPolicy::BindAthlete(const LazyAthleteBinding<MergeUI>& athlete)
{
    UICard* card = athlete.m_shown;
    LazyChild& item = athlete.m_item;
    const std::shared_ptr<CardInstance>& instance = athlete.m_card;
    MergeUI* screen = athlete.m_screen;
    if (!card)
        return;
    // This link is how RefreshMergeDeckCards and OnDrop get from a widget to its card, so it must
    // be set before the refresh at the end.
    card->AssociatedLazyChild = &item;
    // The widget may have shown another card before, whose animations could still be running.
    card->StopAllAnimations();
    if (instance)
        card->Load(instance);
    card->SortForCategory(item.CurrentCardSort());
    LazyCardSetTools::SetCardButton(*card, instance);
    // The screen's marks follow the same rule on binding as on every refresh.
    if (screen)
        screen->RefreshMergeDeckCards();
}

// Takes back what binding and refreshing put on the widget, because the next card to use it must
// not inherit marks, a tour tag or a blocked drag.
void MergeUILazyPolicy::ReleaseAthlete(const LazyAthleteBinding<MergeUI>& athlete)
{
    UICard* card = athlete.m_shown;
    LazyChild& item = athlete.m_item;
    if (card) {
        card->DarkenatorActive(false);
        card->SetInTeam(false);
        card->HideTourTag();
        card->UnselectedForSelling();
        card->StopAllAnimations();
        // With the link gone, a refresh or drop finds no card behind this widget.
        card->AssociatedLazyChild = nullptr;
        // A refresh may have switched dragging off for the old card.
        if (auto* drag = card->GetSceneObject()->GetComponent<ItemDragHandler>())
            drag->ActiveDrag(true);
    }
    item.ColdDown();
}

// The evolution level is an index into the rarity table. A missing card or a level outside the
// table gives -1, which RefreshMergeDeckCards treats as not eligible.
int MergeUI::RarityOf(const CardInstance* card)
{
    const int level = card ? card->GetCardData().GetEvoLevel() : -1;
    if (level < 0 || level >= static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()))
        return -1;
    return DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(level)];
}

// Starts from the silver cost of the rarity's row and takes off a share for each card whose id
// lies above its base id. With rarity 2, a cost of 1000 and eight cards one id above their base,
// each card takes off 0.125 / 2 = 0.0625, together 0.5, so the price is 500.
int MergeUI::CalculateMergeCost(int rarity, const std::vector<engine::Ref<SceneObject>>& cards)
{
    const MergeDataResource* table = CardModelServices::Current().m_mergeDataResource;
    if (!table)
        return 0;
    const MergeDataResource::MergeData* row = rarity >= 0 ? table->GetMergeDataByRarity(static_cast<CardRarities>(rarity)) : nullptr;
    // Rarity -1 and a rarity without a row cost nothing.
    const int base = row ? row->SilverCost : 0;
    float discount = 0.0f;
    for (const auto& node : cards) {
        const std::shared_ptr<CardInstance> card = InstanceOf(node);
        // Rarity is a divisor below, so zero and negative values must not get past this check.
        if (!card || rarity <= 0)
            continue;
        const CardData& data = card->GetCardData();
        discount += 0.125f / static_cast<float>(rarity) * static_cast<float>(data.GetID() - data.GetBaseCardID());
    }
    // The upper bound keeps the price from going negative, the lower one keeps it from rising
    // above the base cost.
    discount = std::clamp(discount, 0.0f, 1.0f);
    // The cast drops the fraction, so a price is rounded down.
    return static_cast<int>(static_cast<float>(base) * (1.0f - discount));
}

GridLayoutPages* MergeUI::Grid() const { return m_CardsLayout.Get(); }

// Ids come in slot order. Nodes that are gone or carry no card are left out, so the list can be
// shorter than m_sellCards.
std::vector<int> MergeUI::PlacedInstanceIds() const
{
    std::vector<int> ids;
    for (const auto& node : m_sellCards)
        if (const auto card = InstanceOf(node))
            ids.push_back(card->GetInstanceID());
    return ids;
}

bool MergeUI::IsPlaced(int instanceId) const
{
    // -1 means no card here and must not match anything.
    if (instanceId == -1)
        return false;
    const std::vector<int> ids = PlacedInstanceIds();
    return std::find(ids.begin(), ids.end(), instanceId) != ids.end();
}

// Compares with the line-up that Start read, not with the deck as it is now.
bool MergeUI::IsTeamCard(int instanceId) const
{
    return std::any_of(teamCardInstances.begin(), teamCardInstances.end(),
                       [instanceId](const auto& card) { return card && card->GetInstanceID() == instanceId; });
}

void MergeUI::Awake()
{
    // PopulateMergeMenu builds the grid from this list, so it has to be filled before Start. A
    // card won later is added to the grid by OnEndMergeService.
    if (CardCollection* collection = FindSingleton<CardCollection>())
        m_cardCollection = collection->GetCollection();
    if (engine::ui::Text* label = m_sellValueText.Get())
        label->SetText("0");
    // The drop areas are visible during a drag only: DragStart shows them and DragEnd hides them.
    ShowNode(m_topTarget, false);
    ShowNode(m_bottomTarget, false);
}

void MergeUI::OnEnable()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->GetSceneObject()->SetActive(true);
    // Paired with OnDisable, so a disabled screen does not react to drags.
    CardPickerWidgets::HookDrags(this, DropHandler::onDrop(), true);
}

void MergeUI::OnDisable()
{
    CardPickerWidgets::HookDrags(this, DropHandler::onDrop(), false);
}

// The order matters: the grid is looked up before PopulateMergeMenu fills it, the lazy set-up
// follows once the items are in, and the page text is read before the page buttons are set from
// it.
void MergeUI::Start()
{
    MergeCardService::m_onCardMerged.Add(this, &MergeUI::OnEndMergeService);
    if (SceneObject* node = m_CardsNode.Get())
        m_CardsLayout = node->GetComponent<GridLayoutPages>();
    PopulateMergeMenu();
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->SetupLazyGrid();
    UpdatePageText();
    // The grid opens on its first page, so there is nothing before it; with a single page the next
    // buttons are off too.
    SetPageButtons(false, m_currentPage < m_totalPages);
    if (engine::ui::Button* confirm = m_confirmButton.Get()) {
        // Kept now because StartConfirmButtonAnim and the other confirm methods play their clips
        // through it.
        m_ConfirmButtonAnimation = confirm->GetSceneObject()->GetComponent<UIAnimationComp>();
        confirm->GetSceneObject()->SetActive(false);
    }
    ShowNode(m_equal, false);
    ShowNode(m_mergeText, true);
    // The grid was already set up above, so marks made while binding did not know this list. The
    // refresh at the end of Start brings them up to date.
    teamCardInstances.clear();
    if (const DeckManager* decks = FindSingleton<DeckManager>())
        if (const DeckData* deck = decks->GetDeck(DeckManager::DEFAULT_DECK))
            deck->GetAllCardInstancesInTeam(teamCardInstances);
    UpdateCardLimitStatus();
    RefreshMergeDeckCards();
}

void MergeUI::OnDestroy()
{
    MergeCardService::m_onCardMerged.Remove(this, &MergeUI::OnEndMergeService);
    // The card-added listener is registered only between a confirm and its answer, and the flag
    // tells whether that is now.
    if (m_listeningForNewCard)
        CardCollection::m_onCardAddedToDeck.Remove(this, &MergeUI::OnCardsAddedTodeck);
    Unhook();
}

// Listeners are removed from the manager they were added to, which m_hookedOn remembers. Once that
// reference is reset, another call does nothing.
void MergeUI::Unhook()
{
    if (UITransitionManager* transitions = m_hookedOn.Get()) {
        transitions->SceneChanged.Remove(this, &MergeUI::OnCardFullScreenOpen);
        transitions->PopupClosed.Remove(this, &MergeUI::OnCloseCardFullScreen);
    }
    m_hookedOn.Reset();
}

void MergeUI::PopulateMergeMenu()
{
    CardPickerWidgets::Marks marks(LINE_UP_SIZE);
    const ITransactionTours* tours = FindSingleton<ITransactionTours>();
    Set::SetAthleteSettings(m_CardMed, m_CardSml, m_CardsNode.Get(), m_topTarget ? m_topTarget->Name() : std::string());
    GridLayoutPages* grid = m_CardsLayout.Get();
    for (const auto& card : m_cardCollection) {
        if (!card)
            continue;
        auto item = std::make_shared<UILazyCard>(this, card);
        // Line-up and tour state are stored on the item, because the widgets are reused from page
        // to page and cannot carry it.
        item->IsInLineup = marks.TakeLineUp(card->GetInstanceID());
        item->IsInTour = tours && tours->IsInstanceOnTour(card->GetInstanceID());
        if (grid)
            grid->AddLazyChild(std::move(item));
    }
    // Set once the items are in the list.
    if (grid)
        grid->SetLazyChildrenComparers(std::make_shared<LazyCardComparers>());
}

// Recomputes the marks of the active widgets from scratch, so it can be called after any change
// without knowing what changed. A card can be dragged if its rarity fits and it is not placed, in
// the line-up or on tour, and a slot is free.
void MergeUI::RefreshMergeDeckCards()
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (!grid)
        return;
    const bool full = static_cast<int>(m_sellCards.size()) >= static_cast<int>(m_sellCardNodes.size());
    for (const auto& target : grid->AwakeningTargets()) {
        auto* widget = dynamic_cast<UICardAwakeningTarget*>(target.get());
        UICard* card = widget ? widget->m_card.Get() : nullptr;
        // A hidden widget is skipped; binding it again triggers its own refresh.
        if (!card || !card->GetSceneObject()->ActiveSelf())
            continue;
        auto* drag = card->GetSceneObject()->GetComponent<ItemDragHandler>();
        card->DarkenatorActive(false);
        card->HideTourTag();
        card->SetInTeam(false);
        card->GoldFrameActive(false);
        auto* item = dynamic_cast<UILazyCard*>(card->AssociatedLazyChild);
        const std::shared_ptr<CardInstance> instance = item ? item->m_cardInstance : nullptr;
        const bool selected = instance && IsPlaced(instance->GetInstanceID());
        bool inLineup = false;
        bool onTour = false;
        if (item) {
            // Either source is enough: the flag was set when the grid was filled, the list holds
            // the line-up read in Start.
            inLineup = item->IsInLineup || (instance && IsTeamCard(instance->GetInstanceID()));
            onTour = item->IsInTour;
            card->SetInTeam(inLineup);
            if (onTour && instance)
                card->SetTourTag(instance->GetID());
        }
        const int rarity = RarityOf(instance.get());
        // Rarities 1 to 4 can be traded. After the first card is placed, its rarity is required as
        // well: with mergingRarity 2, a card of rarity 3 is darkened and locked.
        const bool eligible = instance && rarity >= 1 && rarity <= 4 && (mergingRarity == -1 || mergingRarity == rarity);
        const bool blocked = selected || inLineup || full;
        card->DarkenatorActive(blocked || !eligible || onTour);
        card->GoldFrameActive(selected);
        // This switch enforces the rules, since OnDrop ignores a card whose drag is off and does
        // not test rarity or line-up itself.
        if (drag)
            drag->ActiveDrag(eligible && !blocked && !onTour);
    }
}

void MergeUI::RefreshSellValueUI()
{
    if (engine::ui::Text* label = m_sellValueText.Get())
        label->SetText(StringUtils::Format("{0:n0}", CalculateMergeCost(mergingRarity, m_sellCards)));
}

// Packs the placed cards into the first slots after one was taken out. With cards in slots 0, 1
// and 2 and the middle one removed, the last moves to slot 1 and slot 2 shows its placeholder
// again.
void MergeUI::CardRearrange()
{
    // Child 0 of a slot is its placeholder. They are first all shown, and the loop below hides
    // those that get a card.
    for (const auto& slot : m_sellCardNodes)
        if (SceneObject* live = slot.Get(); live && live->GetTransform()->ChildCount() > 0)
            live->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(true);
    for (std::size_t i = 0; i < m_sellCards.size() && i < m_sellCardNodes.size(); ++i) {
        SceneObject* slot = m_sellCardNodes[i].Get();
        SceneObject* card = m_sellCards[i].Get();
        if (!slot || !card)
            continue;
        // The card is added behind the placeholder, so child 0 is still the placeholder when it is
        // hidden below.
        card->GetTransform()->SetParent(slot->GetTransform(), false);
        card->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (slot->GetTransform()->ChildCount() > 0)
            slot->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(false);
    }
}

void MergeUI::UpdatePageText()
{
    // Without a grid the last known numbers stay in use.
    if (const GridLayoutPages* grid = m_CardsLayout.Get()) {
        m_totalPages = grid->TotalPages();
        m_currentPage = grid->CurrentPage();
    }
    if (engine::ui::Text* label = m_pageNum.Get())
        label->SetText(std::to_string(m_currentPage) + " / " + std::to_string(m_totalPages));
}

void MergeUI::UpdateCardLimitStatus()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const int held = GameDataUtils::GetDeckSize();
    const int max = user ? user->GetMaxDeckSize() : 0;
    if (engine::ui::Text* label = m_numCardLimit.Get())
        label->SetText(std::to_string(held) + "/" + std::to_string(max));
    // Holding exactly the maximum is still within the limit: 100/100 is white, 101/100 is red.
    const engine::Color colour = held > max ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (engine::ui::Text* label = m_numCardLimit.Get())
        label->SetColor(colour);
    if (engine::ui::Image* icon = m_cardLimitIcon.Get())
        icon->SetColor(colour);
    if (UIAnimationComp* blink = m_cardLimitAnimComponent.Get()) {
        const bool playing = blink->IsAnimationPlaying(LIMIT_BLINK);
        // The blink starts only when it is not running yet, so repeated updates do not restart it.
        if (held > max && !playing)
            blink->PlayAnim(LIMIT_BLINK, false);
        else if (held <= max && playing) {
            // The loop is stopped before the reset clip plays, so the two do not run against each
            // other.
            blink->StopAnim(LIMIT_BLINK);
            blink->PlayAnim(LIMIT_BLINK_RESET, false);
        }
    }
}

// First and previous share one state, next and last the other, since each pair is useless at the
// same end of the list.
void MergeUI::SetPageButtons(bool previous, bool next)
{
    SetCardScreenButtonEnabled(previous, m_firstPageBtn.Get());
    SetCardScreenButtonEnabled(previous, m_previousPageBtn.Get());
    SetCardScreenButtonEnabled(next, m_nextPageBtn.Get());
    SetCardScreenButtonEnabled(next, m_lastPageBtn.Get());
}

void MergeUI::FirstPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnFirstPage();
    UpdatePageText();
    RefreshMergeDeckCards();
    SetPageButtons(false, true);
}

void MergeUI::PrevPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnPrevPage();
    // The page numbers must be read again before the buttons are set, because the comparison below
    // uses m_currentPage.
    UpdatePageText();
    RefreshMergeDeckCards();
    SetPageButtons(m_currentPage != 1, true);
}

void MergeUI::NextPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnNextPage();
    UpdatePageText();
    RefreshMergeDeckCards();
    SetPageButtons(true, m_currentPage != m_totalPages);
}

void MergeUI::LastPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnLastPage();
    UpdatePageText();
    RefreshMergeDeckCards();
    SetPageButtons(true, false);
}

void MergeUI::PlayConfirm(const char* clip) const
{
    if (UIAnimationComp* animations = m_ConfirmButtonAnimation.Get())
        animations->PlayAnim(clip, false);
}

void MergeUI::StartConfirmButtonAnim()
{
    if (engine::ui::Button* confirm = m_confirmButton.Get())
        confirm->GetSceneObject()->SetActive(true);
    PlayConfirm(CONFIRM_IN);
    PlayConfirm(CONFIRM_PULSE);
    PlayConfirm(CONFIRM_SHEEN);
}

void MergeUI::StopConfirmButtonAnim()
{
    // The references are copied into the callbacks, which may run after this screen is gone. Each
    // callback checks that its object still lives.
    const engine::Ref<UIAnimationComp> animations = m_ConfirmButtonAnimation;
    const engine::Ref<engine::ui::Button> confirm = m_confirmButton;
    const auto stopLoops = [animations] {
        if (UIAnimationComp* live = animations.Get()) {
            live->StopAnim(CONFIRM_PULSE);
            live->StopAnim(CONFIRM_SHEEN);
        }
    };
    const auto hide = [confirm] {
        if (engine::ui::Button* live = confirm.Get())
            live->GetSceneObject()->SetActive(false);
    };
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    const std::shared_ptr<UIAnimSequence> sequence = sequences ? sequences->CreateSequence(false, "") : nullptr;
    // Without a sequence or animations there is nothing to wait for, so both steps are done at
    // once.
    if (!sequence || !animations) {
        stopLoops();
        hide();
        return;
    }
    // The steps run in turn: loops off, stop clip, out clip, then hide. Hiding comes last so that
    // the out clip can be seen.
    sequence->AddCallbackEvent(stopLoops);
    sequence->AddAnimationEvent(animations.Get(), CONFIRM_STOP, false, 0.0f, -1.0f);
    sequence->AddAnimationEvent(animations.Get(), CONFIRM_OUT, false, 0.0f, -1.0f);
    sequence->AddCallbackEvent(hide);
    sequence->StartSequence();
}

void MergeUI::ShowReward(int rarity, bool shown)
{
    // A rarity outside the reward list is ignored, so mergingRarity can be passed while it is -1.
    if (rarity >= 0 && rarity < static_cast<int>(m_mergeReward.size()))
        ShowNode(m_mergeReward[static_cast<std::size_t>(rarity)], shown);
}

void MergeUI::DragStart(SceneObject* dragged)
{
    if (UICard* card = CardOf(dragged))
        card->DarkenatorActive(true);
    ShowNode(m_topTarget, true);
    ShowNode(m_bottomTarget, true);
}

// Puts a small copy of the grid card into a slot; the grid card stays where it is, framed and
// locked. The slot must be a valid index of m_sellCardNodes, which OnDrop makes sure of.
void MergeUI::AddPlacedCard(UICard& gridCard, const std::shared_ptr<CardInstance>& card, int slot)
{
    if (UIAnimationComp* pulse = slot < static_cast<int>(m_topSpacesAnimComp.size()) ? m_topSpacesAnimComp[slot].Get() : nullptr)
        pulse->PlayAnim(CARD_PULSE, false);
    SceneObject* slotNode = m_sellCardNodes[static_cast<std::size_t>(slot)].Get();
    // If there is no template a plain node is made, so the selection still gains an entry.
    SceneObject* placed = m_CardSml ? engine::Object::Instantiate(m_CardSml, slotNode ? slotNode->GetTransform() : nullptr)
                                    : SceneObject::Create("PlacedCard", slotNode ? slotNode->GetTransform() : nullptr);
    placed->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    placed->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* drag = placed->GetComponent<ItemDragHandler>();
    if (!drag)
        drag = placed->AddComponent<ItemDragHandler>();
    drag->DragginTemplate(m_CardSml);
    // Grid cards aim at the top area and placed cards at the bottom one. OnDrop reads this target
    // to tell adding from removing.
    drag->Target(m_bottomTarget ? m_bottomTarget->Name() : std::string());
    if (UICard* small = placed->GetComponent<UICard>()) {
        small->Load(card);
        if (ICardButtonProperties* properties = small->GetButtonProperties()) {
            properties->SetProperty("card_instance", 0, card);
            properties->SetButtonOnClick("other");
        }
    }
    // Appended at the end, so the position in m_sellCards equals the slot number.
    m_sellCards.emplace_back(placed);
    gridCard.SelectedForSellingMerging();
    // Locked at once, so the same card cannot be placed a second time.
    if (auto* gridDrag = gridCard.GetSceneObject()->GetComponent<ItemDragHandler>())
        gridDrag->ActiveDrag(false);
}

// The direction of a drop is told by the handler's target: top adds a grid card to the next free
// slot, bottom takes a placed card out.
void MergeUI::OnDrop(SceneObject* dropped)
{
    auto* drag = dropped ? dropped->GetComponent<ItemDragHandler>() : nullptr;
    // A locked card may still report a drop; it must not change the selection.
    if (!drag || !drag->ActiveDrag())
        return;
    const std::string top = m_topTarget ? m_topTarget->Name() : std::string();
    const std::string bottom = m_bottomTarget ? m_bottomTarget->Name() : std::string();
    if (drag->Target() == top) {
        const int placedCount = static_cast<int>(m_sellCards.size());
        UICard* card = CardOf(dropped);
        auto* item = card ? dynamic_cast<UILazyCard*>(card->AssociatedLazyChild) : nullptr;
        // Stops when the slots are full or when the widget has no card behind it.
        if (placedCount < static_cast<int>(m_sellCardNodes.size()) && item && item->m_cardInstance) {
            const int rarity = RarityOf(item->m_cardInstance.get());
            AddPlacedCard(*card, item->m_cardInstance, placedCount);
            // The first card fixes the rarity for the whole trade: a card of rarity 2 changes
            // mergingRarity from -1 to 2 and shows reward 2. The confirm button appears with this
            // first card; whether the slots are full is checked on the click.
            if (mergingRarity == -1) {
                mergingRarity = rarity;
                ShowReward(rarity, true);
                ShowNode(m_equal, true);
                ShowNode(m_mergeText, false);
                StartConfirmButtonAnim();
            } else if (mergingRarity != rarity) {
                if (GridLayoutPages* grid = m_CardsLayout.Get())
                    grid->ReloadCurrentPage();
            }
            // Comes after the rarity is set, since the price depends on it.
            RefreshSellValueUI();
        }
    } else if (drag->Target() == bottom) {
        RemovePlacedCard(*dropped);
    }
    RefreshMergeDeckCards();
}

void MergeUI::RemovePlacedCard(SceneObject& placed)
{
    // Only the list entry goes here. The node stays alive, as the drag is still in progress, and
    // DragEnd destroys it.
    std::erase_if(m_sellCards, [&placed](const auto& node) { return node.Get() == &placed; });
    RefreshSellValueUI();
    if (m_sellCards.empty()) {
        // Needs the old rarity to find the right reward, so it must run before the reset on the
        // next step.
        ShowReward(mergingRarity, false);
        mergingRarity = -1;
        ShowNode(m_equal, false);
        ShowNode(m_mergeText, true);
        StopConfirmButtonAnim();
    }
    // Closes the gap, so that the next card can again be put at index m_sellCards.size().
    CardRearrange();
}

void MergeUI::DragEnd(SceneObject* dragged, SceneObject* pointerEnter)
{
    auto* drag = dragged ? dragged->GetComponent<ItemDragHandler>() : nullptr;
    const std::string bottom = m_bottomTarget ? m_bottomTarget->Name() : std::string();
    // A placed card released over the bottom area has already been taken out of the selection by
    // OnDrop, so its node can go.
    if (drag && pointerEnter && drag->Target() == bottom && pointerEnter->Name() == bottom) {
        drag->DragginTemplate(nullptr);
        engine::Object::Destroy(dragged);
    }
    ShowNode(m_topTarget, false);
    ShowNode(m_bottomTarget, false);
    // After a drop on the proper target the marks set by OnDrop's refresh must stay. In other
    // cases the darkening from DragStart is removed.
    if (drag && pointerEnter && pointerEnter->Name() == drag->Target())
        return;
    if (UICard* card = CardOf(dragged))
        card->DarkenatorActive(false);
}

// Ends a refused confirm and allows the full-screen card again. With a null key no error popup is
// shown here, for callers that have shown their own message or need none.
void MergeUI::RefuseConfirm(const char* errorKey)
{
    if (errorKey) {
        if (m_errorKey)
            m_errorKey->SetValue(errorKey);
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(ERROR_POPUP);
        PlayConfirm(CONFIRM_IN);
    }
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->CanOpenFullscreenCard(true);
}

// The checks run from cheap to final: full slots, a valid team from the cards left over, enough
// silver, then the server. A refusal before the server call leaves the selection as it was.
void MergeUI::MergeMenuConfirmOnClick()
{
    SaveManager::SaveScope saveScope;
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    // Blocked for the duration of the trade. RefuseConfirm lifts the block, so each refusal has to
    // go through it.
    if (transitions)
        transitions->CanOpenFullscreenCard(false);
    if (m_sellCards.size() < m_sellCardNodes.size()) {
        RefuseConfirm(LESS_THAN_8_CARDS);
        return;
    }
    const std::vector<int> ids = PlacedInstanceIds();
    std::vector<std::shared_ptr<CardInstance>> rest;
    if (CardCollection* collection = FindSingleton<CardCollection>())
        collection->GetAllCards(rest);
    // What remains is the collection without the cards to be traded; a player who could not field
    // a team from it may not go on.
    std::erase_if(rest, [&ids](const auto& card) { return !card || std::find(ids.begin(), ids.end(), card->GetInstanceID()) != ids.end(); });
    const TeamManager* teams = FindSingleton<TeamManager>();
    if (!teams || !teams->CanFormValidTeamFromCards(rest)) {
        RefuseConfirm(UNABLE_TO_FORM_TEAM);
        return;
    }
    // Worked out again from the placed cards, and the same figure is used for the balance check
    // and the server call.
    const int cost = CalculateMergeCost(mergingRarity, m_sellCards);
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!Wallet::CanAfford(user, "CASH", cost)) {
        if (transitions)
            transitions->ShowPopup(NOT_ENOUGH_SILVER_POPUP);
        // The silver popup is already up, so no error key is passed.
        RefuseConfirm(nullptr);
        return;
    }
    // Copies without a parent are left with the team manager, because OnEndMergeService destroys
    // the placed originals.
    if (TeamManager* editable = FindSingleton<TeamManager>())
        for (const auto& node : m_sellCards)
            if (SceneObject* live = node.Get())
                editable->MergeCardNodes.emplace_back(engine::Object::Instantiate(live, nullptr));
    // Registered before the server call, since the new card may be added while that call is still
    // running.
    CardCollection::m_onCardAddedToDeck.Add(this, &MergeUI::OnCardsAddedTodeck);
    m_listeningForNewCard = true;
    if (UIAnimationComp* animations = m_ConfirmButtonAnimation.Get()) {
        animations->StopAnim(CONFIRM_PULSE);
        animations->StopAnim(CONFIRM_SHEEN);
    }
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (server && server->MergeCards(ids, MERGE_DRAFT_LIST, cost)) {
        // Only a trade-up that happened counts for its challenge.
        if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
            challenges->LogEvent(static_cast<int>(ChallengeType::tradeUpToGetNewPlayersXTimes), 1, 1, false);
        return;
    }
    // A refused trade leaves the selection and the cost, and the screen usable.
    if (m_listeningForNewCard) {
        CardCollection::m_onCardAddedToDeck.Remove(this, &MergeUI::OnCardsAddedTodeck);
        m_listeningForNewCard = false;
    }
    if (TeamManager* editable = FindSingleton<TeamManager>()) {
        // Dropped again, or the next attempt would add its copies to these.
        for (const auto& copy : editable->MergeCardNodes)
            if (SceneObject* live = copy.Get())
                engine::Object::Destroy(live);
        editable->MergeCardNodes.clear();
    }
    engine::Console::Error("MergeUI: the trade-up was refused; the selection stays");
    RefuseConfirm(nullptr);
    // Both loops were stopped before the server call, and the button is still in use.
    PlayConfirm(CONFIRM_PULSE);
    PlayConfirm(CONFIRM_SHEEN);
}

// Works once per trade: it takes itself off the event first, so cards added later by other means
// do not open the popup.
void MergeUI::OnCardsAddedTodeck(const std::vector<int>&, const std::vector<int>&, CardAddedSource)
{
    CardCollection::m_onCardAddedToDeck.Remove(this, &MergeUI::OnCardsAddedTodeck);
    m_listeningForNewCard = false;
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->SetFullscreenCardMerge();
    // The root object is remembered so that the whole screen can be hidden behind the full-screen
    // card and shown again.
    m_parentCanvas = GetTransform()->Root()->GetSceneObject();
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
        // Removing earlier listeners first keeps them from being registered twice.
        Unhook();
        m_hookedOn = transitions;
        // Both listeners are added before the popup is requested, so its opening is not missed.
        transitions->SceneChanged.Add(this, &MergeUI::OnCardFullScreenOpen);
        transitions->PopupClosed.Add(this, &MergeUI::OnCloseCardFullScreen);
        transitions->ShowPopup(CARD_FULL_SCREEN);
    }
}

// Brings the screen in line with a finished trade: the traded cards leave the grid, the new one
// joins it and the slots are emptied.
void MergeUI::OnEndMergeService(int newCardId)
{
    GridLayoutPages* grid = m_CardsLayout.Get();
    if (grid) {
        // The ids are read from the placed widgets, so this must happen before m_sellCards is
        // cleared further down.
        std::vector<int> left = PlacedInstanceIds();
        auto& items = grid->LazyChildren();
        // Walking backwards lets an item be erased without moving those still to be visited. The
        // loop ends early once every traded card is found.
        for (std::size_t i = items.size(); i-- > 0 && !left.empty();) {
            auto* item = dynamic_cast<UILazyCard*>(items[i].get());
            if (!item || !item->m_cardInstance)
                continue;
            const auto placed = std::find(left.begin(), left.end(), item->m_cardInstance->GetInstanceID());
            if (placed == left.end())
                continue;
            left.erase(placed);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // An id that is not in the collection adds nothing to the grid.
        if (CardCollection* collection = FindSingleton<CardCollection>())
            if (auto card = collection->GetCardByInstanceID(newCardId))
                grid->AddLazyChild(std::make_shared<UILazyCard>(this, card));
    }
    // Back to no rarity, so the refresh at the end offers cards of rarities 1 to 4 again.
    mergingRarity = -1;
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    // Child 0 is the placeholder, which may have been hidden by CardRearrange.
    for (const auto& slot : m_sellCardNodes)
        if (SceneObject* live = slot.Get(); live && live->GetTransform()->ChildCount() > 0)
            live->GetTransform()->GetChild(0)->GetSceneObject()->SetActive(true);
    UpdateCardLimitStatus();
    UpdatePageText();
    for (const auto& node : m_sellCards)
        if (SceneObject* live = node.Get())
            engine::Object::Destroy(live);
    m_sellCards.clear();
    if (grid)
        grid->SetSort();
    RefreshMergeDeckCards();
}

void MergeUI::OnCardFullScreenOpen(const std::string& sceneName)
{
    // The event reports other scenes too, and there is nothing to hide until OnCardsAddedTodeck
    // has stored the root.
    if (sceneName != CARD_FULL_SCREEN || !m_parentCanvas)
        return;
    m_parentCanvas->SetActive(false);
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->GetSceneObject()->SetActive(false);
}

void MergeUI::OnCloseCardFullScreen(const std::string& sceneName)
{
    if (sceneName == CARD_FULL_SCREEN) {
        if (SceneObject* root = m_parentCanvas.Get()) {
            // Undoes the hiding done by OnCardFullScreenOpen for the screen and the HUD.
            root->SetActive(true);
            if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
                hud->GetSceneObject()->SetActive(true);
        }
        // The full-screen card is over, so this trade needs no more scene or popup events.
        Unhook();
    }
    RefreshMenu();
}

// Returns the upper part of the screen to its empty look: placeholders on, leftover cards gone,
// merge text in place of the equal sign.
void MergeUI::RefreshMenu()
{
    for (const auto& slot : m_sellCardNodes) {
        SceneObject* live = slot.Get();
        if (!live)
            continue;
        engine::Transform* own = live->GetTransform();
        if (own->ChildCount() > 0)
            own->GetChild(0)->GetSceneObject()->SetActive(true);
        // A second child is a placed card that is still there; the placeholder at index 0 must
        // survive.
        if (own->ChildCount() > 1)
            engine::Object::Destroy(own->GetChild(1)->GetSceneObject());
    }
    ShowNode(m_equal, false);
    ShowNode(m_mergeText, true);
    if (engine::ui::Button* confirm = m_confirmButton.Get())
        confirm->GetSceneObject()->SetActive(false);
    // All rewards are hidden, because OnEndMergeService has already reset mergingRarity and it no
    // longer tells which one was showing.
    for (const auto& reward : m_mergeReward)
        ShowNode(reward, false);
}
