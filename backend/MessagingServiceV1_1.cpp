/*
 * Serves the 1.1 inbox: it fetches three lists, marks user and alliance messages read and sends
 * user messages. Start stores the user service, which supplies the user for requests and the
 * recipient id of user messages. A refresh walks the LISTS table, fills one member list per row
 * and appends it to the joined list. The messages get a weak handle on this service, and the
 * current inbox service forwards its marking and sending here too.
 */
#include "backend/MessagingServiceV1_1.h"

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/MessagingPush.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane::Services::Deprecated::V1_1 {

namespace {

// Ties the name of a list in the reply to the recipient type given to its messages.
struct ListMember
{
    const char* m_name;
    MessageRecipientType m_type;
};

// The row order is the order of the joined list: app, then user, then alliance.
constexpr ListMember LISTS[] = {
    {"app", MessageRecipientType::App},
    {"user", MessageRecipientType::User},
    {"alliance", MessageRecipientType::Alliance},
};

}  // namespace

void MessagingService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

// Read again for each request and reply; null before Start or when nobody is signed in.
std::shared_ptr<User> MessagingService::CurrentUser() const
{
    return m_userService != nullptr ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<MessagingService::Operation> MessagingService::RefreshMessages(RefreshCallback messageDataReceived)
{
    auto request = std::make_shared<Request>(GetServiceURL("get"), CurrentUser());
    return SendOperation<Operation>(request, [this](Request& r) {
        const bool success = r.IsSuccessful();
        if (success)
        {
            // The four lists are emptied together before parsing, so a list absent from the reply
            // ends up empty. A failed refresh does not get here and keeps the old messages.
            m_messages.clear();
            m_appMessages.clear();
            m_userMessages.clear();
            m_allianceMessages.clear();
            const std::shared_ptr<User> user = CurrentUser();
            // Weak, so that messages do not keep the service alive; it is empty unless a
            // std::shared_ptr owns this service.
            const std::weak_ptr<IMessageMarkReadService> self = weak_from_this();
            for (const ListMember& member : LISTS)
            {
                // A reference, so the messages below go straight into the member list. A type
                // other than App or User falls through to the alliance list, so a new row in LISTS
                // needs a branch here.
                MessageList& list = member.m_type == MessageRecipientType::App    ? m_appMessages
                                    : member.m_type == MessageRecipientType::User ? m_userMessages
                                                                                   : m_allianceMessages;
                const JsonValue* elements = r.ResponseData() ? r.ResponseData()->Find(member.m_name) : nullptr;
                // A missing list is allowed here and is skipped without a warning; the refresh
                // still succeeds.
                if (elements == nullptr || !elements->IsList())
                    continue;
                // User messages take the id of the user signed in when the reply is handled; the
                // other lists pass 0.
                const std::int64_t recipientId =
                    member.m_type == MessageRecipientType::User && user != nullptr ? user->OrvaneID() : 0;
                for (const JsonValue& element : elements->AsList())
                {
                    const JsonDictionary* tree = element.IsDictionary() ? &element.AsDictionary() : nullptr;
                    if (std::shared_ptr<Message> message = Message::CreateFromDataTree(self, tree, member.m_type, recipientId))
                        list.push_back(std::move(message));
                }
                // Copies the shared pointers, so a message marked through one list is the same
                // object in the other.
                m_messages.insert(m_messages.end(), list.begin(), list.end());
            }
        }
        return success;
    }, std::move(messageDataReceived));
}

std::shared_ptr<MessagingService::Operation> MessagingService::MarkMessageRead(Message& message,
                                                                               MessageMarkedReadCallback messageMarkedRead)
{
    const MessageRecipientType type = message.RecipientType();
    // There is no path for app messages, so nothing is sent and the callback is not called.
    if (type == MessageRecipientType::App)
        return nullptr;
    // The recipient type picks the path and the body holds just the id: user message 42 posts
    // {"id": 42} to the user path.
    const std::string path =
        GetServiceURL(type == MessageRecipientType::User ? "set_read/user" : "set_read/alliance");
    auto request = std::make_shared<Request>(path, CurrentUser());
    // Id and type are copied into the closure, which runs once the reply is in and so does not
    // need the message.
    const std::int32_t id = message.TypedMessageID();
    request->SetArgument("id", id);
    return SendOperation<Operation>(
        request, [](Request& r) { return r.IsSuccessful(); }, std::move(messageMarkedRead),
        [id, type](const auto& callback, bool success, Request&) { callback(success, id, type); });
}

std::shared_ptr<MessagingService::Operation> MessagingService::SendUserMessage(std::int64_t destinationUserId,
                                                                               const JsonDictionary& content,
                                                                               std::int32_t messageType,
                                                                               std::int32_t lifetime,
                                                                               MessageSentCallback messageSentCallback)
{
    // The empty push texts make AddPushNotification leave the push out.
    return SendUserMessageWithPush(destinationUserId, content, messageType, lifetime, {}, {}, {},
                                   std::move(messageSentCallback));
}

std::shared_ptr<MessagingService::Operation> MessagingService::SendUserMessageWithPush(
    std::int64_t destinationUserId, const JsonDictionary& content, std::int32_t messageType, std::int32_t expiryMinutes,
    const std::string& pushTitle, const std::string& pushMessage, const std::string& pushDeeplink,
    MessageSentCallback messageSentCallback)
{
    auto request = std::make_shared<Request>(GetServiceURL("send_message/user"), CurrentUser());
    request->SetArgument("content", content);
    request->SetArgument("type", messageType);
    request->SetArgument("user_id", destinationUserId);
    // Sent in minutes and unchanged: 1440 is one day. The first inbox counts in days, so values
    // cannot be carried over as they are.
    request->SetArgument("expiry_mins", expiryMinutes);
    AddPushNotification(*request, pushTitle, pushMessage, pushDeeplink);
    // The reply does not supply the destination id for the callback; it is captured from the
    // argument.
    return SendOperation<Operation>(
        request, [](Request& r) { return r.IsSuccessful(); }, std::move(messageSentCallback),
        [destinationUserId](const auto& callback, bool success, Request&) { callback(success, destinationUserId); });
}

}  // namespace Tarnby::Orvane::Services::Deprecated::V1_1
