/*
 * Converts the cooldown list to and from a single text held in a JSON object. Save joins the
 * entries with commas and colons, and Read takes them apart with Split, first at the commas and
 * then at the colons. Nothing is escaped, so a friend id must contain neither separator to come
 * back unchanged.
 */
#include "multiplayer/social/SocialGiftingManagerSave.h"

#include "core/json/JsonObjectWriter.h"
#include "engine/Console.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "SocialGiftingManagerSave";

// Empty pieces are kept, so n separators give n + 1 pieces: ",a:5," gives "", "a:5" and "", and an
// empty text gives one empty piece. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::string SocialGiftingManagerSave::Save()
{
    std::string friends;
    for (std::size_t i = 0; i < FriendCoolDownList.size(); ++i)
    {
        if (i > 0)
            friends += ',';
        friends += FriendCoolDownList[i].FriendId;
        friends += ':';
        friends += std::to_string(FriendCoolDownList[i].TimeRemaining);
    }
    JsonObjectWriter members;
    members.Member(FRIENDS_KEY, std::move(friends));
    return members.Text();
}

void SocialGiftingManagerSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    const JsonValue* friends = members.Find(FRIENDS_KEY);
    if (friends == nullptr)
        return;
    std::string friendsText;
    // A value that cannot be turned into text leaves the current list untouched, unlike an empty
    // text, which clears it.
    try
    {
        friendsText = ValueText(*friends);
    }
    catch (const std::exception& error)
    {
        engine::Console::Warning(std::string(RECORD_NAME) + ": member \"" + FRIENDS_KEY + "\" cannot be read (" +
                                 error.what() + "); keeping the cooldowns");
        return;
    }

    // Collected aside and moved in at the end, so the old list stays whole until the new one is
    // complete.
    std::vector<FriendTimerPair> pairs;
    const std::vector<std::string_view> pieces = Split(friendsText, ',');
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const std::vector<std::string_view> parts = Split(pieces[i], ':');
        // "b" has one part and "a:1:2" has three; both are skipped without a warning.
        if (parts.size() != 2)
            continue;
        // Caught per piece, so one bad end time does not lose the others. The logged index counts
        // every piece of the text, including skipped ones.
        try
        {
            pairs.push_back({std::string(parts[0]), ParseLong(JsonValue(parts[1]))});
        }
        catch (const std::exception& error)
        {
            RecordText::LogSkippedElement(RECORD_NAME, FRIENDS_KEY, i, error.what());
        }
    }
    FriendCoolDownList = std::move(pairs);
}

std::string SocialGiftingManagerSave::PrintState()
{
    JsonList list;
    for (const FriendTimerPair& pair : FriendCoolDownList)
    {
        JsonDictionary entry;
        entry.Set("FriendId", pair.FriendId);
        entry.Set("TimeRemaining", pair.TimeRemaining);
        list.emplace_back(std::move(entry));
    }
    std::string out = RecordText::DebugBanner("SOCIAL GIFTING DATA");
    out += "friends,";
    out += RecordText::Serialise(JsonValue(std::move(list)));
    out += '\n';
    return out;
}
