/*
 * Turns the subscription record into JSON text and back, and prints it for debugging. Save and
 * Read share their member names, so a name changed in one must change in the other. Read starts
 * from Reset, so nothing from an earlier state survives a load, and it ends by making the window
 * consistent.
 */
#include "economy/subscription/SubscriptionManagement.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string SubscriptionManagement::Save()
{
    JsonObjectWriter members;
    members.Member("start_time", StartTime);
    members.Member("end_time", ExpiryTime);
    members.Member("last_msg_sent", LastMessageIssuedTime);
    members.Member("daily_gold", DailyGoldReward);
    // The flags go through RecordText::Flag and are written as 1 or 0, not as JSON true or false.
    members.Member("had_sub_enabled_msg", RecordText::Flag(HasHadSubscriptionUnlockedMessage));
    members.Member("has_purchased_sub_once", RecordText::Flag(HasPurchasedSubscriptionOnce));
    members.Member("final_message_issued", RecordText::Flag(FinalMessageIssued));
    return members.Text();
}

void SubscriptionManagement::Read(std::string_view text)
{
    Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "SubscriptionManagement");
    reader.Read("start_time", StartTime);
    reader.Read("end_time", ExpiryTime);
    reader.Read("last_msg_sent", LastMessageIssuedTime);
    reader.Read("daily_gold", DailyGoldReward);
    reader.Read("had_sub_enabled_msg", HasHadSubscriptionUnlockedMessage);
    // Texts from before the flag existed lack it; it stays false.
    reader.ReadOptional("has_purchased_sub_once", HasPurchasedSubscriptionOnce, &SaveRecord::ParseBool);
    reader.Read("final_message_issued", FinalMessageIssued);
    // Half a window is no window: a start of 1700000000 with an end of 0 clears both.
    // FinalMessageIssued is forced to true even if the text said 0, or the manager would announce
    // the end of a subscription that never ran. The gold and the two history flags stay as read.
    if (StartTime == 0 || ExpiryTime == 0)
    {
        StartTime = 0;
        ExpiryTime = 0;
        LastMessageIssuedTime = 0;
        FinalMessageIssued = true;
    }
}

void SubscriptionManagement::Reset()
{
    StartTime = 0;
    ExpiryTime = 0;
    LastMessageIssuedTime = 0;
    DailyGoldReward = 0;
    TimeBetweenDays = ONE_DAY;
    // True here although the member's initialiser is false, so a new record needs a Reset before
    // it stands for "no subscription".
    FinalMessageIssued = true;
    HasHadSubscriptionUnlockedMessage = false;
    HasPurchasedSubscriptionOnce = false;
}

std::string SubscriptionManagement::PrintState()
{
    std::string out = RecordText::DebugBanner("SUBSCRIPTION MANAGEMENT");
    // The first field is appended by hand straight after the banner, and the rest go through
    // RecordText::Line.
    out += "StartTime,";
    out += ElementText(StartTime);
    RecordText::Line(out, "ExpiryTime", ElementText(ExpiryTime));
    RecordText::Line(out, "LastMessageIssuedTime", ElementText(LastMessageIssuedTime));
    RecordText::Line(out, "DailyGoldReward", ElementText(DailyGoldReward));
    RecordText::Line(out, "TimeBetweenDays", ElementText(TimeBetweenDays));
    RecordText::Line(out, "FinalMessageIssued", ElementText(FinalMessageIssued));
    RecordText::Line(out, "HasHadSubscriptionUnlockedMessage", ElementText(HasHadSubscriptionUnlockedMessage));
    RecordText::Line(out, "HasPurchasedSubscriptionOnce", ElementText(HasPurchasedSubscriptionOnce));
    out += '\n';
    return out;
}
