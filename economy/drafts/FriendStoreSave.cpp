/*
 * Turns the friend store's sale record into JSON text and back, in a current and an earlier form.
 * Both readers parse the text into a dictionary, take four members through one shared helper, and
 * differ in how the claimed list was stored. Read takes what Save writes, so a member renamed in
 * one must be renamed in the other or its value is lost on the next load.
 */
#include "economy/drafts/FriendStoreSave.h"

#include "core/json/JsonObjectWriter.h"
#include "engine/Console.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "FriendStoreSave";

}  // namespace

FriendStoreSave::FriendStoreSave()
    : ClaimedList(DEFAULT_CLAIMED_ENTRIES, 0)
{
}

std::string FriendStoreSave::Save()
{
    JsonObjectWriter members;
    members.Member("sale_id", SaleId);
    members.Member("show_new_deals", RecordText::Flag(ShowNewDeals));
    members.Member("expiry_time", SaleExpiryTime);
    members.Member("guid", SaleMessageGuid);
    // Stored as a string that holds the array, such as "[0,1]", because Read hands the member to a
    // text parser.
    members.Member("claimed_list", IntArrayText(ClaimedList));
    return members.Text();
}

// Members are looked up by name, so this order need not match the one in Save.
void FriendStoreSave::ReadCommonMembers(MemberReader& reader)
{
    reader.Read("guid", SaleMessageGuid);
    reader.Read("expiry_time", SaleExpiryTime);
    reader.Read("sale_id", SaleId);
    reader.Read("show_new_deals", ShowNewDeals);
}

void FriendStoreSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    ReadCommonMembers(reader);
    // A one-flag array such as [1] has no comma and reads through the comma-separated path.
    reader.Read("claimed_list", ClaimedList, &SaveRecord::ParseIntList);
}

void FriendStoreSave::ReadOld(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    ReadCommonMembers(reader);
    try
    {
        const JsonValue* claimed = members.Find("claimed_list");
        if (claimed == nullptr || !claimed->IsDictionary())
            throw SaveRecordValueError("The claimed list is not a JSON object.");
        // Filled aside and moved in after the last value parses. For {"a":1,"b":"x"} the 1 is
        // dropped with this local and the catch writes six zeros.
        std::vector<std::int32_t> flags;
        for (const auto& [key, flag] : claimed->AsDictionary())
            flags.push_back(ParseInt(flag));
        ClaimedList = std::move(flags);
    }
    catch (const std::exception&)
    {
        ClaimedList.assign(DEFAULT_CLAIMED_ENTRIES, 0);
        engine::Console::Warning("Check FriendStore OLD READ");
    }
}

void FriendStoreSave::Reset()
{
    SaleMessageGuid.clear();
    SaleId = 0;
    SaleExpiryTime = RESET_SALE_EXPIRY_TIME;
    ShowNewDeals = true;
    // Empty, unlike the six zeros of a new record, so after a reset there is no entry to index.
    ClaimedList.clear();
}

std::string FriendStoreSave::PrintState()
{
    std::string out = RecordText::DebugBanner("FRIEND STORE");
    // Written by hand because Line puts its newline before the name, and the banner already ends
    // its own line.
    out += "SaleMessageGuid,";
    out += SaleMessageGuid;
    RecordText::Line(out, "SaleExpiryTime", ElementText(SaleExpiryTime));
    RecordText::Line(out, "SaleId", ElementText(SaleId));
    RecordText::Line(out, "ShowNewDeals", ElementText(ShowNewDeals));
    RecordText::Line(out, "ClaimedList", PrintList(ClaimedList));
    out += '\n';
    return out;
}
