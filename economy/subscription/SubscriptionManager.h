#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/store/StoreLinks.h"
#include "services/GameServiceLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "rules/inbox/SubscriptionLinks.h"

class SubscriptionManagement;

/// What the subscription reads of the backend session; the game's server manager unless a test
/// gives another.
class ISubscriptionSession
{
public:
    virtual ~ISubscriptionSession() = default;
    virtual bool BackendExists() const = 0;
    virtual bool IsOnline() const = 0;
    /// Server seconds since 1970.
    virtual std::int64_t ServerTime() const = 0;
    virtual bool IsTimeSemiReliable() const = 0;
    /// Asks the backend time service to synchronise.
    virtual void SynchroniseTime() = 0;
};

/// The monthly VIP subscription over its save record: the window a purchase opens, one reward
/// message a day in the inbox (each adding a VIP point when issued), the first-purchase bonus,
/// the reminder notifications, and the last message after the window ends. Main thread; the
/// reward check runs from the per-frame update once Initialise was called.
///
/// Times are 64-bit server seconds. While the game is offline or without a backend the check is
/// skipped: an unreachable server is not taken as the end of a paid subscription.
class SubscriptionManager : public engine::Behaviour, public IStoreSubscription, public IInboxSubscription,
                            public IAnalyticsSubscription
{
public:
    static constexpr std::int64_t ONE_DAY = 86400;
    static constexpr float CHECK_INTERVAL = 2.0f;
    static constexpr std::int64_t OFFER_MESSAGE_LIFETIME = 30 * ONE_DAY;
    static constexpr int SUBSCRIPTION_REWARD_EFFECT = 25;
    static constexpr int SUBSCRIPTION_BONUS_EFFECT = 26;
    static constexpr int SUBSCRIPTION_NOTIFICATION_EFFECT = 27;
    static constexpr int LOCAL_ITEM_TYPE = 2;
    static constexpr int RECURRING_GOLD_REWARD = 200;
    static constexpr int INITIAL_GOLD_REWARD = 100;

    /// Raised after every reward message.
    static inline engine::Event<> m_onSubMessageSent;

    SubscriptionManager();
    ~SubscriptionManager() override;

    void SetSubscriptionManagement(std::shared_ptr<SubscriptionManagement> record) { m_subscriptionManagement = std::move(record); }
    void SetSession(std::shared_ptr<ISubscriptionSession> session) { m_session = std::move(session); }

    void Initialise()
    {
        m_initialised = true;
        SetNeedsUpdate(true);
    }
    bool Initialised() const { return m_initialised; }
    void StartSubscription(int daysPassed, std::int64_t secondsPassed, int monthDays) override;
    bool IsSubscriptionActive(bool debugLogs = false);
    void AttemptToIssueRewardMessage(bool first, std::int64_t secondsPass);
    float GetDaysRemaining(bool debugLogs = false);
    float GetCurrentDay(bool debugLogs = false);
    std::int64_t GetTimeToNextReward();
    /// The server time; 0 without a backend.
    std::int64_t GetCurrentTime(bool debugLogs = false) const;
    void OnRewardMessageClaimed() override;
    void SendSubscriptionUnlockedMessage();
    void ScheduleNotification(std::int64_t reminderTime, const std::string& title, const std::string& body,
                              int notificationId, int androidId, int type);

    bool FinalMessageIssued();
    bool HasHadSubscriptionUnlockedMessage();
    void SetHasHadSubscriptionUnlockedMessage();
    bool HasPurchasedSubscriptionOnce();
    bool SubscriptionBoughtBefore() const override;
    SubscriptionManagement& GetSubsManagement() { return Record(); }

    int m_finalReminderNotificationId = 240;
    std::string m_finalReminderNotificationTitle = "[ID_SUBSCRIPTION_REWARD_EXPIRING_NOTIFICATION_TITLE]";
    std::string m_finalReminderNotificationBody = "[ID_SUBSCRIPTION_REWARD_EXPIRING_NOTIFICATION_MSG]";
    int m_subscriptionReminderNotificationId = 230;
    std::string m_subscriptionReminderNotificationTitle = "[ID_SUBSCRIPTION_REWARD_REMINDER_NOTIFICATION_TITLE]";
    std::string m_subscriptionReminderNotificationBody = "[ID_SUBSCRIPTION_REWARD_REMINDER_NOTIFICATION_MSG]";
    int m_subscriptionRecurringGoldReward = RECURRING_GOLD_REWARD;
    int m_subscriptionInitialGoldReward = INITIAL_GOLD_REWARD;

protected:
    void Update() override;

private:
    SubscriptionManagement& Record();
    bool Online() const;
    void AddInboxItem(const std::string& title, const std::string& body, const std::string& bodyParam0, int effect,
                      int effectParam0, std::int64_t expiry);
    static void CancelNotification(int id);
    static void SaveUserData();

    std::shared_ptr<SubscriptionManagement> m_subscriptionManagement;
    std::shared_ptr<ISubscriptionSession> m_session;
    float m_checkRewardTimer = 0.0f;
    bool m_initialised = false;
};
