#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/IMessageMarkReadService.h"
#include "backend/Message.h"
#include "backend/OnlineService.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {
class UserService;
}

namespace Tarnby::Orvane::Services::Deprecated::V1_1 {

/// The 1.1 inbox: fetches the app, user and alliance lists, and is the service through which the
/// current inbox marks messages read and sends user messages. Made by the service factory (held by
/// std::shared_ptr, so that messages can keep a weak handle on it).
class MessagingService : public OnlineService,
                         public IMessageMarkReadService,
                         public std::enable_shared_from_this<MessagingService>
{
public:
    using Operation = AsyncOrvaneOperation<bool>;
    using MessageList = std::vector<std::shared_ptr<Message>>;
    using RefreshCallback = std::function<void(bool)>;
    /// Called with the success flag and the destination user's id.
    using MessageSentCallback = std::function<void(bool, std::int64_t)>;

    std::optional<std::string> ServiceURLName() const override { return "inbox"; }
    std::optional<std::string> ServiceVersionString() const override { return "v1.1"; }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    std::shared_ptr<Operation> RefreshMessages(RefreshCallback messageDataReceived = {});
    /// None for an app message: those cannot be marked.
    std::shared_ptr<Operation> MarkMessageRead(Message& message, MessageMarkedReadCallback messageMarkedRead) override;
    std::shared_ptr<Operation> SendUserMessage(std::int64_t destinationUserId, const JsonDictionary& content,
                                               std::int32_t messageType, std::int32_t lifetime,
                                               MessageSentCallback messageSentCallback = {});
    /// The push goes out only when both its title and its message are non-empty.
    std::shared_ptr<Operation> SendUserMessageWithPush(std::int64_t destinationUserId, const JsonDictionary& content,
                                                       std::int32_t messageType, std::int32_t expiryMinutes,
                                                       const std::string& pushTitle, const std::string& pushMessage,
                                                       const std::string& pushDeeplink,
                                                       MessageSentCallback messageSentCallback = {});

    const MessageList& AllMessages() const { return m_messages; }
    const MessageList& AppMessages() const { return m_appMessages; }
    const MessageList& UserMessages() const { return m_userMessages; }
    const MessageList& AllianceMessages() const { return m_allianceMessages; }

private:
    std::shared_ptr<User> CurrentUser() const;

    UserService* m_userService = nullptr;
    MessageList m_messages;
    MessageList m_appMessages;
    MessageList m_userMessages;
    MessageList m_allianceMessages;
};

}  // namespace Tarnby::Orvane::Services::Deprecated::V1_1
