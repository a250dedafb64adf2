#pragma once

#include <memory>
#include <string>

#include "store/SaveRecord.h"

/// One binding of the save manager: the storage key and the record whose text lives under it.
struct NamedSaveRecord
{
    std::string key;
    std::shared_ptr<SaveRecord> recordToSave;
    /// Informative only.
    SaveRecordType saveRecordType = SaveRecordType::UserState;
};
