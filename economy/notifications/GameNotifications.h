#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/DateTime.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "platform/notifications/NativeNotifications.h"

class SetNotificationUpsellStateService;

// The game's own reminders (energy full, a tour back, the subscription running out), apart from
// the platform's push-registration class of the same name.
namespace GameNotifications {

/// A stored notification; a zero time means not set.
struct Notification
{
    std::string title;
    std::string body;
    DateTime time;
    int notifId = 0;
};

/// The tours in the three slots, as the tour notification needs them.
class INotificationTours
{
public:
    static constexpr int SLOT_COUNT = 3;
    virtual ~INotificationTours() = default;
    virtual bool IsTourInProgress(int slot) const = 0;
    /// The tour's end in server epoch seconds.
    virtual std::int64_t GetTourServerEndTime(int slot) const = 0;
};

/// Schedules every reminder when the app is paused and cancels them all when it comes back, so a
/// notification only fires while the game is in the background. Found through the registry.
/// Main thread only.
class PushNotifications : public engine::Behaviour
{
public:
    static constexpr std::string_view CHANNEL_ID = "channel_id";
    static constexpr std::string_view POST_NOTIFICATIONS_PERMISSION = "android.permission.POST_NOTIFICATIONS";
    /// From this API level on the permission must be asked for at run time.
    static constexpr int PERMISSION_API_LEVEL = 33;
    static constexpr int TOUR_NOTIFICATION_ID = 110;

    PushNotifications();

    void UpdatePermissionStatus();
    void SendNotification(const std::string& title, const std::string& body, const DateTime& time, int notifId);
    /// Stores a subscription reminder firing `time` seconds from now: type 0 is the expiry
    /// reminder, any other type the return reminder. Scheduled at the next pause.
    void SaveSubsNotifications(const std::string& title, const std::string& body, int time, int notifId, int notifType);
    /// The reminder that a running tour is back, for the lowest running slot.
    void CheckIfTourNotif();
    void CancelAllNotifications();
    void CancelNotificationsWithId(int id);

    const NotificationChannel& Channel() const { return channel; }
    const Notification& SubscriptionExpiryNotification() const { return m_subscriptionExpiryNotif; }
    const Notification& SubscriptionReturnNewNotification() const { return m_subscriptionReturnNewNotif; }
    bool HasPermission() const { return m_hasPermission; }
    bool IsNotificationSchedule() const { return isNotificationSchedule; }

    void OnApplicationPause(bool paused) override;

protected:
    void Start() override;

private:
    /// Skipped when its time has passed: it would only fire at once, in the foreground.
    void SendStored(const Notification& notification);

    bool isNotificationSchedule = false;
    std::string m_stringIn;
    std::string m_title;
    std::string m_body;
    int m_notifId = 0;
    Notification m_subscriptionExpiryNotif;
    Notification m_subscriptionReturnNewNotif;
    bool m_hasPermission = false;
    NotificationChannel channel;
};

/// The popup "NotificationPopup" that asks the player to accept notifications.
class NotificationLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "NotificationPopup";
    static constexpr std::string_view UPSELL_CHOICE = "2";

    static void Register();

    /// The accept button.
    void AskPermision();
    /// Saves and closes the popup; also the close button.
    void UnloadPopup();
    void OnSetUpsellDone();

    bool notificationAcepted = false;
    bool buttonPressed = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SetNotificationUpsellStateService* m_UpsellService = nullptr;
    engine::ListenerId m_upsellListener = 0;
};

/// Stubs kept for the screens that once asked through them.
class NotificationPopup : public engine::Behaviour
{
public:
    bool TryShowNotificationPopupFromMenuFlow() { return true; }
    bool TryShowNotificationPopupFromTour(const std::string& /*returnWindowName*/) { return true; }
    void HideNotificationPopup();

    bool from_menu_flow = false;
    std::string return_window_name;
};

}  // namespace GameNotifications
