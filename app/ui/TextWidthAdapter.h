#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// Sizes a label's box to the length of its text: a width per character, taken from the box and
/// text it starts with, plus a margin of 15.
class TextWidthAdapter : public engine::Behaviour
{
public:
    /// Width per character used when none was measured.
    static constexpr float DEFAULT_WIDTH_PROPORTION = 14.0f;
    /// Width per character before the label is known.
    static constexpr float UNKNOWN_WIDTH_PROPORTION = 12.0f;
    static constexpr float MARGIN = 15.0f;

    engine::Ref<engine::ui::Text> m_textComponent;
    engine::Ref<engine::ui::RectTransform> m_rectTransformComponent;
    /// 0 when the label started empty: there was nothing to measure.
    float m_widthProportion = 0.0f;
    engine::Vector2 m_size;
    float m_maxFontSize = 0.0f;
    std::string m_initialText;
    float m_decreaseRate = 5.0f;
    float m_increaseRate = 1.0f;

    void SetWidth();

protected:
    void Awake() override;

private:
    void TakeComponents();
};
