#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

/// A text label placed in the 3D scene. Headless it only holds its text.
class TextMesh : public Component
{
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

private:
    std::string m_text;
};

}  // namespace engine
