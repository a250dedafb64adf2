#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane {
class User;
}
namespace engine {
class Texture2D;
}

/// What the friends popup uses of the backend, the social network and the rest of the game. The
/// game's implementation looks each service up at the call; tests substitute a recording fake.
class ISocialGiftingLinks
{
public:
    using Users = std::vector<std::shared_ptr<Tarnby::Orvane::User>>;
    using SentCallback = std::function<void(bool success, std::int64_t result)>;
    using PictureCallback = std::function<void(const std::shared_ptr<engine::Texture2D>& texture)>;

    virtual ~ISocialGiftingLinks() = default;
    /// The backend's current friends list, as last read.
    virtual const Users& Friends() const = 0;
    /// The current backend user's name; empty without one.
    virtual std::string SenderName() const = 0;
    /// False, calling nothing, when the messaging service is missing.
    virtual bool SendUserMessageWithPush(std::int64_t destinationUserId, const JsonDictionary& content,
                                         std::int32_t messageType, std::int32_t messageLengthInMinutes,
                                         const std::string& pushTitle, const std::string& pushMessage,
                                         const std::string& pushDeeplink, SentCallback callback) = 0;
    virtual std::optional<std::string> GameSetting(std::string_view name) const = 0;
    virtual void AddFriendPoints(int fp) = 0;
    virtual void LogChallenge(int type, int amount, int numTimesToLog, bool autoSave) = 0;
    virtual void ChangeToScreen(std::string_view screenName) = 0;
    virtual void ClosePopup(std::string_view popupName) = 0;
    virtual bool SocialLoggedIn() const = 0;
    /// The app-request dialog with no recipients, filters or limit and empty data.
    virtual void OpenAppRequest(const std::string& message, const std::string& title) = 0;
    /// A GET graph request for `url`; the callback gets its texture (none on an error).
    virtual void RequestPicture(const std::string& url, PictureCallback callback) = 0;
    /// The social network's graph address, ending in "/".
    virtual std::string GraphBaseUrl() const = 0;
};

/// The game's links: backend services through the backend client, the server manager, the
/// data controller, challenges and navigation through the registry, the SDK through NativeSocial.
class GameSocialGiftingLinks final : public ISocialGiftingLinks
{
public:
    /// Where the graph requests go unless the game setting "facebook_graph_base_url" says otherwise.
    static constexpr std::string_view DEFAULT_GRAPH_BASE_URL = "https://graph.facebook.com/";

    const Users& Friends() const override;
    std::string SenderName() const override;
    bool SendUserMessageWithPush(std::int64_t destinationUserId, const JsonDictionary& content,
                                 std::int32_t messageType, std::int32_t messageLengthInMinutes,
                                 const std::string& pushTitle, const std::string& pushMessage,
                                 const std::string& pushDeeplink, SentCallback callback) override;
    std::optional<std::string> GameSetting(std::string_view name) const override;
    void AddFriendPoints(int fp) override;
    void LogChallenge(int type, int amount, int numTimesToLog, bool autoSave) override;
    void ChangeToScreen(std::string_view screenName) override;
    void ClosePopup(std::string_view popupName) override;
    bool SocialLoggedIn() const override;
    void OpenAppRequest(const std::string& message, const std::string& title) override;
    void RequestPicture(const std::string& url, PictureCallback callback) override;
    std::string GraphBaseUrl() const override;
};
