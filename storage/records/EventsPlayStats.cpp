/*
 * Moves six play counters and times between fields and a JSON object with short keys. Save and
 * Read go through the same key constants, so a value written under one is found again under it.
 */
#include "storage/records/EventsPlayStats.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string EventsPlayStats::Save()
{
    JsonObjectWriter members;
    members.Member(PLAY_TIME_KEY, PlayTimeMicroseconds);
    members.Member(VIDEO_COUNT_KEY, VideoCount);
    members.Member(SESSION_KEY, Sessions);
    members.Member(ACTIVE_DAYS_KEY, ActiveDays);
    members.Member(INSTALL_DAY_KEY, InstallTime);
    members.Member(LAST_DAY_ACTIVE_EPOCH_TIME_KEY, LastDayActiveEpochTime);
    return members.Text();
}

void EventsPlayStats::Read(std::string_view text)
{
    // Clearing first keeps values of an earlier read from mixing with this one: if "vdc" is
    // missing, VideoCount becomes 0 rather than staying at, say, 12.
    Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "EventsPlayStats");
    reader.Read(PLAY_TIME_KEY, PlayTimeMicroseconds);
    reader.Read(VIDEO_COUNT_KEY, VideoCount);
    reader.Read(SESSION_KEY, Sessions);
    reader.Read(ACTIVE_DAYS_KEY, ActiveDays);
    // The key constant says day but the field says time; the value passes through unconverted in
    // both directions.
    reader.Read(INSTALL_DAY_KEY, InstallTime);
    reader.Read(LAST_DAY_ACTIVE_EPOCH_TIME_KEY, LastDayActiveEpochTime);
}

// These values match the field initialisers in the class, so a reset record equals a new one; a
// new field needs adding here too.
void EventsPlayStats::Reset()
{
    PlayTimeMicroseconds = 0;
    VideoCount = 0;
    Sessions = 0;
    ActiveDays = 0;
    InstallTime = 0;
    LastDayActiveEpochTime = 0;
}

std::string EventsPlayStats::PrintState()
{
    std::string out = RecordText::DebugBanner("EVENT PLAY STATS");
    out += "PlayTimeMicroseconds,";
    out += ElementText(PlayTimeMicroseconds);
    RecordText::Line(out, "VideoCount", ElementText(VideoCount));
    RecordText::Line(out, "Sessions", ElementText(Sessions));
    RecordText::Line(out, "ActiveDays", ElementText(ActiveDays));
    RecordText::Line(out, "InstallTime", ElementText(InstallTime));
    RecordText::Line(out, "LastDayActiveEpochTime", ElementText(LastDayActiveEpochTime));
    out += '\n';
    return out;
}
