/*
 * The delay is read once, at start, so destroyTime must be set before then.
 */
#include "core/game/TimedDestroy.h"

#include "engine/SceneObject.h"

void TimedDestroy::Start()
{
    engine::Object::Destroy(GetSceneObject(), destroyTime);
}
