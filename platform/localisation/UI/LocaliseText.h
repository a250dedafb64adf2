#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocaliseTextBase.h"

namespace Tarnby::Localisation::UI {

/// A localised text that writes into the UI toolkit's Text on its own scene object.
class LocaliseText : public LocaliseTextBase
{
public:
    /// The Text of this scene object, looked up on first use and kept while it lives; none when
    /// the object has none.
    engine::ui::Text* TextComponent();

    /// Takes the key from the Text's current text and localises.
    void SetDefaultKey() override;

protected:
    /// Without a Text, the text is dropped and the missing element is logged.
    void SetValue(const std::string& text) override;

private:
    engine::Ref<engine::ui::Text> m_text;
};

}  // namespace Tarnby::Localisation::UI
