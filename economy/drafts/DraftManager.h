#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "storage/playerstate/UserStateTypes.h"

class GameSettingsData;
namespace engine {
class SceneObject;
}
class StringVar;

/// The reveal's progress; −1 is idle.
enum class DraftState : std::int32_t
{
    DraftNone = -1,
    DraftStart = 0,
    DraftIntroPlaying = 1,
    DraftReadyForSwipe = 2,
    DraftDoneSwipe = 3,
    DraftShowActivate = 4,
    DraftShowCard0 = 5,
    DraftShowCard1 = 6,
    DraftShowCard2 = 7,
    DraftShowCard3 = 8,
    DraftShowCard4 = 9,
    DraftShownAllCards = 10,
    DraftWaitOnCloseClick = 11,
    DraftResultFadeOutBegin = 12,
    DraftResultFadeOutPlaying = 13,
    DraftMenuFadeInBegin = 14,
    DraftMenuFadeInPlaying = 15,
    DraftWaitReplaykitTap = 16,
    DraftStopReplaykit = 17,
    draftEnded = 18,
};

/// The one controller of drafts (pack openings): how a draft is paid for, which draft list it
/// draws from, what was drawn, and the reveal screen it opens. Persistent; found through the
/// registry. Main thread only.
class DraftManager : public engine::Behaviour
{
public:
    static constexpr std::string_view REVEAL_SCREEN = "CardRevealTest";
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";
    static constexpr std::string_view VIP_STORE_POPUP = "StorePopupVip";
    static constexpr std::string_view FRIEND_POINTS_KEY = "HOW_TO_EARN_FRIEND_POINTS";
    static constexpr std::string_view FRIEND_DRAFT = "friend_draft";
    static constexpr std::string_view FRIEND_DRAFT_EVO_DAY = "friend_draft_rareEvoDay";
    static constexpr std::string_view FRIEND_DRAFT_CASH_DAY = "friend_draft_cashCardDay";
    static constexpr std::string_view PREMIUM_DRAFT = "premium_draft";
    static constexpr std::string_view CHAMPION_DRAFT = "champion_draft";
    static constexpr std::string_view ALL_GOLD_DRAFT = "all_gold";
    static constexpr std::string_view AD_CAMPAIGN_DRAFT = "ad_campaign";
    static constexpr int ACE_PACK_TOKEN = 1;
    static constexpr int BOOST_EFFECT_EVO_DRAFT = 2;
    static constexpr int BOOST_EFFECT_CASH_DRAFT = 6;

    static inline engine::Event<> CaptainSkillCardRevealed;
    static inline engine::Event<> DraftWindowChangedBackToDraftMenu;
    static inline engine::Event<> DraftEffectEnd;
    static inline engine::Event<> DraftEffectEndUpdateUI;

    /// The four prices from the game settings; a missing or non-numeric one keeps its default.
    void GetSettingsValues();
    /// None uses the data controller's settings.
    void SetGameSettings(const GameSettingsData* settings) { m_settings = settings; }

    void DraftFriend();
    void DraftFiveFriend();
    void DraftPremium();
    void DraftSuper();
    void DraftChampion();
    void DraftGold();
    void DraftAdCampaign();
    void OnCardDraftFinished(const std::vector<int>& athleteCardIds, const std::vector<int>& inventoryItemIds);
    void GAStoreButtonOnClick();

    DraftState GetDraftState() const { return m_draftState; }
    DraftType GetDraftType() const { return m_draftType; }
    const std::string& GetReturnScreen() const { return m_returnScreen; }
    bool GetReturnFromDraftFriend() const { return m_returnedFromDraftFriend; }
    void SetReturnFromDraftFriend(bool value) { m_returnedFromDraftFriend = value; }
    const std::vector<int>& GetLastDraftedInventoryIds() const { return m_lastDraftedInventoryIds; }
    const std::vector<int>& GetLastDraftedCardInstancesIds() const { return m_lastDraftedCardInstanceIds; }
    const std::vector<int>& GetLastDraftedCardIds() const { return m_lastDraftedCardIds; }
    /// The last draft was a brand campaign's gift; the draft menu's premium button clears it.
    bool IsLastDraftAdCampaignGift() const { return m_lastDraftAdCampaignGift; }
    void ClearLastDraftAdCampaignGift() { m_lastDraftAdCampaignGift = false; }

    bool StartDraftAnimation();
    void SetDraftStateNone() { m_draftState = DraftState::DraftNone; }
    void SetDraftStateToFadeOut()
    {
        m_draftState = DraftState::DraftResultFadeOutBegin;
        SetNeedsUpdate(true);
    }
    void ClickOnClose();
    void CaptainCardRevealedEvent();
    void OnDraftEffectEndInvoke();
    void OnDraftEffectEndUpdateUIInvoke();
    /// Listeners of DraftEffectEnd take over navigation after a reveal.
    bool OnHavePendingSale() const { return DraftEffectEnd.Count() > 0; }
    bool SwipedInPack() const { return false; }
    void InitialiseMenuEffects() {}
    void StopRecording() {}
    void ForcedDraftMenuEnter() {}
    void SetPackTexture(const std::string& /*texture*/) {}
    void DisableButton() {}
    void EnableButton() {}

    /// Today's friend draft list by the daily boost: "friend_draft" without one.
    std::string BoostList() const;

    /// What a draft of that price costs with that perk: the menu shows what the draft charges.
    static int ChargedPrice(int price, int perk);
    int SuperDraftCost() const { return m_superDraftCost; }
    int PremiumDraftCost() const { return m_premiumDraftCost; }
    int FriendDraftCost() const { return m_friendDraftCost; }
    int FriendDraftFiveCost() const { return m_friendDraftFiveCost; }

    std::shared_ptr<StringVar> m_errorKey;
    /// Whether the daily free draft may be used; none asks for a backend and the server manager's
    /// online state.
    std::function<bool()> m_onlineCheck;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct TokenPayment
    {
        /// The held token the draft takes, once it has happened.
        std::optional<std::int32_t> m_token;
        std::string m_list;
        /// A gift counts as paid by a token that nobody holds.
        bool m_gift = false;
    };

    /// The first held token of the type, not yet taken; its own list, when it names one, replaces `list`.
    TokenPayment ChooseToken(DraftType type, std::string list);
    void BeginDraft();
    /// Runs the draft; only when it happened, takes the token and then runs `onDrafted`.
    bool RunDraft(int cards, int fpCost, int premiumCost, const TokenPayment& payment,
                  const std::function<void()>& onDrafted = {});
    void DraftPremiumOrSuper(DraftType type, int cards, int price, int perk);
    void DraftWithTokenOnly(DraftType type, std::string_view defaultList);
    void ShowFriendPointsError();
    void Detach();
    const GameSettingsData* Settings() const;

    std::vector<int> m_lastDraftedCardInstanceIds;
    std::vector<int> m_lastDraftedCardIds;
    std::vector<int> m_lastDraftedInventoryIds;
    DraftState m_draftState = DraftState::DraftNone;
    DraftType m_draftType = DraftType::DraftTypeFriend;
    int m_superDraftCost = 1000;
    int m_premiumDraftCost = 250;
    int m_friendDraftCost = 40;
    int m_friendDraftFiveCost = 180;
    int m_freeDraftTokenWithAcePack = 0;
    std::string m_returnScreen;
    bool m_returnedFromDraftFriend = false;
    bool m_lastDraftAdCampaignGift = false;
    bool m_waitingForCardClick = false;
    /// The reveal's card objects.
    std::vector<engine::Ref<engine::SceneObject>> m_cardObjects;
    engine::ListenerId m_finishedListener = 0;
    const GameSettingsData* m_settings = nullptr;
};
