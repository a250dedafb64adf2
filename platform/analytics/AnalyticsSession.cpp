/*
 * Measures play sessions and carries their figures from one run to the next. The constructor
 * copies the stored record into the working members, and Boot then opens a new session or goes
 * through Resume, which compares the last stop with the clock. Play time is the seconds of the
 * closed stretches plus the running stretch since m_preStartTime. A pause closes the stretch and
 * stores the record; a stop moves the session's seconds into the lifetime total.
 */
#include "platform/analytics/AnalyticsSession.h"

#include <exception>
#include <limits>

#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/util/CultureInfo.h"
#include "core/util/DateTimeFormatting.h"
#include "engine/Clock.h"
#include "engine/crypto/Crypto.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/AnalyticsIDs.h"
#include "platform/analytics/IAnalyticsStorage.h"

namespace {

using Overall = ParameterIDs::OverallIDs;

// DateTime ticks of 1601-01-01 00:00, where file times count from.
constexpr std::int64_t FILE_TIME_EPOCH_TICKS = DateTime::UNIX_EPOCH_TICKS - engine::Clock::FILE_TIME_UNIX_EPOCH;

// value / unit to the nearest whole number, halves to even.
std::int64_t RoundedDivide(std::int64_t value, std::int64_t unit)
{
    // Division truncates toward zero, so the remainder has the value's sign; its doubled size is
    // compared with the unit, which must be positive. With a unit of 10,000,000, 25,000,000 leaves
    // a tie that stays at the even 2, while 35,000,000 goes from the odd 3 to 4.
    std::int64_t quotient = value / unit;
    const std::int64_t remainder = value % unit;
    const std::int64_t twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    // The sign comes from the value, since a truncated quotient of 0 has lost it: -6,000,000 over
    // 10,000,000 becomes -1.
    const std::int64_t away = value < 0 ? -1 : 1;
    if (twice > unit || (twice == unit && quotient % 2 != 0))
        quotient += away;
    return quotient;
}

// Adds through unsigned because signed overflow would be undefined; the largest int wraps round
// instead.
int Incremented(int value) { return static_cast<int>(static_cast<unsigned>(value) + 1u); }

JsonValue DateMember(const AnalyticsSession::DateTimeSerializable& date)
{
    JsonDictionary member;
    member.Set("value", date.value);
    return JsonValue(std::move(member));
}

void ReadDate(const JsonDictionary& record, std::string_view name, AnalyticsSession::DateTimeSerializable& out)
{
    const JsonValue* member = record.Find(name);
    if (member == nullptr || !member->IsDictionary())
        return;
    const JsonValue* value = member->AsDictionary().Find("value");
    if (value != nullptr && value->IsInteger() && !value->IsUnsigned())
        out.value = value->AsInt64();
}

void ReadLong(const JsonDictionary& record, std::string_view name, std::int64_t& out)
{
    const JsonValue* member = record.Find(name);
    if (member != nullptr && member->IsInteger() && !member->IsUnsigned())
        out = member->AsInt64();
}

void ReadInt(const JsonDictionary& record, std::string_view name, int& out)
{
    // Seeded with the present value, so a member that ReadLong passes over leaves `out` unchanged,
    // as does one that does not fit an int.
    std::int64_t wide = out;
    ReadLong(record, name, wide);
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
        out = static_cast<int>(wide);
}

}  // namespace

AnalyticsSession::DateTimeSerializable AnalyticsSession::DateTimeSerializable::From(const std::optional<DateTime>& time)
{
    return DateTimeSerializable{time ? time->Ticks() - FILE_TIME_EPOCH_TICKS : -1};
}

std::optional<DateTime> AnalyticsSession::DateTimeSerializable::ToDateTime() const
{
    // The upper bound is written as a subtraction, so that the addition below can neither overflow
    // nor pass MAX_TICKS.
    if (value < 0 || value > DateTime::MAX_TICKS - FILE_TIME_EPOCH_TICKS)
        return std::nullopt;
    return DateTime(value + FILE_TIME_EPOCH_TICKS, DateTimeKind::Utc);
}

std::string AnalyticsSession::SessionStorage::ToJson() const
{
    JsonDictionary record;
    record.Set("StartTime", DateMember(StartTime));
    record.Set("StopTime", DateMember(StopTime));
    record.Set("PreStartTime", DateMember(PreStartTime));
    record.Set("LastActiveDay", DateMember(LastActiveDay));
    record.Set("CohortDate", DateMember(CohortDate));
    record.Set("SessionId", SessionId);
    record.Set("SessionPlayDuration", SessionPlayDuration);
    record.Set("TotalSession", TotalSession);
    record.Set("ActiveDays", ActiveDays);
    record.Set("LifetimePlayDuration", LifetimePlayDuration);
    return JSON::Serialise(JsonValue(std::move(record)), false, false);
}

std::optional<AnalyticsSession::SessionStorage> AnalyticsSession::SessionStorage::FromJson(std::string_view text)
{
    JsonValue parsed;
    try {
        parsed = JSON::Deserialise(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!parsed.IsDictionary())
        return std::nullopt;
    const JsonDictionary& record = parsed.AsDictionary();
    SessionStorage read;
    ReadDate(record, "StartTime", read.StartTime);
    ReadDate(record, "StopTime", read.StopTime);
    ReadDate(record, "PreStartTime", read.PreStartTime);
    ReadDate(record, "LastActiveDay", read.LastActiveDay);
    ReadDate(record, "CohortDate", read.CohortDate);
    if (const JsonValue* id = record.Find("SessionId"); id != nullptr && id->IsString())
        read.SessionId = id->AsString();
    ReadLong(record, "SessionPlayDuration", read.SessionPlayDuration);
    ReadInt(record, "TotalSession", read.TotalSession);
    ReadInt(record, "ActiveDays", read.ActiveDays);
    ReadLong(record, "LifetimePlayDuration", read.LifetimePlayDuration);
    return read;
}

// m_preStartTime may copy m_startTime because the class declares m_startTime earlier, and members
// are initialised in declaration order.
AnalyticsSession::AnalyticsSession(engine::Ref<IAnalyticsStorage> storage)
    : m_storage(std::move(storage))
    , m_startTime(Now())
    , m_preStartTime(m_startTime)
{
    RetrieveSessionStorage();
}

DateTime AnalyticsSession::Now() { return DateTime::UtcNow(); }

std::int64_t AnalyticsSession::SecondsThisSession() const
{
    const std::int64_t stretch = RoundedDivide(Now().Ticks() - m_preStartTime.Ticks(), DateTime::TICKS_PER_SECOND);
    if (stretch < 0)
        Log::Error(LogID::ANALYTICS, "Session elapsed time is: {0}", stretch);
    return stretch + m_lastSessionPlayTime;
}

std::int64_t AnalyticsSession::OverallPlayTime() const { return m_lastLifetimePlayTime + SecondsThisSession(); }

void AnalyticsSession::RetrieveSessionStorage()
{
    IAnalyticsStorage* storage = m_storage.Get();
    if (storage == nullptr)
        return;
    const std::string text = storage->GetString(STORAGE_KEY, {});
    if (!text.empty()) {
        // A damaged record must not stop the hub: the session starts from zeros instead.
        std::optional<SessionStorage> read = SessionStorage::FromJson(text);
        if (read)
            m_sessionStorage = std::move(*read);
        else
            Log::Error(LogID::ANALYTICS, "The stored analytics session is unreadable and is started afresh");
    }
    // An empty id stands for no stored session: nothing is copied and the counters stay at zero.
    // Boot makes the same test to choose between a new session and a resume.
    if (m_sessionStorage.SessionId.empty())
        return;
    const DateTime now = Now();
    m_cohortDate = m_sessionStorage.CohortDate.ToDateTime();
    m_startTime = m_sessionStorage.StartTime.ToDateTime().value_or(now);
    m_stopTime = m_sessionStorage.StopTime.ToDateTime();
    m_sessionId = m_sessionStorage.SessionId;
    m_preStartTime = m_sessionStorage.PreStartTime.ToDateTime().value_or(now);
    m_lastSessionPlayTime = m_sessionStorage.SessionPlayDuration;
    m_lastLifetimePlayTime = m_sessionStorage.LifetimePlayDuration;
    m_totalSessions = m_sessionStorage.TotalSession;
    m_activeDays = m_sessionStorage.ActiveDays;
    m_lastActiveDay = m_sessionStorage.LastActiveDay.ToDateTime();
}

void AnalyticsSession::Boot(std::optional<DateTime> overrideCohortDate)
{
    // Both members are set before the branch: NewSession reads the override, and Resume returns at
    // once while m_ready is false.
    m_overrideCohortDate = overrideCohortDate;
    m_ready = true;
    if (m_sessionStorage.SessionId.empty())
        NewSession();
    else
        Resume();
}

void AnalyticsSession::Resume()
{
    if (!m_ready || !m_stopTime || !(*m_stopTime < Now()))
        return;
    // Rounding comes before the comparison: 600,005,000 ticks are 60,000.5 ms, which rounds to
    // 60,000 and still resumes the session.
    const std::int64_t elapsedMilliseconds =
        RoundedDivide(Now().Ticks() - m_stopTime->Ticks(), DateTime::TICKS_PER_MILLISECOND);
    if (elapsedMilliseconds > SESSION_TIMEOUT_SECONDS * 1000) {
        // Stopping comes first because it adds the old session's seconds to the lifetime total,
        // and NewSession then clears them; reversed, they would be lost.
        StopSession();
        NewSession();
    } else {
        ResumeSession();
    }
}

void AnalyticsSession::Pause()
{
    if (!m_ready)
        return;
    PauseSession();
    SaveSessionStorage();
}

void AnalyticsSession::NewSession()
{
    m_startTime = m_preStartTime = Now();
    // A fresh session has no stop yet, so Resume does nothing until the first pause.
    m_stopTime.reset();
    m_paused = false;
    m_sessionId = engine::crypto::NewGuid();
    m_lastSessionPlayTime = 0;
    m_totalSessions = Incremented(m_totalSessions);
    if (!m_cohortDate)
        m_cohortDate = m_overrideCohortDate ? *m_overrideCohortDate : m_startTime;
    CheckActiveDay();
    Raise(State::Started);
    m_hasColdBooted = true;
}

void AnalyticsSession::ResumeSession()
{
    m_paused = false;
    // A new stretch begins now, which keeps the absence out of the play time; earlier stretches
    // stay in m_lastSessionPlayTime.
    m_preStartTime = Now();
    CheckActiveDay();
    Log::Info(LogID::ANALYTICS, "Session elapsed time is: {0}: Lifetime: {1}", m_lastSessionPlayTime, OverallPlayTime());
    Raise(State::Resumed);
}

void AnalyticsSession::PauseSession()
{
    // A second focus loss without a resume between must not count the stretch again.
    if (m_paused)
        return;
    m_paused = true;
    // Assigned, not added, because SecondsThisSession already includes the earlier stretches.
    // After 30 seconds, a pause and 5 more seconds it returns 35, where adding would give 65.
    m_lastSessionPlayTime = SecondsThisSession();
    m_stopTime = Now();
    Raise(State::Paused);
}

void AnalyticsSession::StopSession()
{
    m_stopTime = Now();
    // Takes the seconds settled at the last pause and does not measure again, since that would
    // count the absence as play.
    m_lastLifetimePlayTime += m_lastSessionPlayTime;
    Raise(State::Stopped);
}

void AnalyticsSession::CheckActiveDay()
{
    const DateTime today = Now().Date();
    // Both sides are midnights, so this compares UTC dates. A clock set back to an earlier day
    // adds nothing and leaves the recorded day in place.
    if (!m_lastActiveDay || today > *m_lastActiveDay) {
        m_lastActiveDay = today;
        m_activeDays = Incremented(m_activeDays);
    }
}

void AnalyticsSession::Raise(State state) { OnSessionStateChange.Raise(state); }

void AnalyticsSession::SaveSessionStorage()
{
    // The record is filled before the storage is looked up, so StoredRecord shows the latest pause
    // even when there is nowhere to store it.
    m_sessionStorage.CohortDate = DateTimeSerializable::From(m_cohortDate);
    m_sessionStorage.StartTime = DateTimeSerializable::From(m_startTime);
    m_sessionStorage.StopTime = DateTimeSerializable::From(m_stopTime);
    m_sessionStorage.PreStartTime = DateTimeSerializable::From(m_preStartTime);
    m_sessionStorage.SessionId = m_sessionId;
    m_sessionStorage.TotalSession = m_totalSessions;
    m_sessionStorage.LastActiveDay = DateTimeSerializable::From(m_lastActiveDay);
    m_sessionStorage.ActiveDays = m_activeDays;
    m_sessionStorage.SessionPlayDuration = m_lastSessionPlayTime;
    m_sessionStorage.LifetimePlayDuration = m_lastLifetimePlayTime;
    IAnalyticsStorage* storage = m_storage.Get();
    if (storage == nullptr)
        return;
    storage->SetString(STORAGE_KEY, m_sessionStorage.ToJson());
    storage->Flush();
}

void AnalyticsSession::AttachCommonSegmentationParams(AnalyticEvent& e)
{
    if (!m_ready)
        return;
    // Computed at this moment, so the running stretch is included without waiting for a pause.
    e.Add(Overall::OV_PLAY_TIME, OverallPlayTime());
    e.Add(Overall::OV_SESSIONS, m_totalSessions);
    e.Add(Overall::OV_ACTIVE_DAYS, m_activeDays);
    // A restored record may lack its cohort; the attribute is left out rather than made up.
    if (m_cohortDate) {
        std::string cohort;
        DateTimeFormatting::Append(cohort, *m_cohortDate, "yyyy-MM-dd HH:mm:ss.fff", CultureInfo::InvariantCulture());
        e.Add(Overall::OV_COHORT, cohort);
    }
}
