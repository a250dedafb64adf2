/*
 * Shows the owned card picked for evolution with its materials, cost and readiness, and carries
 * the evolution out on confirm. A refresh finds the card by the instance id in a shared variable,
 * rebuilds the widgets and leaves a ready flag behind. The confirm tests the rules afresh, checks
 * that a team could still be formed and subscribes to the collection's card-added event before
 * calling the evolve service. The handler of that event passes the old card to the team manager,
 * saves and opens the full-screen card. A confirm can succeed only after a refresh has found the
 * card and set the flag.
 */
#include "cards/evolve/EvolvePopup.h"

#include <algorithm>
#include <map>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/ui/ScreenLayout.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "services/DWKAnalytics.h"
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

// The challenge event of an evolved athlete.
constexpr int EVOLVE_X_ATHLETES = 11;
// How a material card sits in its slot.
constexpr const char* MATERIAL_CARD_LAYOUT = "EvolveMaterialCard";

// A reference that yields null is skipped, so a node that is not there leaves the rest of a
// refresh running.
void Show(const engine::Ref<SceneObject>& node, bool shown)
{
    if (SceneObject* live = node.Get())
        live->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again: "a" to "aa" turns "aba" into "aabaa" and stops. The pattern must not be empty,
// because an empty one matches at every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// The item id of every material unit, in order.
std::vector<int> Units(const CardData& data)
{
    std::vector<int> units;
    // Materials {3, 2} and {5, 1} become 3, 3, 5, so one slot stands for one unit; a count of zero
    // adds nothing.
    for (const auto& [itemId, count] : data.GetEvoItemsRequired())
        for (int i = 0; i < count; ++i)
            units.push_back(itemId);
    return units;
}

// Without a tour service no card counts as being on tour.
bool OnTour(const CardInstance& card)
{
    const ITransactionTours* tours = FindSingleton<ITransactionTours>();
    return tours && tours->IsInstanceOnTour(card.GetInstanceID());
}

}  // namespace

// Takes the text by value and edits that copy in place. Only this exact opening tag is matched;
// one with other numbers stays as it is.
std::string EvolvePopup::ReplaceRichTextColorFormat(std::string text)
{
    ReplaceAll(text, "<COL=255,0,0,255>", "<color=#FF0000>");
    ReplaceAll(text, "</COL>", "</color>");
    return text;
}

void EvolvePopup::Start()
{
    RefreshEvolveMenuUI();
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(AudioConstants::SFX_MENU_CLOSE);
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
        // Clears the mark that a confirmed evolution sets, so opening the popup starts from a
        // neutral state.
        transitions->DoingEvolve(false);
        // A variable that was already assigned wins; the transition manager's one is the fallback.
        if (!m_errorKey)
            m_errorKey = transitions->m_errorKey;
    }
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->RefreshTeamText();
        hud->RefreshVIPText();
    }
}

// The card-added event is static and outlives the popup, so a subscription still open here has to
// go, or the event would call into a destroyed object.
void EvolvePopup::OnDestroy()
{
    m_fullScreen.Release();
    if (m_listeningForCard)
        CardCollection::m_onCardAddedToDeck.Remove(this, &EvolvePopup::OnCardsAddedTodeck);
    m_listeningForCard = false;
}

// Can be called repeatedly: it drops the widgets of the previous run before it builds new ones.
// The ready flag is cleared first and set again only at the very end, so each early return leaves
// the popup not ready.
void EvolvePopup::RefreshEvolveMenuUI()
{
    if (engine::ui::Button* confirm = m_confirmButton.Get())
        confirm->SetInteractable(true);
    const CardCollection* collection = FindSingleton<CardCollection>();
    // The variable holds an instance id, not a card id, because several owned cards can share one
    // card id.
    m_selectedEvolveCard = collection && m_evoCardID ? collection->GetCardByInstanceID(m_evoCardID->Value) : nullptr;
    m_evoHasItems = false;
    if (!m_selectedEvolveCard) {
        engine::Console::Error("EvolvePopup: no owned card has the chosen id", this);
        return;
    }
    const CardInstance& card = *m_selectedEvolveCard;
    const CardData& data = card.GetCardData();
    TeamManager* teams = FindSingleton<TeamManager>();

    if (SceneObject* previous = m_cardNode.Get())
        engine::Object::Destroy(previous);
    SceneObject* node = m_CardMed && m_athleteNode ? engine::Object::Instantiate(m_CardMed, m_athleteNode->GetTransform()) : nullptr;
    m_cardNode = node;
    m_evolveCard = node ? node->GetComponent<UICard>() : nullptr;
    if (node) {
        node->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        node->GetTransform()->SetLocalPosition({});
    }
    if (UICard* widget = m_evolveCard.Get()) {
        widget->Load(m_selectedEvolveCard);
        widget->PopulateForTeamMenu();
        if (ICardButtonProperties* properties = widget->GetButtonProperties()) {
            properties->SetProperty("card_instance", 0, m_selectedEvolveCard);
            properties->SetButtonOnClick("other");
        }
        if (teams && teams->CanEvolve(card))
            widget->CanEvolve();
    }
    SetLabel(m_textCardName, data.GetName());
    const bool onTour = OnTour(card);

    // Everything is hidden first, since the previous card may have used more slots than this one.
    for (const auto& slot : m_evoPopupCardNodes)
        Show(slot, false);
    for (const auto& text : m_txtMaterialCondition)
        Show(text, false);
    for (const auto& previous : m_materialCards)
        if (SceneObject* live = previous.Get())
            engine::Object::Destroy(live);
    m_materialCards.clear();
    // The team manager's list refers to the widgets just destroyed and is refilled together with
    // the popup's own list below.
    if (teams)
        teams->EvoPopupCardNodes.clear();

    const UserState* user = PlayerStateServices::FindLiveUserState();
    UICardHolder* holder = engine::Object::FindObjectOfType<UICardHolder>();
    CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr;
    const std::vector<int> units = Units(data);
    std::map<int, int> seen;
    bool missing = false;
    // Stops at whichever runs out first, units or slots.
    for (std::size_t i = 0; i < units.size() && i < m_evoPopupCardNodes.size(); ++i) {
        const int itemId = units[i];
        SceneObject* slot = m_evoPopupCardNodes[i].Get();
        if (!slot)
            continue;
        slot->SetActive(true);
        // Compares the held count with the running number of this unit among units of the same
        // item. With 1 held and 2 needed, the first unit tests 1 < 1 and is covered, the second
        // tests 1 < 2 and is lacking. Without a user state the unit is lacking.
        const bool lacking = !user || user->GetNumInventoryItem(itemId) < ++seen[itemId];
        missing = missing || lacking;
        SceneObject* widget = nullptr;
        if (holder && tools) {
            holder->SizeOfCardInside(InventoryCardSize::Small);
            widget = tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), itemId, -1, std::nullopt);
        }
        if (widget) {
            widget->GetTransform()->SetParent(slot->GetTransform(), false);
            widget->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            widget->GetTransform()->SetLocalPosition({});
            ScreenLayout::DressTemplate(*widget, MATERIAL_CARD_LAYOUT);
            m_materialCards.emplace_back(widget);
            if (teams)
                teams->EvoPopupCardNodes.emplace_back(widget);
            if (UIInventoryCard* item = widget->GetComponent<UIInventoryCard>()) {
                if (const InventoryItemsDataResource::InventoryItem* row = UIInventoryCard::Item(itemId))
                    item->SetCardNameLocalized(row->Name);
                if (lacking)
                    item->SetDarkenatorActive(true);
                else
                    item->SetGreenFrameActive(true);
            }
        }
        // The condition texts are a separate list, so the index is checked against its size as
        // well.
        if (lacking && i < m_txtMaterialCondition.size())
            Show(m_txtMaterialCondition[i], true);
    }

    auto setKey = [this](const char* key) {
        m_readinessKey = key;
        if (LocaliseText* text = m_textCardReady.Get())
            text->SetText(key, std::nullopt);
    };
    // A next id of -1 marks the last evolution, so there is no cost to show and the flag stays
    // false.
    if (data.GetNextEvoID() == -1) {
        SetLabel(m_evoCostText, "---");
        setKey("MAX_EVO_LEVEL");
        return;
    }
    m_currentEvoCost = card.GetEvoCost();
    SetLabel(m_evoCostText, StringUtils::FormatThousandSeperator(m_currentEvoCost));
    // The first unmet rule decides the text. The confirm tests in another order: a card at maximum
    // level that lacks both materials and cash reads COLLECT_EVO_MATERIALS here, but its confirm
    // reports NOT_ENOUGH_CASH.
    if (!card.IsMaxLevel()) {
        setKey("MUST_BE_MAX");
    } else if (missing) {
        setKey("COLLECT_EVO_MATERIALS");
    } else if (!Wallet::CanAfford(user, "CASH", m_currentEvoCost)) {
        setKey("NOT_ENOUGH_CASH");
    } else if (onTour) {
        setKey("CANT_EVOLVE_TOUR");
    } else {
        setKey("EVOLVE_READY");
        // Set only when the level, materials, cash and tour rules all passed, so it means more
        // than holding the items.
        m_evoHasItems = true;
    }
}

// Reads the live counts and compares them per item with the required total, unlike the refresh,
// which goes unit by unit. A card that needs no materials passes; a missing user state or card
// does not.
bool EvolvePopup::HoldsMaterials() const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user || !m_selectedEvolveCard)
        return false;
    for (const auto& [itemId, count] : m_selectedEvolveCard->GetCardData().GetEvoItemsRequired())
        if (user->GetNumInventoryItem(itemId) < count)
            return false;
    return true;
}

void EvolvePopup::AllowFullscreenCard(bool allow)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->CanOpenFullscreenCard(allow);
}

// The key is stored before the popup is shown, so it is in place by the time that popup opens. The
// variable is fetched here too, in case none was found at start.
void EvolvePopup::ShowError(const std::string& key)
{
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!m_errorKey && transitions)
        m_errorKey = transitions->m_errorKey;
    if (m_errorKey)
        m_errorKey->SetValue(key);
    if (transitions)
        transitions->ShowPopup(ERROR_POPUP);
}

void EvolvePopup::EvolveConfirmOnClick()
{
    // Declared first, so it is destroyed after the other locals and spans the whole evolution on
    // every return path.
    SaveManager::SaveScope saveScope;
    // Each early return below has to allow the full-screen card again; after a successful
    // evolution it stays disallowed here.
    AllowFullscreenCard(false);
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->UIButtonClick();
    // Switched off before the checks, so a second tap cannot start another evolution while this
    // one runs.
    if (engine::ui::Button* confirm = m_confirmButton.Get())
        confirm->SetInteractable(false);
    if (!m_selectedEvolveCard) {
        AllowFullscreenCard(true);
        return;
    }
    // This copy keeps the old card alive, and with it the data read after the service call, even
    // once the collection has dropped the card.
    const std::shared_ptr<CardInstance> selected = m_selectedEvolveCard;
    const CardData& data = selected->GetCardData();
    m_currentEvoCost = selected->GetEvoCost();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const char* failure = nullptr;
    if (!selected->IsMaxLevel())
        failure = "MUST_BE_MAX";
    else if (!Wallet::CanAfford(user, "CASH", m_currentEvoCost))
        failure = "NOT_ENOUGH_CASH";
    else if (OnTour(*selected))
        failure = "WAIT_TOUR_FINISH";
    // The materials are checked as held now too: a ready flag from an earlier refresh is not enough.
    else if (!m_evoHasItems || !HoldsMaterials())
        failure = "COLLECT_EVO_MATERIALS";
    if (failure) {
        ShowError(failure);
        if (engine::ui::Button* confirm = m_confirmButton.Get())
            confirm->SetInteractable(true);
        AllowFullscreenCard(true);
        return;
    }

    TeamManager* teams = FindSingleton<TeamManager>();
    CardCollection* collection = FindSingleton<CardCollection>();
    const CardDatabase* database = FindSingleton<CardDatabase>();
    const auto next = database ? database->GetCardDataByCardID(data.GetNextEvoID()) : nullptr;
    std::vector<std::shared_ptr<CardInstance>> cards;
    if (collection)
        collection->GetAllCards(cards);
    // Tries the team check on a local list in which the old card is swapped for its evolved form
    // at level 1, so the collection itself is untouched. The swap compares pointers, which means
    // it replaces this very instance and not another copy of the same athlete.
    if (next)
        std::replace(cards.begin(), cards.end(), selected, std::make_shared<CardInstance>(-1, next, 1));
    if (!teams || !next || !teams->CanFormValidTeamFromCards(cards)) {
        ShowError("LEFT_UNABLE_TO_FORM_TEAM");
        AllowFullscreenCard(true);
        return;
    }
    EvolveCardService* service = FindGameService<EvolveCardService>();
    if (!service) {
        engine::Console::Error("EvolvePopup: the evolve service is missing; nothing evolved", this);
        AllowFullscreenCard(true);
        return;
    }
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (transitions)
        transitions->DoingEvolve(true);
    // Subscribed before the call, so that a card added while the service is still working is heard
    // too. A refusal takes the subscription and the evolve mark back.
    CardCollection::m_onCardAddedToDeck.Add(this, &EvolvePopup::OnCardsAddedTodeck);
    m_listeningForCard = true;
    // The cost goes in negated, as a change to the balance: a cost of 500 is passed as -500.
    if (!service->EvolveCard(selected->GetInstanceID(), data.GetNextEvoID(), -m_currentEvoCost, data.GetEvoItemsRequired())) {
        CardCollection::m_onCardAddedToDeck.Remove(this, &EvolvePopup::OnCardsAddedTodeck);
        m_listeningForCard = false;
        if (transitions)
            transitions->DoingEvolve(false);
        engine::Console::Error("EvolvePopup: the evolve service refused the evolution; nothing changed", this);
        AllowFullscreenCard(true);
        return;
    }
    teams->EvoPopupCardIds = data.GetEvoItemsRequired();
    CardEvolve.Raise(selected->GetID(), m_currentEvoCost, 0);
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->OnEvolveCard(selected->GetID(), m_currentEvoCost, 0);
    if (m_evoCardID)
        m_evoCardID->Value = data.GetNextEvoID();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(EVOLVE_X_ATHLETES, 1, 1, false);
}

// Handles one evolution and then unsubscribes, so cards added later for other reasons do not open
// the full-screen card.
void EvolvePopup::OnCardsAddedTodeck(const std::vector<int>& cardIds, const std::vector<int>& /*inventoryIds*/, CardAddedSource /*source*/)
{
    CardCollection::m_onCardAddedToDeck.Remove(this, &EvolvePopup::OnCardsAddedTodeck);
    m_listeningForCard = false;
    TeamManager* teams = FindSingleton<TeamManager>();
    // The selected card is still the one from before the evolution, which is what the team manager
    // receives.
    if (teams && m_selectedEvolveCard) {
        teams->m_feedBaseCardInstance = m_selectedEvolveCard;
        teams->m_feedBaseCardId = m_selectedEvolveCard->GetID();
    }
    // Saved before the full-screen card opens, so the result does not depend on its animation
    // being finished.
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
    if (!cardIds.empty() && m_evoCardID)
        m_evoCardID->Value = cardIds.front();
    // The materials are spent, so a further confirm is refused until a refresh finds a card ready.
    m_evoHasItems = false;
    if (teams)
        teams->SetFullscreenCardEvo();
    CoveringPopup::Hooks hooks;
    hooks.m_hideHud = true;
    // The watch is placed on this popup's root before the covering popup is shown, and nothing is
    // shown when it returns false. OnDestroy releases it.
    if (m_fullScreen.Watch(*GetTransform()->Root()->GetSceneObject(), FULL_SCREEN, std::move(hooks)))
        FindSingleton<UITransitionManager>()->ShowPopup(FULL_SCREEN);
}

