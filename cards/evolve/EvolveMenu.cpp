/*
 * Shows the owned cards that can evolve in a paged grid and leads a tap on one of them to the
 * evolve popup. Awake takes the collection, and Start turns it into lazy items and has the grid
 * lay them out. Each item dresses a pooled widget when it is given one and strips it again on
 * release. A tap shuts the m_canShowEvolvePopup gate, stores the card's instance id and plays two
 * chained sequences before the popup opens; the popup's closing opens the gate again. Page changes
 * move the grid first, then read its page numbers back, then set the buttons.
 */
#include "cards/evolve/EvolveMenu.h"

#include <map>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/picker/CardPickerComparers.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/teams/TeamManager.h"
#include "services/transactions/LocalTransactionService.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

using engine::SceneObject;

EvolveMenu::UICardAwakeningTarget::UILazyCard::UILazyCard(std::shared_ptr<CardInstance> cardInstance, EvolveMenu* evolveMenu)
    : LazyCardBase(std::move(cardInstance)), m_evolveMenu(evolveMenu)
{
}

void EvolveMenu::UICardAwakeningTarget::UILazyCard::UpdateAwakeningTarget(AwakeningTarget& target)
{
    // A target of another type, a widget without its card or an item without an instance leaves
    // the widget as it was.
    auto* widget = dynamic_cast<UICardAwakeningTarget*>(&target);
    UICard* card = widget ? widget->m_card.Get() : nullptr;
    if (!card || !m_cardInstance)
        return;
    card->Load(m_cardInstance);
    card->SortForCategory(CurrentCardSort());
    if (engine::ui::Button* button = card->Button.Get()) {
        // The listener sits on a pooled button, so it holds a Ref that can be checked at tap time
        // and the plain instance id, not this lazy item.
        const engine::Ref<EvolveMenu> menu = m_evolveMenu;
        const int instanceId = m_cardInstance->GetInstanceID();
        const engine::Ref<UIAnimationComp> animations = card->Animations;
        // AddListener appends to what is there. ReleaseTarget has to clear the list, or a reused
        // widget's tap would also report the card it showed before.
        button->OnClick().AddListener([menu, instanceId, animations] {
            if (EvolveMenu* live = menu.Get())
                live->ShowEvolvePopup(instanceId, animations.Get());
        });
        button->SetInteractable(true);
    }
    if (const TeamManager* teams = FindSingleton<TeamManager>(); teams && teams->CanEvolve(*m_cardInstance))
        card->CanEvolve();
    // Passes the flag whether true or false, so a mark left from another card is overwritten too.
    card->SetInTeam(IsInLineup);
    if (const EvolveMenu* menu = m_evolveMenu.Get(); menu && menu->IsOnTour(*m_cardInstance))
        card->SetTourTag(m_cardInstance->GetID());
}

void EvolveMenu::UICardAwakeningTarget::UILazyCard::ReleaseTarget(AwakeningTarget& target)
{
    auto* widget = dynamic_cast<UICardAwakeningTarget*>(&target);
    UICard* card = widget ? widget->m_card.Get() : nullptr;
    if (!card)
        return;
    // Undoes what UpdateAwakeningTarget put on the widget, since the next card shown on it may
    // have no team or tour mark to overwrite these.
    card->AssociatedLazyChild = nullptr;
    card->StopAllAnimations();
    card->StopSortSequence();
    card->DarkenatorActive(false);
    card->SetInTeam(false);
    card->HideTourTag();
    if (engine::ui::Button* button = card->Button.Get()) {
        button->OnClick().RemoveAllListeners();
        button->SetInteractable(true);
    }
}

void EvolveMenu::SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button)
{
    CardPickerWidgets::SetDeckUIButtonEnabled(enabled, group, button);
}

bool EvolveMenu::IsOnTour(const CardInstance& card) const
{
    const ITransactionTours* tours = FindSingleton<ITransactionTours>();
    return tours && tours->IsInstanceOnTour(card.GetInstanceID());
}

void EvolveMenu::Awake()
{
    // The vector is a member of its own, so cards added to the collection later do not reach this
    // menu by themselves.
    if (CardCollection* collection = FindSingleton<CardCollection>())
        m_cardCollection = collection->GetCollection();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->GetSceneObject()->SetActive(true);
}

void EvolveMenu::Start()
{
    // The layout has to be found before PopulateCollection, which adds the items to it, and
    // SetupLazyGrid has to run before the page counts are read.
    if (SceneObject* node = m_CardsNode.Get())
        m_CardsLayout = node->GetComponent<GridLayoutPages>();
    PopulateCollection();
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->SetupLazyGrid();
    UpdatePageText();
    // Back starts disabled. Forward depends on the counts just read: page 1 of 3 enables it, 1 of
    // 1 does not.
    SetPageButtons(false, m_currentPage < m_totalPages);
}

void EvolveMenu::PopulateCollection()
{
    // Maps an instance id to the number of line-up places still to be matched. Each match uses one
    // up: with a count of 1 the first item is flagged, the count drops to 0 and a second item with
    // that id would stay plain.
    std::map<int, int> lineUp = CardPickerWidgets::LineUpCounts();
    // These two are static, so they hold for all widgets of this type, not just for one menu's.
    UICardAwakeningTarget::CardMedTemplate = m_CardMed;
    UICardAwakeningTarget::ParentContainer = m_CardsNode;
    GridLayoutPages* grid = m_CardsLayout.Get();
    int added = 0;
    for (const auto& card : m_cardCollection) {
        // A next-evolution id of -1 means the card has none; such cards and null entries get no
        // grid item.
        if (!card || card->GetCardData().GetNextEvoID() == -1)
            continue;
        auto item = std::make_shared<UICardAwakeningTarget::UILazyCard>(card, this);
        if (auto count = lineUp.find(card->GetInstanceID()); count != lineUp.end() && count->second > 0) {
            item->IsInLineup = true;
            --count->second;
        }
        if (grid)
            grid->AddLazyChild(std::move(item));
        ++added;
    }
    // Counts the matching cards rather than the grid's children, so the text stays hidden when
    // cards exist but the grid does not.
    if (added == 0) {
        if (SceneObject* text = m_noEvoText.Get())
            text->SetActive(true);
        return;
    }
    if (grid)
        grid->SetLazyChildrenComparers(std::make_shared<LazyCardComparers>());
}

void EvolveMenu::ShowEvolvePopup(int cardID, UIAnimationComp* animationComp)
{
    // A second tap during the animations ends here, before it can replace the id that the first
    // tap stored.
    if (!m_canShowEvolvePopup)
        return;
    m_canShowEvolvePopup = false;
    if (m_evoCardID)
        m_evoCardID->Value = cardID;
    CoveringPopup::Hooks hooks;
    hooks.m_onClosed = [this] { OnEvolvePopupClosed(); };
    // The watch is set up before any path below can open the popup, so its closing is noticed on
    // each of them.
    m_evolvePopup.Watch(*GetTransform()->Root()->GetSceneObject(), EVOLVE_POPUP, std::move(hooks));
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->UIButtonClick();

    const engine::Ref<EvolveMenu> self(this);
    auto openPopup = [] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(EVOLVE_POPUP);
    };
    // Without the sequence manager the popup opens at once, with no animation.
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences) {
        openPopup();
        return;
    }
    // Built in reverse order of play. A tap runs the card's press, then the first callback starts
    // the menu's outro and the slide sound, and the second callback opens the popup.
    std::shared_ptr<UIAnimSequence> second = sequences->CreateSequence(false, "");
    if (UIAnimationComp* menu = m_animComponent.Get())
        second->AddAnimationEvent(menu, MENU_OUT, false, 0.0f, -1.0f);
    second->AddCallbackEvent(openPopup);
    std::shared_ptr<UIAnimSequence> first = sequences->CreateSequence(false, "");
    if (animationComp)
        first->AddAnimationEvent(animationComp, BUTTON_PRESSED, false, 0.0f, -1.0f);
    // Capturing the shared pointer keeps the second sequence alive until the first one reaches
    // this callback.
    first->AddCallbackEvent([second] {
        second->StartSequence();
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->PlaySoundEvent(AudioConstants::SFX_GAME_SLIDE_IN);
    });
    first->StartSequence();
}

void EvolveMenu::OnEvolvePopupClosed()
{
    if (UIAnimationComp* menu = m_animComponent.Get())
        menu->PlayAnimByName(MENU_IN);
    // Nothing else lets the menu open the popup again after one closed without an evolve.
    m_canShowEvolvePopup = true;
}

// The close hook holds a plain this, so the watch must not outlast the menu.
void EvolveMenu::OnDestroy() { m_evolvePopup.Release(); }

void EvolveMenu::UpdatePageText()
{
    // Without a grid the last known numbers stay, which are 0 / 0 at the start.
    if (const GridLayoutPages* grid = m_CardsLayout.Get()) {
        m_totalPages = grid->TotalPages();
        m_currentPage = grid->CurrentPage();
    }
    if (engine::ui::Text* text = m_pageNum.Get())
        text->SetText(std::to_string(m_currentPage) + " / " + std::to_string(m_totalPages));
}

void EvolveMenu::SetPageButtons(bool backEnabled, bool forwardEnabled)
{
    CardPickerWidgets::SetPageButtons(m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn, backEnabled, forwardEnabled);
}

void EvolveMenu::PrevPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnPrevPage();
    // Has to come between the grid's move and the buttons, because m_currentPage is refreshed only
    // here. Stepping from page 3 to 2 keeps back enabled; from 2 to 1 disables it.
    UpdatePageText();
    SetPageButtons(m_currentPage > 1, true);
}

void EvolveMenu::NextPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnNextPage();
    UpdatePageText();
    // Back is enabled after a step forward; forward goes off on arrival at the last page, as 3 < 3
    // is false.
    SetPageButtons(true, m_currentPage < m_totalPages);
}

void EvolveMenu::FirstPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnFirstPage();
    UpdatePageText();
    SetPageButtons(false, true);
}

void EvolveMenu::LastPageOnClick()
{
    if (GridLayoutPages* grid = m_CardsLayout.Get())
        grid->OnLastPage();
    UpdatePageText();
    SetPageButtons(true, false);
}
