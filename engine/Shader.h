#pragma once

#include <string>

#include "engine/Asset.h"

namespace engine {

/// A shader program, known by name. Headless it draws nothing; materials name the one they use.
class Shader : public Asset
{
public:
    explicit Shader(std::string name) : Asset(std::move(name)) {}
};

}  // namespace engine
