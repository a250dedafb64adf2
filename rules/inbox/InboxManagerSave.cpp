/*
 * Turns the inbox record into JSON text and back, and prints it for debugging. Saving encodes in
 * layers: each item becomes a text, the list of those texts becomes another text, and that one is
 * a string member of the outer object. Reading the current form undoes the layers one by one,
 * while the earlier form holds its items as nested objects, which are first turned back into text
 * so that both forms share one item reader. Both reads fill a temporary record and move it into
 * the live one as their last step, so a throw on the way changes nothing.
 */
#include "rules/inbox/InboxManagerSave.h"

#include <algorithm>
#include <utility>

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "engine/Console.h"
#include "gamedata/cards/Card.h"
#include "gamedata/cards/CardInstance.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "InboxManagerSave";
constexpr std::string_view OLD_COLOUR_OPEN = "<COL=175,175,255,255>";
constexpr std::string_view OLD_COLOUR_CLOSE = "</COL>";

JsonValue TextOrEmpty(const std::optional<std::string>& text) { return JsonValue(text.value_or(std::string())); }
// Keeps "no text" apart from an empty text in the JSON, which TextOrEmpty does not. The difference
// ends at the next read: readParam turns a stored null into an empty string, so either helper's
// null comes back as "".
JsonValue TextOrNull(const std::optional<std::string>& text) { return text ? JsonValue(*text) : JsonValue(); }

// Only a missing key throws here. A key that is present with a null value passes, and what happens
// then is up to the caller's own checks. The result refers into `members`, so that dictionary has
// to outlive it.
const JsonValue& Required(const JsonDictionary& members, std::string_view key)
{
    const JsonValue* value = members.Find(key);
    if (value == nullptr)
        throw SaveRecordValueError("The key \"" + std::string(key) + "\" is missing.");
    return *value;
}

// `part` must not be empty: an empty search text is found at every position, and erasing nothing
// would loop for ever.
void EraseAll(std::string& text, std::string_view part)
{
    // The search goes on from the same index after a cut, because the text behind the cut has
    // moved there. Cutting "X" from "aXXb" finds index 1 twice and leaves "ab".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

/// Non-empty pieces of a text cut at ','.
std::vector<std::string> SplitGuids(const std::string& text)
{
    std::vector<std::string> guids;
    std::size_t start = 0;
    // For "c1,,c2," (7 characters) the cuts are 0-2 "c1", 3-3 empty, 4-6 "c2" and 7-7 empty,
    // giving two guids. `start` then becomes 8 and the loop ends.
    while (start <= text.size()) {
        // With no further comma, find gives npos, and min turns that into the end of the text, so
        // a last piece without a trailing comma is still taken.
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start)
            guids.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return guids;
}

/// The text of each element of a JSON array; a null element is logged and left out.
std::vector<std::string> GuidList(const JsonValue& value, std::string_view key)
{
    // A value of the wrong kind fails the whole read, whereas a null element below costs just that
    // element.
    if (!value.IsList())
        throw SaveRecordValueError("\"" + std::string(key) + "\" is not an array.");
    std::vector<std::string> guids;
    for (std::size_t i = 0; i < value.AsList().size(); ++i) {
        const JsonValue& element = value.AsList()[i];
        if (element.IsNull())
            RecordText::LogSkippedElement(RECORD_NAME, key, i, "null");
        else
            guids.push_back(SaveRecord::ValueText(element));
    }
    return guids;
}

/// Appends the item read from `text`, or logs why it was left out.
void AppendItem(std::vector<InboxItem>& items, std::string_view text, bool readOld, std::string_view key, std::size_t index)
{
    // The push happens after ReadInboxItem has returned, so an item that throws leaves `items`
    // unchanged. Catching here is what keeps one bad item from ending the caller's loop and
    // failing the whole record.
    try {
        items.push_back(InboxManagerSave::ReadInboxItem(text, readOld));
    } catch (const std::exception& error) {
        RecordText::LogSkippedElement(RECORD_NAME, key, index, error.what());
    }
}

}  // namespace

// A new stored field needs a line both here and in ReadInboxItem. The card members cardInstance
// and cardPtr are not written, so an item read back has them at their defaults.
std::string InboxManagerSave::saveInboxItems(const InboxItem& item)
{
    JsonObjectWriter members;
    members.Member("guid", TextOrEmpty(item.guid));
    members.Member("title", TextOrEmpty(item.titleString));
    members.Member("body", TextOrEmpty(item.bodyString));
    members.Member("body_param_0", TextOrEmpty(item.bodyParam0));
    members.Member("body_param_1", TextOrEmpty(item.bodyParam1));
    members.Member("body_param_2", TextOrEmpty(item.bodyParam2));
    members.Member("reward_guid", TextOrEmpty(item.rewardGuid));
    members.Member("ad_campaign_name", TextOrEmpty(item.adCampaignName));
    members.Member("version", item.version);
    members.Member("type", item.messageType);
    members.Member("read", item.read);
    members.Member("local", item.local);
    members.Member("rewardPending", item.rewardPending);
    // Enums are stored by number and cast back on reading, so renumbering an enumerator would
    // change the meaning of texts already saved.
    members.Member("effect", static_cast<std::int32_t>(item.effect));
    members.Member("param_0", item.effectParam0);
    members.Member("param_1", TextOrNull(item.effectParam1));
    members.Member("param_2", TextOrNull(item.effectParam2));
    members.Member("item_type", static_cast<std::int32_t>(item.itemType));
    members.Member("expiry_date", item.expiryDate);
    return members.Text();
}

std::string InboxManagerSave::Save()
{
    JsonList itemTexts;
    itemTexts.reserve(InboxItems.size());
    for (const InboxItem& item : InboxItems)
        itemTexts.emplace_back(saveInboxItems(item));
    // The lists are built as copies, so moving them into the writer below leaves the record's own
    // vectors intact.
    JsonList claimed(RedeemedAppMessageGuids.begin(), RedeemedAppMessageGuids.end());
    JsonList campaigns(AdCampaignMessageGuids.begin(), AdCampaignMessageGuids.end());
    JsonObjectWriter members;
    // Serialised to a text before it is added, so the member is a JSON string and not an array.
    // Read depends on this: it takes the member's text and parses it a second time.
    members.Member("inbox_items", RecordText::Serialise(JsonValue(std::move(itemTexts))));
    members.Member("claimed_guids", JsonValue(std::move(claimed)));
    members.Member("ad_campaign_guids", JsonValue(std::move(campaigns)));
    members.Member("last_uploaded_payload", LastUpdatePayloadGuid);
    return members.Text();
}

InboxItem InboxManagerSave::ReadInboxItem(std::string_view data, bool readOld)
{
    const JsonDictionary members = ParseMembers(data);
    const JsonValue* guid = members.Find("guid");
    // A null guid counts as a missing one. An empty string is not null and gets past this check.
    if (guid == nullptr || guid->IsNull())
        throw SaveRecordValueError("The item has no guid.");
    InboxItem item;
    item.guid = ValueText(*guid);

    MemberReader reader(members, RECORD_NAME);
    // Missing and null members both leave the field unset, unlike readParam below, which tells the
    // two apart.
    const auto readText = [&](std::string_view key, std::optional<std::string>& field) {
        const JsonValue* value = members.Find(key);
        if (value != nullptr && !value->IsNull())
            field = ValueText(*value);
    };
    readText("title", item.titleString);
    readText("body", item.bodyString);
    readText("body_param_0", item.bodyParam0);
    readText("body_param_1", item.bodyParam1);
    readText("body_param_2", item.bodyParam2);
    readText("reward_guid", item.rewardGuid);
    readText("ad_campaign_name", item.adCampaignName);
    // The earlier form carried colour markup in this parameter: "<COL=175,175,255,255>500</COL>
    // gold" becomes "500 gold". The check for a set value has to come first, since the field is
    // dereferenced.
    if (readOld && item.bodyParam1) {
        EraseAll(*item.bodyParam1, OLD_COLOUR_OPEN);
        EraseAll(*item.bodyParam1, OLD_COLOUR_CLOSE);
    }
    reader.ReadOptional("version", item.version, &SaveRecord::ParseInt);
    reader.ReadOptional("type", item.messageType, &SaveRecord::ParseInt);
    reader.ReadOptional("read", item.read, &SaveRecord::ParseBool);
    reader.ReadOptional("local", item.local, &SaveRecord::ParseBool);
    reader.ReadOptional("rewardPending", item.rewardPending, &SaveRecord::ParseBool);
    reader.ReadOptional("effect", item.effect,
                        [](const JsonValue& value) { return static_cast<InboxItemEffect>(ParseInt(value)); });
    reader.ReadOptional("param_0", item.effectParam0, &SaveRecord::ParseInt);
    reader.ReadOptional("item_type", item.itemType,
                        [](const JsonValue& value) { return static_cast<InboxItemType>(ParseInt(value)); });
    reader.ReadOptional("expiry_date", item.expiryDate, &SaveRecord::ParseLong);
    // Four outcomes: a missing key leaves the field unset, null gives an empty string, an object
    // in the earlier form gives its JSON text, such as {"slot":2}, and the rest goes through
    // ValueText.
    const auto readParam = [&](std::string_view key, std::optional<std::string>& field) {
        const JsonValue* value = members.Find(key);
        if (value == nullptr)
            return;
        if (value->IsNull())
            field.emplace();
        else if (readOld && value->IsDictionary())
            field = RecordText::Serialise(*value);
        else
            field = ValueText(*value);
    };
    readParam("param_1", item.effectParam1);
    readParam("param_2", item.effectParam2);
    return item;
}

void InboxManagerSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    // All four keys are looked up before any item is parsed, so a text that lacks one fails before
    // items are read or logged.
    const JsonValue& itemsText = Required(members, "inbox_items");
    const JsonValue& claimed = Required(members, "claimed_guids");
    const JsonValue& campaigns = Required(members, "ad_campaign_guids");
    const JsonValue& payload = Required(members, "last_uploaded_payload");

    InboxManagerSave read;
    // The second decoding step: the member's value is itself JSON text, and its elements are item
    // texts that ReadInboxItem parses in turn.
    const JsonValue itemList = JSON::Deserialise(ValueText(itemsText));
    if (!itemList.IsList())
        throw SaveRecordValueError("\"inbox_items\" is not the text of an array.");
    // `i` is the position in the stored list with null and unreadable entries counted, so the
    // logged index can differ from an item's place in InboxItems.
    for (std::size_t i = 0; i < itemList.AsList().size(); ++i) {
        const JsonValue& element = itemList.AsList()[i];
        if (element.IsNull())
            RecordText::LogSkippedElement(RECORD_NAME, "inbox_items", i, "null");
        else
            AppendItem(read.InboxItems, ValueText(element), false, "inbox_items", i);
    }
    read.RedeemedAppMessageGuids = GuidList(claimed, "claimed_guids");
    read.AdCampaignMessageGuids = GuidList(campaigns, "ad_campaign_guids");
    read.LastUpdatePayloadGuid = ValueText(payload);

    // Has to stay last: each step before it may throw, and up to here the live record has not been
    // touched.
    TakeOver(std::move(read));
}

void InboxManagerSave::ReadOld(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    const JsonValue& messages = Required(members, "Messages");
    const JsonValue& claimed = Required(members, "Claimed");
    const JsonValue& campaigns = Required(members, "ad_campaign_guids");
    const JsonValue& payload = Required(members, "update_payload_guid");
    if (!messages.IsDictionary())
        throw SaveRecordValueError("\"Messages\" is not an object.");

    InboxManagerSave read;
    std::size_t index = 0;
    // Each message is written back to text so that it can go through the same reader as the
    // current form. The object's keys are dropped, since an item's identity comes from its own
    // "guid" member.
    for (const auto& [key, message] : messages.AsDictionary())
        AppendItem(read.InboxItems, RecordText::Serialise(message), true, "Messages", index++);
    // In this form the guid lists are comma-separated texts with a possible trailing comma, not
    // arrays, so GuidList does not fit them.
    read.RedeemedAppMessageGuids = SplitGuids(ValueText(claimed));
    read.AdCampaignMessageGuids = SplitGuids(ValueText(campaigns));
    read.LastUpdatePayloadGuid = ValueText(payload);

    TakeOver(std::move(read));
}

// Moves of vectors and strings do not throw, so the four fields change together. A field added to
// the record must be moved here too, or both reads would parse it and then drop it.
void InboxManagerSave::TakeOver(InboxManagerSave&& read)
{
    InboxItems = std::move(read.InboxItems);
    RedeemedAppMessageGuids = std::move(read.RedeemedAppMessageGuids);
    AdCampaignMessageGuids = std::move(read.AdCampaignMessageGuids);
    LastUpdatePayloadGuid = std::move(read.LastUpdatePayloadGuid);
}

void InboxManagerSave::Reset()
{
    InboxItems.clear();
    RedeemedAppMessageGuids.clear();
    AdCampaignMessageGuids.clear();
    LastUpdatePayloadGuid.clear();
}

bool InboxManagerSave::CheckIfReedemedExist(const std::string& guid) const
{
    return std::find(RedeemedAppMessageGuids.begin(), RedeemedAppMessageGuids.end(), guid) != RedeemedAppMessageGuids.end();
}

std::string InboxManagerSave::PrintState()
{
    std::string out = RecordText::DebugBanner(RECORD_NAME);
    const auto field = [&out](std::string_view name, std::string_view value) {
        out += "\n,,";
        out += name;
        out += ',';
        out += value;
    };
    // Returns a view into the item's own string, with an unset text shown as empty. The view is
    // used at once by `field`, while the item is still alive.
    const auto text = [](const std::optional<std::string>& value) -> std::string_view {
        return value ? std::string_view(*value) : std::string_view();
    };
    // Each item prints its index label and then one line per field, prefixed by two commas so that
    // the names line up in the third column of a comma-separated sheet.
    for (std::size_t i = 0; i < InboxItems.size(); ++i) {
        const InboxItem& item = InboxItems[i];
        out += "InboxItems\n,";
        out += RecordText::IndexLabel(i);
        field("guid", text(item.guid));
        field("titleString", text(item.titleString));
        field("bodyString", text(item.bodyString));
        field("bodyParam0", text(item.bodyParam0));
        field("bodyParam1", text(item.bodyParam1));
        field("bodyParam2", text(item.bodyParam2));
        field("rewardGuid", text(item.rewardGuid));
        field("adCampaignName", text(item.adCampaignName));
        field("version", ElementText(item.version));
        field("messageType", ElementText(item.messageType));
        field("read", ElementText(item.read));
        field("local", ElementText(item.local));
        field("rewardPending", ElementText(item.rewardPending));
        field("effect", InboxItemEffectName(item.effect));
        field("itemType", InboxItemTypeName(item.itemType));
        field("effectParam0", ElementText(item.effectParam0));
        field("effectParam1", text(item.effectParam1));
        field("effectParam2", text(item.effectParam2));
        field("expiryDate", ElementText(item.expiryDate));
        if (item.cardInstance)
            field("cardInstance", ElementText(item.cardInstance->GetLevel()) + "," + ElementText(item.cardInstance->GetID()));
        else
            field("cardInstance", "null ");
        if (const Card* card = item.cardPtr.Get())
            field("cardPtr", card->Name());
        else
            field("cardPtr", "null");
        out += '\n';
    }
    out += "RedeemedAppMessageGuids,";
    out += PrintStringArray(RedeemedAppMessageGuids);
    out += "\nAdCampaignMessageGuids,";
    out += PrintStringArray(AdCampaignMessageGuids);
    out += "\n\nLastUpdatePayloadGuid,";
    out += LastUpdatePayloadGuid;
    return out;
}
