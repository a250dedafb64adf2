#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/game/StringFloatDictionary.h"
#include "engine/Asset.h"

/// The lengths of an athlete's animation states in seconds, set up with the athlete template.
class AnimationInfo : public engine::Asset
{
public:
    explicit AnimationInfo(std::string name = {}) : Asset(std::move(name)) {}

    /// 0 for a name not in the table.
    float GetAnimationlength(const std::string& animName);

    /// A JSON object of state name to length; none, with the reason logged, for any other text
    /// (a length that is not a number, or is negative, is logged and left out).
    static std::shared_ptr<AnimationInfo> FromJson(std::string_view json, std::string name);

    StringFloatDictionary m_animationInfo;
};
