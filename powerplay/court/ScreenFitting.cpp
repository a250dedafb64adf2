/*
 * Fits cameras, objects and render textures to the screen or to a UI image. The components share
 * one screen-pixel layout, with objects centred at half the screen's width and height and an
 * orthographic camera sized from its height, and they take their texture sizes from the same
 * helper. Most of the work happens once in Awake, so render textures keep the size they had then,
 * while the aspect of AdjustAspectRatio and the quad of ResizeToCamera are refitted on Update. A
 * missing camera or rectangle makes a fitting step return without changes.
 */
#include "powerplay/court/ScreenFitting.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float OVERLAY_Z = 1000.0f;

// Null both for a missing image and for one whose object has a plain transform, so callers need a
// single test.
const engine::ui::RectTransform* RectOf(const engine::ui::RawImage* image)
{
    return image ? dynamic_cast<const engine::ui::RectTransform*>(image->GetSceneObject()->GetTransform()) : nullptr;
}

// Returns 0, meaning "no usable size", below 1, from 65536 up and for NaN, which fails both
// comparisons. The range test comes before the cast because converting a float that does not fit
// an int is undefined. 200.7 gives 200 and 0.9 gives 0.
int Truncated(float side)
{
    return side >= 1.0f && side < 65536.0f ? static_cast<int>(side) : 0;
}

float ScreenWidth() { return static_cast<float>(engine::Screen::Width()); }
float ScreenHeight() { return static_cast<float>(engine::Screen::Height()); }

}  // namespace

// Takes the minimum and maximum over the corners, so the result does not depend on their order and
// is not negative.
engine::Vector2 ScreenFitting::GetPixelSize(const engine::ui::RectTransform& rect)
{
    const auto corners = rect.GetLocalCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vector3& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {maxX - minX, maxY - minY};
}

std::shared_ptr<engine::RenderTexture> ScreenFitting::TextureForImage(const engine::ui::RawImage* image, int fallbackWidth,
                                                                      int fallbackHeight)
{
    int width = 0;
    int height = 0;
    if (const engine::ui::RectTransform* rect = RectOf(image)) {
        const engine::Vector2 size = GetPixelSize(*rect);
        width = Truncated(size.x);
        height = Truncated(size.y);
    }
    // One unusable side discards both: a 0 by 300 image with the fallback 143 by 256 gets 143 by
    // 256, not 143 by 300, which keeps the fallback's proportions.
    if (width == 0 || height == 0) {
        width = fallbackWidth;
        height = fallbackHeight;
    }
    return std::make_shared<engine::RenderTexture>(width, height, DEPTH_BITS);
}

void ScreenFitting::PlaceAtScreenCentre(engine::SceneObject& object, float z)
{
    object.GetTransform()->SetPosition({ScreenWidth() / 2.0f, ScreenHeight() / 2.0f, z});
    object.GetTransform()->SetRotation(engine::Quaternion::Identity());
}

std::shared_ptr<engine::RenderTexture> AdjustAspectRatio::CreateAthleteTextureForImage(const engine::ui::RawImage* image) const
{
    return ScreenFitting::TextureForImage(image, DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void AdjustAspectRatio::Awake()
{
    m_cam = GetSceneObject()->GetComponent<engine::Camera>();
    // The texture is created before it is handed out, because camera and image must share the same
    // one: the first draws into it and the second shows it.
    m_rt = CreateAthleteTextureForImage(m_img.Get());
    if (engine::Camera* camera = m_cam.Get())
        camera->SetTargetTexture(m_rt);
    if (engine::ui::RawImage* image = m_img.Get())
        image->SetTexture(m_rt);
    FitAspect();
}

void AdjustAspectRatio::Update() { FitAspect(); }

void AdjustAspectRatio::FitAspect()
{
    engine::Camera* camera = m_cam.Get();
    const engine::ui::RectTransform* rect = RectOf(m_img.Get());
    if (!camera || !rect)
        return;
    const engine::Rect box = rect->GetRect();
    // A rectangle with no height leaves the camera's previous aspect in place instead of dividing
    // by zero.
    if (box.height > 0.0f)
        camera->SetAspect(box.width / box.height);
}

void AdjustAspectRatio::OnDestroy()
{
    if (m_rt)
        m_rt->Release();
}

void CameraFeedAdjust3d::Awake()
{
    engine::Camera* camera = m_cam.Get();
    if (!camera)
        return;
    camera->SetOrthographic(true);
    ScreenFitting::PlaceAtScreenCentre(*GetSceneObject(), OVERLAY_Z);
    // The orthographic size is half the visible height, so a 600 pixel high screen gets 300 and
    // one world unit covers one pixel.
    camera->SetOrthographicSize(ScreenHeight() / 2.0f);
    m_rt = std::make_shared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height(), ScreenFitting::DEPTH_BITS);
    camera->SetTargetTexture(m_rt);
    // The single capture has to come after the target texture is set and before the canvas is
    // switched off below, or the background would be missing from the texture.
    camera->Render();
    if (m_mat)
        m_mat->SetTexture(BASE_MAP, m_rt);
    camera->GetSceneObject()->SetActive(false);
    if (engine::SceneObject* canvas = m_CanvasBk.Get())
        canvas->SetActive(false);
    if (engine::SceneObject* geometry = m_GeoBk.Get())
        geometry->SetActive(true);
}

void CameraUIAdjust::Awake()
{
    m_cam = GetSceneObject()->GetComponent<engine::Camera>();
    SetOrthographicCam();
}

void CameraUIAdjust::SetOrthographicCam()
{
    engine::Camera* camera = m_cam.Get();
    if (!camera)
        return;
    camera->SetOrthographic(true);
    ScreenFitting::PlaceAtScreenCentre(*camera->GetSceneObject(), OVERLAY_Z);
    camera->SetOrthographicSize(ScreenHeight() / 2.0f);
    m_btOrthographicCam = true;
}

// Only the projection changes back. The position, rotation and size set by SetOrthographicCam stay
// on the camera.
void CameraUIAdjust::SetPerspectiveCam()
{
    engine::Camera* camera = m_cam.Get();
    if (!camera)
        return;
    camera->SetOrthographic(false);
    m_btOrthographicCam = false;
}

void ResizeToCamera::Fit()
{
    const engine::Camera* camera = m_cam.Get();
    if (!camera || !camera->Orthographic())
        return;
    engine::Transform* transform = GetTransform();
    transform->SetPosition({ScreenWidth() / 2.0f, ScreenHeight() / 2.0f, OVERLAY_Z});
    // The depth scale is kept, as only width and height follow the screen.
    transform->SetLocalScale({ScreenWidth(), ScreenHeight(), transform->LocalScale().z});
}

// Runs by itself only on waking. If the parent rectangle changes size later, Rescale has to be
// called again.
void ResizeToParentRect::Rescale()
{
    const engine::ui::RectTransform* parent = m_parent.Get();
    if (!parent)
        return;
    const engine::Rect box = parent->GetRect();
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale({box.width, box.height, transform->LocalScale().z});
}

std::shared_ptr<engine::RenderTexture> SetupEffectCamera::CreateAthleteTextureForImage(const engine::ui::RawImage* image) const
{
    return ScreenFitting::TextureForImage(image, DEFAULT_SIDE, DEFAULT_SIDE);
}

void SetupEffectCamera::Awake()
{
    engine::Camera* camera = m_cam.Get();
    if (!camera)
        return;
    camera->GetSceneObject()->SetActive(m_enableOnStart);
    camera->SetOrthographic(true);
    ScreenFitting::PlaceAtScreenCentre(*GetSceneObject(), OVERLAY_Z);
    // With m_setCamerapos the camera moves to the screen centre at z = -1000 and the texture
    // covers the whole screen. Otherwise the camera stays where the scene put it and the texture
    // takes the image's size.
    if (m_setCamerapos) {
        camera->GetTransform()->SetPosition({ScreenWidth() / 2.0f, ScreenHeight() / 2.0f, -OVERLAY_Z});
        m_rt = std::make_shared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height(), ScreenFitting::DEPTH_BITS);
    } else {
        m_rt = CreateAthleteTextureForImage(m_img.Get());
    }
    // On a 600 pixel high screen this gives 0.5 * 600 = 300, the exact screen height, or 0.6 * 600
    // = 360 for a fanfare, a view 720 units high.
    camera->SetOrthographicSize((m_isFanfare ? FANFARE_SIZE : NORMAL_SIZE) * ScreenHeight());
    GetTransform()->SetRotation(engine::Quaternion::Identity());
    m_rt->SetName(TEXTURE_NAME);
    camera->SetTargetTexture(m_rt);
    if (engine::ui::RawImage* image = m_img.Get()) {
        image->SetTexture(m_rt);
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
}
