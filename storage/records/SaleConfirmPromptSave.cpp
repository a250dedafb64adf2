#include "storage/records/SaleConfirmPromptSave.h"

#include "storage/records/RecordText.h"

std::string SaleConfirmPromptSave::Save()
{
    JsonDictionary members;
    members.Set("confirm_sale_popup", RecordText::Flag(Confirm));
    return RecordText::Serialise(JsonValue(std::move(members)));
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
