/*
 * Keeps the end of a sale in whole seconds and derives the enabled flag from it. Only the time is
 * stored, so Load works the flag out again.
 */
#include "storage/records/SaleBanner.h"

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "store/SaveRecord.h"
#include "storage/records/RecordText.h"

std::string SaleBanner::Save() const
{
    JsonObjectWriter members;
    members.Member("expiry", Expiry_time);
    return members.Text();
}

void SaleBanner::Load(std::string_view text)
{
    const JsonValue root = JSON::Deserialise(text);
    // Checked before AsDictionary is used, and before either field is touched.
    if (!root.IsDictionary())
        throw SaveRecordValueError("The sale banner text is not a JSON object.");
    SaveRecord::MemberReader reader(root.AsDictionary(), "SaleBanner");
    if (reader.Read("expiry", Expiry_time))
        Enabled = Expiry_time != 0;
}

void SaleBanner::SetExpiryTime(std::int64_t milliseconds)
{
    // 1999 gives 1; the part second is dropped.
    Expiry_time = milliseconds / 1000;
    Enabled = Expiry_time != 0;
}
