/*
 * Turns the finger's path during a swipe into a textured triangle strip that fades out afterwards.
 * The event handlers set the state and Update does the work: it lays a centre point where the
 * finger has moved far enough, rebuilds the vertices from the points and hands them to the mesh.
 * Once the swipe has ended, by event or by time limit, the dissolve timer drives opacity and
 * width. A play's start must come before a swipe, since it alone allows one.
 */
#include "powerplay/plays/SwipeComponent.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/plays/GameInputManager.h"

namespace {

using engine::Vector3;

// The texture's middle third is stretched along the ribbon.
constexpr float BODY_V_START = 0.333f;
constexpr float BODY_V_END = 0.6666f;

}  // namespace

void SwipeComponent::Start()
{
    m_mesh = std::make_shared<engine::Mesh>(MESH_NAME);
    m_mesh->MarkDynamic();
    // These events belong to their classes and not to an object, so each Add needs its Remove in
    // OnDestroy, or a destroyed component would be called.
    GameInputManager::SwipeStarted.Add(this, &SwipeComponent::SwipeStart);
    GameInputManager::SwipeEnded.Add(this, &SwipeComponent::SwipeEnd);
    OpportunityHandlerBase::OpportunityStarted.Add(this, &SwipeComponent::OportunityStart);
    OpportunityHandlerBase::OpportunityEnded.Add(this, &SwipeComponent::OportunityEnd);
    m_listening = true;
    if (!m_cam)
        engine::Console::Error("SwipeComponent: no camera; no trail is drawn", this);
}

void SwipeComponent::OnDestroy()
{
    // False when Start never ran, and then there is nothing to remove.
    if (!m_listening)
        return;
    GameInputManager::SwipeStarted.Remove(this, &SwipeComponent::SwipeStart);
    GameInputManager::SwipeEnded.Remove(this, &SwipeComponent::SwipeEnd);
    OpportunityHandlerBase::OpportunityStarted.Remove(this, &SwipeComponent::OportunityStart);
    OpportunityHandlerBase::OpportunityEnded.Remove(this, &SwipeComponent::OportunityEnd);
    m_listening = false;
}

void SwipeComponent::OportunityStart(const std::string&)
{
    m_swipeCount = 0;
    m_canSwipe = true;
    m_fadeAlpha = 1.0f;
    HideRenderer();
    ClearMeshLists();
}

void SwipeComponent::OportunityEnd(const std::string&)
{
    m_canSwipe = false;
    HideRenderer();
    ClearMeshLists();
}

void SwipeComponent::SwipeStart()
{
    if (!m_canSwipe || m_swipeCount != 0)
        return;
    m_trailEnabled = true;
    m_AddPoints = true;
    m_bSwiping = true;
    m_timerSwipeAlive = 0.0f;
    ++m_swipeCount;
    m_canSwipe = false;
    m_fadeAlpha = 1.0f;
    m_trail.clear();
    ClearMeshLists();
}

void SwipeComponent::SwipeEnd()
{
    if (m_swipeCount > 0)
        m_canSwipe = false;
    // Update calls this at the time limit and the SwipeEnded event may follow; that second call
    // returns here, so the dissolve timer is not set back to full.
    if (!m_bSwiping)
        return;
    m_trailEnabled = false;
    m_AddPoints = false;
    m_bSwiping = false;
    m_disolveTimer = m_disolevTime;
}

void SwipeComponent::Update()
{
    const float deltaTime = engine::Time::DeltaTime();
    // A frozen game leaves the ribbon as it is.
    if (deltaTime == 0.0f)
        return;
    engine::Camera* camera = m_cam.Get();
    if (!camera)
        return;

    if (m_trailEnabled && m_AddPoints) {
        if (engine::Input::TouchCount() > 0)
            m_touch = engine::Input::GetTouch(0);
        m_timerSwipeAlive += deltaTime;
        // The limit is tested before the point is laid, so the frame that reaches 1.5 s ends the
        // swipe, may still add a point and already starts the dissolve.
        m_AddPoints = m_timerSwipeAlive < MAX_SWIPE_TIME;
        if (!m_AddPoints)
            SwipeEnd();
        // Without a main camera the trail's own near plane sets the depth.
        const engine::Camera* mainCamera = engine::Camera::Main();
        const float nearPlane = (mainCamera ? mainCamera : camera)->NearClipPlane();
        m_touchPosition = camera->ScreenToWorldPoint({m_touch.m_position.x, m_touch.m_position.y, nearPlane + DEPTH_PAST_NEAR_PLANE});
        // At the default width of 0.1 a new point must be at least 0.6 * 0.1 = 0.06 away. The
        // inequality matters at width zero, where a distance of 0 would pass and lay a repeat.
        if (m_trail.empty() ||
            (m_trail.back() != m_touchPosition && Vector3::Distance(m_trail.back(), m_touchPosition) >= MIN_POINT_SPACING * m_trailWidth)) {
            m_trail.push_back(m_touchPosition);
            m_fadeAlpha = 1.0f;
        }
    }

    if (m_trail.size() < 2)
        return;
    if (m_disolveTimer >= 0.0f && !m_trailEnabled)
        RebuildMeshAlpha();
    else if (m_AddPoints)
        BuildMeshVertex();

    const int vertexCount = static_cast<int>(m_vertexPoints.size());
    if (vertexCount % 2 != 0)
        return;
    m_vIndex.clear();
    // Two triangles of the same winding join each vertex pair to the next: 12 vertices are 6
    // pairs, so k runs from 0 to 4 and gives 30 indices. With no vertices the signed bound is -2
    // and nothing is added.
    for (int k = 0; k <= vertexCount / 2 - 2; ++k) {
        m_vIndex.insert(m_vIndex.end(), {2 * k, 2 * k + 1, 2 * k + 2});
        m_vIndex.insert(m_vIndex.end(), {2 * k + 1, 2 * k + 3, 2 * k + 2});
    }

    // Clearing comes before the checks, so a ribbon that is too short leaves an empty mesh and not
    // the last one. Four points give 2 * 4 + 4 = 12 vertices, just enough.
    m_mesh->Clear();
    if (m_vertexPoints.size() != m_vertexUV.size() || m_vertexPoints.size() != m_vertexColor.size() ||
        vertexCount < MIN_VERTICES_SHOWN)
        return;
    m_mesh->SetVertices(m_vertexPoints);
    m_mesh->SetUVs(0, m_vertexUV);
    m_mesh->SetColors(m_vertexColor);
    m_mesh->SetTriangles(m_vIndex);
    m_mesh->RecalculateBounds();
    if (engine::MeshFilter* filter = m_meshFilter.Get())
        filter->SetMesh(m_mesh);
    if (engine::MeshRenderer* renderer = m_meshRenderer.Get())
        renderer->SetEnabled(true);
}

void SwipeComponent::BuildMeshVertex() { BuildMesh(1.0f); }

void SwipeComponent::RebuildMeshAlpha()
{
    // Opacity is taken before the timer drops, so the first fading frame is still at 1, and the
    // frame that brings the timer to 0 is forced to 0. A dissolve time of zero skips the division.
    m_fadeAlpha = m_disolevTime > 0.0f ? m_disolveTimer / m_disolevTime : 0.0f;
    m_disolveTimer = std::max(m_disolveTimer - engine::Time::DeltaTime(), 0.0f);
    if (m_disolveTimer == 0.0f)
        m_fadeAlpha = 0.0f;
    BuildMesh(1.0f - 0.5f * engine::Mathf::Clamp01(m_fadeAlpha));
}

void SwipeComponent::BuildMesh(float widthFactor)
{
    ClearMeshLists();
    const std::size_t count = m_trail.size();
    engine::Camera* camera = m_cam.Get();
    if (count < 2 || !camera)
        return;
    const Vector3 forward = camera->GetTransform()->Forward();
    const float width = m_trailWidth;
    // The width reaches to each side of the centre, so 0.1 gives a ribbon 0.2 across. The caps
    // keep the length of width whatever the factor.
    const float halfSpan = width * widthFactor;
    const engine::Color color{m_fadeAlpha, m_fadeAlpha, m_fadeAlpha, m_fadeAlpha};
    const auto addPair = [&](const Vector3& centre, const Vector3& direction, float v) {
        const Vector3 side = Vector3::Cross(forward, direction).Normalized();
        m_vertexPoints.push_back(centre - side * halfSpan);
        m_vertexPoints.push_back(centre + side * halfSpan);
        m_vertexUV.push_back({0.0f, v});
        m_vertexUV.push_back({1.0f, v});
        m_vertexColor.push_back(color);
        m_vertexColor.push_back(color);
    };

    // Running lengths place the texture by distance and not by point index, so uneven spacing does
    // not distort it: lengths 0, 1, 2 and 4 become 0, 0.25, 0.5 and 1 of the body.
    float total = 0.0f;
    std::vector<float> lengths(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i) {
        total += Vector3::Distance(m_trail[i], m_trail[i - 1]);
        lengths[i] = total;
    }

    const Vector3 startDirection = (m_trail[1] - m_trail[0]).Normalized();
    addPair(m_trail[0] - startDirection * width, startDirection, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 direction = i < 2 ? startDirection : (m_trail[i] - m_trail[i - 1]).Normalized();
        const float along = total > 0.0f ? engine::Mathf::Clamp01(lengths[i] / total) : 0.0f;
        addPair(m_trail[i], direction, BODY_V_START + (BODY_V_END - BODY_V_START) * along);
    }
    const Vector3 endDirection = (m_trail[count - 1] - m_trail[count - 2]).Normalized();
    addPair(m_trail[count - 1] + endDirection * width, endDirection, 1.0f);
}

void SwipeComponent::ClearMeshLists()
{
    m_vIndex.clear();
    m_vertexPoints.clear();
    m_vertexUV.clear();
    m_vertexColor.clear();
}

void SwipeComponent::HideRenderer()
{
    if (engine::MeshRenderer* renderer = m_meshRenderer.Get())
        renderer->SetEnabled(false);
}
