/*
 * Reads and writes the speed in the save record when there is one and in a run-long variable
 * otherwise, looking the record up again on each call.
 */
#include "match/CardGameSpeed.h"

#include "core/singletons/SingletonsManager.h"
#include "storage/SaveManager.h"
#include "match/CardGameSpeedSave.h"

namespace {

// Not copied into the record if one turns up later.
int s_unsavedSpeed = 0;

std::shared_ptr<CardGameSpeedSave> Record()
{
    if (const SaveManager* saves = FindSingleton<SaveManager>())
        return saves->GetSaveRecord<CardGameSpeedSave>();
    return nullptr;
}

}  // namespace

int CardGameSpeed::GetSpeed()
{
    if (const auto record = Record())
        return record->Speed;
    return s_unsavedSpeed;
}

void CardGameSpeed::SetSpeed(int speed)
{
    if (const auto record = Record()) {
        record->Speed = speed;
        record->MarkChanged();
    } else
        s_unsavedSpeed = speed;
}
