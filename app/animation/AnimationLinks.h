#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// What the animation code asks of parts that live in other folders or land later. Each is an
// interface implemented by its owner; where one is found through the singleton registry, the call
// is skipped while none is live.

/// Plays one-shot sound events by path; implemented by the audio manager.
class IUIAnimAudio
{
public:
    virtual ~IUIAnimAudio() = default;
    virtual void PlaySoundEvent(const std::string& eventPath) = 0;
};

/// A material's properties by name: colours ("_BaseColor") for clips that fade a mesh, texture
/// offsets ("_MainTex") for scrolling lines.
class IUIAnimMaterial
{
public:
    virtual ~IUIAnimMaterial() = default;
    virtual engine::Color GetColor(std::string_view property) const = 0;
    virtual void SetColor(std::string_view property, const engine::Color& color) = 0;
    virtual engine::Vector2 GetTextureOffset(std::string_view property) const = 0;
    virtual void SetTextureOffset(std::string_view property, const engine::Vector2& offset) = 0;
};

/// The state machine of a 3D model or effect, as far as a sequence waits on it. Implemented by a
/// component, so a step that waits on it notices when it is destroyed.
class IUIAnimAnimator
{
public:
    virtual ~IUIAnimAnimator() = default;
    /// Plays `stateName` on `layer` from `normalizedTime` (0 = the state's start).
    virtual void Play(const std::string& stateName, int layer, float normalizedTime) = 0;
    /// Whether the current state on `layer` is `stateName`.
    virtual bool IsCurrentState(int layer, std::string_view stateName) const = 0;
    /// The current state's progress on `layer`: 1 at its end, beyond 1 when it loops or holds.
    virtual float CurrentNormalizedTime(int layer) const = 0;
};

/// The sound path of the menu button press.
inline constexpr std::string_view SFX_MENU_BUTTON_PRESS = "event:/master/sfx/ui/menu_navigation/menu_button_press";
