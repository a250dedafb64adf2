#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/RequestStatus.h"
#include "rules/inbox/SubscriptionLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "rules/inbox/InboxItem.h"
#include "app/hud/HUDLinks.h"
#include "rules/inbox/InboxMessaging.h"
#include "services/GameServiceLinks.h"
#include "services/ServerManagerLinks.h"
#include "storage/profile/CloudSaveLinks.h"

class Card;
class CardInstance;
namespace Tarnby::Orvane {
class Reward;
}
class DailyBoostData;
class InboxManagerSave;
class JsonValue;
class StringVar;

/// A reward made on the device in place of a backend reward.
struct InboxReward
{
    InboxReward() = default;
    InboxReward(std::string rewardGuid, InboxItemEffect rewardEffect, std::int32_t rewardParam0, std::string rewardParam1)
        : guid(std::move(rewardGuid)), effect(rewardEffect), param0(rewardParam0), param1(std::move(rewardParam1))
    {
    }

    std::string guid;
    InboxItemEffect effect = InboxItemEffect::INBOX_ITEM_EFFECT_NONE;
    std::int32_t param0 = 0;
    std::string param1;
};

/// A backend message whose data cannot be read into an inbox item.
class InboxMessageFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The inbox: the live list of messages from the backend and from the game, the polling of the
/// backend's messaging service, the receipt of each backend message (read, validate, store,
/// apply, dispatch by data key), expiry, removal and the queries the screens use.
///
/// One component found through the singleton registry; main thread only. The live list and the
/// save record's list hold the same items in the same order: every change is made to both at
/// the same position. Messages of type 0 are applied on receipt, type 1 when the player collects
/// them, type 2 only kept until they expire. A message that cannot be read is logged and
/// skipped; the refresh goes on with the next one.
class InboxManager : public engine::Behaviour,
                     public IServerInbox,
                     public IServerInboxMessages,
                     public ICloudSaveInbox,
                     public IHudInbox,
                     public ISubscriptionInbox
{
public:
    using Message = Tarnby::Orvane::Services::Message;

    static constexpr std::int32_t MESSAGE_VERSION_NOT_SET = -1;
    static constexpr std::int32_t MESSAGE_VERSION = 1;
    static constexpr float TIME_BEFORE_CAN_POLL_SERVER_FOR_INBOX = 60.0f;
    static constexpr float TIME_BEFORE_CAN_POLL_SERVER_FOR_INBOX_BACKGROUND = 600.0f;
    static constexpr const char* PLATFORM = "android";
    static constexpr const char* DEFAULT_PVP_LEADERBOARD = "DWK_MatchUps";
    /// The code that many players' messages carry; it is never treated as a duplicate.
    static constexpr const char* CODE_WITHOUT_AD_ID = "PC_NO_ADID";

    /// Raised when items expired or a screen asks for a refresh.
    static inline engine::Event<> m_UpdateInboxUi;
    /// Raised after each processed refresh.
    static inline engine::Event<> m_MessagesRefreshed;

    InboxManager();
    ~InboxManager() override;

    // Set-up. Without a record of its own the manager takes the save manager's bound one when
    // it wakes or loads, else keeps an unsaved one.
    void SetInboxManagerSave(std::shared_ptr<InboxManagerSave> record) { m_inboxManagerSave = std::move(record); }
    void SetDailyBoost(std::shared_ptr<DailyBoostData> record) { m_dailyBoost = std::move(record); }
    void SetErrorKey(std::shared_ptr<StringVar> errorKey) { m_ActuallErrorKey = std::move(errorKey); }
    /// The backend's messaging service unless a test gives another.
    void SetMessaging(std::shared_ptr<IInboxMessaging> messaging) { m_messaging = std::move(messaging); }
    const std::shared_ptr<InboxManagerSave>& GetInboxManagerSave() const { return m_inboxManagerSave; }

    // Life cycle and polling.
    /// Once per run: LoadSavedData, then RefreshMessages.
    void Initialize() override;
    /// The live list and the guid lists become copies of the save record's; also after the
    /// player took the cloud copy.
    void LoadSavedData() override;
    /// Asks for the messages; OnRefreshMessages gets the reply. While it is pending the expiry
    /// check waits. Without a messaging service nothing is asked and nothing waits.
    void RefreshMessages() override;
    /// RefreshMessages, then the poll timer starts again.
    void UpdateInbox() override;
    /// The request without marking the inbox as updating.
    void UpdateMessages();
    bool ShouldUpdateInbox() const { return m_requestInboxUpdateFromServerTimer > TIME_BEFORE_CAN_POLL_SERVER_FOR_INBOX; }
    bool ShouldUpdateInboxInBackground() const
    {
        return m_requestInboxUpdateFromServerTimer > TIME_BEFORE_CAN_POLL_SERVER_FOR_INBOX_BACKGROUND;
    }
    /// Receives every message of the service's list (whatever `state`), then raises
    /// m_MessagesRefreshed and saves.
    void OnRefreshMessages(bool state);
    void OnAllMessagesReceived() { m_inboxIsUpdating = false; }
    /// The receipt of one backend message.
    void OnMessageReceived(const std::shared_ptr<Message>& message);
    /// Throws InboxMessageFormatError when "version" or "param_0" is no integer or "effect" names
    /// no effect.
    InboxItem GetInboxMessageFromOrvaneMessage(const Message& message) const;
    bool ValidateInboxMessage(const InboxItem& item) const;
    /// The effect of a message. Called on receipt for type 0 and on collection for type 1.
    /// False when the grant was refused (logged): the message that carries it stays.
    virtual bool ApplyEffect(InboxItemEffect effect, std::int32_t param0, const std::string& param1, const std::string& param2);

    // Local messages.
    /// Appends a local item (version 0, flags false) under a new local guid; does not save.
    /// `expiry` is absolute server seconds, 0 for never.
    void DebugAddItem(std::int32_t messageType, const std::string& titleString, const std::string& bodyString,
                      const std::string& bodyParam0, const std::string& bodyParam1, const std::string& bodyParam2,
                      const std::string& rewardGuid, InboxItemEffect effect, std::int32_t effectParam0,
                      const std::string& effectParam1, std::int64_t expiry, const std::string& effectParam2,
                      InboxItemType itemType);
    /// The server manager's form: the effect and item type by number, the amount as text (0, logged,
    /// when it is no integer).
    void DebugAddItem(int messageType, const std::string& titleString, const std::string& bodyString,
                      const std::string& bodyParam0, const std::string& bodyParam1, const std::string& bodyParam2,
                      const std::string& rewardGuid, int effect, const std::string& effectParam0,
                      const std::string& effectParam1, long long expiry, const std::string& effectParam2,
                      int itemType) override;
    /// "guid_N" for the next N whose guid no live item has; N starts at 1 every run.
    std::string GetNewDebugGuid();

    // Removal.
    /// Removes the message from both lists, marks its backend message read and, unless
    /// `dontMarkRedeemed`, remembers a claimed app-wide message; then saves.
    void SetMessageRead(const std::string& messageGuid, bool dontMarkRedeemed);
    void MarkAppMessageAsRedeemed(const std::string& guid);

    // Queries.
    std::shared_ptr<Message> GetOrvaneMessageFromGUID(const std::string& guid) const;
    /// The first live item with the guid, or an all-zero item.
    InboxItem GetMessageByGUID(const std::string& guid) const;
    int GetMessagePosid(const std::string& guid) const;
    bool GetMessageExists(const std::string& guid) const { return GetMessagePosid(guid) >= 0; }
    /// The index-th live item of that message type, or an all-zero item.
    InboxItem GetMessageByIndex(int messageType, int index) const;
    void GetGUIDsOfType(InboxItemEffect effect, std::vector<std::string>& guids) const;
    int GetMessageTypeExistsCount(InboxItemEffect effect) const;
    int GetMessageTypeExistsCount(int effect) const override
    {
        return GetMessageTypeExistsCount(static_cast<InboxItemEffect>(effect));
    }
    int GetInboxMessageCount(int messageType) const;
    int GetInboxMessageCountExcluding(int messageType, const std::vector<InboxItemEffect>& excludedEffects) const;
    /// The HUD's badge count, with the effects as their numbers.
    int GetInboxMessageCountExcluding(int type, const std::vector<int>& excludedEffects) const override;
    /// Appends, in stored order, the stored items with a guid, of type 1 and not pending a reward.
    void GetInboxMessagesToShow(std::vector<InboxItem>& itemsToShow) const;
    void GetLocalInboxItems(std::vector<InboxItem>& localItems) const;

    /// Reorders both lists alike: brand campaign messages (effect 21, then 23) first, then by
    /// item type in display order, each type by expiry (equal expiries keep their order). Items
    /// of a type outside that order keep their order at the end.
    void SortMessages();

    void AddCreatedCard(Card* card, std::shared_ptr<CardInstance> cardInstance);
    void ClearCards();
    void OnInvokeUpdateInboxUi() { m_UpdateInboxUi.Raise(); }
    /// The ad-campaign bundle is in: raises `InboxPresentationEvents::CampaignArtDownloaded`.
    void DownloadCampaingDataComplete();
    void SaveScriptable() {}
    void DebugClearReadFlags() {}

    /// The live list; valid until the next change.
    const std::vector<InboxItem>& InboxItems() const { return m_inboxItems; }
    const std::vector<std::string>& RedeemedAppMessageGuids() const { return m_redeemedAppMessageGuids; }
    const std::vector<std::string>& AdCampaignMessageGuids() const { return m_adCampaignMessageGuids; }
    const std::string& LastUpdatePayloadGuid() const { return m_lastUpdatePayloadGuid; }
    bool IsInboxUpdating() const { return m_inboxIsUpdating; }
    bool Initialized() const { return m_initialized; }

    /// The per-frame expiry check: drops every expired item from both lists, then raises
    /// m_UpdateInboxUi and saves. True when anything expired.
    bool RemoveExpiredItems();

    // Effects and reward claims (InboxEffects.cpp).
    using RewardClaimed = std::function<void(const std::optional<Tarnby::Orvane::RequestStatus>& status,
                                             const std::shared_ptr<Tarnby::Orvane::Reward>& reward)>;
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* TOURNAMENT_RESULTS_POPUP = "TournamentResultsPopup";
    static constexpr const char* RING_INFO_BADGE_KEY = "ring_info_badge";
    static constexpr int CHAMPION_RING_MAX_RANK = 25;
    static constexpr int CHAMPION_RING_TIER = 0;
    static constexpr int CHAMPION_RING_PARTITION = 4;

    /// Applies the live item's effect. A message that also carries a reward applies it once: the
    /// item's effect is then cleared in both lists and saved, so a collect after a failed claim
    /// only claims the reward again.
    /// False when there is no such message or its grant was refused.
    bool ApplyMessageEffect(const std::string& messageGuid);
    bool DoesMessageHaveEffect(const std::string& messageGuid) const;
    bool DoesMessageHaveReward(const std::string& messageGuid) const;
    bool IsMessageSubscriptionRewardAndUnclaimable(const std::string& messageGuid) const;
    /// Claims the item's reward from the backend. The completion acts on this message, whatever
    /// claim was started after it.
    void RequestClaimMessageReward(const std::string& messageGuid);
    /// The completion of the pending claim. A confirmed claim removes its message, unless one of
    /// its reward texts could not be awarded: then the message stays.
    void OnRewardClaim(const std::optional<Tarnby::Orvane::RequestStatus>& status,
                       const std::shared_ptr<Tarnby::Orvane::Reward>& reward);
    /// Awards one reward data text; a text that cannot be read is logged and skipped. Does not
    /// save. False when nothing was awarded.
    bool AwardRewards(const std::string& json);
    /// Claims a reward that a banner's link names and awards what the claim gives as a collected
    /// message's reward is awarded (with its error popups); no message is involved.
    void ClaimLinkReward(const std::string& rewardGuid);
    /// Removes the pending message (which saves) and clears both pending guids.
    void AdvanceOnRewardReceipt();
    void SetClaimingTournamentReward(bool claiming, int rank, int tier, int partition);

    std::string DebugAddReward(InboxItemEffect rewardEffect, std::int32_t effectParam0, const std::string& effectParam1);
    /// The first local reward with that guid, or an all-zero one.
    InboxReward DebugGetReward(const std::string& rewardGuid) const;
    void DebugRemoveReward(const std::string& rewardGuid);
    /// Completes the pending claim with its local reward.
    void DebugAdvance();
    const std::vector<InboxReward>& DebugRewards() const { return m_debugRewards; }

    // Fields the reward claims use.
    std::int32_t m_currentTournamentRank = 0;
    std::int32_t m_currentTournamentTier = -1;
    std::int32_t m_currentTournamentPartition = -1;
    bool m_claimingTournamentReward = false;
    std::string m_pendingMessageGuid;
    std::string m_pendingRewardGuid;

protected:
    void Awake() override;
    void Update() override;
    /// Sends the claim to the backend's reward service; false without one. Tests answer it.
    virtual bool SendRewardClaim(const std::string& rewardGuid, RewardClaimed completed);
    virtual bool SubscriptionRewardsClaimable() const;

private:
    struct SortOrder;

    InboxManagerSave& Stored();
    DailyBoostData& DailyBoost();
    void ResolveRecords();
    bool RequestMessages();
    void Append(InboxItem item);
    void RemoveAt(std::size_t position);
    void SaveAll();
    void ApplyOnReceipt(const InboxItem& item, const Message& message);
    void LogAdCampaignReceipt(const InboxItem& item);
    void DispatchDataKeys(const Message& message);
    void DispatchLeaderboard(const Message& message, const JsonValue& value);
    void DispatchSale(const Message& message, const JsonValue& value);
    void PinAdCampaignMessagesToTop(SortOrder& order) const;
    void GetSortedMessagesOfType(SortOrder& order, InboxItemType type) const;
    void ShowError(const std::string& key);
    void LogAdCampaignCollection(const InboxItem& item);
    void ClearEffect(const std::string& messageGuid);

    std::shared_ptr<DailyBoostData> m_dailyBoost;
    std::shared_ptr<InboxManagerSave> m_inboxManagerSave;
    std::shared_ptr<StringVar> m_ActuallErrorKey;
    std::shared_ptr<IInboxMessaging> m_messaging;
    bool m_initialized = false;
    std::vector<std::string> m_redeemedAppMessageGuids;
    std::vector<std::string> m_adCampaignMessageGuids;
    std::string m_lastUpdatePayloadGuid;
    std::int64_t m_highestGuid = 0;
    float m_requestInboxUpdateFromServerTimer = TIME_BEFORE_CAN_POLL_SERVER_FOR_INBOX;
    bool m_inboxIsUpdating = false;
    std::vector<InboxItem> m_inboxItems;
    std::vector<engine::Ref<Card>> m_cards;
    std::vector<std::shared_ptr<CardInstance>> m_cardInstances;
    bool m_expiredUpdate = false;
    std::int64_t m_timeRemainingUpdate = 0;
    std::vector<InboxReward> m_debugRewards;
};
