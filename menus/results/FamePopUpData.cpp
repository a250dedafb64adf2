/*
 * Looks the record up by name and, on a miss, registers a new one, so later calls find the same
 * instance.
 */
#include "menus/results/FamePopUpData.h"

#include <string>

#include "engine/Resources.h"

std::shared_ptr<FamePopUpData> FamePopUpData::Shared()
{
    std::shared_ptr<FamePopUpData> record = engine::Resources::Load<FamePopUpData>(ASSET_NAME);
    if (!record) {
        record = std::make_shared<FamePopUpData>(std::string(ASSET_NAME));
        engine::Resources::Add(std::string(ASSET_NAME), record);
    }
    return record;
}
