/*
 * Charges for card drafts, runs them through DWKServerManager and records what was drawn for the
 * reveal screen. The draft methods return at once unless the reveal state is DraftNone; then they
 * settle the payment, attach the finish handler in BeginDraft and carry the draft out in RunDraft.
 * The handler has to be attached before RunDraft, because the result comes back through
 * OnCardDraftFinished, which saves, stores the drawn ids and opens the reveal. Tokens, the free
 * draft and the bonus token change only after a successful draft. Update steps the reveal state
 * that holds back new drafts until it is idle again.
 */
#include "economy/drafts/DraftManager.h"

#include <algorithm>
#include <charconv>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLinks.h"
#include "app/navigation/UITransitionManager.h"
#include "backend/OrvaneManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/DraftService.h"
#include "services/transactions/PlayerStateSettings.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// The whole text has to be a decimal int: from_chars skips no leading space, and the check on stop
// refuses trailing characters. "250" gives 250, while "250 ", "a lot", an empty text and a number
// too large for int give nullopt.
std::optional<int> ParseInt(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    int value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// A key created here is also added to Resources under its asset name, so that code loading that
// name sees the value set by ShowFriendPointsError.
std::shared_ptr<StringVar> ErrorKey()
{
    std::shared_ptr<StringVar> key = engine::Resources::Load<StringVar>(UITransitionManager::ERROR_KEY_ASSET);
    if (!key) {
        key = std::make_shared<StringVar>(std::string(UITransitionManager::ERROR_KEY_ASSET));
        engine::Resources::Add(std::string(UITransitionManager::ERROR_KEY_ASSET), key);
    }
    return key;
}

void ShowPopup(std::string_view name)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(name);
}

}  // namespace

// A perk larger than the price never makes a draft pay the player.
int DraftManager::ChargedPrice(int price, int perk) { return std::max(price - perk, 0); }

void DraftManager::Start()
{
    m_lastDraftedCardInstanceIds.clear();
    m_lastDraftedCardIds.clear();
    m_lastDraftedInventoryIds.clear();
    if (!m_errorKey)
        m_errorKey = ErrorKey();
}

// The finish event belongs to DraftService and not to this object, so a handler left attached
// would refer to a manager that is gone.
void DraftManager::OnDestroy() { Detach(); }

const GameSettingsData* DraftManager::Settings() const
{
    if (m_settings)
        return m_settings;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetGameSettingsData() : nullptr;
}

void DraftManager::GetSettingsValues()
{
    const GameSettingsData* settings = Settings();
    const struct
    {
        std::string_view m_name;
        int& m_cost;
    } prices[] = {{"super_draft_cost", m_superDraftCost},
                  {"premium_draft_cost", m_premiumDraftCost},
                  {"friend_draft_cost", m_friendDraftCost},
                  {"friend_draft_five_cost", m_friendDraftFiveCost}};
    for (const auto& price : prices) {
        // A failed lookup leaves the price held now: after 90 has been loaded, an unreadable value
        // leaves 90, and before any load it leaves the initial value from the class.
        const std::optional<int> value = settings ? ParseInt(settings->GetGameSettingsEventValue(price.m_name)) : std::nullopt;
        if (value)
            price.m_cost = *value;
        else
            engine::Console::Warning("DraftManager: the setting \"" + std::string(price.m_name) +
                                     "\" is missing or not a number; the price stays " + std::to_string(price.m_cost));
    }
}

// Only looks the token up; RunDraft takes it once the draft has succeeded. The incoming list comes
// back unchanged when no token of the type is held, when the token's row is missing, or when the
// row names no list.
DraftManager::TokenPayment DraftManager::ChooseToken(DraftType type, std::string list)
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const std::optional<std::int32_t> token = user ? user->GetFirstDraftTokenOfType(type) : std::nullopt;
    if (!token)
        return {std::nullopt, std::move(list)};
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const DraftTokensDataResource* table = data ? data->GetDraftTokensDataResource() : nullptr;
    if (const auto* row = table ? table->GetDraftTokenData(*token) : nullptr; row && !row->DraftList.empty())
        list = row->DraftList;
    return {*token, std::move(list)};
}

// Any effect other than the two draft days, or no boost object at all, gives the plain friend
// list. A token's own list can still replace the result in ChooseToken.
std::string DraftManager::BoostList() const
{
    const IHudDailyBoost* boost = FindSingleton<IHudDailyBoost>();
    const int effect = boost ? boost->GetActiveBoostEffectNumber() : 0;
    if (effect == BOOST_EFFECT_EVO_DRAFT)
        return std::string(FRIEND_DRAFT_EVO_DAY);
    if (effect == BOOST_EFFECT_CASH_DRAFT)
        return std::string(FRIEND_DRAFT_CASH_DAY);
    return std::string(FRIEND_DRAFT);
}

void DraftManager::BeginDraft()
{
    m_lastDraftedCardInstanceIds.clear();
    m_lastDraftedCardIds.clear();
    // Detaching first keeps at most one handler attached, even if an earlier draft never reported
    // back.
    Detach();
    m_finishedListener = DraftService::OnCardDraftFinished.Add(this, &DraftManager::OnCardDraftFinished);
}

// Id 0 stands for no handler, and resetting to it makes a repeated call do nothing.
void DraftManager::Detach()
{
    if (m_finishedListener != 0)
        DraftService::OnCardDraftFinished.Remove(m_finishedListener);
    m_finishedListener = 0;
}

bool DraftManager::RunDraft(int cards, int fpCost, int premiumCost, const TokenPayment& payment,
                            const std::function<void()>& onDrafted)
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    // The fourth argument is 1 when a token or a gift pays. The optional is tested for presence
    // and not for its value, so token id 0 counts as a token too. OnCardDraftFinished can already
    // have run when this call returns.
    const bool done = server && server->DoDraft(cards, fpCost, premiumCost, payment.m_token || payment.m_gift ? 1 : 0, payment.m_list);
    // A draft that never reached the transaction leaves nothing attached.
    if (!server)
        Detach();
    if (!done)
        return false;
    // The token, the free draft and any bonus go only with a draft that happened.
    if (payment.m_token)
        if (auto* tokens = FindGameService<ModifyDraftTokenCountsService>())
            tokens->ModifyDraftTokenCounts({{*payment.m_token, -1}});
    if (onDrafted)
        onDrafted();
    return true;
}

void DraftManager::ShowFriendPointsError()
{
    if (!m_errorKey)
        m_errorKey = ErrorKey();
    m_errorKey->SetValue(std::string(FRIEND_POINTS_KEY));
    ShowPopup(ERROR_POPUP);
}

// Pays in a fixed order: the daily free draft, then a held token, then friendship points. A player
// with a free draft and two tokens therefore still has both tokens afterwards.
void DraftManager::DraftFriend()
{
    SaveManager::SaveScope saveScope;
    if (m_draftState != DraftState::DraftNone)
        return;
    UserState* user = PlayerStateServices::FindLiveUserState();
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!user)
        return;
    const bool online = m_onlineCheck ? m_onlineCheck()
                                      : FindSingleton<Tarnby::Orvane::OrvaneManager>() && server && server->IsOnline();
    bool freeDraftUsed = true;
    // The free draft opens as soon as server time reaches the expiry: a difference of 0 or less
    // means it is available. Offline the flag keeps its initial true, so a token or points must
    // pay.
    if (online && server)
        freeDraftUsed = user->GetDailyDraftCooldownExpiry() - server->GetServerTime() > 0;
    const bool hasToken = user->GetNumFriendDraftTokens() > 0;
    const bool charged = freeDraftUsed && !hasToken;
    const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks();
    const int cost = ChargedPrice(m_friendDraftCost, perks ? perks->FriendDraftCostBonus : 0);
    if (charged && !Wallet::CanAfford(user, "FRIENDSHIP_POINTS", cost)) {
        ShowFriendPointsError();
        return;
    }
    BeginDraft();
    const bool free = !charged && !freeDraftUsed;
    TokenPayment payment{std::nullopt, BoostList()};
    if (!charged && freeDraftUsed)
        payment = ChooseToken(DraftType::DraftTypeFriend, std::move(payment.m_list));
    if (charged)
        if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogDraftPurchase(1, cost);
    // The cooldown moves only if the draft succeeded, so a refused draft leaves the free one
    // available.
    RunDraft(1, charged ? cost : 0, 0, payment, [free] {
        if (free)
            if (auto* cooldown = FindGameService<ResetDailyDraftCooldownService>())
                cooldown->ResetDailyDraftCooldown();
    });
    m_draftType = DraftType::DraftTypeFriend;
}

void DraftManager::DraftFiveFriend()
{
    SaveManager::SaveScope saveScope;
    if (m_draftState != DraftState::DraftNone)
        return;
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return;
    const bool hasToken = user->GetNumFriendFiveDraftTokens() > 0;
    const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks();
    // The perk counts once for each of the five cards: 180 - 5 * 5 = 155.
    const int cost = ChargedPrice(m_friendDraftFiveCost, 5 * (perks ? perks->FriendDraftCostBonus : 0));
    if (!hasToken && !Wallet::CanAfford(user, "FRIENDSHIP_POINTS", cost)) {
        ShowFriendPointsError();
        return;
    }
    BeginDraft();
    TokenPayment payment{std::nullopt, BoostList()};
    if (hasToken)
        payment = ChooseToken(DraftType::DraftTypeFriend5, std::move(payment.m_list));
    const bool charged = !payment.m_token;
    if (charged)
        if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogDraftPurchase(5, cost);
    RunDraft(5, charged ? cost : 0, 0, payment);
    m_draftType = DraftType::DraftTypeFriend5;
}

void DraftManager::DraftPremium()
{
    const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks();
    DraftPremiumOrSuper(DraftType::DraftTypePremium, 1, m_premiumDraftCost, perks ? perks->ProDraftCostBonus : 0);
}

// The perk comes off the whole pack once, unlike in DraftFiveFriend: 1000 - 300 = 700.
void DraftManager::DraftSuper()
{
    const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks();
    DraftPremiumOrSuper(DraftType::DraftTypeSuper, 5, m_superDraftCost, perks ? perks->AceDraftCostBonus : 0);
}

// A held token of the type pays first, and then neither the balance nor the perk matters. Without
// one, too little currency opens the store and returns before the draft type or the last results
// are touched.
void DraftManager::DraftPremiumOrSuper(DraftType type, int cards, int price, int perk)
{
    SaveManager::SaveScope saveScope;
    if (m_draftState != DraftState::DraftNone)
        return;
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return;
    int premiumCost = 0;
    TokenPayment payment{std::nullopt, std::string(PREMIUM_DRAFT)};
    if (!user->GetFirstDraftTokenOfType(type)) {
        premiumCost = ChargedPrice(price, perk);
        if (!Wallet::CanAfford(user, "PREMIUM_CURRENCY", premiumCost)) {
            GAStoreButtonOnClick();
            return;
        }
    } else {
        payment = ChooseToken(type, std::move(payment.m_list));
    }
    m_lastDraftedCardInstanceIds.clear();
    m_lastDraftedCardIds.clear();
    m_draftType = type;
    BeginDraft();
    // Read again for each super draft and not with the prices in GetSettingsValues. A missing or
    // unreadable value counts as 0, and only 1 gives the bonus.
    if (type == DraftType::DraftTypeSuper) {
        const GameSettingsData* settings = Settings();
        m_freeDraftTokenWithAcePack = settings ? ParseInt(settings->GetGameSettingsEventValue("free_draft_token_with_ace_pack")).value_or(0) : 0;
    }
    const bool bonus = type == DraftType::DraftTypeSuper && m_freeDraftTokenWithAcePack == 1;
    RunDraft(cards, 0, premiumCost, payment, [bonus] {
        if (bonus)
            if (auto* tokens = FindGameService<ModifyDraftTokenCountsService>())
                tokens->ModifyDraftTokenCounts({{ACE_PACK_TOKEN, 1}});
    });
    if (premiumCost > 0)
        if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogDraftPurchase(cards, premiumCost);
}

void DraftManager::DraftChampion() { DraftWithTokenOnly(DraftType::DraftTypeChampion, CHAMPION_DRAFT); }

void DraftManager::DraftGold() { DraftWithTokenOnly(DraftType::DraftTypeAllGold, ALL_GOLD_DRAFT); }

// Without a held token of the type this returns with no popup and no change, as there is no
// currency price to fall back on.
void DraftManager::DraftWithTokenOnly(DraftType type, std::string_view defaultList)
{
    SaveManager::SaveScope saveScope;
    if (m_draftState != DraftState::DraftNone)
        return;
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user || !user->GetFirstDraftTokenOfType(type))
        return;
    const TokenPayment payment = ChooseToken(type, std::string(defaultList));
    m_draftType = type;
    BeginDraft();
    RunDraft(1, 0, 0, payment);
}

void DraftManager::DraftAdCampaign()
{
    SaveManager::SaveScope saveScope;
    if (m_draftState != DraftState::DraftNone)
        return;
    m_draftType = DraftType::DraftTypeAdCampaign;
    BeginDraft();
    RunDraft(1, 0, 0, TokenPayment{std::nullopt, std::string(AD_CAMPAIGN_DRAFT), true});
    // The other draft methods leave this flag as it is; it stays true until
    // ClearLastDraftAdCampaignGift is called.
    m_lastDraftAdCampaignGift = true;
}

// Two empty lists mean nothing was drawn: the state is saved and the handler removed, but no
// screen opens. Card ids are appended, so they rely on BeginDraft having emptied the vectors.
void DraftManager::OnCardDraftFinished(const std::vector<int>& athleteCardIds, const std::vector<int>& inventoryItemIds)
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    Detach();
    if (athleteCardIds.empty() && inventoryItemIds.empty())
        return;
    if (!athleteCardIds.empty()) {
        // The drafted athletes are the newest cards of the collection.
        const CardCollection* collection = FindSingleton<CardCollection>();
        const int size = collection ? collection->GetCollectionSize() : 0;
        // Walks back from the end, newest first: with 8 cards and 5 drafted ids it reads indexes 7
        // to 3. Without a collection size is 0, so the loop ends before the null pointer is used.
        for (int i = 0; i < static_cast<int>(athleteCardIds.size()) && size - 1 - i >= 0; ++i) {
            const auto card = collection->GetCard(size - 1 - i);
            if (!card)
                continue;
            m_lastDraftedCardIds.push_back(card->GetCardData().GetID());
            m_lastDraftedCardInstanceIds.push_back(card->GetID());
        }
        m_lastDraftedInventoryIds.clear();
    } else {
        m_lastDraftedInventoryIds = inventoryItemIds;
    }
    m_cardObjects.clear();
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen(REVEAL_SCREEN, false, false);
    // The change is queued: the active scene is still the one the draft started from.
    m_returnScreen = engine::SceneManager::GetActiveScene().Name();
}

void DraftManager::GAStoreButtonOnClick()
{
    const std::string active = engine::SceneManager::GetActiveScene().Name();
    if (active == VIP_STORE_POPUP)
        return;
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogIAPStoreOpened(active);
    ShowPopup(VIP_STORE_POPUP);
}

// Leaving DraftNone here is what holds back the draft methods until the reveal ends. False means a
// reveal is already under way and its state was left alone.
bool DraftManager::StartDraftAnimation()
{
    if (m_draftState != DraftState::DraftNone)
        return false;
    m_draftState = DraftState::DraftStart;
    return true;
}

// A tap in the replay wait moves the state on and turns updates back on, because Update switches
// itself off in waiting states. In the close wait it drops the card objects, and in any other
// state it just ends the wait for a card tap.
void DraftManager::ClickOnClose()
{
    if (m_draftState == DraftState::DraftWaitReplaykitTap) {
        m_draftState = DraftState::DraftStopReplaykit;
        SetNeedsUpdate(true);
    } else if (m_draftState == DraftState::DraftWaitOnCloseClick)
        m_cardObjects.clear();
    else
        m_waitingForCardClick = false;
}

void DraftManager::CaptainCardRevealedEvent() { CaptainSkillCardRevealed.Raise(); }

// Raises the event without changing m_draftState, unlike the draftEnded step in Update.
void DraftManager::OnDraftEffectEndInvoke() { DraftEffectEnd.Raise(); }

void DraftManager::OnDraftEffectEndUpdateUIInvoke() { DraftEffectEndUpdateUI.Raise(); }

// Moves at most one state a frame. After SetDraftStateToFadeOut the first frame reaches
// DraftResultFadeOutPlaying, the second DraftMenuFadeInBegin with its event, and the third finds
// no step and turns updates off.
void DraftManager::Update()
{
    switch (m_draftState) {
    case DraftState::DraftIntroPlaying:
        m_draftState = DraftState::DraftReadyForSwipe;
        break;
    case DraftState::DraftDoneSwipe:
        m_draftState = DraftState::DraftShowActivate;
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->PlaySoundEvent(m_draftType == DraftType::DraftTypeFriend || m_draftType == DraftType::DraftTypeFriend5
                                      ? AudioConstants::SFX_MENU_CARD_DRAFT_FRIEND_FANFARE
                                      : AudioConstants::SFX_MENU_CARD_DRAFT_PREMIUM_FANFARE);
        break;
    case DraftState::DraftResultFadeOutBegin:
        m_draftState = DraftState::DraftResultFadeOutPlaying;
        break;
    case DraftState::DraftResultFadeOutPlaying:
        m_draftState = DraftState::DraftMenuFadeInBegin;
        DraftWindowChangedBackToDraftMenu.Raise();
        break;
    case DraftState::DraftMenuFadeInPlaying:
        m_draftState = DraftState::draftEnded;
        break;
    case DraftState::DraftStopReplaykit:
        m_draftState = DraftState::DraftWaitOnCloseClick;
        break;
    case DraftState::draftEnded:
        // The state is idle before the event is raised, so a listener can start a new draft from
        // inside it.
        m_draftState = DraftState::DraftNone;
        DraftEffectEnd.Raise();
        break;
    default:
        // The other states wait on taps and animations; moving to a stepped one puts it back.
        SetNeedsUpdate(false);
        break;
    }
}
