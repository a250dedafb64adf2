/*
 * Declares the first inbox service, which is both an online service and the object its messages
 * are marked read through. It has to be owned by a std::shared_ptr, since the messages get their
 * weak handle from weak_from_this.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/IMessageMarkReadService.h"
#include "backend/Message.h"
#include "backend/OnlineService.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {
// Declared only, since the class holds just a pointer; the source file includes the full type.
class UserService;
}

namespace Tarnby::Orvane::Services::Deprecated::V1 {

/// The first inbox: one flat message list on fixed paths; message lifetimes are in days.
class MessagingService : public OnlineService,
                         public IMessageMarkReadService,
                         public std::enable_shared_from_this<MessagingService>
{
public:
    using Operation = AsyncOrvaneOperation<bool>;
    using MessageList = std::vector<std::shared_ptr<Message>>;
    using RefreshCallback = std::function<void(bool)>;
    using MessageSentCallback = std::function<void(bool, std::int64_t)>;

    // Must run before the requests below, or they are made with a null user.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    // Replaces the list on success and leaves it as it was on failure; entries that cannot be
    // parsed are skipped.
    std::shared_ptr<Operation> RefreshMessages(RefreshCallback messageDataReceived = {});
    /// Only user messages can be marked; any other gives none. Calls back with the type User.
    std::shared_ptr<Operation> MarkMessageRead(Message& message, MessageMarkedReadCallback messageMarkedRead) override;
    // The callback receives the success flag and destinationUserId as passed in here.
    std::shared_ptr<Operation> SendUserMessage(std::int64_t destinationUserId, const JsonDictionary& content,
                                               std::int32_t messageType, std::int32_t lifetimeDays,
                                               MessageSentCallback messageSentCallback = {});
    std::shared_ptr<Operation> SendUserMessageWithPush(std::int64_t destinationUserId, const JsonDictionary& content,
                                                       std::int32_t messageType, std::int32_t expiryDays,
                                                       const std::string& pushTitle, const std::string& pushMessage,
                                                       const std::string& pushDeeplink,
                                                       MessageSentCallback messageSentCallback = {});

    // Refers to the live member, which the next successful refresh clears; copy the shared
    // pointers to keep messages longer.
    const MessageList& Messages() const { return m_messages; }

private:
    std::shared_ptr<User> CurrentUser() const;

    // Not owned; null until Start finds the service.
    UserService* m_userService = nullptr;
    MessageList m_messages;
};

}  // namespace Tarnby::Orvane::Services::Deprecated::V1
