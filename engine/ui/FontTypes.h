#pragma once

namespace engine::ui {

/// Style flags of a text; a rich-text tag adds to them for its span.
enum class FontStyles : unsigned {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    UpperCase = 16,
};

constexpr FontStyles operator|(FontStyles a, FontStyles b)
{
    return static_cast<FontStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b)
{
    return static_cast<FontStyles>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasStyle(FontStyles styles, FontStyles flag) { return (styles & flag) == flag && flag != FontStyles::Normal; }

}  // namespace engine::ui
