/*
 * Picks a colour set for the opponent's strip that stands apart from the player's colours and is
 * allowed for the strip's pattern. CreateStrip alternates the two checks, each of which may move
 * the colour id to another set, until a round changes nothing, then stores the result on the
 * opponent's deck. Colours are compared as distances in LAB space, reached from RGB by way of XYZ.
 */
#include <cmath>
#include <string>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/math/Mathf.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"

namespace {

// A table whose clash and strip rules keep undoing each other would otherwise never settle.
constexpr int MAX_RESOLVE_ROUNDS = 64;

// Ids need not match indexes, so the index is handed back separately for searches that start at
// the current set. It is written on a hit alone, and the first of two equal ids wins.
const StripColor* FindColourSet(const std::vector<StripColor>& sets, int id, std::size_t* position = nullptr)
{
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].id == id)
        {
            if (position)
                *position = i;
            return &sets[i];
        }
    return nullptr;
}

// The strip name without "player_strip_", read by the decks' own rule (0 when no number is left).
int StripNumber(const std::string& stripResource)
{
    DeckData probe;
    probe.SetTeamStrip(stripResource);
    return probe.GetTeamStripId();
}

}  // namespace

// Null until the colour table is there; both checks then report no change and the requested id
// stands.
const std::vector<StripColor>* TeamManager::ColourTable() const
{
    return m_stripColours ? &m_stripColours->m_stripColors : nullptr;
}

void TeamManager::CreateStrip(bool player, int stripColourId, const std::string& stripResource)
{
    int colourId = stripColourId;
    std::string strip = stripResource;
    if (!player)
    {
        int round = 0;
        for (; round < MAX_RESOLVE_ROUNDS; ++round)
        {
            // Both checks run in each round, because the set one of them picks may fail the other.
            // Joining the calls with || would skip the second whenever the first changed
            // something.
            const bool clashChanged = GuaranteeNoColourClash(colourId);
            const bool stripChanged = GuaranteeLegalStripCombination(colourId, strip);
            if (!clashChanged && !stripChanged)
                break;
        }
        // Reached without a break, meaning that even the last round still changed the id.
        if (round == MAX_RESOLVE_ROUNDS)
            engine::Console::Warning("The opponent's strip colours did not settle; keeping colour set " + std::to_string(colourId));
    }
    if (m_opponentsDeck)
    {
        m_opponentsDeck->SetTeamStripColoursId(colourId);
        m_opponentsDeck->SetTeamStrip(stripResource);
    }
}

// Returns true only when the id was changed. A missing table, deck or set, no clash, or no set
// that fits all give false and leave the id alone.
bool TeamManager::GuaranteeNoColourClash(int& opponentStripColourId) const
{
    const std::vector<StripColor>* sets = ColourTable();
    const DeckManager* decks = m_deckManager ? m_deckManager.Get() : SingletonsManager::p_instance()->GetSingleton<DeckManager>().Get();
    const DeckData* playersDeck = decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    if (sets == nullptr || playersDeck == nullptr)
        return false;
    std::size_t position = 0;
    const StripColor* opponent = FindColourSet(*sets, opponentStripColourId, &position);
    const StripColor* player = FindColourSet(*sets, playersDeck->GetStripColoursId());
    if (opponent == nullptr || player == nullptr)
        return false;
    if (!ColoursTooClose(opponent->m_primary, opponent->m_secondary, player->m_primary, player->m_secondary))
        return false;
    const auto fits = [player](const StripColor& set) {
        return !ColoursTooClose(set.m_primary, set.m_secondary, player->m_primary, player->m_secondary);
    };
    const StripColor* chosen = nullptr;
    // Searches from the current set to the end, then from the start. With five sets and position 3
    // the order is 3, 4, 0, 1, 2.
    for (std::size_t i = position; i < sets->size() && chosen == nullptr; ++i)
        if (fits((*sets)[i]))
            chosen = &(*sets)[i];
    for (std::size_t i = 0; i < sets->size() && chosen == nullptr; ++i)
        if (fits((*sets)[i]))
            chosen = &(*sets)[i];
    // Reporting a change for an equal id would keep the caller's rounds going for nothing.
    if (chosen == nullptr || chosen->id == opponentStripColourId)
        return false;
    opponentStripColourId = chosen->id;
    return true;
}

bool TeamManager::GuaranteeLegalStripCombination(int& stripColourId, std::string& stripResource) const
{
    const std::vector<StripColor>* sets = ColourTable();
    if (sets == nullptr)
        return false;
    std::size_t position = 0;
    const StripColor* current = FindColourSet(*sets, stripColourId, &position);
    if (current == nullptr)
        return false;
    const int strip = StripNumber(stripResource);
    if (!GameDataUtils::IsStripCombinationBanned(strip, current->m_excludePatterns))
        return false;
    const auto allows = [strip](const StripColor& set) { return !GameDataUtils::IsStripCombinationBanned(strip, set.m_excludePatterns); };
    // The search starts on the current set and keeps it when nothing after it allows the strip.
    const StripColor* chosen = current;
    for (std::size_t i = position; i < sets->size(); ++i)
        if (allows((*sets)[i]))
        {
            chosen = &(*sets)[i];
            break;
        }
    // An unchanged id means the forward search found nothing, so the whole table is tried from its
    // head; if that fails too, the banned set stays and the result is false.
    if (chosen->id == stripColourId)
        for (const StripColor& set : *sets)
            if (allows(set))
            {
                chosen = &set;
                break;
            }
    if (chosen->id == stripColourId)
        return false;
    stripColourId = chosen->id;
    return true;
}

bool TeamManager::ColoursTooClose(const engine::Color& onePrimary, const engine::Color& oneSecondary, const engine::Color& twoPrimary,
                                  const engine::Color& twoSecondary)
{
    // One close pair out of the four is enough for a clash; a distance of exactly DIFF_PERCENT is
    // not one.
    return ColourDistance(onePrimary, twoPrimary) < DIFF_PERCENT || ColourDistance(onePrimary, twoSecondary) < DIFF_PERCENT ||
           ColourDistance(oneSecondary, twoPrimary) < DIFF_PERCENT || ColourDistance(oneSecondary, twoSecondary) < DIFF_PERCENT;
}

float TeamManager::ColourDistance(const engine::Color& opponent, const engine::Color& player)
{
    const std::array<float, 3> one = RGBtoLAB(opponent);
    const std::array<float, 3> two = RGBtoLAB(player);
    // Dividing by 100 puts black against white at a distance of about 1, the scale DIFF_PERCENT is
    // compared on.
    const float l = (one[0] - two[0]) / 100.0f;
    const float a = (one[1] - two[1]) / 100.0f;
    const float b = (one[2] - two[2]) / 100.0f;
    return std::sqrt(l * l + a * a + b * b);
}

std::array<float, 3> TeamManager::RGBtoXYZ(const engine::Color& rgb)
{
    const auto linear = [](float c) {
        // Undoes the sRGB gamma for components from 0 to 1; the small values take the linear
        // branch. An input of 1 gives 100 after scaling.
        const float value = c > 0.04045f ? engine::Mathf::Pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f;
        return value * 100.0f;
    };
    const float r = linear(rgb.r);
    const float g = linear(rgb.g);
    const float b = linear(rgb.b);
    return {0.4124f * r + 0.3576f * g + 0.1805f * b, 0.2126f * r + 0.7152f * g + 0.0722f * b, 0.0193f * r + 0.1192f * g + 0.9505f * b};
}

std::array<float, 3> TeamManager::XYZtoLAB(const std::array<float, 3>& xyz)
{
    // The straight line replaces the cube root near zero. For black, f(0) is 16/116, so lightness
    // comes out as 116 x 16/116 - 16 = 0.
    const auto f = [](float t) { return t > 0.008856f ? engine::Mathf::Pow(t, 1.0f / 3.0f) : 7.787f * t + 16.0f / 116.0f; };
    const float x = f(xyz[0] / 95.047f);
    const float y = f(xyz[1] / 100.0f);
    const float z = f(xyz[2] / 108.883f);
    return {116.0f * y - 16.0f, 500.0f * (x - y), 200.0f * (y - z)};
}

std::array<float, 3> TeamManager::RGBtoLAB(const engine::Color& rgb) { return XYZtoLAB(RGBtoXYZ(rgb)); }
