/*
 * Keeps a line of text in step with its text component and its events. Edits go through Set, which
 * cuts to the limit, stores, shows and then notifies if asked. Focus gates typing, deleting and
 * submitting, and leaving the field goes through DeactivateInputField, which raises the end-edit
 * event.
 */
#include "engine/ui/InputField.h"

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; other bytes start one.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the first `limit` characters of UTF-8 text (all of it for no limit).
std::size_t PrefixOfCharacters(std::string_view text, int limit)
{
    if (limit <= 0)
        return text.size();
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i])))
            continue;
        // Stops where the next character starts, so none is split: "Béars" with limit 2 gives 3
        // bytes.
        if (characters == limit)
            return i;
        ++characters;
    }
    return text.size();
}

}  // namespace

void InputField::Set(std::string_view text, bool notify)
{
    // Copied first because the text may be a view of m_text itself, as in DeleteBackward.
    // Comparing after the cut means typing into a full field raises nothing.
    std::string cut(text.substr(0, PrefixOfCharacters(text, m_characterLimit)));
    if (cut == m_text)
        return;
    m_text = std::move(cut);
    Show();
    if (notify)
        m_onValueChanged.Invoke(m_text);
}

void InputField::SetCharacterLimit(int limit)
{
    m_characterLimit = limit < 0 ? 0 : limit;
    Set(m_text, false);
}

void InputField::SetTextComponent(Text* text)
{
    m_textComponent = Ref<Text>(text);
    Show();
}

void InputField::Show()
{
    if (Text* text = m_textComponent.Get())
        text->SetText(m_text);
}

void InputField::ActivateInputField()
{
    if (!IsInteractable())
        return;
    m_focused = true;
    if (EventSystem* events = EventSystem::Current())
        events->SetSelectedGameObject(GetSceneObject());
}

void InputField::DeactivateInputField()
{
    if (!m_focused)
        return;
    // Cleared before the selection changes, so a deselect call arriving from there returns at once
    // and the end-edit event is not raised twice.
    m_focused = false;
    if (EventSystem* events = EventSystem::Current(); events && events->CurrentSelectedGameObject() == GetSceneObject())
        events->SetSelectedGameObject(nullptr);
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

void InputField::Update()
{
    Selectable::Update();
    if (!m_focused)
        return;
    // Text comes before the keys, so a Return in the same frame submits what was just typed.
    if (!Input::InputString().empty())
        ProcessText(Input::InputString());
    if (Input::GetKeyDown(KeyCode::Backspace))
        DeleteBackward();
    if (Input::GetKeyDown(KeyCode::Return))
        Submit();
}

void InputField::ProcessText(std::string_view typed)
{
    if (!m_focused)
        return;
    std::string next = m_text;
    next.append(typed);
    Set(next, true);
}

void InputField::DeleteBackward()
{
    if (!m_focused || m_text.empty())
        return;
    std::size_t end = m_text.size() - 1;
    // Steps back to the character's first byte: "Bé" is 3 bytes and is cut to 1.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(m_text[end])))
        --end;
    Set(std::string_view(m_text).substr(0, end), true);
}

void InputField::Submit()
{
    if (!m_focused)
        return;
    m_onSubmit.Invoke(m_text);
    DeactivateInputField();
}

void InputField::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine::ui
