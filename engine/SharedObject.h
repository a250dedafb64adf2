#pragma once

#include <string>

#include "engine/Asset.h"

namespace engine {

/// Base of engine objects made at run time and held by std::shared_ptr (materials, textures,
/// meshes). It is an asset (so it can be built in under a name) that can also be destroyed: Object::DestroyImmediate (or Destroy, at the end of the frame)
/// ends it for the engine, so every Ref to it tests false, while its memory stays valid until
/// the last std::shared_ptr goes.
class SharedObject : public Asset
{
protected:
    explicit SharedObject(std::string name = {}) : Asset(std::move(name)) {}
};

}  // namespace engine
