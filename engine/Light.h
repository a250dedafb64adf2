#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

/// A light source for a front end's shading; headless it only holds its settings. It shines
/// along its object's forward.
class Light : public Behaviour
{
public:
    LightType Type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    float Range() const { return m_range; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }

private:
    LightType m_type = LightType::Point;
    Color m_color = Color::White();
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    int m_cullingMask = -1;
};

}  // namespace engine
