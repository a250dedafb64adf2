/*
 * Paints a small portrait from a card's data, one pixel at a time. LooksOf first brings the card's
 * raw numbers into the ranges of the palettes and styles, and Paint relies on that when it splits
 * the shirt number and indexes the digit table. Paint works in layers, from backdrop through
 * shirt, neck and head to hair, and a later layer overwrites an earlier one, so the order of its
 * tests is part of the picture. Nothing is random or kept between calls.
 */
#include "app/cards/AthletePortrait.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/RenderTexture.h"
#include "gamedata/cards/CardData.h"

namespace {

using engine::Color32;

// Appending an entry changes cards whose raw value lies past the end: value 5 wraps to entry 0 of
// five, but would pick the new entry 5 of six.
constexpr std::array<Color32, 5> SKINS = {Color32{246, 214, 190, 255}, Color32{226, 184, 150, 255},
                                          Color32{190, 140, 100, 255}, Color32{140, 95, 62, 255},
                                          Color32{96, 62, 40, 255}};
constexpr std::array<Color32, 6> HAIRS = {Color32{30, 24, 20, 255},  Color32{80, 52, 30, 255}, Color32{150, 110, 60, 255},
                                          Color32{220, 190, 120, 255}, Color32{150, 60, 30, 255}, Color32{120, 120, 120, 255}};

// Digits of a 3 x 5 grid, rows from the top, bit 2 the left column.
constexpr std::array<std::array<std::uint8_t, 5>, 10> DIGITS = {{{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7},
                                                                 {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
                                                                 {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7},
                                                                 {7, 5, 7, 1, 7}}};

// The product is clamped before the cast because converting an out-of-range float to a byte is
// undefined. Alpha is forced to 255, whatever came in. A channel of 200 at factor 0.25 becomes 50.
Color32 Shade(Color32 colour, float factor)
{
    const auto channel = [factor](std::uint8_t value) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(value) * factor, 0.0f, 255.0f));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b), 255};
}

// The remainder keeps the sign of `value`, so `count` is added and the remainder taken again: -1
// with count 5 gives -1, then 4, then 4. `count` must be positive.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

}  // namespace

AthletePortrait::Looks AthletePortrait::LooksOf(const CardData& card)
{
    const auto& body = card.GetBodyData();
    Looks looks;
    looks.m_skin = SKINS[static_cast<std::size_t>(Wrap(static_cast<int>(body.SkinColour), static_cast<int>(SKINS.size())))];
    looks.m_hair = HAIRS[static_cast<std::size_t>(Wrap(card.GetHairColour(), static_cast<int>(HAIRS.size())))];
    looks.m_hairStyle = Wrap(body.HairVariant, 4);
    looks.m_beardStyle = Wrap(body.BeardVariant, 3);
    looks.m_build = Wrap(body.BodyVariant, 3);
    // Keeps the number to two digits, as Paint draws no more: 107 becomes 7, and 100 becomes 0.
    looks.m_number = Wrap(card.GetStripNumber(), 100);
    return looks;
}

void AthletePortrait::Paint(engine::RenderTexture& texture, const Looks& looks, Color32 primary, Color32 secondary)
{
    const int width = texture.Width(), height = texture.Height();
    if (width <= 0 || height <= 0)
        return;
    // Shapes are placed in a square of the texture's width, from its top, so they keep their shape.
    const float unit = static_cast<float>(width);
    // In units of the texture's width: 0.36, 0.40 or 0.44 for builds 0, 1 and 2.
    const float shoulderHalf = 0.36f + 0.04f * static_cast<float>(looks.m_build);
    const float headX = 0.5f, headY = 0.5f, headRx = 0.2f, headRy = 0.25f;
    const Color32 backdropTop = Shade(secondary, 0.55f), backdropBottom = Shade(secondary, 0.25f);
    const Color32 shirtShade = Shade(primary, 0.8f), skinShade = Shade(looks.m_skin, 0.82f);
    const Color32 eye{20, 20, 28, 255};

    const int tens = looks.m_number / 10, ones = looks.m_number % 10;
    const float digitCell = 0.045f;
    // Digits are three cells wide with one blank cell between them, so two digits take seven cells
    // and start 3.5 cells left of the centre, while a single digit starts 1.5 cells left.
    const float numberTop = 1.12f, numberLeft = 0.5f - (tens > 0 ? 3.5f : 1.5f) * digitCell;
    const auto inNumber = [&](float x, float y) {
        // The floor matters: a plain cast would turn -0.5 into 0 and draw the first row again just
        // above the number.
        const int row = static_cast<int>(std::floor((y - numberTop) / digitCell));
        if (row < 0 || row > 4)
            return false;
        int column = static_cast<int>(std::floor((x - numberLeft) / digitCell));
        int digit = tens > 0 ? tens : ones;
        // Columns 0 to 2 belong to the tens and 4 to 6 to the ones. Column 3 is the gap and fails
        // the range test below.
        if (tens > 0 && column >= 4) {
            column -= 4;
            digit = ones;
        }
        if (column < 0 || column > 2)
            return false;
        // Column 0 reads bit 2. The top row of a 4 is 5, binary 101, so its left and right cells
        // are lit.
        return (DIGITS[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)] >> (2 - column) & 1) != 0;
    };

    for (int py = 0; py < height; ++py) {
        // Texture rows run from the bottom; shapes are measured from the top.
        const float y = (static_cast<float>(height - 1 - py) + 0.5f) / unit;
        const float t = static_cast<float>(height - 1 - py) / static_cast<float>(height);
        const Color32 backdrop = Color32::Lerp(backdropTop, backdropBottom, t);
        for (int px = 0; px < width; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / unit;
            Color32 colour = backdrop;
            // The shirt: shoulders rounding into the arms, a collar in the trim colour, the number.
            const float shirtTop = 0.9f;
            if (y >= shirtTop) {
                // The half width grows by half the drop below the shirt's top and stops 0.12
                // wider, reached at y 1.14. Build 1 thus goes from 0.40 to 0.52, past both edges
                // of the picture.
                const float halfWidth = shoulderHalf + std::min(0.12f, (y - shirtTop) * 0.5f);
                // Only the upper part of the ellipse rounds the shoulders; from its centre line
                // down, the full half width counts.
                const bool rounded = InEllipse(x, y, 0.5f, shirtTop + 0.16f, halfWidth, 0.2f) || y >= shirtTop + 0.16f;
                if (std::fabs(x - 0.5f) <= halfWidth && rounded) {
                    colour = std::fabs(x - 0.5f) > halfWidth - 0.06f ? shirtShade : primary;
                    // The V narrows to nothing 0.2 below the shirt's top, at y 1.1, just above the
                    // number at 1.12.
                    const float collar = 0.12f - (y - shirtTop) * 0.6f;
                    if (collar > 0.0f && std::fabs(x - 0.5f) < collar && std::fabs(x - 0.5f) > collar - 0.035f)
                        colour = secondary;
                    if (inNumber(x, y))
                        colour = secondary;
                }
            }
            // The neck under the head.
            if (y >= 0.66f && y < 0.98f && std::fabs(x - 0.5f) < 0.085f) {
                // From about y 0.96 the V is narrower than the neck, and this cut keeps skin off
                // the shirt beside it.
                const bool collarCut = y >= shirtTop && std::fabs(x - 0.5f) > 0.12f - (y - shirtTop) * 0.6f;
                if (!collarCut)
                    colour = y < 0.78f ? skinShade : looks.m_skin;
            }
            const bool head = InEllipse(x, y, headX, headY, headRx, headRy);
            const bool ear = InEllipse(x, y, headX - headRx, headY + 0.02f, 0.035f, 0.05f) ||
                             InEllipse(x, y, headX + headRx, headY + 0.02f, 0.035f, 0.05f);
            if (head || ear)
                colour = head ? looks.m_skin : skinShade;
            if (head) {
                // Beard: a chin strap or a full beard below the mouth.
                if ((looks.m_beardStyle == 1 && y > headY + 0.16f) || (looks.m_beardStyle == 2 && y > headY + 0.09f))
                    colour = looks.m_hair;
                if (InEllipse(x, y, headX - 0.075f, headY - 0.01f, 0.022f, 0.02f) ||
                    InEllipse(x, y, headX + 0.075f, headY - 0.01f, 0.022f, 0.02f))
                    colour = eye;
                // The mouth, at y 0.62, lies inside the full beard, which starts at 0.59, so it
                // has to be painted after it.
                if (std::fabs(y - (headY + 0.12f)) < 0.01f && std::fabs(x - headX) < 0.06f)
                    colour = Shade(looks.m_skin, 0.55f);
                if (std::fabs(y - (headY - 0.07f)) < 0.012f && std::fabs(std::fabs(x - headX) - 0.075f) < 0.03f)
                    colour = Shade(looks.m_hair, 1.0f);
            }
            // Hair: none, a close crop, a high top or curls.
            const bool crop = head && y < headY - 0.1f;
            // The box rises 0.1 above the head, which is why hair is tested outside the `head`
            // block.
            const bool highTop = std::fabs(x - headX) < headRx * 0.92f && y > headY - headRy - 0.1f && y < headY - 0.12f;
            const bool curls = InEllipse(x, y, headX, headY - 0.12f, headRx * 1.12f, 0.16f) && y < headY - 0.06f;
            if ((looks.m_hairStyle == 1 && crop) || (looks.m_hairStyle == 2 && (highTop || crop)) ||
                (looks.m_hairStyle == 3 && curls))
                colour = looks.m_hair;
            texture.SetPixel(px, py, colour);
        }
    }
}
