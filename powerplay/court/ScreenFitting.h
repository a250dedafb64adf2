#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class Material;
namespace ui {
class RawImage;
class RectTransform;
}  // namespace ui
}  // namespace engine

// Small components that fit cameras, quads and render targets to the screen or to a UI image, so
// that 3D content drawn by an extra camera lines up with the interface at any resolution. A UI
// overlay camera is orthographic at (W / 2, H / 2, 1000) in screen pixels with size H / 2 and no
// rotation: one world unit is one pixel. Each acts on the objects its fields name when it wakes.

/// Shared by the components that size a texture to an image.
struct ScreenFitting
{
    static constexpr int DEPTH_BITS = 16;

    /// The extent of the rectangle's four local corners.
    static engine::Vector2 GetPixelSize(const engine::ui::RectTransform& rect);
    /// A texture of the image's pixel size, truncated; `fallback` sides when either side is 0.
    static std::shared_ptr<engine::RenderTexture> TextureForImage(const engine::ui::RawImage* image, int fallbackWidth,
                                                                  int fallbackHeight);
    /// Places `object` as the overlay's centre: (W / 2, H / 2, z), no rotation.
    static void PlaceAtScreenCentre(engine::SceneObject& object, float z);
};

/// Renders its camera into a texture the size of an image and shows it there, keeping the
/// camera's aspect to the image's.
class AdjustAspectRatio : public engine::Behaviour
{
public:
    static constexpr int DEFAULT_WIDTH = 143;
    static constexpr int DEFAULT_HEIGHT = 256;

    std::shared_ptr<engine::RenderTexture> CreateAthleteTextureForImage(const engine::ui::RawImage* image) const;
    static engine::Vector2 GetPixelSize(const engine::ui::RectTransform& rect) { return ScreenFitting::GetPixelSize(rect); }

    engine::Ref<engine::Camera> m_cam;
    std::shared_ptr<engine::RenderTexture> m_rt;
    engine::Ref<engine::ui::RawImage> m_img;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FitAspect();
};

/// Captures the interface's background once through its camera and moves it onto 3D geometry.
class CameraFeedAdjust3d : public engine::Behaviour
{
public:
    static constexpr const char* BASE_MAP = "_BaseMap";

    engine::Ref<engine::Camera> m_cam;
    std::shared_ptr<engine::RenderTexture> m_rt;
    std::shared_ptr<engine::Material> m_mat;
    engine::Ref<engine::SceneObject> m_CanvasBk;
    engine::Ref<engine::SceneObject> m_GeoBk;

protected:
    void Awake() override;
};

/// Makes the camera on its object the UI overlay camera, or a perspective one.
class CameraUIAdjust : public engine::Behaviour
{
public:
    void SetOrthographicCam();
    void SetPerspectiveCam();

    engine::Ref<engine::Camera> m_cam;
    bool m_btOrthographicCam = true;

protected:
    void Awake() override;
};

/// Keeps its object covering the screen in front of an orthographic overlay camera.
class ResizeToCamera : public engine::Behaviour
{
public:
    engine::Ref<engine::Camera> m_cam;

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

/// Scales its object to the size of a UI rectangle.
class ResizeToParentRect : public engine::Behaviour
{
public:
    void Rescale();

    engine::Ref<engine::ui::RectTransform> m_parent;

protected:
    void Awake() override { Rescale(); }
};

/// An orthographic effects camera drawing into "render_effects", shown by an image; a fanfare's
/// shows 20 % more vertically.
class SetupEffectCamera : public engine::Behaviour
{
public:
    static constexpr int DEFAULT_SIDE = 256;
    static constexpr const char* TEXTURE_NAME = "render_effects";
    static constexpr float FANFARE_SIZE = 0.6f;
    static constexpr float NORMAL_SIZE = 0.5f;

    std::shared_ptr<engine::RenderTexture> CreateAthleteTextureForImage(const engine::ui::RawImage* image) const;
    static engine::Vector2 GetPixelSize(const engine::ui::RectTransform& rect) { return ScreenFitting::GetPixelSize(rect); }

    engine::Ref<engine::Camera> m_cam;
    std::shared_ptr<engine::RenderTexture> m_rt;
    engine::Ref<engine::ui::RawImage> m_img;
    bool m_enableOnStart = true;
    bool m_setCamerapos = false;
    bool m_isFanfare = false;

protected:
    void Awake() override;
};
