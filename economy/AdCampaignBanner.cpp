#include "economy/AdCampaignBanner.h"

#include "core/json/Json.h"
#include "storage/SaveRecord.h"

void AdCampaignBanner::Initialise(std::int64_t time, std::string deeplink)
{
    Deeplink = std::move(deeplink);
    Expiry_time = time / 1000;
}

std::string AdCampaignBanner::Save() const
{
    JsonDictionary members;
    members.Set("expiry", Expiry_time);
    members.Set("deeplink", Deeplink);
    return JSON::Serialise(JsonValue(std::move(members)), false, false);
}

void AdCampaignBanner::Load(std::string_view text)
{
    const JsonValue root = JSON::Deserialise(text);
    if (!root.IsDictionary())
        throw SaveRecordValueError("The ad-campaign banner text is not a JSON object.");
    SaveRecord::MemberReader reader(root.AsDictionary(), "AdCampaignBanner");
    reader.Read("expiry", Expiry_time);
    reader.Read("deeplink", Deeplink);
}
