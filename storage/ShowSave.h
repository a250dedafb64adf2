#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}
class UserStateSave;

/// A diagnostic dump of the key-value store onto the label of its own object. Credentials never
/// show: the values of credential keys, and credential members inside JSON values, read "****".
class ShowSave : public engine::Behaviour
{
public:
    /// Keys whose whole value is a credential or carries credentials.
    static constexpr std::array<std::string_view, 2> CREDENTIAL_KEYS{"auth_service_token", "orvn:us:curr"};
    /// Members that hold sign-in tokens wherever they appear in a stored JSON text.
    static constexpr std::array<std::string_view, 4> CREDENTIAL_MEMBERS{"auth_service_token", "orvane_auth_token",
                                                                        "orvane_guid_auth_token", "token"};

    /// Appends, for every key of the store, the key, a newline, its (masked) value and a
    /// newline to `result`, and shows the whole `result` on the label. `result` is never cleared.
    void UpdateText();
    /// The text a stored value shows as.
    static std::string ShownValue(std::string_view key, std::string_view value);

    std::string result;
    /// Not used.
    std::shared_ptr<UserStateSave> ObjectToSave;

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Text> m_text;
};
