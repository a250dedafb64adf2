#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/Message.h"
#include "backend/MessagingServiceV1_1.h"
#include "backend/OnlineService.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// The current inbox: fetches the app, user and alliance lists; marking read and sending go
/// through the 1.1 service, so both must be created for the inbox to work.
class MessagingService : public OnlineService
{
public:
    using Operation = AsyncOrvaneOperation<bool>;
    using MessageList = std::vector<std::shared_ptr<Message>>;
    using RefreshCallback = std::function<void(bool)>;
    using MessageSentCallback = Deprecated::V1_1::MessagingService::MessageSentCallback;

    /// The reply member of each list.
    static const std::map<MessageRecipientType, std::string> RECIPIENT_TYPE;

    MessagingService();

    std::optional<std::string> ServiceURLName() const override { return "inbox"; }
    std::optional<std::string> ServiceVersionString() const override { return "v1.2"; }
    /// Takes the user service from the given registry and the 1.1 service from the static one.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// "platform" is sent unless none (an empty text is sent too). A failed refresh keeps the lists.
    std::shared_ptr<Operation> RefreshMessages(RefreshCallback callbackOnServiceCompleted = {},
                                               std::optional<std::string> platform = std::nullopt);
    // Through the 1.1 service; none without it.
    std::shared_ptr<Operation> MarkMessageRead(Message& message, MessageMarkedReadCallback messageMarkedRead = {});
    std::shared_ptr<Operation> SendUserMessage(std::int64_t destinationUserId, const JsonDictionary& content,
                                               std::int32_t messageType, std::int32_t messageLengthInMinutes,
                                               MessageSentCallback messageSentCallback = {});
    std::shared_ptr<Operation> SendUserMessageWithPush(std::int64_t destinationUserId, const JsonDictionary& content,
                                                       std::int32_t messageType, std::int32_t messageLengthInMinutes,
                                                       const std::string& pushTitle, const std::string& pushMessage,
                                                       const std::string& pushDeeplink,
                                                       MessageSentCallback messageSentCallback = {});

    /// The 1.1 service the messages read here are marked through; empty before Start.
    std::weak_ptr<IMessageMarkReadService> MessageMarkReadService() const { return m_messageMarkReadService; }

    /// App, then user, then alliance messages of the last successful refresh.
    const MessageList& AllMessages() const { return m_allMessages; }
    const MessageList& AppMessages() const { return m_messages.at(MessageRecipientType::App); }
    const MessageList& UserMessages() const { return m_messages.at(MessageRecipientType::User); }
    const MessageList& AllianceMessages() const { return m_messages.at(MessageRecipientType::Alliance); }

private:
    /// Logs the refusal when the 1.1 service is missing.
    std::shared_ptr<Deprecated::V1_1::MessagingService> MarkReadService() const;
    void SetMessages(MessageList& messages, MessageRecipientType recipientType, const JsonDictionary& rawData);

    std::weak_ptr<Deprecated::V1_1::MessagingService> m_markReadService;
    std::weak_ptr<IMessageMarkReadService> m_messageMarkReadService;
    UserService* m_userService = nullptr;
    MessageList m_allMessages;
    std::map<MessageRecipientType, MessageList> m_messages;
};

}  // namespace Tarnby::Orvane::Services
