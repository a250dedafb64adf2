#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/RenderTexture.h"
#include "engine/math/Color.h"
#include "gamedata/cards/CardInstance.h"

class LightingBallUpdate;
struct StripColor;
namespace engine {
class Camera;
class SceneObject;
namespace ui {
class RawImage;
}
}  // namespace engine

/// What a card picture is drawn from.
struct AthleteImageConfig
{
    std::shared_ptr<CardInstance> Athlete;
    float Offset[3] = {0.0f, 0.0f, 0.0f};
    std::shared_ptr<engine::RenderTexture> Texture;
    bool IsOpponent = false;
    /// Reuse the model already posed instead of building one (queued pictures).
    bool SkipSetup = false;
};

/// Draws athlete pictures into render textures, still or animated. One animated picture runs at
/// a time through the pictures' own camera; screens that animate several at once give each its
/// own camera, ball node and ball light. Until the athlete renderer exists the placeholder below
/// stands in.
class IAthletePictures
{
public:
    static constexpr int DEFAULT_WIDTH = 143;
    static constexpr int DEFAULT_HEIGHT = 256;

    virtual ~IAthletePictures() = default;
    /// A texture of the given size; a component that is not positive takes the default.
    virtual std::shared_ptr<engine::RenderTexture> CreateAthleteTexture(int width, int height) = 0;
    virtual void TakeAthleteImage(const AthleteImageConfig& config) = 0;
    /// Replaces the animated picture with this one.
    virtual void AnimateAthleteImage(const AthleteImageConfig& config, const std::string& clip) = 0;
    /// Animates through the given camera, ball node and ball light, keeping every such picture.
    virtual void AnimateAthleteImageMultiple(const AthleteImageConfig& config, const std::string& clip,
                                             engine::Camera* camera, engine::SceneObject* ballUi,
                                             LightingBallUpdate* ballLight) = 0;
    /// Stops the animated picture of AnimateAthleteImage.
    virtual void DisableAnimRender() = 0;
    /// Whether pictures are rendered from the 3D models (else drawn).
    virtual bool RendersModels() const { return false; }
    /// A still picture of `config`'s card at this size that every widget showing the same athlete
    /// in the same strip shares; none where pictures are drawn into the requester's own texture
    /// (TakeAthleteImage) instead. The texture may be filled in on a later frame.
    virtual std::shared_ptr<engine::RenderTexture> SharedStillImage(const AthleteImageConfig& /*config*/, int /*width*/,
                                                                    int /*height*/)
    {
        return nullptr;
    }

    /// A texture for a raw image: a negative component takes the image's own size (truncated);
    /// when either side is then 0 the texture has the default size.
    std::shared_ptr<engine::RenderTexture> CreateAthleteTextureForImage(const engine::ui::RawImage& image,
                                                                        const float (&dimensions)[2]);
    /// The size a texture for the image gets, as above.
    static std::pair<int, int> TextureSizeForImage(const engine::ui::RawImage& image, const float (&dimensions)[2]);

    /// Whether the card sits in one of the opponent deck's slots: such a card wears the opponent's
    /// strip, whatever its request says.
    static bool IsOpponentsCard(const CardInstance& card);

    /// The pictures in use; the placeholder unless another was installed. Main thread only.
    static IAthletePictures& Current();
    static void Install(std::shared_ptr<IAthletePictures> pictures);
};

/// Draws the card's athlete (AthletePortrait) in the colours of the card's team: the shirt in its
/// primary colour, trim and backdrop in its secondary (the opponent team's for a card of the
/// opponent's deck),
/// or a built-in pair while the team has no colour set. Nothing moves, so animated pictures are still.
class PlaceholderAthletePictures : public IAthletePictures
{
public:
    /// The colour set a team wears, or none.
    using TeamColourSetLookup = std::function<const StripColor*(bool opponent)>;
    /// The player's chosen set from the data controller; the opponent deck's set from the same table.
    static const StripColor* ChosenTeamColourSet(bool opponent);

    std::shared_ptr<engine::RenderTexture> CreateAthleteTexture(int width, int height) override;
    void TakeAthleteImage(const AthleteImageConfig& config) override;
    void AnimateAthleteImage(const AthleteImageConfig& config, const std::string& clip) override;
    void AnimateAthleteImageMultiple(const AthleteImageConfig& config, const std::string& clip, engine::Camera* camera,
                                     engine::SceneObject* ballUi, LightingBallUpdate* ballLight) override;
    void DisableAnimRender() override {}

    TeamColourSetLookup m_teamColourSet = ChosenTeamColourSet;
    engine::Color m_teamColours[2] = {{0.1f, 0.2f, 0.6f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    engine::Color m_opponentColours[2] = {{0.6f, 0.1f, 0.1f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}};
};
