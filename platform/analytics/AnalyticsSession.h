#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "platform/analytics/ICommonSegmentationProvider.h"

class IAnalyticsStorage;

/// How long and how often the game is played: sessions, active UTC days, play seconds of the
/// session and of the player's lifetime, and the cohort (start of the first session). A session
/// survives an absence of up to 60 s (60.000 s goes on, 60.001 s starts a new one). Nothing is
/// counted until Boot; the figures reach every event that asks for the common segmentation and
/// are stored under "analytics_session" at every pause. Times come from the engine's wall clock.
class AnalyticsSession final : public ICommonSegmentationProvider
{
public:
    enum class State
    {
        Started = 0,
        Paused = 1,
        Resumed = 2,
        Stopped = 3,
    };

    static constexpr int SESSION_TIMEOUT_SECONDS = 60;
    static constexpr std::string_view STORAGE_KEY = "analytics_session";

    /// A date-time as a file time in UTC (100-ns intervals since 1601-01-01), -1 for none.
    struct DateTimeSerializable
    {
        std::int64_t value = -1;

        static DateTimeSerializable From(const std::optional<DateTime>& time);
        /// None for -1 and for a value outside the calendar.
        std::optional<DateTime> ToDateTime() const;
    };

    /// The stored record, JSON text under "analytics_session".
    struct SessionStorage
    {
        DateTimeSerializable StartTime;
        DateTimeSerializable StopTime;
        DateTimeSerializable PreStartTime;
        DateTimeSerializable LastActiveDay;
        DateTimeSerializable CohortDate;
        std::string SessionId;
        std::int64_t SessionPlayDuration = 0;
        int TotalSession = 0;
        int ActiveDays = 0;
        std::int64_t LifetimePlayDuration = 0;

        std::string ToJson() const;
        /// None when the text is no JSON object; a member that is missing or of another kind
        /// keeps its fresh value.
        static std::optional<SessionStorage> FromJson(std::string_view text);
    };

    /// Reads the stored record from `storage` at once (none: the session starts from zeros and
    /// never stores).
    explicit AnalyticsSession(engine::Ref<IAnalyticsStorage> storage);

    /// Marks the session ready, then starts a new session, or resumes the stored one.
    /// `overrideCohortDate` becomes the cohort only while none is known.
    void Boot(std::optional<DateTime> overrideCohortDate = std::nullopt);
    /// The app is back: the same session goes on, or after more than 60 s a new one starts.
    /// Nothing before Boot, without a recorded stop, or when the stop is not earlier than now.
    void Resume();
    /// The app goes away: the play seconds so far are kept and the record is stored. Nothing
    /// before Boot.
    void Pause();

    /// "ov:PlayTime", "ov:Sessions", "ov:ActiveDays" and "ov:Cohort" once booted.
    void AttachCommonSegmentationParams(AnalyticEvent& e) override;

    engine::Event<State> OnSessionStateChange;

    bool IsReady() const { return m_ready; }
    const std::optional<DateTime>& CohortDate() const { return m_cohortDate; }
    const DateTime& StartTime() const { return m_startTime; }
    const std::optional<DateTime>& StopTime() const { return m_stopTime; }
    const DateTime& PreStartTime() const { return m_preStartTime; }
    const std::optional<DateTime>& LastActiveDay() const { return m_lastActiveDay; }
    int TotalSessions() const { return m_totalSessions; }
    int ActiveDays() const { return m_activeDays; }
    const std::string& SessionId() const { return m_sessionId; }
    bool HasColdBooted() const { return m_hasColdBooted; }
    const SessionStorage& StoredRecord() const { return m_sessionStorage; }

    /// The current UTC date-time.
    static DateTime Now();
    /// Whole seconds (halves to even) since the current stretch began, plus the session's earlier
    /// stretches. A clock that went back gives a negative stretch, which is logged and still added.
    std::int64_t SecondsThisSession() const;
    std::int64_t OverallPlayTime() const;

private:
    void RetrieveSessionStorage();
    void SaveSessionStorage();
    void NewSession();
    void ResumeSession();
    void PauseSession();
    void StopSession();
    void CheckActiveDay();
    void Raise(State state);

    engine::Ref<IAnalyticsStorage> m_storage;
    SessionStorage m_sessionStorage;
    std::optional<DateTime> m_cohortDate;
    DateTime m_startTime;
    std::optional<DateTime> m_stopTime;
    DateTime m_preStartTime;
    std::optional<DateTime> m_lastActiveDay;
    int m_totalSessions = 0;
    int m_activeDays = 0;
    std::string m_sessionId;
    bool m_hasColdBooted = false;
    bool m_ready = false;
    bool m_paused = false;  // from a pause to the next resume or new session
    std::int64_t m_lastSessionPlayTime = 0;
    std::int64_t m_lastLifetimePlayTime = 0;
    std::optional<DateTime> m_overrideCohortDate;
};
