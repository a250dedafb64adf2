/*
 * Builds the energy popup as a scene, fills its packs and turns a tap on one into a single wallet
 * change that takes premium currency and adds energy. The builder stores a reference to each
 * widget in lists indexed by tier, and the methods check those references for null before they use
 * them. Start fills the labels from the price and energy lists, while enabling and disabling the
 * popup adds and removes the listener that keeps the video and offerwall buttons up to date. The
 * offerwall has its own two listeners, which live from its opening until it closes or the popup is
 * destroyed.
 */
#include "economy/energy/EnergyUpsellPopup.h"

#include <cmath>
#include <limits>

#include "app/audio/AudioManager.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/advertising/Advertising.h"
#include "economy/advertising/RewardedVideoOffer.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/AccountSession.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Advertising::Advertising;

namespace {

// Sets how many options the builder makes. The price and energy lists start with as many entries;
// an option beyond their end would show 0 and could not be bought.
constexpr int OPTION_COUNT = 3;

const std::string& DefaultVideo()
{
    // Made on the first call and kept, so the availability checks all share one string.
    static const std::string s_placement(Advertising::DEFAULT_REWARDED_VIDEO);
    return s_placement;
}

// Gives null both for an index past the end and for an object that is gone, so lists of unequal
// length can be walked with one index.
template <class T>
T* Live(const std::vector<engine::Ref<T>>& list, std::size_t index)
{
    return index < list.size() ? list[index].Get() : nullptr;
}

void SetButtonGroup(const engine::Ref<engine::ui::CanvasGroup>& group, bool available)
{
    // An unavailable button stays visible, only dimmed and dead to taps; a group that is gone is
    // skipped.
    if (engine::ui::CanvasGroup* live = group.Get()) {
        live->SetInteractable(available);
        live->SetAlpha(available ? 1.0f : EnergyUpsellPopup::DIMMED_ALPHA);
    }
}

void ShowPopup(std::string_view name)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(name);
}

engine::SceneObject* Child(const std::string& name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

engine::Ref<engine::ui::Text> Label(const std::string& name, engine::SceneObject& parent)
{
    auto* text = Child(name, parent)->AddComponent<engine::ui::Text>();
    // A tap on a label goes through to its option.
    text->SetRaycastTarget(false);
    return engine::Ref<engine::ui::Text>(text);
}

// Every widget the popup fills, by name; "Layouts/EnergyUpsellPopup" places and dresses them.
void BuildEnergyUpsellPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(std::string(EnergyUpsellPopup::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    // Kept inactive while the widgets are made; the last statement switches it on, when every
    // reference is in place.
    root->SetActive(false);
    auto* popup = root->AddComponent<EnergyUpsellPopup>();
    for (int tier = 0; tier < OPTION_COUNT; ++tier) {
        engine::SceneObject* option = Child("Option" + std::to_string(tier), *root);
        auto* button = option->AddComponent<engine::ui::Button>();
        // The tier is captured by value, so each button keeps its own number, and the popup
        // through a checked reference, so a tap after it is gone does nothing.
        button->OnClick().AddListener([popup = engine::Ref<EnergyUpsellPopup>(popup), tier] {
            if (EnergyUpsellPopup* live = popup.Get())
                live->GARefillEnergy(tier);
        });
        // Each pass adds exactly one entry to every per-option list. The tier is therefore the
        // index in all of them, which the fill code relies on.
        popup->m_options.emplace_back(button);
        popup->m_costAmountText.push_back(Label("Cost", *option));
        popup->m_energyAmountText.push_back(Label("Energy", *option));
        engine::SceneObject* sticker = Child("DiscountSticker", *option);
        popup->m_discountSticker.emplace_back(sticker);
        popup->m_discountStickerText.push_back(Label("Text", *sticker));
        engine::SceneObject* dark = Child("Darkenator", *option);
        dark->SetActive(false);
        popup->optionsDarkenator.emplace_back(dark);
    }
    engine::SceneObject* video = Child("VideoButton", *root);
    popup->m_rewardedVideo = engine::Ref<engine::ui::CanvasGroup>(video->AddComponent<engine::ui::CanvasGroup>());
    video->AddComponent<engine::ui::Button>()->OnClick().AddListener(popup, &EnergyUpsellPopup::GAWatchVideoAd);
    popup->m_videoRewardText = Label("Reward", *video);
    engine::SceneObject* offerwall = Child("HotDealsButton", *root);
    popup->m_hotDealsBtn = engine::Ref<engine::ui::CanvasGroup>(offerwall->AddComponent<engine::ui::CanvasGroup>());
    offerwall->AddComponent<engine::ui::Button>()->OnClick().AddListener(popup, &EnergyUpsellPopup::GAShowOfferwall);
    popup->m_videoOffer = engine::Ref<Tarnby::Advertising::RewardedVideoOffer>(root->AddComponent<Tarnby::Advertising::RewardedVideoOffer>());
    root->SetActive(true);
}

}  // namespace

// Must run before the scene is loaded by its name.
void EnergyUpsellPopup::Register() { engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildEnergyUpsellPopup); }

// With the default packs, 1 energy for 1 gives 0, 10 for 8 gives 0.25 and so 25, and 25 for 16
// gives 0.5625 and so 56.
int EnergyUpsellPopup::ExtraPercent(int energy, int cost)
{
    // Worked out in double, so the subtraction cannot overflow and a cost of 0 yields infinity or
    // NaN, caught below, where an integer division would be undefined.
    const double quotient = (static_cast<double>(energy) - cost) / cost;
    if (!std::isfinite(quotient))
        return 0;
    const double percent = std::trunc(quotient * 100.0);
    // Converting a double outside the range of int is undefined, so a percentage that large
    // becomes 0 as well.
    return std::abs(percent) < std::numeric_limits<int>::max() ? static_cast<int>(percent) : 0;
}

void EnergyUpsellPopup::Start()
{
    // A key that has already been set is kept.
    if (!m_errorKey)
        m_errorKey = AccountSession::ErrorKey();
    GAOnEnergyUpsellPopupEnter();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->RefreshTeamText();
        hud->RefreshVIPText();
    }
}

void EnergyUpsellPopup::OnEnable()
{
    // The video offer, enabled with the popup, asks for a video on a High device.
    m_videoReadyListener = Advertising::VideoReady.Add(this, &EnergyUpsellPopup::EnableVideoButton);
    // The event only tells of later changes, so the current state is applied at once.
    EnableVideoButton();
}

void EnergyUpsellPopup::OnDisable()
{
    Advertising::VideoReady.Remove(m_videoReadyListener);
    m_videoReadyListener = 0;
}

// Disabling the popup does not end the offerwall listening, so destruction has to.
void EnergyUpsellPopup::OnDestroy() { StopOfferwallListening(); }

void EnergyUpsellPopup::GAOnEnergyUpsellPopupEnter()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // Without a player state the packs count as available; GARefillEnergy then returns without
    // buying.
    const bool full = user && user->GetEnergy() >= user->GetMaxEnergy();
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        if (engine::SceneObject* dark = Live(optionsDarkenator, i))
            dark->SetActive(full);
        if (engine::ui::Button* button = m_options[i].Get())
            button->SetInteractable(!full);
        // An option without a price or energy entry shows 0, and its extra is 0 too, since 0 ÷ 0
        // is not finite.
        const int cost = i < m_costValue.size() ? m_costValue[i] : 0;
        const int energy = i < m_energyValue.size() ? m_energyValue[i] : 0;
        const int extra = ExtraPercent(energy, cost);
        if (engine::SceneObject* sticker = Live(m_discountSticker, i)) {
            sticker->SetActive(true);
            if (engine::ui::Text* label = Live(m_discountStickerText, i)) {
                using Tarnby::Localisation::LocalisationManager;
                // Without a localisation manager the raw key is shown.
                std::string text = LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(EXTRA_KEY)
                                                                 : std::string(EXTRA_KEY);
                // The number gets its own line above the word, but only from 1 percent up; the 1
                // for 1 pack shows the word alone.
                if (extra >= 1)
                    text = std::to_string(extra) + "<br>" + text;
                label->SetText(text);
            }
        }
        if (engine::ui::Text* label = Live(m_costAmountText, i))
            label->SetText(std::to_string(cost));
        if (engine::ui::Text* label = Live(m_energyAmountText, i))
            label->SetText(std::to_string(energy));
    }
    if (engine::ui::Text* reward = m_videoRewardText.Get()) {
        const Advertising* advertising = FindSingleton<Advertising>();
        reward->SetText(std::to_string(advertising ? advertising->VideoAdRewardValue() : 5));
    }
}

void EnergyUpsellPopup::EnableVideoButton()
{
    const bool video = Advertising::IsVideoAvailable(DefaultVideo());
    SetButtonGroup(m_rewardedVideo, video);
    // The offerwall button needs more than an offerwall: a video must be available and allowed to
    // show as well.
    SetButtonGroup(m_hotDealsBtn, Advertising::IsOfferwallAvailable() && video && Advertising::CanShowVideo());
}

void EnergyUpsellPopup::GARefillEnergy(int amountTier)
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    // The sign is tested before the cast, as a negative tier would turn into a huge index. The
    // shorter list sets the limit, so both look-ups below stay in range.
    if (!user || amountTier < 0 || static_cast<std::size_t>(amountTier) >= std::min(m_costValue.size(), m_energyValue.size()))
        return;
    const int previous = user->GetEnergy();
    const int max = user->GetMaxEnergy();
    // Tested before the price, so a full player gets the error and not the store. It also leaves
    // room for at least one point when the amount is capped below.
    if (previous >= max) {
        if (!m_errorKey)
            m_errorKey = AccountSession::ErrorKey();
        // The key is stored before the popup that reports it is opened.
        m_errorKey->SetValue(std::string(ENERGY_FULL_KEY));
        ShowPopup(ERROR_POPUP);
        return;
    }
    const int cost = m_costValue[amountTier];
    // At 15 of 20 energy, tier 2 offers 25 and is cut to 5, for a price of still 16.
    int amount = m_energyValue[amountTier];
    if (!Wallet::CanAfford(user, "PREMIUM_CURRENCY", cost)) {
        ShowPopup(VIP_STORE_POPUP);
        return;
    }
    // Capped at the maximum, the full price is still charged.
    if (previous + amount > max)
        amount = max - previous;
    // The energy and its price are one change: neither lands without the other.
    const WalletChange refill = WalletChange().By("PREMIUM_CURRENCY", -static_cast<std::int64_t>(cost)).By("ENERGY", amount);
    // A refused change ends here, so the HUD, the analytics, the sound and the event follow only a
    // purchase that went through.
    if (Wallet::Commit(user, refill, "GARefillEnergy") != EWalletRefusal::NONE)
        return;
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    DWKAnalytics* analytics = FindSingleton<DWKAnalytics>();
    if (analytics)
        analytics->OnStaminaPurchased(amountTier, amount, previous, std::min(previous + amount, max), cost);
    // The sound names count from 1, so tier 0 plays the one ending in 1.
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(std::string(PURCHASE_SOUND_PREFIX) + std::to_string(amountTier + 1));
    const IEnergyLeaderboard* leaderboard = FindSingleton<IEnergyLeaderboard>();
    // A rank of -1 is logged when there is no leaderboard.
    const int position = leaderboard ? leaderboard->GetRankForCurrentUser() : -1;
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->AnimateEnergyBar();
    if (analytics)
        analytics->LogEnergyPurchase(amountTier, amount, cost, position);
    // Raised last, when the wallet and the HUD already hold the new energy.
    EnergyChange.Raise();
}

void EnergyUpsellPopup::GAWatchVideoAd()
{
    // Without the offer component nothing is played; at most a video is requested for later.
    if (Tarnby::Advertising::RewardedVideoOffer* offer = m_videoOffer.Get())
        offer->Watch();
    else if (!Advertising::IsVideoAvailable(DefaultVideo()))
        Advertising::CacheVideo({});
}

void EnergyUpsellPopup::ResumeMusic() { Tarnby::Advertising::RegistryRewardedVideoEffects().RestoreMuting(); }

void EnergyUpsellPopup::GAShowOfferwall()
{
    Advertising::ShowOfferwall({});
    // Drops the listeners of an earlier opening first. Otherwise a second tap would leave two
    // credit listeners, and one reward would be paid twice.
    StopOfferwallListening();
    m_offerwallCreditListener = Advertising::OfferwallAdCredited.Add(this, &EnergyUpsellPopup::OnOfferwallRewardReceived);
    m_offerwallClosedListener = Advertising::OfferwallClosed.Add(this, &EnergyUpsellPopup::OnOfferwallClosed);
}

void EnergyUpsellPopup::OnOfferwallRewardReceived(int credits, int /*totalCredits*/)
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (credits > 0 && server && server->IsOnline())
        if (auto* task = FindGameService<ModifyPremiumCurrencyTask>())
            task->ModifyPremiumCurrency(credits, false, 0.0);
    // The first report ends the listening, so one opening pays at most once. The listener for the
    // closing stays.
    Advertising::OfferwallAdCredited.Remove(m_offerwallCreditListener);
    m_offerwallCreditListener = 0;
}

void EnergyUpsellPopup::OnOfferwallClosed() { StopOfferwallListening(); }

// Also called when nothing is registered; the ids are then 0, and they are set back to 0 here so
// that no old id is used again.
void EnergyUpsellPopup::StopOfferwallListening()
{
    Advertising::OfferwallAdCredited.Remove(m_offerwallCreditListener);
    Advertising::OfferwallClosed.Remove(m_offerwallClosedListener);
    m_offerwallCreditListener = 0;
    m_offerwallClosedListener = 0;
}
