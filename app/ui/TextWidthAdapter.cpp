/*
 * Sizes a label's box in proportion to the length of its text. Awake measures the width each
 * character has in the box as designed, and SetWidth multiplies that by the current text's count
 * and adds a margin.
 */
#include "app/ui/TextWidthAdapter.h"

#include "core/util/Utf16.h"
#include "engine/SceneObject.h"

namespace {

float CharacterCount(const engine::ui::Text& text)
{
    return static_cast<float>(Utf16::Length(text.GetText()));
}

}  // namespace

void TextWidthAdapter::TakeComponents()
{
    m_textComponent = GetSceneObject()->GetComponent<engine::ui::Text>();
    m_rectTransformComponent = GetSceneObject()->GetComponent<engine::ui::RectTransform>();
}

void TextWidthAdapter::Awake()
{
    TakeComponents();
    engine::ui::Text* text = m_textComponent.Get();
    engine::ui::RectTransform* box = m_rectTransformComponent.Get();
    if (!text || !box)
        return;
    m_maxFontSize = text->FontSizeMax();
    m_initialText = text->GetText();
    // An empty label has nothing to measure; SetWidth then uses the default proportion.
    const float count = CharacterCount(*text);
    // A box 200 wide around 10 characters gives 20 for each.
    m_widthProportion = count > 0.0f ? box->GetRect().width / count : 0.0f;
}

void TextWidthAdapter::SetWidth()
{
    float proportion = m_widthProportion == 0.0f ? DEFAULT_WIDTH_PROPORTION : m_widthProportion;
    // When either reference is gone, both are fetched again and this call uses the fixed
    // proportion, even if Awake had measured one.
    if (!m_textComponent || !m_rectTransformComponent) {
        TakeComponents();
        proportion = UNKNOWN_WIDTH_PROPORTION;
    }
    engine::ui::Text* text = m_textComponent.Get();
    engine::ui::RectTransform* box = m_rectTransformComponent.Get();
    if (!text || !box)
        return;
    const float height = box->GetRect().height;
    // With a proportion of 20, 5 characters give 100 plus MARGIN.
    m_size = {proportion * CharacterCount(*text) + MARGIN, height};
    box->SetSizeDelta(m_size);
}
