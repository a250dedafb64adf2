#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Tarnby::Orvane {
class User;
}

class FacebookFriendHolder;
class ISocialGiftingLinks;
class PopupOrvaneSingInLuaFunctions;
class UIAnimationComp;

/// The popup "MultiplayerPopupSocial": the player's friends on the social network, free ones
/// first, each of whom can be sent energy once a day, and an invite button. Main thread only.
class UIMultiplayerSocialPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "MultiplayerPopupSocial";
    static constexpr std::string_view FACEBOOK_SERVICE = "facebook";
    static constexpr std::string_view LAYOUT_FRIENDS = "multiplayer_popup_social_friends";
    static constexpr std::string_view LAYOUT_ONLY_INVITE = "multiplayer_popup_social_only_invite";
    static constexpr std::string_view LAYOUT_NO_FRIENDS = "multiplayer_popup_social_nofriends";
    static constexpr std::string_view FP_SETTING = "fp_for_social_gifting";
    static constexpr std::string_view DONE_SCREEN = "MultiplayerModeSelect";
    static constexpr int ENERGY_AMOUNT = 3;
    static constexpr int ENERGY_EFFECT = 4;
    static constexpr std::int32_t MESSAGE_TYPE = 1;
    static constexpr std::int32_t MESSAGE_MINUTES = 1440;
    static constexpr int SEND_ENERGY_CHALLENGE = 21;

    /// The popup's scene, with five friend rows, the send, invite and close buttons.
    static void Register();
    /// Logs each layout clip the popup's clip file lacks; true when none is missing.
    static bool CheckContent();

    /// The send button: gifts every ticked friend of the filled rows that is active in the scene.
    void SendMessages();
    /// The invite button: the app-request dialog when signed in to the social network, else
    /// the sign-in popup's Facebook button.
    void GAInviteFriends();
    /// Sends one friend energy; the friend points, the cooldown and the challenge follow a
    /// successful delivery, done by the gifting manager even once the popup has closed. Only the
    /// last gift's completion leaves the popup.
    void GASupportFriend(std::int64_t friendId, bool isLast);
    /// The last gift's completion: the popup closes and the mode select screen shows, whatever the result.
    void OnSendEnergyComplete(bool success, std::int64_t result);
    void OnInviteFriends(const std::string& result);
    void GetFriendsList();
    void Refresh();

    /// None uses the game's links.
    void SetLinks(ISocialGiftingLinks* links) { m_links = links; }
    /// The layout clip last chosen by Refresh.
    const std::string& Layout() const { return m_layout; }
    const std::vector<std::shared_ptr<Tarnby::Orvane::User>>& Friends() const { return m_friends; }
    int NumAvailableFriends() const { return m_numAvailableFriends; }

    std::vector<engine::Ref<FacebookFriendHolder>> ActiveFacebookFriendHolders;
    std::vector<engine::Ref<FacebookFriendHolder>> FacebookFriendHolders;
    engine::Ref<PopupOrvaneSingInLuaFunctions> m_loginLua;
    engine::Ref<UIAnimationComp> m_uiAimComp;

protected:
    void Start() override;

private:
    ISocialGiftingLinks& Links();

    std::vector<std::shared_ptr<Tarnby::Orvane::User>> m_friends;
    int m_numAvailableFriends = 0;
    ISocialGiftingLinks* m_links = nullptr;
    std::string m_layout;
};
