/*
 * Saves, restores and prints the state of the timed pack: two pairs of times, two states and a
 * count. Save and Read must agree on the short member names, which PrintState uses as labels too.
 * The states travel as numbers in the saved text and as names in the diagnostics, through the
 * ToString functions.
 */
#include "storage/records/TimeCardPackageManagement.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

const char* ToString(CardPackState state)
{
    switch (state) {
    case CardPackState::None: return "None";
    case CardPackState::NewSequence: return "NewSequence";
    case CardPackState::AwaitingServerTime: return "AwaitingServerTime";
    case CardPackState::CountingDown: return "CountingDown";
    case CardPackState::ReadyToCollectNotValidated: return "ReadyToCollectNotValidated";
    case CardPackState::ReadyToCollectAwaitingValidation: return "ReadyToCollectAwaitingValidation";
    case CardPackState::ReadyToCollectValidated: return "ReadyToCollectValidated";
    case CardPackState::Collected: return "Collected";
    }
    // Reached only by a number that matches no enumerator. With no default case in the switch, a
    // compiler can warn when a new state lacks its name.
    return "Unknown";
}

const char* ToString(ServerTimeState state)
{
    switch (state) {
    case ServerTimeState::Invalid: return "Invalid";
    case ServerTimeState::WaitingForTime: return "WaitingForTime";
    case ServerTimeState::Finished: return "Finished";
    }
    return "Unknown";
}

std::string TimeCardPackageManagement::Save()
{
    JsonObjectWriter members;
    members.Member("end", EndTime);
    members.Member("start", StartTime);
    members.Member("send", ServerEndTime);
    members.Member("sstart", ServerStartTime);
    // The enumerators' numbers are part of the saved format: CountingDown is stored as 3, so
    // renumbering the enum would change what existing saves mean.
    members.Member("pstate", static_cast<std::int32_t>(PackState));
    members.Member("tstate", static_cast<std::int32_t>(ServerTimeState));
    members.Member("packs_got", PacksGot);
    return members.Text();
}

void TimeCardPackageManagement::Read(std::string_view text)
{
    // Comes before the parse, so values from an earlier read never mix with this text's. The old
    // values are gone even when the text turns out to be unreadable.
    Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "TimeCardPackageManagement");
    reader.Read("end", EndTime);
    reader.Read("start", StartTime);
    reader.Read("send", ServerEndTime);
    reader.Read("sstart", ServerStartTime);
    reader.Read("pstate", PackState);
    reader.Read("tstate", ServerTimeState);
    reader.Read("packs_got", PacksGot);
}

void TimeCardPackageManagement::Reset()
{
    // The member has the same name as its type, so the leading :: is needed to reach the enum.
    ServerTimeState = ::ServerTimeState::Invalid;
    PackState = CardPackState::None;
    ServerStartTime = ServerEndTime = StartTime = EndTime = 0;
    PacksGot = 0;
}

std::string TimeCardPackageManagement::PrintState()
{
    std::string out = RecordText::DebugBanner("TIME CARD PACKAGE");
    out += "end," + std::to_string(EndTime) + "\n";
    out += "start," + std::to_string(StartTime) + "\n";
    out += "send," + std::to_string(ServerEndTime) + "\n";
    out += "sstart," + std::to_string(ServerStartTime) + "\n";
    // The std::string is needed: a literal plus the const char* from ToString would add two
    // pointers, which does not compile.
    out += std::string("pstate,") + ToString(PackState) + "\n";
    out += std::string("tstate,") + ToString(ServerTimeState) + "\n";
    out += "packs_got," + std::to_string(PacksGot) + "\n";
    return out;
}
