#pragma once

#include <memory>
#include <optional>

#include "app/cards/AthletePictures.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RawImage.h"

/// The athlete picture on a card. A still one is the pictures' shared texture of that athlete and
/// strip where they keep one; otherwise, and for an animated one, it is drawn into a render texture
/// of the widget's own, made on first use and reused for every later athlete.
class UiAthleteCardImage : public engine::Behaviour
{
public:
    static constexpr const char* IDLE_CLIP = "player_idle01Source";

    const std::shared_ptr<CardInstance>& GetCardInstance() const { return m_athlete; }
    void SetCardInstance(std::shared_ptr<CardInstance> athlete)
    {
        if (athlete != m_athlete)
            m_athlete = std::move(athlete);
    }
    /// Draws a still picture, or an animated one: through the pictures' own camera, or through
    /// `camera` with its ball node and light when given. Nothing without an athlete or a raw image.
    virtual void Populate(bool animate, engine::Camera* camera, engine::SceneObject* ballUi,
                          LightingBallUpdate* ballLight);
    void ImageRenderComplete();
    /// The widget's own texture (none while only shared pictures were shown).
    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return m_renderTexture; }

    engine::Ref<engine::ui::RawImage> m_athleteImage;
    float m_imageDimensions[2] = {-1.0f, -1.0f};
    bool m_isOpponent = false;
    float m_athleteOffset[3] = {0.0f, 0.0f, 0.0f};
    int CardSize = 0;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<CardInstance> m_athlete;
    std::shared_ptr<engine::RenderTexture> m_renderTexture;
    std::unique_ptr<AthleteImageConfig> m_imageConfig;
    std::optional<engine::Rect> m_layoutUvRect;
};
