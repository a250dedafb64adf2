#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CourtLinks.h"

class AnimatedCamera;
class BlockShotCamera;
class CameraBase;
class EditorControlledCamera;
class FixedPositionCamera;
class FollowNodeCamera;
class GameCamera;

namespace engine {
class Camera;
class Transform;
}  // namespace engine

/// Owns the court's camera components, which take turns to drive one engine camera: one is active
/// at a time, chosen by the play handlers, and updated once per frame of a power play through the
/// court world. With none active the engine camera stands at (0, 1, 1) looking at (0, 1, 0).
/// Main thread only.
class CameraManager : public engine::Behaviour, public ICourtCameraManager
{
public:
    enum class EActiveCamera : int
    {
        ActiveCameraNotSet = -1,
        ActiveCameraEditor = 0,
        ActiveCameraAnimated = 1,
        ActiveCameraGame = 2,
        ActiveCameraEditorControlled = 3,
        ActiveCameraFixedPosition = 4,
        ActiveCameraSteal = 5,
        ActiveCameraBlockShot = 6,
        ActiveCameraTipOff = 7,
        ActiveCameraFollowNode = 8,
        NumActiveCameras = 9,
    };

    /// A camera object under `parent` with the engine camera, every camera component and the
    /// manager wired; the manager still waits for Initialise.
    static CameraManager* CreateCourtCameras(engine::Transform* parent);

    /// Sets up each camera component, fills the table and activates none.
    void Initialise() override;
    /// Throws std::invalid_argument for a kind without a registered camera, changing nothing.
    void SetActiveCamera(EActiveCamera newActiveCamera, bool preservePosition);
    void UpdateManager() override;
    void ResetState() {}
    engine::Vector3 GetCameraPosition() const override;

    EActiveCamera GetActiveCamera() const { return m_activeCamera; }
    CameraBase* GetActiveCameraBase() const;
    engine::Camera* GetCamera() const { return m_camera.Get(); }
    GameCamera* GetGameCamera() const { return m_gameCamera.Get(); }
    EditorControlledCamera* GetEditorControlledCamera() const { return m_editorControlledCamera.Get(); }
    FollowNodeCamera* GetFollowNodeCamera() const { return m_followNodeCamera.Get(); }
    AnimatedCamera* GetAnimatedCamera() const { return m_animatedCamera.Get(); }
    BlockShotCamera* GetBlockShotCamera() const { return m_blockShotCamera.Get(); }

    // Scene settings.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<GameCamera> m_gameCamera;
    engine::Ref<EditorControlledCamera> m_editorControlledCamera;
    engine::Ref<BlockShotCamera> m_blockShotCamera;
    engine::Ref<FollowNodeCamera> m_followNodeCamera;
    engine::Ref<AnimatedCamera> m_animatedCamera;

private:
    static constexpr int NUM_CAMERAS = static_cast<int>(EActiveCamera::NumActiveCameras);

    void PlaceUnset();

    EActiveCamera m_activeCamera = EActiveCamera::ActiveCameraNotSet;
    std::array<engine::Ref<CameraBase>, NUM_CAMERAS> m_cameras;
};
