/*
 * Talks to the first inbox over literal paths: it fetches one flat list, marks user messages read
 * and sends user messages with an optional push. Start stores the user service, and CurrentUser
 * then supplies the user for each request. A refresh hands its messages a weak handle on this
 * service, through which they can later be marked read. The two send calls share one body, the
 * plain one passing empty push texts.
 */
#include "backend/MessagingServiceV1.h"

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/MessagingPush.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane::Services::Deprecated::V1 {

void MessagingService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

// Looked up anew for each request, so a change of user applies from the next call; null before
// Start.
std::shared_ptr<User> MessagingService::CurrentUser() const
{
    return m_userService != nullptr ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<MessagingService::Operation> MessagingService::RefreshMessages(RefreshCallback messageDataReceived)
{
    auto request = std::make_shared<Request>("/inbox/get", CurrentUser());
    return SendOperation<Operation>(request, [this](Request& r) {
        const bool success = r.IsSuccessful();
        if (success)
        {
            // Reached only on success, so a failed refresh keeps the old list. A successful reply
            // without a "messages" list still empties it and reports true.
            m_messages.clear();
            const JsonValue* elements = r.ResponseData() ? r.ResponseData()->Find("messages") : nullptr;
            // Entries that yield no message are dropped without a log line. The weak handle is
            // empty unless a std::shared_ptr owns this service.
            if (elements != nullptr && elements->IsList())
                for (const JsonValue& element : elements->AsList())
                    if (auto message = Message::CreateFromDataTree(
                            weak_from_this(), element.IsDictionary() ? &element.AsDictionary() : nullptr))
                        m_messages.push_back(std::move(message));
        }
        return success;
    }, std::move(messageDataReceived));
}

std::shared_ptr<MessagingService::Operation> MessagingService::MarkMessageRead(Message& message,
                                                                               MessageMarkedReadCallback messageMarkedRead)
{
    // Refused before a request exists, so nothing is sent and the callback is not called.
    if (message.RecipientType() != MessageRecipientType::User)
        return nullptr;
    auto request = std::make_shared<Request>("/inbox/set_message_read", CurrentUser());
    // Copied out because the closure below runs after this call returns and should not depend on
    // the message still existing.
    const std::int32_t id = message.TypedMessageID();
    request->SetArgument("id", id);
    return SendOperation<Operation>(
        request, [](Request& r) { return r.IsSuccessful(); }, std::move(messageMarkedRead),
        [id](const auto& callback, bool success, Request&) { callback(success, id, MessageRecipientType::User); });
}

std::shared_ptr<MessagingService::Operation> MessagingService::SendUserMessage(std::int64_t destinationUserId,
                                                                               const JsonDictionary& content,
                                                                               std::int32_t messageType,
                                                                               std::int32_t lifetimeDays,
                                                                               MessageSentCallback messageSentCallback)
{
    // With an empty title and message AddPushNotification adds nothing, so the request has no push
    // member.
    return SendUserMessageWithPush(destinationUserId, content, messageType, lifetimeDays, {}, {}, {},
                                   std::move(messageSentCallback));
}

std::shared_ptr<MessagingService::Operation> MessagingService::SendUserMessageWithPush(
    std::int64_t destinationUserId, const JsonDictionary& content, std::int32_t messageType, std::int32_t expiryDays,
    const std::string& pushTitle, const std::string& pushMessage, const std::string& pushDeeplink,
    MessageSentCallback messageSentCallback)
{
    auto request = std::make_shared<Request>("/inbox/user_send_user_message", CurrentUser());
    request->SetArgument("content", content);
    request->SetArgument("type", messageType);
    request->SetArgument("user_id", destinationUserId);
    // Whole days under a name of its own: 7 is sent as "expiry_days": 7, whereas the 1.1 service
    // sends minutes as "expiry_mins".
    request->SetArgument("expiry_days", expiryDays);
    AddPushNotification(*request, pushTitle, pushMessage, pushDeeplink);
    return SendOperation<Operation>(
        request, [](Request& r) { return r.IsSuccessful(); }, std::move(messageSentCallback),
        [destinationUserId](const auto& callback, bool success, Request&) { callback(success, destinationUserId); });
}

}  // namespace Tarnby::Orvane::Services::Deprecated::V1
