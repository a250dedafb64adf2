#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Tarnby::Orvane {
class User;
}
namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}

class ISocialGiftingLinks;

/// One friend row of the friends popup: name, picture, a tick box, and for a friend still in
/// cooldown a disabled row saying when a gift can be sent again. Main thread only.
class FacebookFriendHolder : public engine::Behaviour
{
public:
    /// The picture's pixel size and scale.
    static constexpr float PICTURE_SIZE = 200.0f;
    static constexpr float PICTURE_PIXELS_PER_UNIT = 100.0f;

    const std::shared_ptr<Tarnby::Orvane::User>& FriendData() const { return m_friendData; }
    void SetFriendData(std::shared_ptr<Tarnby::Orvane::User> user) { m_friendData = std::move(user); }
    bool Selected() const { return m_selected; }
    bool Enabled() const { return m_enabled; }

    /// The check boxes follow only while the row is enabled.
    void SetSelected(bool value);
    /// The row's button.
    void Toggle();
    /// Shows the friend; nothing without friend data or links.
    void UpdateUI(ISocialGiftingLinks& links);

    engine::Ref<engine::ui::Text> UsernameText;
    engine::Ref<engine::ui::Image> ProfilePicture;
    engine::Ref<engine::SceneObject> TextResend;
    engine::Ref<engine::SceneObject> TextResendTime;
    engine::Ref<engine::ui::Button> Btn;
    engine::Ref<engine::SceneObject> CheckBoxFull;
    engine::Ref<engine::SceneObject> CheckBoxEmpty;

private:
    std::shared_ptr<Tarnby::Orvane::User> m_friendData;
    bool m_selected = true;
    bool m_enabled = true;
};
