/*
 * Runs the friend store popup: it shows the store's sale slots, prices and draft buttons, and
 * sells the items for friendship points. Start subscribes to the store and draft events and draws
 * once; after that the listeners, the per-frame Update and each purchase redraw through UpdateUI,
 * which fills the slots with LoadCard and then refreshes the buttons. The store object holds the
 * shared state: the ValidSale flag and the save whose ClaimedList marks bought slots. Slot i ties
 * together m_cardNodes, m_cardInfo, ClaimedList and the animation and confetti lists. OnDestroy
 * must remove the listeners that Start added.
 */
#include "economy/drafts/UIFriendStorePopup.h"

#include <algorithm>
#include <limits>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/FriendStore.h"
#include "economy/drafts/UIDraftMenu.h"
#include "economy/sales/FlashSale.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamTypes.h"
#include "rules/inbox/InboxManager.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/GameServiceLinks.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/drafts/FriendStoreSave.h"

namespace {

using Item = FriendSaleItemDataResource::FriendSaleItemData;

// Goes through the reference's Get, so a node that is unset or gone is skipped and callers need no
// check of their own.
void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

// The n0 format groups thousands and drops decimals, so 12500 reads as 12,500 where the separator
// is a comma.
std::string Grouped(int value) { return StringUtils::Format("{0:n0}", value); }

// Finds the draft menu's cycle by name on each call and does nothing if the manager or the
// sequence is absent.
void PauseCycle(bool pause)
{
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        if (const auto cycle = sequences->GetSequenceByName(std::string(UIDraftMenu::CYCLE_SEQUENCE)))
            cycle->Pause(pause);
}

engine::SceneObject* HolderObject(const FriendStoreNode& node)
{
    UICardHolder* holder = node.CardHolder.Get();
    return holder ? holder->GetSceneObject() : nullptr;
}

// Position and scale are local, so the widget must already be parented to the holder. Only x and y
// shrink to 0.8; z stays at 1.
void FitInHolder(engine::SceneObject& widget)
{
    engine::Transform* transform = widget.GetTransform();
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetLocalScale({UIFriendStorePopup::CARD_SCALE, UIFriendStorePopup::CARD_SCALE, 1.0f});
}

}  // namespace

FriendStore* UIFriendStorePopup::Store() const { return m_store.Get(); }

void UIFriendStorePopup::Start()
{
    // Looked up once here and kept as a reference; the other methods read it through Store() and
    // handle null themselves.
    m_store = engine::Ref<FriendStore>(FindSingleton<FriendStore>());
    // The draft menu's featured card stops changing behind the popup.
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    const auto pre = sequences ? sequences->GetSequenceByName(std::string(UIDraftMenu::PRE_CYCLE_SEQUENCE)) : nullptr;
    // While the pre-cycle sequence is still running, the pause is added to it as a callback event.
    // If that sequence is missing or already finished, the pause is applied at once.
    if (pre && !pre->IsFinished)
        pre->AddCallbackEvent([] { PauseCycle(true); });
    else
        PauseCycle(true);
    if (FriendStore* store = Store())
        m_updateListener = store->OnUpdateUI.Add(this, &UIFriendStorePopup::UpdateUI);
    // The blocker starts hidden; Buy raises it for the length of a purchase.
    Show(m_DisableStore, false);
    UpdateUI();
    m_draftEndListener = DraftManager::DraftEffectEndUpdateUI.Add(this, &UIFriendStorePopup::RefreshUi);
    if (UIAnimationComp* animation = m_menuAnimation.Get())
        animation->PlayAnim(std::string(ANIM_LOOP), false);
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->RefreshTeamText();
        hud->RefreshVIPText();
    }
    // The inbox is polled right below, so the next poll is a full interval away.
    m_timeToCheckMessages = INBOX_POLL_SECONDS;
    PollInbox();
}

void UIFriendStorePopup::OnDestroy()
{
    // The store may be gone before the popup, hence the check. The draft event belongs to the
    // DraftManager class rather than an instance, so it is reached without one.
    if (FriendStore* store = Store())
        store->OnUpdateUI.Remove(m_updateListener);
    DraftManager::DraftEffectEndUpdateUI.Remove(m_draftEndListener);
    m_updateListener = m_draftEndListener = 0;
}

// Asks for an inbox update only when the store is online and authenticated and the inbox itself
// says one is due. Nothing is drawn here; callers redraw separately.
void UIFriendStorePopup::PollInbox()
{
    FriendStore* store = Store();
    InboxManager* inbox = FindSingleton<InboxManager>();
    if (store && inbox && store->IsOnline() && inbox->ShouldUpdateInbox() && store->IsAuthenticated())
        inbox->UpdateInbox();
}

void UIFriendStorePopup::Update()
{
    FriendStore* store = Store();
    if (!store)
        return;
    // Catches the moment a sale runs out. Clearing the flag makes this branch run once per expiry,
    // and the redraw hides the holders and brings up the message.
    if (store->ValidSale && store->SecondsLeft() <= 0) {
        store->ValidSale = false;
        UpdateUI();
    }
    if (!store->ValidSale) {
        // The countdown moves only while no sale is on. If a sale begins with 45 seconds left on
        // it, the count stays at 45 and goes on from there when the sale ends.
        m_timeToCheckMessages -= engine::Time::DeltaTime();
        if (m_timeToCheckMessages <= 0.0f) {
            PollInbox();
            UpdateUI();
            m_timeToCheckMessages = INBOX_POLL_SECONDS;
        }
    }
    RefreshTimer();
}

void UIFriendStorePopup::RefreshTimer()
{
    engine::ui::Text* timer = m_timerTextNode.Get();
    FriendStore* store = Store();
    if (!timer || !store)
        return;
    const std::int64_t left = store->SecondsLeft();
    // The formatter takes 32-bit seconds, so a longer remainder is capped at the largest 32-bit
    // value before the cast instead of being cut down to a wrong number. At zero or below the
    // label is blank.
    timer->SetText(left > 0 ? DWKUtils::GetExpiryTimeFormattedAlternate(
                                  static_cast<std::int32_t>(std::min<std::int64_t>(left, std::numeric_limits<std::int32_t>::max())), false)
                            : std::string());
}

// Redraws the whole popup from the store and its save, and can be called at any time. Without a
// store or save it returns early and leaves the display as it was.
void UIFriendStorePopup::UpdateUI()
{
    FriendStore* store = Store();
    FriendStoreSave* save = store ? store->Save() : nullptr;
    if (!save)
        return;
    // The flag is worked out again from the remaining time on each redraw, so a newly arrived sale
    // switches the popup over without a separate step.
    store->ValidSale = store->SecondsLeft() > 0;
    if (LocaliseText* message = m_messageLocaliseTxt.Get()) {
        message->GetSceneObject()->SetActive(!store->ValidSale);
        // Signed-in players see the coming-soon text and others the offline text, both only while
        // no sale is on.
        if (!store->ValidSale)
            message->SetKey(std::string(store->IsAuthenticated() ? COMING_SOON_KEY : OFFLINE_KEY));
    }
    // The loop below indexes ClaimedList by slot, so the list must be exactly as long as
    // m_cardNodes. A list of another length is replaced with zeros, meaning nothing claimed.
    if (save->ClaimedList.size() != m_cardNodes.size())
        save->ClaimedList.assign(m_cardNodes.size(), 0);
    const int bonus = FriendStore::FriendDraftBonus();
    for (std::size_t i = 0; i < m_cardNodes.size(); ++i) {
        FriendStoreNode& node = m_cardNodes[i];
        const Item* item = store->SlotItem(static_cast<int>(i));
        engine::SceneObject* holder = HolderObject(node);
        // A slot with no item only has its holder hidden; its price, card and claim marks are not
        // touched.
        if (!item) {
            if (holder)
                holder->SetActive(false);
            continue;
        }
        if (holder)
            holder->SetActive(store->ValidSale);
        if (engine::ui::Text* price = node.TxtValue.Get())
            price->SetText(Grouped(FriendStore::CostAfterBonus(item->price, bonus)));
        // Cheap to call on each redraw, because LoadCard keeps the widget when the slot's ids are
        // unchanged.
        LoadCard(static_cast<int>(i), item->card_dataId, item->inventoryId);
        const bool claimed = save->ClaimedList[i] == 1;
        for (const FriendStoreNode::Node* mark : {&node.ClaimedTick, &node.ClaimedDark, &node.ClaimedTex})
            Show(*mark, claimed);
        Show(node.BuyButton, !claimed);
    }
    UpdateButtonStatus();
}

void UIFriendStorePopup::UpdateButtonStatus()
{
    FriendStore* store = Store();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!store || !user)
        return;
    const bool free = store->FreeDraftAvailable(store->IsAuthenticated());
    const int tokens = user->GetNumDraftTokens(DraftType::DraftTypeFriend);
    // The free-or-token button and the paid button exclude each other. With no free draft and 3
    // tokens the first is shown; with neither, the paid one is.
    Show(m_btnDailyFree, free || tokens > 0);
    Show(m_btnFriend, !(free || tokens > 0));
    if (LocaliseText* daily = m_txtValueDailyfree.Get()) {
        // The old count is removed first, so a replacement from an earlier redraw does not linger
        // when the label turns to the free text, which gets no number.
        daily->RemoveReplacement("%d");
        if (!free)
            daily->AddReplacement("%d", std::to_string(tokens), false);
        daily->SetKey(std::string(free ? UIDraftMenu::FREE_BUTTON_KEY : UIDraftMenu::TOKEN_BUTTON_KEY));
    }
    // The labels show what the checks charge: the settings' prices less the perk.
    const int bonus = FriendStore::FriendDraftBonus();
    if (engine::ui::Text* single = m_txtValueFriend.Get())
        single->SetText(Grouped(FriendStore::CostAfterBonus(store->m_friendDraftCost, bonus)));
    LocaliseText* five = m_txtValueFiveFriend.Get();
    if (!five)
        return;
    const int fiveTokens = user->GetNumDraftTokens(DraftType::DraftTypeFriend5);
    five->RemoveReplacement("%d");
    if (fiveTokens <= 0) {
        // With no five-draft tokens the label holds a bare number, not a translated text, so its
        // key and automatic translation are switched off. The token branch below turns both back
        // on.
        five->m_automaticTranslation = false;
        five->m_key.clear();
        // The perk counts once per draft, so a bonus of 10 enters the five-draft price as 50.
        if (engine::ui::Text* text = five->TextComponent())
            text->SetText(Grouped(FriendStore::CostAfterBonus(store->m_friendDraftFiveCost, 5 * bonus)));
        // The label sits 10 units to the right while the icon is shown, and goes back to 0 when
        // the token branch hides the icon.
        five->GetSceneObject()->GetTransform()->SetLocalPosition({10.0f, -4.6f, 0.0f});
        Show(m_icon, true);
    } else {
        five->m_automaticTranslation = true;
        five->AddReplacement("%d", std::to_string(fiveTokens), false);
        five->SetKey(std::string(UIDraftMenu::TOKEN_BUTTON_KEY));
        five->GetSceneObject()->GetTransform()->SetLocalPosition({0.0f, -4.6f, 0.0f});
        Show(m_icon, false);
    }
}

// Puts the card or inventory item into slot id's holder. An id of -1 means not set; if both ids
// are set, the card id wins, the same precedence Buy uses.
void UIFriendStorePopup::LoadCard(int id, int cardDataId, int inventoryId)
{
    if (id < 0 || id >= static_cast<int>(m_cardNodes.size()))
        return;
    // New entries start as -1/-1, which matches no real item, so a fresh slot goes on to build its
    // widget.
    if (m_cardInfo.size() < m_cardNodes.size())
        m_cardInfo.resize(m_cardNodes.size());
    DECK_UI_CARD& shown = m_cardInfo[static_cast<std::size_t>(id)];
    FriendStoreNode& node = m_cardNodes[static_cast<std::size_t>(id)];
    engine::SceneObject* holder = HolderObject(node);
    if (!holder || (cardDataId == -1 && inventoryId == -1))
        return;
    // Both the widget and the recorded ids must match. A slot whose widget is gone is rebuilt even
    // if its ids are the same.
    if (node.CardObject && shown.m_cardDataId == cardDataId && shown.m_inventoryId == inventoryId)
        return;
    if (engine::SceneObject* old = node.CardObject.Get())
        engine::Object::Destroy(old);
    // Cleared before the new widget is made, so if one of the returns below is taken the slot
    // counts as empty and the next redraw tries again.
    node.CardObject = {};
    engine::SceneObject* widget = nullptr;
    if (cardDataId != -1) {
        const CardDatabase* database = FindSingleton<CardDatabase>();
        if (!database || !m_cardSmallTemplate)
            return;
        widget = engine::Object::Instantiate(m_cardSmallTemplate, holder->GetTransform());
        if (UICard* card = widget->GetComponentInChildren<UICard>(true)) {
            card->Load(std::shared_ptr<CardInstance>(database->InstantiateCard(cardDataId, 1)));
            if (ICardButtonProperties* button = card->GetButtonProperties()) {
                button->SetProperty("card_instance_id", cardDataId, nullptr);
                button->SetButtonOnClick("other");
            }
        }
    } else if (CardUITools* tools = CardUITools::Instance()) {
        widget = tools->CreateAndPopulateInventoryCardReturn(holder, inventoryId, -1, CardSort::SortName);
    }
    if (!widget)
        return;
    FitInHolder(*widget);
    node.CardObject = FriendStoreNode::Node(widget);
    // Recorded only once the widget exists, so m_cardInfo describes what is really in the holder.
    shown = {cardDataId, inventoryId};
}

// Sells slot index's item: checks first, then payment, claim mark, grant, animation, save and
// redraw. Each refusal returns before the claim is marked, so the slot can still be bought later.
void UIFriendStorePopup::Buy(int index)
{
    // The price, the claim and the item reach the store as one save.
    SaveManager::SaveScope saveScope;
    FriendStore* store = Store();
    FriendStoreSave* save = store ? store->Save() : nullptr;
    const Item* item = store ? store->SlotItem(index) : nullptr;
    UserState* user = PlayerStateServices::FindLiveUserState();
    // A slot already marked 1 is refused here too, so a second click that gets past the hidden
    // button does not charge again.
    if (!save || !item || !user || index >= static_cast<int>(save->ClaimedList.size()) ||
        save->ClaimedList[static_cast<std::size_t>(index)] == 1)
        return;
    // An item with neither id has nothing to hand over, so it is turned away before any points are
    // taken.
    if (item->card_dataId == -1 && item->inventoryId == -1)
        return;
    // The same calculation as the price label in UpdateUI; the two must stay alike for players to
    // pay what they see.
    const int cost = FriendStore::CostAfterBonus(item->price, FriendStore::FriendDraftBonus());
    // Too few points buy nothing: the balance would only clamp at 0 and hand the item over free.
    if (!Wallet::CanAfford(user, "FRIENDSHIP_POINTS", cost)) {
        store->ShowFriendPointsError();
        return;
    }
    // The wallet can still refuse after the check above. Returning here keeps the item unclaimed
    // and ungranted when no points were taken.
    if (Wallet::Apply(user, WalletChange().By("FRIENDSHIP_POINTS", -static_cast<std::int64_t>(cost)), "FriendStore") !=
        EWalletRefusal::NONE)
        return;
    if (auto* hud = FindSingleton<IRewardHud>()) {
        hud->UpdateFame();
        hud->UpdateUITexts();
    }
    save->ClaimedList[static_cast<std::size_t>(index)] = 1;
    // Raised until ShowConfettiAndEnableStore or RefreshUi hides it again, so each path from here
    // on must lead to one of them.
    Show(m_DisableStore, true);
    DWKAnalytics* analytics = FindSingleton<DWKAnalytics>();
    if (item->card_dataId != -1) {
        if (auto* cards = FindGameService<AddCardService>())
            cards->AddCards({item->card_dataId}, CardAddedSource::SourceFriendStore);
        if (analytics)
            analytics->LogFriendStorePurchase(cost, item->card_dataId, -1);
    } else {
        if (auto* items = FindGameService<ModifyInventoryItemCountsService>())
            items->ModifyInventoryItemCounts({{item->inventoryId, 1}}, {}, {});
        if (analytics)
            analytics->LogFriendStorePurchase(cost, -1, item->inventoryId);
    }
    // The confetti follows the claim animation and lifts the blocker.
    UIAnimationComp* animation =
        index < static_cast<int>(m_holdersAnimComp.size()) ? m_holdersAnimComp[static_cast<std::size_t>(index)].Get() : nullptr;
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (animation && sequences) {
        const auto claim = sequences->CreateSequence(false, std::string(ANIM_CLAIMING));
        claim->AddAnimationEvent(animation, std::string(ANIM_CLAIMING), false, 0.0f, -1.0f);
        // The callback runs when the animation is over, by which time the popup may have been
        // closed. It therefore holds an engine reference and checks it instead of keeping a bare
        // this.
        claim->AddCallbackEvent([self = engine::Ref<UIFriendStorePopup>(this), index] {
            if (UIFriendStorePopup* live = self.Get())
                live->ShowConfettiAndEnableStore(index);
        });
        claim->StartSequence();
    } else {
        // With no animation to wait for, the purchase finishes at once; otherwise the blocker
        // would stay up.
        ShowConfettiAndEnableStore(index);
    }
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    // Draws the new claim: the slot's tick and dark overlay appear and its buy button goes.
    UpdateUI();
}

void UIFriendStorePopup::ShowConfettiAndEnableStore(int index)
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->FriendStoreBuy();
    // The confetti list may be shorter than the slot list, so the index is checked. The blocker
    // below is lifted whether or not there is an effect to show.
    if (index >= 0 && index < static_cast<int>(m_effectConfetti.size()))
        Show(m_effectConfetti[static_cast<std::size_t>(index)], true);
    Show(m_DisableStore, false);
}

void UIFriendStorePopup::GAFriendStoreDraftFriendOnClick()
{
    if (FriendStore* store = Store())
        store->DoDraftSequence();
}

void UIFriendStorePopup::GAFriendStoreDraftFiveFriendOnClick()
{
    if (FriendStore* store = Store())
        store->DoDraftFiveSequence();
}

void UIFriendStorePopup::GoBackDraftMenu()
{
    // Without a transition manager the popup's scene is unloaded directly, so the popup can still
    // close.
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ClosePopup(FriendStore::SCENE_NAME);
    else
        (void)engine::SceneManager::UnloadSceneAsync(std::string(FriendStore::SCENE_NAME));
    const FlashSale* sale = FindSingleton<FlashSale>();
    // The closed event is raised only while flash sales are enabled; listeners cannot count on it
    // for each close.
    if (sale && sale->m_salesEnabled)
        FriendStore::OnFriendStoreClosedInvoke();
}

void UIFriendStorePopup::ShowFriendOddsPopup()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(FRIEND_ODDS_POPUP);
}

void UIFriendStorePopup::UnPauseCycleSeq()
{
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        if (const auto cycle = sequences->GetSequenceByName(std::string(UIDraftMenu::CYCLE_SEQUENCE))) {
            // The pause is lifted before the start, undoing the one made when the popup opened.
            cycle->Pause(false);
            cycle->StartSequence();
        }
}

void UIFriendStorePopup::CleanupCards()
{
    // Both lists go together because their entries pair up by slot. Afterwards LoadCard rejects
    // any id and the slot loop in UpdateUI has nothing to do.
    m_cardNodes.clear();
    m_cardInfo.clear();
}

// Runs when a draft's effect ends, through the listener added in Start. It lowers the blocker and
// redraws, which also picks up changed token counts.
void UIFriendStorePopup::RefreshUi()
{
    Show(m_DisableStore, false);
    UpdateUI();
}
