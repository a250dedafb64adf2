/*
 * Writes the key-value store as text onto a label. Start looks the label up once, and UpdateText
 * then passes each value through ShownValue before it joins the text.
 */
#include "storage/ShowSave.h"

#include <algorithm>

#include "backend/CredentialMask.h"
#include "engine/ui/Text.h"
#include "store/KeyValueStorage.h"

using Tarnby::Core::Storage::KeyValueStorage;

void ShowSave::Start() { m_text = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>()); }

std::string ShowSave::ShownValue(std::string_view key, std::string_view value)
{
    if (std::find(CREDENTIAL_KEYS.begin(), CREDENTIAL_KEYS.end(), key) != CREDENTIAL_KEYS.end())
        return std::string(Tarnby::Orvane::MASKED_VALUE);
    return Tarnby::Orvane::MaskCredentials(value, CREDENTIAL_MEMBERS);
}

void ShowSave::UpdateText()
{
    for (const auto& [key, entry] : KeyValueStorage::GetKeySpace()) {
        result += key;
        result += '\n';
        result += ShownValue(key, KeyValueStorage::GetValue(key).ToText());
        result += '\n';
    }
    // The text has already been added to `result` here, so it grows even when there is no label.
    if (engine::ui::Text* label = m_text.Get())
        label->SetText(result);
}
