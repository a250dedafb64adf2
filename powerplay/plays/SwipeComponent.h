#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

/// The glowing ribbon behind the player's finger: at most one per play, growing from
/// SwipeStarted for at most 1.5 s of play time, then fading out over the dissolve time. It is a
/// camera-facing strip rebuilt every frame on the main thread into one dynamic mesh; its texture
/// keeps the start cap, the body and the end cap in its lower, middle and upper thirds.
///
/// Listens from Start to its destruction to the swipe events and to the plays' start and end.
/// Nothing changes in a frame of zero play time.
class SwipeComponent : public engine::Behaviour
{
public:
    static constexpr float MAX_SWIPE_TIME = 1.5f;
    /// Consecutive points are at least this many half-widths apart.
    static constexpr float MIN_POINT_SPACING = 0.6f;
    /// In front of the main camera's near plane.
    static constexpr float DEPTH_PAST_NEAR_PLANE = 0.5f;
    static constexpr int MIN_VERTICES_SHOWN = 12;
    static constexpr const char* MESH_NAME = "SwipeTrail";

    void SwipeStart();
    void SwipeEnd();
    void OportunityStart(const std::string& currentOpportunityType);
    void OportunityEnd(const std::string& currentOpportunityType);

    /// The growing ribbon: full width, at the opacity last set.
    void BuildMeshVertex();
    /// The fading geometry: opacity from the dissolve timer, which drops by the frame time, and
    /// a width growing from half to full as it fades.
    void RebuildMeshAlpha();

    // Scene settings.
    float m_disolevTime = 1.0f;
    float m_trailWidth = 0.1f;
    engine::Ref<engine::Camera> m_cam;
    engine::Ref<engine::MeshFilter> m_meshFilter;
    engine::Ref<engine::MeshRenderer> m_meshRenderer;

    const std::shared_ptr<engine::Mesh>& GetMesh() const { return m_mesh; }
    const std::vector<engine::Vector3>& GetTrail() const { return m_trail; }
    float GetFadeAlpha() const { return m_fadeAlpha; }
    bool IsSwiping() const { return m_bSwiping; }
    const std::vector<engine::Vector3>& GetVertexPoints() const { return m_vertexPoints; }
    const std::vector<engine::Vector2>& GetVertexUVs() const { return m_vertexUV; }
    const std::vector<engine::Color>& GetVertexColors() const { return m_vertexColor; }
    /// Replaces the centre points (oldest first), as a finger would have laid them.
    void SetTrail(std::vector<engine::Vector3> trail) { m_trail = std::move(trail); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildMesh(float widthFactor);
    void ClearMeshLists();
    void HideRenderer();

    bool m_trailEnabled = false;
    float m_disolveTimer = 0.0f;
    float m_timerSwipeAlive = 0.0f;
    int m_swipeCount = 0;
    bool m_canSwipe = false;
    std::shared_ptr<engine::Mesh> m_mesh;
    std::vector<engine::Vector3> m_trail;
    std::vector<engine::Vector3> m_vertexPoints;
    std::vector<engine::Vector2> m_vertexUV;
    std::vector<engine::Color> m_vertexColor;
    std::vector<int> m_vIndex;
    float m_fadeAlpha = 0.0f;
    bool m_bSwiping = false;
    bool m_AddPoints = false;
    engine::Touch m_touch;
    engine::Vector3 m_touchPosition = engine::Vector3::Zero();
    bool m_listening = false;
};
