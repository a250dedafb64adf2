#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AnimationClip;
class AnimatorController;
}  // namespace engine

namespace engine::detail {

/// Reads the JSON forms of clips and controllers (content/README.md). Internal.
class AnimationJson
{
public:
    static std::shared_ptr<AnimationClip> ReadClip(std::string_view json, std::string name);
    static std::shared_ptr<AnimatorController> ReadController(std::string_view json, std::string name);
};

}  // namespace engine::detail
