#include "app/cards/AthletePictures.h"

namespace {

std::shared_ptr<IAthletePictures>& Installed()
{
    static std::shared_ptr<IAthletePictures> pictures = std::make_shared<PlaceholderAthletePictures>();
    return pictures;
}

}  // namespace

IAthletePictures& IAthletePictures::Current()
{
    return *Installed();
}

void IAthletePictures::Install(std::shared_ptr<IAthletePictures> pictures)
{
    Installed() = pictures ? std::move(pictures) : std::make_shared<PlaceholderAthletePictures>();
}

std::shared_ptr<engine::RenderTexture> PlaceholderAthletePictures::CreateAthleteTexture(int width, int height)
{
    auto texture = std::make_shared<engine::RenderTexture>(width < 0 ? DEFAULT_WIDTH : width,
                                                           height < 0 ? DEFAULT_HEIGHT : height);
    texture->Create();
    return texture;
}

void PlaceholderAthletePictures::TakeAthleteImage(const AthleteImageConfig& config)
{
    if (!config.Texture || !config.Athlete)
        return;
    const engine::Color* colours = config.IsOpponent ? m_opponentColours : m_teamColours;
    engine::RenderTexture& texture = *config.Texture;
    texture.Clear(colours[1]);
    const engine::Color32 upper = colours[0];
    for (int y = texture.Height() / 2; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            texture.SetPixel(x, y, upper);
}

void PlaceholderAthletePictures::AnimateAthleteImage(const AthleteImageConfig& config, const std::string& /*clip*/)
{
    // A still placeholder has nothing to animate.
    TakeAthleteImage(config);
}
