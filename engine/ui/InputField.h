#pragma once

#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

/// A line of text the player types: pressing it focuses it (a front end then shows its keyboard
/// and sends the typed characters to ProcessText); the text is shown in its text component. The
/// character limit counts characters (not bytes); 0 means none. Every change raises the
/// value-changed event with the new text; submitting (the keyboard's done key) or focus moving
/// away (a press elsewhere) raises the end-edit event and leaves the field. While focused it
/// takes the frame's typed text from Input, Backspace and Return.
class InputField : public Selectable, public IDeselectHandler
{
public:
    const std::string& GetText() const { return m_text; }
    /// Cut to the character limit; raises value-changed when the text changes.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    /// A smaller limit cuts the current text at once.
    void SetCharacterLimit(int limit);

    Text* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);

    bool IsFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    /// Typed characters, appended while focused; characters past the limit are dropped.
    void ProcessText(std::string_view typed);
    /// The last character, while focused.
    void DeleteBackward();
    /// Ends the edit: raises OnSubmit and OnEndEdit with the text and leaves the field.
    void Submit();

    BindableEvent<const std::string&>& OnValueChanged() { return m_onValueChanged; }
    BindableEvent<const std::string&>& OnEndEdit() { return m_onEndEdit; }
    BindableEvent<const std::string&>& OnSubmit() { return m_onSubmit; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string_view text, bool notify);
    void Show();

    std::string m_text;
    int m_characterLimit = 0;
    bool m_focused = false;
    Ref<Text> m_textComponent;
    BindableEvent<const std::string&> m_onValueChanged;
    BindableEvent<const std::string&> m_onEndEdit;
    BindableEvent<const std::string&> m_onSubmit;
};

}  // namespace engine::ui
