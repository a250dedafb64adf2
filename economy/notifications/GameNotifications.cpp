/*
 * Schedules the game's local reminders when the app goes to the background, withdraws them when it
 * returns, and runs the popup in which the player accepts notifications. The two halves meet in
 * the user state: the accept button stores UPSELL_ACCEPTED there, and a pause schedules nothing
 * until that value is found. Subscription reminders are stored beforehand and sent at each pause,
 * while the tour reminder is worked out afresh from server time. Singletons and services are
 * looked up at the point of use and tested for null, so a missing one ends or shortens the step.
 */
#include "economy/notifications/GameNotifications.h"

#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "core/game/UtilString.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/energy/EnergyManager.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/device/NativeDevice.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace GameNotifications {

namespace {

constexpr int UPSELL_ACCEPTED = 1;

// Without a localisation manager the key itself comes back, so a notification would then show the
// text TOUR_TITLE.
std::string Translate(const std::string& key)
{
    using Tarnby::Localisation::LocalisationManager;
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : key;
}

// Gives epoch seconds. If the backend or its time service is absent, the device's UTC clock stands
// in, as though the server had no lead over the device.
std::int64_t ComputedServerTime()
{
    using Tarnby::Orvane::OrvaneManager;
    using Tarnby::Orvane::Services::TimeService;
    if (OrvaneManager* backend = FindSingleton<OrvaneManager>())
        if (const auto time = backend->GetServiceShared<TimeService>())
            return time->ComputedCurrentServerTimeRaw();
    return engine::Clock::UtcNowUnixSeconds();
}

}  // namespace

PushNotifications::PushNotifications()
{
    channel.Id = std::string(CHANNEL_ID);
    channel.Name = "Default Channel";
    channel.Description = "Generic notifications";
    channel.Importance = INativeLocalNotificationService::IMPORTANCE_DEFAULT;
}

void PushNotifications::Start()
{
    // The service can be absent, and the permission status is still updated then.
    if (const auto service = NativeNotifications::LocalService())
        service->RegisterNotificationChannel(channel);
    UpdatePermissionStatus();
}

void PushNotifications::UpdatePermissionStatus()
{
    try {
        INativeDevice& device = NativeDevice::Get();
        // Below this level nothing is requested and the permission counts as held.
        if (device.getSdkInt() < PERMISSION_API_LEVEL) {
            m_hasPermission = true;
            return;
        }
        const std::string permission(POST_NOTIFICATIONS_PERMISSION);
        device.requestPermission(permission);
        m_hasPermission = device.checkSelfPermission(permission);
    } catch (const std::exception& error) {
        // After an exception m_hasPermission keeps whatever value it had before, which is false
        // until a check has succeeded.
        engine::Console::Warning(std::string("Notification permission check failed: ") + error.what());
    }
}

void PushNotifications::SendNotification(const std::string& title, const std::string& body, const DateTime& time, int /*notifId*/)
{
    const auto service = NativeNotifications::LocalService();
    if (!service)
        return;
    // Registered again before each send, so sending does not depend on Start having run or having
    // found a service.
    service->RegisterNotificationChannel(channel);
    // The service hands out its own id; the caller's is not passed on.
    service->SendNotification(NativeNotification{title, body, time, {}}, channel.Id);
    engine::Console::Info("Notification Send : " + title + " Time arrival: " + UtilString::TimeTarnbyFormat(time));
}

void PushNotifications::SaveSubsNotifications(const std::string& title, const std::string& body, int time, int notifId, int notifType)
{
    Notification& stored = notifType == 0 ? m_subscriptionExpiryNotif : m_subscriptionReturnNewNotif;
    // The firing moment is fixed here, not at the pause. A reminder saved at 12:00 with time 3600
    // is due at 13:00: a pause at 12:30 schedules it for 13:00, and a pause at 13:05 skips it.
    // Saving again for the same type replaces the earlier one.
    stored = Notification{title, body, DateTime::Now().AddSeconds(time), notifId};
}

// The stored notification is not cleared after sending. Coming back to the app cancels what was
// scheduled, so the next pause has to send it again while its time still lies ahead.
void PushNotifications::SendStored(const Notification& notification)
{
    if (notification.time == DateTime() || notification.time <= DateTime::Now())
        return;
    SendNotification(notification.title, notification.body, notification.time, notification.notifId);
}

void PushNotifications::OnApplicationPause(bool paused)
{
    if (!paused) {
        if (const auto service = NativeNotifications::LocalService())
            service->CancelAllNotifications();
        isNotificationSchedule = false;
        engine::Console::Info("Notifications cancelled ");
        return;
    }
    EnergyManager* energy = FindSingleton<EnergyManager>();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // All four conditions guard every reminder, so a missing tour registry also holds back the
    // energy and subscription ones.
    if (!energy || !FindSingleton<INotificationTours>() || !user || user->GetNotificationUpsellState() != UPSELL_ACCEPTED)
        return;
    energy->ScheduleLocalNotification();
    CheckIfTourNotif();
    SendStored(m_subscriptionExpiryNotif);
    SendStored(m_subscriptionReturnNewNotif);
}

void PushNotifications::CheckIfTourNotif()
{
    const INotificationTours* tours = FindSingleton<INotificationTours>();
    if (!tours)
        return;
    for (int slot = 0; slot < INotificationTours::SLOT_COUNT; ++slot) {
        if (!tours->IsTourInProgress(slot))
            continue;
        // The tour's end on the device clock: server end minus the server's lead over the device.
        const DateTime local = DateTime::Now();
        const DateTime epoch(DateTime::UNIX_EPOCH_TICKS);
        // Both sides are ticks, so the difference also absorbs any time zone shift in
        // DateTime::Now. With the server at 1000 s and the device at 940 s the offset is 60; a
        // tour ending at server time 1300 ends at 1240 on the device, 300 s ahead. The division
        // drops fractions of a second.
        const std::int64_t offset =
            (epoch.AddSeconds(static_cast<double>(ComputedServerTime())).Ticks() - local.Ticks()) / DateTime::TICKS_PER_SECOND;
        const DateTime end = epoch.AddSeconds(static_cast<double>(tours->GetTourServerEndTime(slot) - offset));
        const DateTime fireTime = DateTime::Now().AddTicks(end.Ticks() - local.Ticks());
        m_title = Translate("TOUR_TITLE");
        m_body = Translate("TOUR_MESSAGE");
        m_notifId = TOUR_NOTIFICATION_ID + slot;
        SendNotification(m_title, m_body, fireTime, m_notifId);
        // Leaves after the first running slot, so one pause sends at most one tour reminder even
        // when several tours are under way.
        return;
    }
}

void PushNotifications::CancelAllNotifications()
{
    if (const auto service = NativeNotifications::LocalService())
        service->CancelAllNotifications();
}

// The id must be one the service handed out, since the notifId given to SendNotification never
// reaches it.
void PushNotifications::CancelNotificationsWithId(int id)
{
    if (const auto service = NativeNotifications::LocalService())
        service->CancelNotification(id);
}

void NotificationLuaFunctions::Awake()
{
    m_UpsellService = FindGameService<SetNotificationUpsellStateService>();
    if (m_UpsellService)
        m_upsellListener = m_UpsellService->UpsellStateSet.Add(this, &NotificationLuaFunctions::OnSetUpsellDone);
}

void NotificationLuaFunctions::OnDestroy()
{
    // The service outlives the popup only while the server manager's registry is not rebuilt.
    if (m_UpsellService && FindGameService<SetNotificationUpsellStateService>() == m_UpsellService)
        m_UpsellService->UpsellStateSet.Remove(m_upsellListener);
    m_UpsellService = nullptr;
}

void NotificationLuaFunctions::AskPermision()
{
    // The accepted state must be set before UnloadPopup, which saves the user data; the next pause
    // reads it.
    buttonPressed = true;
    if (UserState* user = PlayerStateServices::FindLiveUserState())
        user->SetNotificationUpsellState(UPSELL_ACCEPTED);
    UnloadPopup();
}

// Used as the close button, this leaves the upsell state as it was. Without a save manager the
// popup still closes.
void NotificationLuaFunctions::UnloadPopup()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    engine::SceneManager::UnloadScene(SCENE_NAME);
}

void NotificationLuaFunctions::OnSetUpsellDone()
{
    // Unsubscribing and clearing the pointer here leaves OnDestroy with nothing to remove once the
    // scene unloads.
    if (m_UpsellService) {
        m_UpsellService->UpsellStateSet.Remove(m_upsellListener);
        m_UpsellService = nullptr;
    }
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogNotificationUpsellChoice(std::string(UPSELL_CHOICE));
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->NotificationAcepted();
    UnloadPopup();
}

void NotificationLuaFunctions::Register()
{
    // Stores a builder that creates the popup's objects when the scene is loaded. The behaviour is
    // added before the buttons because their click listeners are bound to it.
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), [](engine::Scene) {
        engine::SceneObject* root = engine::ui::CreateUIObject(std::string(SCENE_NAME));
        HUDLayout::MakeScreenCanvas(*root, 10);
        auto* popup = root->AddComponent<NotificationLuaFunctions>();
        root->AddComponent<NotificationPopup>();
        auto button = [&](const char* name, void (NotificationLuaFunctions::*onClick)()) {
            engine::SceneObject* object = engine::ui::CreateUIObject(name, root->GetTransform());
            object->AddComponent<engine::ui::Button>()->OnClick().AddListener(popup, onClick);
        };
        button("AcceptButton", &NotificationLuaFunctions::AskPermision);
        button("CloseButton", &NotificationLuaFunctions::UnloadPopup);
    });
}

// Unlike NotificationLuaFunctions::UnloadPopup, this closes the scene without saving.
void NotificationPopup::HideNotificationPopup() { engine::SceneManager::UnloadScene(NotificationLuaFunctions::SCENE_NAME); }

}  // namespace GameNotifications
