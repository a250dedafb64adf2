/*
 * Turns the card camera table into a grid of maps: rarity picks the outer vector, position the
 * inner one, and the card size name is the key in the map found there. Allocate starts from an
 * empty grid and files each row that ReadRow has filled. The getter takes an evolution level,
 * converts it to a rarity and then indexes the grid directly, so the grid must keep its full 6 by
 * 3 shape at all times, before loading and after freeing too.
 */
#include "gamedata/tables/CardCameraDefaultsDataResource.h"

namespace {

using Table = std::vector<std::vector<std::map<std::string, CardCameraDefaults, std::less<>>>>;

Table EmptyTable()
{
    return Table(CardCameraDefaultsDataResource::NUM_CARD_RARITIES,
                 std::vector<std::map<std::string, CardCameraDefaults, std::less<>>>(
                     CardCameraDefaultsDataResource::ATHLETE_POSITION_COUNT));
}

// Returns true whatever the values are, so a missing or malformed value is not reported through
// this result.
bool ReadRow(const pugi::xml_node& node, CardCameraDefaults& row)
{
    const DirectRowReader read(node);
    row.CardRarity = read.Int("rarity");
    row.Position = read.Int("position");
    row.Rotation = read.Float("position");
    row.CardSize = read.Text("card_size");
    row.Fov = read.Float("fov");
    // Only the camera's x is negated; the light directions are taken as written.
    row.CamPos = {-read.Float("cam_pos_x"), read.Float("cam_pos_y"), read.Float("cam_pos_z")};
    // Mirrored together with the camera position. Position x 1 and look-at x 0.5 become -1 and
    // -0.5; negating just one of them would change the viewing direction.
    row.CamLookat = {-read.Float("cam_lookat_x"), read.Float("cam_lookat_y"), read.Float("cam_lookat_z")};
    row.IndexLightDir = {read.Float("index_light_x"), read.Float("index_light_y"), read.Float("index_light_z")};
    row.RimLightDir = {read.Float("rim_light_x"), read.Float("rim_light_y"), read.Float("rim_light_z")};
    row.RimLightColour = {read.Float("rim_light_r"), read.Float("rim_light_g"), read.Float("rim_light_b"), 1.0f};
    row.AnimClip = read.Text("anim_clip");
    row.HasBall = read.Flag("has_ball");
    row.FrameScrubTime = read.Float("frame_scrub_time");
    row.IsAnimated = read.Flag("is_animated");
    row.IsAnimatedLarge = read.Flag("is_animated_large");
    return true;
}

}  // namespace

CardCameraDefaultsDataResource::CardCameraDefaultsDataResource() : m_CardCameraDefaults(EmptyTable()) {}

bool CardCameraDefaultsDataResource::Allocate()
{
    // The old rows are destroyed before loading starts, so pointers from the getter are dead even
    // if the load then fails.
    m_CardCameraDefaults = EmptyTable();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::ResourceFirst, m_CardCameraDefaults,
                                 [](const pugi::xml_document& document, Table& table) {
                                     if (!document.first_child())
                                         return false;
                                     return DataTableLoader::ReadRows<CardCameraDefaults>(
                                         TABLE_NAME, DataTableLoader::SelectRows(document, PATH), ReadRow,
                                         [&table](CardCameraDefaults&& row) {
                                             // Must come before the casts, where a negative number
                                             // would turn into a huge index.
                                             if (row.CardRarity < 0 || row.CardRarity >= NUM_CARD_RARITIES || row.Position < 0
                                                 || row.Position >= ATHLETE_POSITION_COUNT)
                                                 return;
                                             auto& bySize = table[static_cast<std::size_t>(row.CardRarity)][static_cast<std::size_t>(row.Position)];
                                             // A later row with the same rarity, position and size
                                             // replaces the earlier one.
                                             bySize.insert_or_assign(row.CardSize, std::move(row));
                                         },
                                         [] {});
                                 });
}

void CardCameraDefaultsDataResource::FreeAllocated()
{
    m_CardCameraDefaults = EmptyTable();
}

const CardCameraDefaults* CardCameraDefaultsDataResource::GetCardCameraDefaultsData(int evoLevel, int position,
                                                                                    std::string_view cardSize) const
{
    if (evoLevel < 0 || evoLevel >= static_cast<int>(CARD_EVO_TO_RARITY.size()) || position < 0 || position >= ATHLETE_POSITION_COUNT)
        return nullptr;
    // Level 7 at position 1 gives rarity 3 and so the map at [3][1]. The array's values end at 5,
    // so the rarity needs no check of its own; a larger value there also needs a larger
    // NUM_CARD_RARITIES.
    const int rarity = CARD_EVO_TO_RARITY[static_cast<std::size_t>(evoLevel)];
    const auto& bySize = m_CardCameraDefaults[static_cast<std::size_t>(rarity)][static_cast<std::size_t>(position)];
    const auto found = bySize.find(cardSize);
    return found == bySize.end() ? nullptr : &found->second;
}
