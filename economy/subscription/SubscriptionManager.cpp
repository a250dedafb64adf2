/*
 * Runs the daily reward subscription: StartSubscription opens the window, and Update then checks
 * on a timer whether another reward message is due. Both go through AttemptToIssueRewardMessage,
 * which adds a VIP point, puts the message in the inbox, plans the reminders and saves. State
 * lives in the record returned by Record(), while time and connection come from m_session. Once
 * the subscription is no longer active, one last message goes out and FinalMessageIssued stops the
 * rest.
 */
#include "economy/subscription/SubscriptionManager.h"

#include <cmath>

#include "app/DWKUtils.h"
#include "app/navigation/UITransitionManager.h"
#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/notifications/GameNotifications.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/notifications/NativeNotifications.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CurrencyTransactions.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/subscription/SubscriptionManagement.h"

namespace {

/// The live server manager and backend client.
class ServerSession final : public ISubscriptionSession
{
public:
    // The session looks its singletons up on each call and keeps no pointer to them. A missing one
    // reads as offline, as time 0 or as unreliable time.
    bool BackendExists() const override { return FindSingleton<Tarnby::Orvane::OrvaneManager>() != nullptr; }
    bool IsOnline() const override
    {
        const DWKServerManager* server = FindSingleton<DWKServerManager>();
        return server && server->IsOnline();
    }
    std::int64_t ServerTime() const override
    {
        const DWKServerManager* server = FindSingleton<DWKServerManager>();
        // 0 stands for "time unknown", and callers such as GetCurrentDay and GetTimeToNextReward
        // test for it.
        return server ? server->GetServerTime() : 0;
    }
    bool IsTimeSemiReliable() const override
    {
        const DWKServerManager* server = FindSingleton<DWKServerManager>();
        return server && server->IsTimeSemiReliable();
    }
    void SynchroniseTime() override
    {
        if (auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>())
            if (auto* time = backend->GetService<Tarnby::Orvane::Services::TimeService>())
                time->Synchronise(false);
    }
};

// Without the table every count is level 0, so a before-and-after comparison finds no level
// change.
int VipLevel(int points)
{
    const VIPPerksDataResource* perks = CardModelServices::Current().m_vipPerksDataResource;
    return perks ? perks->GetVIPLevelForPoints(points) : 0;
}

/// "[ID_KEY]" → the translation of "KEY".
std::string TranslatedKey(const std::string& bracketed)
{
    // Drops the first and last characters without checking that they are brackets, so callers must
    // pass the bracketed form. Text shorter than two characters gives an empty key.
    std::string key = bracketed.size() >= 2 ? bracketed.substr(1, bracketed.size() - 2) : std::string();
    // Removes "ID_" wherever it occurs, not just at the front: "[ID_SOME_TITLE]" becomes
    // "SOME_TITLE".
    for (std::size_t at = key.find("ID_"); at != std::string::npos; at = key.find("ID_"))
        key.erase(at, 3);
    using Tarnby::Localisation::LocalisationManager;
    // Without a localisation manager the bare key is returned, so the text is still not empty.
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : key;
}

}  // namespace

SubscriptionManager::SubscriptionManager() : m_session(std::make_shared<ServerSession>()) {}
SubscriptionManager::~SubscriptionManager() = default;

// Finds the record on first use and keeps it for later calls. A record made without a save manager
// is kept too, so the save manager should exist before the first call if changes are to be saved.
SubscriptionManagement& SubscriptionManager::Record()
{
    if (!m_subscriptionManagement)
        if (SaveManager* saves = FindSingleton<SaveManager>())
            m_subscriptionManagement = saves->GetSaveRecord<SubscriptionManagement>();
    // Without a save manager the manager keeps a record of its own, which is never saved.
    if (!m_subscriptionManagement) {
        m_subscriptionManagement = std::make_shared<SubscriptionManagement>();
        // Reset sets FinalMessageIssued, which construction leaves false. Without it Update would
        // take the empty record for an ended subscription that still owes its last message.
        m_subscriptionManagement->Reset();
    }
    // Every change goes through here, so a hand-out counts as one.
    m_subscriptionManagement->MarkChanged();
    return *m_subscriptionManagement;
}

bool SubscriptionManager::Online() const { return m_session && m_session->BackendExists() && m_session->IsOnline(); }

std::int64_t SubscriptionManager::GetCurrentTime(bool) const
{
    return m_session && m_session->BackendExists() ? m_session->ServerTime() : 0;
}

void SubscriptionManager::SaveUserData()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

// Opens a window of monthDays - 1 days, less the time since the purchase. With 30 days and a day
// of 86,400 seconds that is 29 * 86,400 = 2,505,600 seconds. A purchase whose days have all passed
// returns before the window is touched.
void SubscriptionManager::StartSubscription(int daysPassed, std::int64_t secondsPassed, int monthDays)
{
    SubscriptionManagement& record = Record();
    if (secondsPassed < 0)
        secondsPassed = 0;
    if (daysPassed >= monthDays)
        return;
    const std::int64_t days = monthDays - 1;
    std::int64_t duration = days * record.TimeBetweenDays;
    // On day 0 the elapsed time is not taken off if that would leave 9 seconds or less. On later
    // days it is always taken off.
    if (duration - secondsPassed > 9 || daysPassed != 0)
        duration -= secondsPassed;
    // Too short to be a subscription. With monthDays at 1, for instance, the duration is 0 and
    // nothing starts.
    if (duration < 10)
        return;
    const std::int64_t now = GetCurrentTime();
    record.DailyGoldReward = m_subscriptionRecurringGoldReward;
    record.StartTime = now;
    record.ExpiryTime = now + duration;
    // The welcome gold is given once per record, and only if the purchase is less than a minute
    // old. The flag is saved with the record, so a later subscription does not earn it again.
    if (secondsPassed < 60 && !record.HasPurchasedSubscriptionOnce) {
        record.HasPurchasedSubscriptionOnce = true;
        AddInboxItem("[ID_SUBSCRIPTION_FIRST_DAY_TITLE]", "SUBSCRIPTION_FIRST_DAY_BODY",
                     std::to_string(m_subscriptionInitialGoldReward), SUBSCRIPTION_BONUS_EFFECT,
                     m_subscriptionInitialGoldReward, 0);
    }
    if (UserState* user = PlayerStateServices::FindLiveUserState())
        if (!user->HasHadFirstTimeOfferSale())
            user->OnFirstIAPPurchase();
    AttemptToIssueRewardMessage(!record.HasPurchasedSubscriptionOnce, secondsPassed % ONE_DAY);
    // Cleared after the attempt, not before: while the flag is still true, an attempt that finds
    // the subscription inactive returns instead of sending the ending message. From here on Update
    // is able to send it.
    record.FinalMessageIssued = false;
    // The attempt saves only when it sends a message, and it does so before the flag above
    // changes, so the window needs this save of its own.
    SaveUserData();
    DWKUtils::GACheckForCloudSync();
}

// False also means "offline", so a caller that wants to know whether the subscription has ended
// must check Online() first, as AttemptToIssueRewardMessage does.
bool SubscriptionManager::IsSubscriptionActive(bool debugLogs)
{
    SubscriptionManagement& record = Record();
    if (record.StartTime == 0 || !Online())
        return false;
    if (record.ExpiryTime - GetCurrentTime() < 0)
        return false;
    const float remaining = GetDaysRemaining();
    if (debugLogs)
        engine::Console::Info("Subscription: " + std::to_string(remaining) + " days remaining");
    // Days are counted in whole steps, so this turns false during the last day of the window. With
    // 29 days, 27.5 days in gives 29 - 28 = 1 and is active, while 28.5 days in gives 29 - 29 = 0
    // and is not.
    return remaining >= 1.0f;
}

// Rounds up, so the first day counts as 1 as soon as any time has passed: 90,000 seconds after the
// start is day 2. An unknown time gives 0.
float SubscriptionManager::GetCurrentDay(bool)
{
    const std::int64_t now = GetCurrentTime();
    const SubscriptionManagement& record = Record();
    if (now == 0 || record.TimeBetweenDays == 0)
        return 0.0f;
    return std::ceil(static_cast<float>(now - record.StartTime) / static_cast<float>(record.TimeBetweenDays));
}

// Window length in days, rounded up, minus the current day. When the time is unknown the current
// day is 0 and the whole window is returned; -1 means that there is no day length to divide by.
float SubscriptionManager::GetDaysRemaining(bool)
{
    const SubscriptionManagement& record = Record();
    if (record.TimeBetweenDays == 0)
        return -1.0f;
    const float window = std::ceil(static_cast<float>(record.ExpiryTime - record.StartTime) /
                                   static_cast<float>(record.TimeBetweenDays));
    return window - GetCurrentDay();
}

// Seconds until the next message, zero or negative once it is due. An unknown time also gives 0.
std::int64_t SubscriptionManager::GetTimeToNextReward()
{
    const std::int64_t now = GetCurrentTime();
    if (now == 0)
        return 0;
    const SubscriptionManagement& record = Record();
    return record.LastMessageIssuedTime + record.TimeBetweenDays - now;
}

void SubscriptionManager::Update()
{
    // Nothing counts until the manager is set up, which puts it back on the frame pass.
    if (!m_initialised) {
        SetNeedsUpdate(false);
        return;
    }
    m_checkRewardTimer += engine::Time::DeltaTime();
    // The timer first: the activity test looks up the session, which is not worth doing each frame.
    if (m_checkRewardTimer <= CHECK_INTERVAL)
        return;
    SubscriptionManagement& record = Record();
    // An inactive subscription that still owes its last message must get past this test, or that
    // message would never be sent.
    if (!IsSubscriptionActive() && record.FinalMessageIssued)
        return;
    m_checkRewardTimer = 0.0f;
    const std::int64_t now = GetCurrentTime();
    // Keeps the remainder below from dividing by zero.
    const std::int64_t day = record.TimeBetweenDays > 0 ? record.TimeBetweenDays : ONE_DAY;
    // Passes on how late the check is, so the rhythm does not drift. If the last message was
    // 90,000 seconds ago, the remainder is 3,600. After several missed days there is still one
    // message, not one per day.
    AttemptToIssueRewardMessage(false, (now - record.LastMessageIssuedTime) % day);
}

// The early returns all come before points, inbox or record change, so a refused attempt can
// simply be repeated later. secondsPass is how far the current reward day has already run.
void SubscriptionManager::AttemptToIssueRewardMessage(bool first, std::int64_t secondsPass)
{
    SubscriptionManagement& record = Record();
    // The outcome is not checked, and the method goes on with the time that the session reports.
    if (m_session && !m_session->IsTimeSemiReliable())
        m_session->SynchroniseTime();
    bool last = false;
    if (!first) {
        // Offline the window cannot be judged: waiting is safer than ending a paid subscription.
        if (!Online())
            return;
        if (!IsSubscriptionActive()) {
            if (record.FinalMessageIssued)
                return;
            last = true;
        }
    }
    ISubscriptionInbox* inbox = FindSingleton<ISubscriptionInbox>();
    // One unclaimed reward message at a time: no new one, and no new VIP point, until the old one
    // has left the inbox.
    if (!inbox || inbox->GetMessageTypeExistsCount(SUBSCRIPTION_REWARD_EFFECT) > 0)
        return;
    const std::int64_t now = GetCurrentTime();
    if (!first && now - record.LastMessageIssuedTime < record.TimeBetweenDays)
        return;
    const int days = static_cast<int>(engine::Mathf::Round(GetDaysRemaining()));

    UserState* user = PlayerStateServices::FindLiveUserState();
    // Points are read before and after so that the popup is requested only when a level changes.
    // If level 1 needs 10 points, going from 9 to 10 requests it and going from 10 to 11 does not.
    const int pointsBefore = user ? user->GetNumVIPPoints() : 0;
    if (auto* points = FindGameService<AddIAPPointsService>())
        points->AddIAPPoints(1);
    const int pointsAfter = user ? user->GetNumVIPPoints() : pointsBefore;
    if (VipLevel(pointsBefore) != VipLevel(pointsAfter))
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->m_shouldShowVipPopup(true);

    // The message expires when the next one is due. If this one is 3,600 seconds late, it lasts
    // 86,400 - 3,600 = 82,800 seconds.
    const std::int64_t expiry = record.TimeBetweenDays + now - secondsPass;
    if (last)
        AddInboxItem("[ID_SUBSCRIPTION_RECURRING_TITLE]", "SUBSCRIPTION_REWARD_EXPIRING_NOTIFICATION_MSG", "",
                     SUBSCRIPTION_REWARD_EFFECT, record.DailyGoldReward, expiry);
    else
        AddInboxItem("[ID_SUBSCRIPTION_RECURRING_TITLE]",
                     days == 1 ? "SUBSCRIPTION_ONE_DAY_REMAINING_BODY" : "SUBSCRIPTION_RECURRING_BODY",
                     std::to_string(record.DailyGoldReward) + "|" + std::to_string(days), SUBSCRIPTION_REWARD_EFFECT,
                     record.DailyGoldReward, expiry);
    m_onSubMessageSent.Raise();
    // Done for the last message as well, which plans no new reminders and must not leave an old
    // one waiting.
    CancelNotification(m_subscriptionReminderNotificationId);
    if (last) {
        record.FinalMessageIssued = true;
    } else {
        const std::int64_t day = record.TimeBetweenDays;
        // Eleven twelfths of a day: 86,400 - 7,200 = 79,200 seconds, or 22 hours. The second
        // reminder follows after the full day.
        ScheduleNotification(day - day / 12, m_finalReminderNotificationTitle, m_finalReminderNotificationBody,
                             m_finalReminderNotificationId, m_finalReminderNotificationId, 0);
        ScheduleNotification(day, m_subscriptionReminderNotificationTitle, m_subscriptionReminderNotificationBody,
                             m_subscriptionReminderNotificationId, m_subscriptionReminderNotificationId, 1);
    }
    // Stored as the moment the message was due, not when it was sent, so the next one falls due a
    // full day after that.
    record.LastMessageIssuedTime = now - secondsPass;
    SaveUserData();
}

// Without an inbox the item is dropped and the caller is not told. The numeric effect parameter is
// handed over as text.
void SubscriptionManager::AddInboxItem(const std::string& title, const std::string& body, const std::string& bodyParam0,
                                       int effect, int effectParam0, std::int64_t expiry)
{
    if (ISubscriptionInbox* inbox = FindSingleton<ISubscriptionInbox>())
        inbox->DebugAddItem(1, title, body, bodyParam0, "", "", "", effect, std::to_string(effectParam0), "",
                            static_cast<long long>(expiry), "", LOCAL_ITEM_TYPE);
}

void SubscriptionManager::CancelNotification(int id)
{
    if (const auto service = NativeNotifications::LocalService())
        service->CancelNotification(id);
}

// Cancels the same id first, so planning a reminder again replaces the old one. The title and body
// must be bracketed keys, since TranslatedKey cuts off their ends, and the unnamed parameter is
// ignored.
void SubscriptionManager::ScheduleNotification(std::int64_t reminderTime, const std::string& title,
                                               const std::string& body, int notificationId, int, int type)
{
    CancelNotification(notificationId);
    if (auto* notifications = FindSingleton<GameNotifications::PushNotifications>())
        notifications->SaveSubsNotifications(TranslatedKey(title), TranslatedKey(body),
                                             static_cast<int>(reminderTime), notificationId, type);
}

// Only the 22-hour reminder is cancelled by a claim; the one for the full day stays planned.
void SubscriptionManager::OnRewardMessageClaimed() { CancelNotification(m_finalReminderNotificationId); }

void SubscriptionManager::SendSubscriptionUnlockedMessage()
{
    const std::int64_t now = GetCurrentTime();
    // Returns before the flag is set, so the message can still be sent later, once the time is
    // known.
    if (now <= 0)
        return;
    AddInboxItem("[ID_SUBSCRIPTION_NOTIFY_MESSAGE_TITLE]", "[ID_SUBSCRIPTION_NOTIFY_MESSAGE_BODY]", "",
                 SUBSCRIPTION_NOTIFICATION_EFFECT, 0, now + OFFER_MESSAGE_LIFETIME);
    Record().HasHadSubscriptionUnlockedMessage = true;
    SaveUserData();
}

// These accessors go through Record(), so even a plain question can create the record. The setter
// does not save, unlike SendSubscriptionUnlockedMessage.
bool SubscriptionManager::FinalMessageIssued() { return Record().FinalMessageIssued; }
bool SubscriptionManager::HasHadSubscriptionUnlockedMessage() { return Record().HasHadSubscriptionUnlockedMessage; }
void SubscriptionManager::SetHasHadSubscriptionUnlockedMessage() { Record().HasHadSubscriptionUnlockedMessage = true; }
bool SubscriptionManager::HasPurchasedSubscriptionOnce() { return Record().HasPurchasedSubscriptionOnce; }

// The cast is needed because Record() may fill its cache and marks the record as changed. This
// must therefore not be called on a manager object that was itself defined const.
bool SubscriptionManager::SubscriptionBoughtBefore() const { return const_cast<SubscriptionManager*>(this)->HasPurchasedSubscriptionOnce(); }
