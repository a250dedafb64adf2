/*
 * Supplies pictures of athletes through one replaceable IAthletePictures, which starts out as a
 * placeholder that paints still portraits. A caller obtains a texture, sized from its image or by
 * explicit numbers, and passes it on in a config to be painted. The placeholder picks shirt and
 * trim colours by whether the card belongs to the opponent's deck. Both animation calls end in the
 * same still painting.
 */
#include "app/cards/AthletePictures.h"

#include "app/cards/AthletePortrait.h"
#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"

namespace {

std::shared_ptr<IAthletePictures>& Installed()
{
    // Built on first use, so it is ready however early the first call comes.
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
    // Null brings the placeholder back, so Current() always has an object to return. References
    // obtained earlier are not renewed.
    Installed() = pictures ? std::move(pictures) : std::make_shared<PlaceholderAthletePictures>();
}

std::pair<int, int> IAthletePictures::TextureSizeForImage(const engine::ui::RawImage& image, const float (&dimensions)[2])
{
    engine::Vector2 own;
    if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(image.GetSceneObject()->GetTransform())) {
        const engine::Rect box = rect->GetRect();
        own = {box.width, box.height};
    }
    auto side = [](float asked, float ownSize) {
        const float size = asked < 0.0f ? ownSize : asked;
        // Limits the value before the cast to int. A fraction is cut off, so 99.9 gives 99, while
        // a side below 1, from 65536 up or not a number gives 0.
        return size >= 1.0f && size < 65536.0f ? static_cast<int>(size) : 0;
    };
    const int width = side(dimensions[0], own.x);
    const int height = side(dimensions[1], own.y);
    // One unusable side discards both: asking for 0 by 128 gives the default width and height, not
    // a mix.
    if (width == 0 || height == 0)
        return {DEFAULT_WIDTH, DEFAULT_HEIGHT};
    return {width, height};
}

std::shared_ptr<engine::RenderTexture> IAthletePictures::CreateAthleteTextureForImage(const engine::ui::RawImage& image,
                                                                                    const float (&dimensions)[2])
{
    const auto [width, height] = TextureSizeForImage(image, dimensions);
    return CreateAthleteTexture(width, height);
}

bool IAthletePictures::IsOpponentsCard(const CardInstance& card)
{
    const TeamManager* teams = FindSingleton<TeamManager>();
    const DeckData* deck = teams ? teams->GetOpponentsDeck() : nullptr;
    if (!deck)
        return false;
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
        if (deck->GetCardSlot(slot).get() == &card)
            return true;
    return false;
}

const StripColor* PlaceholderAthletePictures::ChosenTeamColourSet(bool opponent)
{
    const DWKDataController* data = FindSingleton<DWKDataController>();
    if (!data)
        return nullptr;
    if (!opponent)
        return data->GetPlayerColourSet();
    const TeamManager* teams = FindSingleton<TeamManager>();
    const DeckData* deck = teams ? teams->GetOpponentsDeck() : nullptr;
    const std::shared_ptr<StripColors>& table = data->GetTeamColors();
    if (!deck || !table)
        return nullptr;
    const int id = deck->GetStripColoursId();
    // The id is used as an index into the table; one outside it gives null, and the caller then
    // uses its fallback colours.
    return id >= 0 && id < static_cast<int>(table->m_stripColors.size()) ? &table->m_stripColors[static_cast<std::size_t>(id)]
                                                                          : nullptr;
}

std::shared_ptr<engine::RenderTexture> PlaceholderAthletePictures::CreateAthleteTexture(int width, int height)
{
    // Each side falls back separately here, unlike in TextureSizeForImage.
    auto texture = std::make_shared<engine::RenderTexture>(width > 0 ? width : DEFAULT_WIDTH,
                                                           height > 0 ? height : DEFAULT_HEIGHT);
    texture->Create();
    return texture;
}

void PlaceholderAthletePictures::TakeAthleteImage(const AthleteImageConfig& config)
{
    if (!config.Texture || !config.Athlete)
        return;
    const bool opponent = IsOpponentsCard(*config.Athlete);
    // Two colours are read from the array, the shirt at index 0 and the trim at index 1, when no
    // colour set is found.
    const engine::Color* fallback = opponent ? m_opponentColours : m_teamColours;
    const StripColor* set = m_teamColourSet ? m_teamColourSet(opponent) : nullptr;
    const engine::Color32 shirt = set ? set->m_primary : fallback[0];
    const engine::Color32 trim = set ? set->m_secondary : fallback[1];
    AthletePortrait::Paint(*config.Texture, AthletePortrait::LooksOf(config.Athlete->GetCardData()), shirt, trim);
}

void PlaceholderAthletePictures::AnimateAthleteImage(const AthleteImageConfig& config, const std::string& /*clip*/)
{
    // A still placeholder has nothing to animate.
    TakeAthleteImage(config);
}

void PlaceholderAthletePictures::AnimateAthleteImageMultiple(const AthleteImageConfig& config, const std::string& clip,
                                                             engine::Camera* /*camera*/, engine::SceneObject* /*ballUi*/,
                                                             LightingBallUpdate* /*ballLight*/)
{
    // The camera, ball and light have no effect on a still picture.
    AnimateAthleteImage(config, clip);
}
