#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocaliseTextBase.h"

/// The game's localised label: the translation of its key in the Text beside it, followed by an
/// optional suffix, in the current language's font, material and spacing. Listeners of
/// OnTextUpdated see each new text before the suffix is appended. Main thread only.
class LocaliseText : public Tarnby::Localisation::LocaliseTextBase
{
public:
    struct SpacingOptions
    {
        float characterSpacing = 0.0f;
        float lineSpacing = 0.0f;
    };

    /// Appended after every new value; set directly by screens that decorate a label.
    std::string m_additiveText;

    /// The Text of this object, looked up on first use and kept while it lives.
    engine::ui::Text* TextComponent();
    /// Shows from the next value on.
    void SetAdditiveText(std::string text) { m_additiveText = std::move(text); }
    const SpacingOptions& GetSpacingOptions() const { return m_spacingOptions; }

    /// The label's current text becomes the key, which localises again.
    void SetDefaultKey() override;
    /// Translates (when automatic translation is on), then switches the label to the current
    /// font, material and spacing of the fonts manager.
    void Localise() override;

    engine::Event<> OnTextUpdated;
    /// The editor-bindable form, raised right after OnTextUpdated.
    engine::Event<> OnTextUpdatedAdapter;

protected:
    void SetValue(const std::string& text) override;
    /// Saves the label's own spacing before the first localisation.
    void Start() override;

private:
    void ApplyFont();

    engine::Ref<engine::ui::Text> m_text;
    SpacingOptions m_spacingOptions;
};
