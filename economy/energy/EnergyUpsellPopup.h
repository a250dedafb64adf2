#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class StringVar;
namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
}
namespace Tarnby::Advertising {
class RewardedVideoOffer;
}

/// The leaderboard manager's rank of the signed-in player, for the purchase's analytics.
class IEnergyLeaderboard
{
public:
    virtual ~IEnergyLeaderboard() = default;
    virtual int GetRankForCurrentUser() const = 0;
};

/// The popup "EnergyUpsellPopup": three energy packs for premium currency, a rewarded video and
/// the offerwall. Opened by the results and confirm-match screens. Main thread only.
class EnergyUpsellPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "EnergyUpsellPopup";
    static constexpr std::string_view ENERGY_FULL_KEY = "ENERGY_FULL";
    static constexpr std::string_view EXTRA_KEY = "ENERGY_UPSELL_EXTRA";
    static constexpr std::string_view VIP_STORE_POPUP = "StorePopupVip";
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";
    static constexpr std::string_view PURCHASE_SOUND_PREFIX = "event:/master/sfx/ui/energy_purchase/energy_";
    static constexpr float DIMMED_ALPHA = 0.7f;

    /// Raised after a purchase.
    static inline engine::Event<> EnergyChange;

    static void Register();

    void GAOnEnergyUpsellPopupEnter();
    void EnableVideoButton();
    /// The option buttons, tiers 0, 1 and 2.
    void GARefillEnergy(int amountTier);
    void GAWatchVideoAd();
    void ResumeMusic();
    void GAShowOfferwall();
    void OnOfferwallRewardReceived(int credits, int totalCredits);
    void OnOfferwallClosed();

    /// The sticker's extra energy in percent: (energy − cost) ÷ cost × 100, truncated; 0 when infinite.
    static int ExtraPercent(int energy, int cost);

    std::vector<engine::Ref<engine::ui::Text>> m_costAmountText;
    std::vector<engine::Ref<engine::ui::Text>> m_energyAmountText;
    std::vector<engine::Ref<engine::ui::Text>> m_discountStickerText;
    std::vector<engine::Ref<engine::SceneObject>> m_discountSticker;
    std::vector<engine::Ref<engine::ui::Button>> m_options;
    std::vector<engine::Ref<engine::SceneObject>> optionsDarkenator;
    std::shared_ptr<StringVar> m_errorKey;
    engine::Ref<engine::ui::CanvasGroup> m_rewardedVideo;
    engine::Ref<engine::ui::CanvasGroup> m_hotDealsBtn;
    engine::Ref<engine::ui::Text> m_videoRewardText;
    /// Plays the video and pays its reward; restores the sound whether or not it paid.
    engine::Ref<Tarnby::Advertising::RewardedVideoOffer> m_videoOffer;
    std::vector<int> m_costValue = {1, 8, 16};
    std::vector<int> m_energyValue = {1, 10, 25};

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopOfferwallListening();

    engine::ListenerId m_videoReadyListener = 0;
    engine::ListenerId m_offerwallCreditListener = 0;
    engine::ListenerId m_offerwallClosedListener = 0;
};
