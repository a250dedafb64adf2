/*
 * Builds the court camera object and switches its engine camera between several camera components.
 * Initialise sets the components up and enters them in a table indexed by kind; SetActiveCamera
 * moves the active flag between entries, and UpdateManager passes the frame to the active entry
 * alone. The table is empty until Initialise has run, so switching to a real kind before that
 * throws.
 */
#include "powerplay/court/CameraManager.h"

#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "powerplay/court/CourtCameras.h"
#include "powerplay/court/GameCamera.h"

using engine::Vector3;

namespace {

// Seen from here UNSET_LOOK_AT lies one unit along -z: (0, 1, 0) - (0, 1, 1) = (0, 0, -1).
const Vector3 UNSET_POSITION{0.0f, 1.0f, 1.0f};
const Vector3 UNSET_LOOK_AT{0.0f, 1.0f, 0.0f};

}  // namespace

CameraManager* CameraManager::CreateCourtCameras(engine::Transform* parent)
{
    engine::SceneObject* object = engine::SceneObject::Create("CourtCamera", parent);
    // The court's view is the match's main camera, which the swipes are measured through.
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* manager = object->AddComponent<CameraManager>();
    auto* camera = object->AddComponent<engine::Camera>();
    // The dark of an arena's roof behind the court and its stands.
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color{0.06f, 0.07f, 0.11f, 1.0f});
    manager->m_camera = camera;
    manager->m_gameCamera = object->AddComponent<GameCamera>();
    manager->m_editorControlledCamera = object->AddComponent<EditorControlledCamera>();
    manager->m_blockShotCamera = object->AddComponent<BlockShotCamera>();
    manager->m_followNodeCamera = object->AddComponent<FollowNodeCamera>();
    manager->m_animatedCamera = object->AddComponent<AnimatedCamera>();
    return manager;
}

void CameraManager::Initialise()
{
    // Generic because each reference has its own type; an absent component is skipped and its slot
    // stays empty.
    const auto setUp = [](auto& camera) {
        if (auto* live = camera.Get())
            live->Initialise();
    };
    setUp(m_gameCamera);
    setUp(m_editorControlledCamera);
    setUp(m_blockShotCamera);
    setUp(m_followNodeCamera);
    setUp(m_animatedCamera);
    m_cameras = {};
    const auto slot = [this](EActiveCamera kind) -> engine::Ref<CameraBase>& { return m_cameras[static_cast<std::size_t>(kind)]; };
    slot(EActiveCamera::ActiveCameraAnimated) = engine::Ref<CameraBase>(m_animatedCamera.Get());
    slot(EActiveCamera::ActiveCameraGame) = engine::Ref<CameraBase>(m_gameCamera.Get());
    slot(EActiveCamera::ActiveCameraEditorControlled) = engine::Ref<CameraBase>(m_editorControlledCamera.Get());
    slot(EActiveCamera::ActiveCameraBlockShot) = engine::Ref<CameraBase>(m_blockShotCamera.Get());
    slot(EActiveCamera::ActiveCameraFollowNode) = engine::Ref<CameraBase>(m_followNodeCamera.Get());
    // Comes after the table is filled, so that on a repeated Initialise a camera still active from
    // before is found and switched off.
    SetActiveCamera(EActiveCamera::ActiveCameraNotSet, false);
}

CameraBase* CameraManager::GetActiveCameraBase() const
{
    const int index = static_cast<int>(m_activeCamera);
    // ActiveCameraNotSet is -1, so the range check yields null before the index is cast to an
    // unsigned type.
    return index >= 0 && index < NUM_CAMERAS ? m_cameras[static_cast<std::size_t>(index)].Get() : nullptr;
}

void CameraManager::PlaceUnset()
{
    engine::Camera* camera = m_camera.Get();
    if (!camera)
        return;
    engine::Transform* t = camera->GetTransform();
    t->SetPosition(UNSET_POSITION);
    t->SetRotation(engine::Quaternion::LookRotation(UNSET_LOOK_AT - UNSET_POSITION, Vector3::Up()));
}

void CameraManager::SetActiveCamera(EActiveCamera newActiveCamera, bool preservePosition)
{
    const int index = static_cast<int>(newActiveCamera);
    CameraBase* next = nullptr;
    if (newActiveCamera != EActiveCamera::ActiveCameraNotSet) {
        next = index >= 0 && index < NUM_CAMERAS ? m_cameras[static_cast<std::size_t>(index)].Get() : nullptr;
        // Thrown before anything is changed, so the previous camera stays active.
        if (!next)
            throw std::invalid_argument("CameraManager: no camera is registered for kind " + std::to_string(index));
    }
    Vector3 rememberedPosition = Vector3::Zero();
    Vector3 rememberedLookAt = UNSET_LOOK_AT;
    CameraBase* previous = GetActiveCameraBase();
    if (previous) {
        if (preservePosition) {
            // The components share the engine camera's object, so this is where the view stands,
            // which can differ from the smoothed GetCurrentPosition().
            rememberedPosition = previous->GetTransform()->Position();
            rememberedLookAt = previous->GetCurrentLookAt();
        }
        // Choosing the active kind again also passes here, so that camera goes through a full off
        // and on.
        previous->SetActive(false);
    }
    m_activeCamera = newActiveCamera;
    if (!next) {
        PlaceUnset();
        return;
    }
    next->SetActive(true);
    // Written after activation, so the remembered pose wins over any starting pose an override of
    // SetActive may set.
    if (previous && preservePosition) {
        next->SetCurrentPosition(rememberedPosition);
        next->SetCurrentLookAt(rememberedLookAt);
    }
}

void CameraManager::UpdateManager()
{
    if (CameraBase* camera = GetActiveCameraBase())
        camera->UpdateCamera();
}

Vector3 CameraManager::GetCameraPosition() const
{
    const engine::Camera* camera = m_camera.Get();
    return camera ? camera->GetTransform()->Position() : Vector3::Zero();
}
