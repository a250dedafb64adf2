/*
 * Saves, reads and prints one flag that starts as true, so a text without "confirm_sale_popup"
 * read into a new or reset record still has the player asked.
 */
#include "storage/records/SaleConfirmPromptSave.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string SaleConfirmPromptSave::Save()
{
    JsonObjectWriter members;
    members.Member("confirm_sale_popup", RecordText::Flag(Confirm));
    return members.Text();
}

void SaleConfirmPromptSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "SaleConfirmPromptSave");
    reader.Read("confirm_sale_popup", Confirm);
}

std::string SaleConfirmPromptSave::PrintState()
{
    return RecordText::DebugBanner("SALE CONFIRM PROMPT") + "Confirm," + ElementText(Confirm) + "\n";
}
