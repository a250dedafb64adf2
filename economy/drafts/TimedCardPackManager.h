#pragma once

#include <memory>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "storage/records/TimeCardPackageManagement.h"
#include "store/RecordChangeWake.h"

class TimedPackDataResource;

/// Once the tutorial is done, gives the player a free premium draft token at the intervals of the
/// timed-pack table. The countdown runs on server time, survives restarts in its save record, and
/// is checked against the server-recorded start before the token is granted. Main thread only.
class TimedCardPackManager : public engine::Behaviour
{
public:
    static constexpr int PREMIUM_DRAFT_TOKEN = 1;
    static constexpr int PACK_TIME_LENGTH_HOURS = 336;
    static constexpr float RETRY_TIME_SECONDS = 60.0f;
    static constexpr int TIMED_PACK_NOTIFICATION_ID = 250;
    static constexpr std::string_view TIMED_PACK_NOTIFICATION_TITLE = "[ID_TIMED_PACK_NOTIFICATION_TITLE]";
    static constexpr std::string_view TIMED_PACK_NOTIFICATION_BODY = "[ID_TIMED_PACK_NOTIFICATION_MSG]";
    static constexpr std::string_view NEXT_FREE_IN = "[ID_NextFreeIn]";
    /// New-user-flow progress of path 0 from which the tutorial counts as done.
    static constexpr int TUTORIAL_DONE_PROGRESS = 6;

    /// A free pack was granted.
    static inline engine::Event<> GotFreePack;

    /// After the save is read: a record that never started begins its first sequence.
    void Init();
    void SetReady() { m_ready = true; }
    bool GetIsReady() const { return m_ready; }
    void AttemptValidate();
    void ScheduleNotification(int /*reminderTime*/, std::string_view /*title*/, std::string_view /*body*/,
                              int /*notificationId*/, int /*androidId*/) {}

    std::shared_ptr<TimeCardPackageManagement> m_timeCardManagement;
    /// The data controller's table; none disables the feature.
    const TimedPackDataResource* m_table = nullptr;

protected:
    void Update() override;

private:
    void RequestNewCountdown();
    void Validate();
    engine::Routine RetryAfterDelay();

    bool m_ready = false;
    bool m_awaitingServerTime = false;
    bool m_attemptingValidate = false;
    // Off the Update pass until the tutorial is done, which a reported change of a record brings.
    RecordChangeWake m_recordChanged{*this};
};
