/*
 * Puts a picture of the card's athlete into its raw image. Populate builds a new request from the
 * widget's fields, then shows either a still shared by the pictures object or the widget's own
 * render texture, which the same object is asked to draw into. That texture is kept between calls
 * until OnDestroy releases it.
 */
#include "app/cards/UiAthleteCardImage.h"

#include "engine/SceneObject.h"

void UiAthleteCardImage::Populate(bool animate, engine::Camera* camera, engine::SceneObject* ballUi,
                                  LightingBallUpdate* ballLight)
{
    IAthletePictures& pictures = IAthletePictures::Current();
    if (!m_athlete || !m_athleteImage)
        return;
    // Saved before the first SetUvRect below; read any later, it could give the full 0 to 1
    // rectangle instead of the layout's crop.
    if (!m_layoutUvRect)
        m_layoutUvRect = m_athleteImage->UvRect();
    // A render frames the athlete over the whole texture; the drawn picture keeps the layout's crop.
    m_athleteImage->SetUvRect(pictures.RendersModels() ? engine::Rect{0.0f, 0.0f, 1.0f, 1.0f} : *m_layoutUvRect);
    if (m_imageConfig)
        m_imageConfig->Athlete.reset();
    m_imageConfig = std::make_unique<AthleteImageConfig>();
    m_imageConfig->Athlete = m_athlete;
    for (int i = 0; i < 3; ++i)
        m_imageConfig->Offset[i] = m_athleteOffset[i];
    m_imageConfig->IsOpponent = m_isOpponent;
    if (!animate) {
        const auto [width, height] = IAthletePictures::TextureSizeForImage(*m_athleteImage, m_imageDimensions);
        // A shared still ends the call here, so no render texture is made for it; one made earlier
        // is kept for a later call.
        if (auto shared = pictures.SharedStillImage(*m_imageConfig, width, height)) {
            m_athleteImage->SetTexture(std::move(shared));
            return;
        }
    }
    if (!m_renderTexture) {
        m_renderTexture = pictures.CreateAthleteTextureForImage(*m_athleteImage, m_imageDimensions);
    } else if (m_imageDimensions[0] < 0.0f || m_imageDimensions[1] < 0.0f) {
        // A card filled before its layout was measured gets its picture at the size it is shown.
        const auto [width, height] = IAthletePictures::TextureSizeForImage(*m_athleteImage, m_imageDimensions);
        // With the default -1, -1 the size is worked out again on each reuse; an unchanged size
        // skips the rebuild.
        if (width != m_renderTexture->Width() || height != m_renderTexture->Height()) {
            m_renderTexture->Resize(width, height);
            m_renderTexture->Create();
        }
    }
    m_athleteImage->SetTexture(m_renderTexture);
    m_imageConfig->Texture = m_renderTexture;
    if (animate && camera)
        pictures.AnimateAthleteImageMultiple(*m_imageConfig, IDLE_CLIP, camera, ballUi, ballLight);
    else if (animate)
        pictures.AnimateAthleteImage(*m_imageConfig, IDLE_CLIP);
    else
        pictures.TakeAthleteImage(*m_imageConfig);
}

void UiAthleteCardImage::ImageRenderComplete()
{
    if (m_athleteImage)
        m_athleteImage->GetSceneObject()->SetActive(true);
}

void UiAthleteCardImage::OnDestroy()
{
    if (m_renderTexture)
        m_renderTexture->Release();
    m_renderTexture.reset();
}
