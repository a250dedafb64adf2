#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {

/// Base of engine objects made at run time and held by std::shared_ptr (materials). Unlike an
/// asset it can be destroyed: Object::DestroyImmediate (or Destroy, at the end of the frame)
/// ends it for the engine, so every Ref to it tests false, while its memory stays valid until
/// the last std::shared_ptr goes.
class SharedObject : public Object
{
protected:
    explicit SharedObject(std::string name = {}) : Object(std::move(name)) {}
};

}  // namespace engine
