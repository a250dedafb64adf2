#pragma once

#include <string_view>

namespace engine {
class Transform;
}

/// Finds a named node below a scene object: a direct child first, else each child's branch in
/// order, depth first. So the node nearest the top of a branch wins, and earlier branches win
/// over later ones.
class FindInChildren
{
public:
    static engine::Transform* Find(const engine::Transform* parent, std::string_view name);
};
