#pragma once

#include "engine/math/Color32.h"

class CardData;

namespace engine {
class RenderTexture;
}

/// A drawn head-and-shoulders picture of an invented athlete, made from the card's own data: skin
/// tone, head, hair and beard variants and colours, build and shirt number, in the team's strip
/// colours. The same card and colours always draw the same picture.
struct AthletePortrait
{
    struct Looks
    {
        engine::Color32 m_skin;
        engine::Color32 m_hair;
        int m_hairStyle = 0;
        int m_beardStyle = 0;
        /// 0 slim to 2 broad.
        int m_build = 1;
        int m_number = 0;
    };

    static Looks LooksOf(const CardData& card);
    /// Fills the whole texture; `primary` is the shirt, `secondary` its trim and the backdrop.
    static void Paint(engine::RenderTexture& texture, const Looks& looks, engine::Color32 primary, engine::Color32 secondary);
};
