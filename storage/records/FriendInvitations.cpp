/*
 * Keeps two lists of friend ids, each saved as a JSON array held as text inside the outer object.
 * Reading therefore parses twice: first the object, then each list.
 */
#include "storage/records/FriendInvitations.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

namespace {

// An id that is none becomes a JSON null instead of being dropped, so "a", none, "b" stays three
// elements in the same order. An empty list gives an empty array.
std::string IdsText(const std::vector<std::optional<std::string>>& ids)
{
    JsonList list;
    list.reserve(ids.size());
    for (const std::optional<std::string>& id : ids)
        list.push_back(id ? JsonValue(*id) : JsonValue());
    return RecordText::Serialise(JsonValue(std::move(list)));
}

}  // namespace

std::string FriendInvitations::Save()
{
    JsonObjectWriter members;
    members.Member("completed_friends", IdsText(CompletedFriends));
    members.Member("invited_friends", IdsText(InvitedFriends));
    return members.Text();
}

void FriendInvitations::Read(std::string_view text)
{
    Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "FriendInvitations");
    // The parser is passed in because the member's text is itself an array that needs its own
    // parse.
    reader.Read("completed_friends", CompletedFriends, &SaveRecord::ParseStringArray);
    reader.Read("invited_friends", InvitedFriends, &SaveRecord::ParseStringArray);
}

void FriendInvitations::Reset()
{
    CompletedFriends.clear();
    InvitedFriends.clear();
}

std::string FriendInvitations::PrintState()
{
    std::string out = RecordText::DebugBanner("Friend Invitations");
    out += "CompletedFriends,";
    out += PrintList(CompletedFriends) + "\n";
    out += "InvitedFriends,";
    out += PrintList(InvitedFriends) + "\n";
    return out;
}
