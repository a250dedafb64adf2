#pragma once

#include <memory>
#include <string>

#include "engine/Material.h"
#include "engine/math/Color.h"

/// A styled variant of a UI font (stroke, light, coloured glows): the face colour and an outline
/// of that colour and width (in font units of 0 to 1; 0 is none).
class FontStyleMaterial : public engine::Material
{
public:
    FontStyleMaterial(std::string name, const engine::Color& face, const engine::Color& outline, float outlineWidth);

    const engine::Color& FaceColor() const { return m_faceColor; }
    const engine::Color& OutlineColor() const { return m_outlineColor; }
    float OutlineWidth() const { return m_outlineWidth; }

private:
    engine::Color m_faceColor;
    engine::Color m_outlineColor;
    float m_outlineWidth;
};
