#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

/// What one key graph drives. Values outside 0-9 and 11-15 are accepted in data and do nothing.
enum class AnimationProperty
{
    Visible = 0,
    PositionX = 1,
    PositionY = 2,
    ScaleX = 3,
    ScaleY = 4,
    RotationZ = 5,
    ColorR = 6,
    ColorG = 7,
    ColorB = 8,
    Alpha = 9,
    Enabled = 10,
    TextureTranslationX = 11,
    TextureTranslationY = 12,
    TextureRepetitionsX = 13,
    AnchorX = 14,
    AnchorY = 15,
    DimensionsInheritanceAmountX = 16,
    DimensionsInheritanceAmountY = 17,
    DimensionsX = 18,
    DimensionsY = 19,
    Touchable = 20,
};

inline constexpr int ANIMATION_PROPERTY_COUNT = 21;

/// One animated property of one target. A key is (time, value, in-tangent, out-tangent), tangents
/// in value units per second, keys in ascending time. Points is none in broken data (logged when
/// applied), which differs from an empty list (evaluates to 0).
struct EVDSGraph
{
    AnimationProperty Property = AnimationProperty::Visible;
    std::optional<std::vector<engine::Vector4>> Points = std::vector<engine::Vector4>{};
    engine::Vector2 PositionOffset;
    bool ReverseZRotation = false;
    bool AnimateOutline = false;
};

/// The timing of one clip. Start is kept with the data; playback always starts at 0.
struct EVDSContainer
{
    bool Loop = false;
    float Start = 0.0f;
    float End = 0.0f;
};
