/*
 * Finds the shared pause record among the loaded resources, or makes it and registers it under its
 * name.
 */
#include "match/GamePauseData.h"

#include "engine/Resources.h"

std::shared_ptr<GamePauseData> GamePauseData::Shared()
{
    if (auto existing = engine::Resources::Load<GamePauseData>(RESOURCE_NAME))
        return existing;
    auto record = std::make_shared<GamePauseData>(RESOURCE_NAME);
    engine::Resources::Add(RESOURCE_NAME, record);
    return record;
}
