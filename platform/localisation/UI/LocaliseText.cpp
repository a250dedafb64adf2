/*
 * Links a localised label to the Text beside it, whose content can serve as the key and which
 * receives the localised result.
 */
#include "platform/localisation/UI/LocaliseText.h"

#include "core/logging/Log.h"
#include "engine/SceneObject.h"
#include "platform/localisation/LogID.h"

namespace Tarnby::Localisation::UI {

engine::ui::Text* LocaliseText::TextComponent()
{
    if (!m_text)
        m_text = GetSceneObject()->GetComponent<engine::ui::Text>();
    return m_text.Get();
}

void LocaliseText::SetDefaultKey()
{
    // Without a Text the key keeps its value. The key is read before Localise, which replaces the
    // text it comes from.
    if (engine::ui::Text* text = TextComponent())
        m_key = text->GetText();
    Localise();
}

void LocaliseText::SetValue(const std::string& text)
{
    if (engine::ui::Text* element = TextComponent()) {
        element->SetText(text);
        return;
    }
    Log::Error(LogID::Localisation, "LocaliseText on '{0}' has no Text to write to", GetSceneObject()->Name());
}

}  // namespace Tarnby::Localisation::UI
