/*
 * Turns a tap on a card widget into the right popup, and hides the screen behind it while that
 * popup is up. SetProperty only records what the widget shows; GACardButtonOnClick reads those
 * fields later, in a fixed order of precedence, and picks a card or an inventory item. It then
 * hooks handlers on the transition manager, which hide the root and bring it back as popups open
 * and close. The root found at the tap and the manager hooked on are remembered for those later
 * calls.
 */
#include "app/cards/CardButtonProperties.h"

#include <vector>

#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/teams/TeamManager.h"

// `ins` is used only by "card_instance", and `value` by neither that name nor "EvolveMenu".
void CardButtonProperties::SetProperty(const std::string& porperty, int value, std::shared_ptr<CardInstance> ins)
{
    if (porperty == "card_instance_id") {
        m_cardIndex = value;
    } else if (porperty == "card_instance") {
        m_cardInstance = std::move(ins);
        // Any index other than -1 will do here: it takes the tap past the inventory branch to the
        // athlete branch, where the instance itself is preferred to the index.
        m_cardIndex = 0;
    } else if (porperty == "inventory_id") {
        m_inventoryIndex = value;
    } else if (porperty == "variable_xp_card_id") {
        m_variableXpCardId = value;
    } else if (porperty == "is_players_athlete") {
        m_isPlayersAthlete = value == 1;
    } else if (porperty == "gallery_rarity") {
        // The flag goes on whatever the value is, 0 included, because the value is the card to
        // show and not a switch.
        m_galleryRarity = true;
        m_cardIndex = value;
    } else if (porperty == "tournament_reward_index") {
        m_tournamentRewardIndex = true;
        m_cardIndex = value;
    } else if (porperty == "friend_store_index") {
        m_friendStoreIndex = true;
        m_cardIndex = value;
    } else if (porperty == "EvolveMenu") {
        m_evolveMenu = true;
    }
}

// A button that isn't found is looked for again on the next call, since only a hit is kept in
// `m_buttom`.
engine::ui::Button* CardButtonProperties::OwnButton()
{
    // The card templates put the widget's button on the object this component is added to.
    if (!m_buttom)
        m_buttom = engine::Ref<engine::ui::Button>(GetSceneObject()->GetComponent<engine::ui::Button>());
    return m_buttom.Get();
}

void CardButtonProperties::SetButtonOnClick(const std::string& type)
{
    engine::ui::Button* button = OwnButton();
    if (!button)
        return;
    // Clearing first keeps repeated calls from stacking the handler, which would run several times
    // for one tap. A type other than the two below leaves the button without listeners.
    button->OnClick().RemoveAllListeners();
    if (type == "pauseMenu" || type == "other")
        button->OnClick().AddListener(this, &CardButtonProperties::GACardButtonOnClick);
}

void CardButtonProperties::SetInteractable(bool interactable)
{
    if (engine::ui::Button* button = OwnButton())
        button->SetInteractable(interactable);
}

// Gives null, with a warning in the console, when the database is absent or doesn't know the id.
// The level is the card's maximum or 1.
std::shared_ptr<CardInstance> CardButtonProperties::BuildCard(int instanceId, int cardId, bool maxLevel)
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    const auto data = database ? database->GetCardDataByCardID(cardId) : nullptr;
    if (!data) {
        engine::Console::Warning("CardButtonProperties: card " + std::to_string(cardId) + " has no definition; nothing to show");
        return nullptr;
    }
    return std::make_shared<CardInstance>(instanceId, data, maxLevel ? data->GetMaxLevel() : 1);
}

void CardButtonProperties::OpenFullScreen(std::shared_ptr<CardInstance> card, bool isPlayer)
{
    // The card is handed over before the popup is asked for, so it is already in place when the
    // popup opens.
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->SetCardToFullScreen(std::move(card), isPlayer);
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(CARD_FULL_SCREEN);
}

// The first matching case wins: evolve, friend store, gallery, tournament reward, inventory item,
// then athlete. Without a transition manager the check below is skipped and the tap carries on,
// but no popup can be shown.
void CardButtonProperties::GACardButtonOnClick()
{
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (transitions && !transitions->CanOpenFullscreenCard())
        return;
    m_parentCanvas = GetSceneObject()->GetTransform()->Root()->GetSceneObject();
    // Cleared only once the tap is accepted; a refused tap leaves the flag as it was.
    s_galleryWarning = false;

    // This case opens nothing itself. It only hooks the handlers that wait for the evolve popup.
    if (m_evolveMenu) {
        HookEvolve();
        return;
    }
    if (m_friendStoreIndex)
        return;
    if (m_galleryRarity) {
        s_galleryWarning = true;
        // Built before hooking, so an unknown id returns without leaving handlers behind.
        std::shared_ptr<CardInstance> card = BuildCard(0, m_cardIndex, true);
        if (!card)
            return;
        HookFullScreen();
        OpenFullScreen(std::move(card), true);
        return;
    }
    if (m_tournamentRewardIndex) {
        HookFullScreen();
        const ITournamentRewardCards* rewards = FindSingleton<ITournamentRewardCards>();
        OpenFullScreen(rewards ? rewards->GetRewardCard(m_cardIndex) : nullptr, true);
        return;
    }
    if (m_cardIndex == -1 && m_inventoryIndex == -1 && m_variableXpCardId == -1)
        return;
    // No card index was given, so the tap is for an inventory item, and what is worked out here is
    // its XP.
    if (m_cardIndex == -1) {
        int xp = 0;
        // This item has no fixed XP: the amount comes from the widget beside this component, or
        // from the stored property if there is none. It is written back so that VariableXpCardId
        // reports the amount shown.
        if (m_inventoryIndex == DWKConstants::VARIABLE_XP_CARD_INV_ID) {
            const UIInventoryCard* widget = GetSceneObject()->GetComponent<UIInventoryCard>();
            xp = widget ? widget->VariableXP : m_variableXpCardId;
            m_variableXpCardId = xp;
        } else {
            const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
            if (const auto* item = items ? items->GetInventoryItemData(m_inventoryIndex) : nullptr)
                xp = item->XpValue;
        }
        HookFullScreen();
        if (TeamManager* teams = FindSingleton<TeamManager>())
            teams->SetInventoryCardToFullScreen(m_inventoryIndex, xp);
        if (transitions)
            transitions->ShowPopup(CARD_FULL_SCREEN);
        return;
    }

    std::shared_ptr<CardInstance> card;
    if (m_isPlayersAthlete) {
        // A built card uses the index as both its instance id and its definition id, at level 1.
        card = m_cardInstance ? m_cardInstance : BuildCard(m_cardIndex, m_cardIndex, false);
        // An id without a definition has no card to build: nothing opens.
        if (!card)
            return;
    } else if (const TeamManager* teams = FindSingleton<TeamManager>()) {
        // An opponent's card is matched by instance id, not by definition. Without a match `card`
        // stays null.
        for (const auto& opponent : teams->GetAllCardInstancesInTeam(false))
            if (opponent && opponent->GetID() == m_cardIndex) {
                card = opponent;
                break;
            }
    }
    HookFullScreen();
    OpenFullScreen(std::move(card), m_isPlayersAthlete);
}

// Must run before ShowPopup, or a SceneChanged raised while the popup opens would be missed.
void CardButtonProperties::HookFullScreen()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
        // Remembered so that the handlers come off the same manager they were added to.
        m_hookedOn = transitions;
        transitions->SceneChanged.Add(this, &CardButtonProperties::OnCardFullScreenOpen);
        transitions->PopupClosed.Add(this, &CardButtonProperties::OnCloseCardFullScreen);
    }
}

void CardButtonProperties::HookEvolve()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
        m_hookedOn = transitions;
        transitions->SceneChanged.Add(this, &CardButtonProperties::OnCardFullScreenOpenEvo);
        transitions->PopupClosed.Add(this, &CardButtonProperties::OnCloseCardFullScreenEvo);
    }
}

void CardButtonProperties::ShowRoot(bool show, bool withHud) const
{
    if (engine::SceneObject* root = m_parentCanvas.Get())
        root->SetActive(show);
    if (withHud)
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
            hud->GetSceneObject()->SetActive(show);
}

void CardButtonProperties::OnCardFullScreenOpen(const std::string& sceneName)
{
    if (sceneName == CARD_FULL_SCREEN && m_parentCanvas)
        ShowRoot(false, true);
}

void CardButtonProperties::OnCloseCardFullScreen(const std::string& sceneName)
{
    // The root comes back for these two popups only, while the handlers below come off whichever
    // popup closed.
    if ((sceneName == CARD_FULL_SCREEN || sceneName == STORY_POPUP) && m_parentCanvas)
        ShowRoot(true, true);
    if (UITransitionManager* transitions = m_hookedOn.Get()) {
        transitions->SceneChanged.Remove(this, &CardButtonProperties::OnCardFullScreenOpen);
        transitions->PopupClosed.Remove(this, &CardButtonProperties::OnCloseCardFullScreen);
    }
}

void CardButtonProperties::OnCardFullScreenOpenEvo(const std::string& sceneName)
{
    if (sceneName == EVOLVE_POPUP && m_parentCanvas)
        ShowRoot(false, false);
}

// Works as the full-screen pair does, but leaves the HUD alone.
void CardButtonProperties::OnCloseCardFullScreenEvo(const std::string& sceneName)
{
    if (sceneName == EVOLVE_POPUP && m_parentCanvas)
        ShowRoot(true, false);
    if (UITransitionManager* transitions = m_hookedOn.Get()) {
        transitions->SceneChanged.Remove(this, &CardButtonProperties::OnCardFullScreenOpenEvo);
        transitions->PopupClosed.Remove(this, &CardButtonProperties::OnCloseCardFullScreenEvo);
    }
}

void CardButtonProperties::OnDestroy()
{
    // Either pair of handlers may still be hooked if the widget goes while its popup is up, and
    // the manager would then call into a destroyed object.
    if (UITransitionManager* transitions = m_hookedOn.Get()) {
        transitions->SceneChanged.RemoveAllOf(this);
        transitions->PopupClosed.RemoveAllOf(this);
    }
}
