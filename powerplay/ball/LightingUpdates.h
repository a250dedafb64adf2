#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "powerplay/court/CourtLinks.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

/// Keeps a rim light fixed relative to the camera on its renderer's material.
class LightingBallUpdate : public engine::Behaviour
{
public:
    static constexpr const char* RIM_COLOUR = "Color_5D3E85F4";

    void SetRimLightDir(const engine::Vector3& dir) { m_rimLightDir = dir; }
    void SetRinLightColor(const engine::Color& col) { m_rimLightColor = col; }

    engine::Ref<engine::Transform> m_camera;
    engine::Color m_rimLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector3 m_rimLightDir{0.0f, 0.0f, 1.0f};
    engine::Vector4 m_rimLightDirNorm;
    std::string m_rimDirName;
    std::shared_ptr<engine::Material> m_Material;

protected:
    void Awake() override;
    void Update() override;
};

/// The first-person hands: the rim light as for the ball, and the player athlete's skin.
class LightingPlayerHandsUpdate : public engine::Behaviour, public ICourtHandsLighting
{
public:
    /// Takes the hand material of the player athlete's skin group and tints it to the skin.
    void SetUp() override;

    engine::Ref<engine::Transform> m_camera;
    engine::Vector3 m_rimLightDir{0.0f, 0.0f, 1.0f};
    engine::Vector4 m_rimLightDirNorm;
    std::string m_rimDirName;
    /// 0 for the "black" skin group, 1 for "white" and "asian".
    std::array<std::shared_ptr<engine::Material>, 2> m_handsMaterial;
    std::shared_ptr<engine::Material> m_material;

protected:
    void Update() override;
};

/// The rim direction in the world: the camera's rotation applied to `dir`, normalised (zero for
/// a direction of length 1e-5 or less), as (d, 0).
engine::Vector4 RimLightDirection(const engine::Transform* camera, const engine::Vector3& dir);
