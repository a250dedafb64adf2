#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {

/// Base of named assets built into the app (config assets derive from it). Assets are shared by
/// reference (std::shared_ptr) and are not destroyed by scene loads.
class Asset : public Object
{
public:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}
};

}  // namespace engine
