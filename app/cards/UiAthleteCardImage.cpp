#include "app/cards/UiAthleteCardImage.h"

#include "engine/SceneObject.h"

void UiAthleteCardImage::Populate(bool animate, engine::Camera* camera, engine::SceneObject* ballUi,
                                  LightingBallUpdate* ballLight)
{
    IAthletePictures& pictures = IAthletePictures::Current();
    if (!m_athlete || !m_athleteImage)
        return;
    if (!m_renderTexture) {
        m_renderTexture = pictures.CreateAthleteTextureForImage(*m_athleteImage, m_imageDimensions);
        m_athleteImage->SetTexture(m_renderTexture);
    }
    if (m_imageConfig)
        m_imageConfig->Athlete.reset();
    m_imageConfig = std::make_unique<AthleteImageConfig>();
    m_imageConfig->Athlete = m_athlete;
    for (int i = 0; i < 3; ++i)
        m_imageConfig->Offset[i] = m_athleteOffset[i];
    m_imageConfig->Texture = m_renderTexture;
    m_imageConfig->IsOpponent = m_isOpponent;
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
