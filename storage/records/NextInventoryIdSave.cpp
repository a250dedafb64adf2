/*
 * Persists the inventory id counter as bare decimal text, not as a JSON object with members.
 */
#include "storage/records/NextInventoryIdSave.h"

#include <exception>

#include "engine/Console.h"
#include "storage/records/RecordText.h"

std::string NextInventoryIdSave::Save() { return std::to_string(NextInventoryID); }

void NextInventoryIdSave::Read(std::string_view text)
{
    Reset();
    try
    {
        // If parsing throws, the assignment never happens and the value from Reset stays.
        NextInventoryID = ParseInt(JsonValue(text));
    }
    catch (const std::exception& error)
    {
        engine::Console::Warning("NextInventoryIdSave: the counter \"" + std::string(text) + "\" cannot be read (" +
                                 error.what() + "); keeping 0");
    }
}

void NextInventoryIdSave::ReadOld(std::string_view text)
{
    (void)text;
    // The older form's text is ignored, so loading it restarts the counter from its reset value.
    Reset();
}

std::string NextInventoryIdSave::PrintState()
{
    return RecordText::DebugBanner("Next Inventory ID") + "NextInventoryID," + std::to_string(NextInventoryID);
}
