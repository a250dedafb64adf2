#pragma once

#include <memory>

#include "core/singletons/SingletonsManager.h"
#include "storage/SaveManager.h"

/// The save manager's record of type `Record`, looked up once into `kept`. Without a save manager
/// (tools, tests) the caller keeps a record of its own, which is never saved.
template <class Record>
Record& SavedRecordOrOwn(std::shared_ptr<Record>& kept)
{
    if (!kept)
        if (const SaveManager* saves = FindSingleton<SaveManager>())
            kept = saves->GetSaveRecord<Record>();
    if (!kept)
        kept = std::make_shared<Record>();
    return *kept;
}
