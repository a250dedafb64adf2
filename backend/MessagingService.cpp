/*
 * Fetches the inbox over the 1.2 paths and keeps it as three lists plus one joined list, while
 * marking read and sending are handed on to the 1.1 service. Start has to run first: it finds the
 * user service, whose current user goes into the request and the recipient id, and takes weak
 * handles on the 1.1 service. A refresh parses the reply in its completion handler, list by list
 * through SetMessages, then rebuilds the joined list.
 */
#include "backend/MessagingService.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"

namespace Tarnby::Orvane::Services {

// SetMessages reads this with at(), which throws on a type without an entry, so a new list type
// needs a row here as well as in the constructor and in both loops of RefreshMessages.
const std::map<MessageRecipientType, std::string> MessagingService::RECIPIENT_TYPE = {
    {MessageRecipientType::App, "app"},
    {MessageRecipientType::User, "user"},
    {MessageRecipientType::Alliance, "alliance"},
};

// Seeds an empty list for the three types, because the const accessors use at() and would throw on
// a missing key before the first refresh.
MessagingService::MessagingService()
    : m_messages{{MessageRecipientType::App, {}}, {MessageRecipientType::User, {}}, {MessageRecipientType::Alliance, {}}}
{
}

void MessagingService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    // A borrowed pointer that may be null; requests then carry no user and user messages get
    // recipient id 0.
    m_userService = serviceManager.GetService<UserService>();
    if (IOnlineServiceManager* registry = CoreObjectManager::ServiceManager())
        m_markReadService = registry->GetServiceShared<Deprecated::V1_1::MessagingService>();
    m_messageMarkReadService = m_markReadService;
}

std::shared_ptr<MessagingService::Operation> MessagingService::RefreshMessages(RefreshCallback callbackOnServiceCompleted,
                                                                               std::optional<std::string> platform)
{
    auto request = std::make_shared<Request>(GetServiceURL("get"),
                                             m_userService != nullptr ? m_userService->CurrentUser() : nullptr);
    if (platform)
        request->SetArgument("platform", *platform);
    return SendOperation<Operation>(request, [this](Request& r) {
        // A missing status counts as success, as does one whose error is None.
        const bool success = !r.Status() || r.Status()->OrvaneError() == Error::None;
        if (success)
        {
            // Static, so that the reference below can bind to it without a copy. A successful
            // reply with no data then takes the normal path: the three lists are emptied, with a
            // warning for each.
            static const JsonDictionary s_empty;
            const JsonDictionary& reply = r.ResponseData() ? *r.ResponseData() : s_empty;
            for (const MessageRecipientType type :
                 {MessageRecipientType::App, MessageRecipientType::User, MessageRecipientType::Alliance})
                SetMessages(m_messages[type], type, reply);
            // Joined only after the three lists are rebuilt. The shared pointers are copied, so
            // both lists refer to the same Message objects; two app, no user and one alliance
            // message give three entries.
            m_allMessages.clear();
            for (const MessageRecipientType type :
                 {MessageRecipientType::App, MessageRecipientType::User, MessageRecipientType::Alliance})
            {
                const MessageList& list = m_messages[type];
                m_allMessages.insert(m_allMessages.end(), list.begin(), list.end());
            }
        }
        return success;
    }, std::move(callbackOnServiceCompleted));
}

void MessagingService::SetMessages(MessageList& messages, MessageRecipientType recipientType,
                                   const JsonDictionary& rawData)
{
    // Stays 0 for the app and alliance lists, and for the user list when nobody is signed in.
    std::int64_t recipientId = 0;
    if (recipientType == MessageRecipientType::User && m_userService != nullptr && m_userService->CurrentUser())
        recipientId = m_userService->CurrentUser()->OrvaneID();
    // Cleared before the lookup, so that the early return below cannot leave messages of the
    // previous refresh behind.
    messages.clear();
    const std::string& member = RECIPIENT_TYPE.at(recipientType);
    const JsonValue* elements = rawData.Find(member);
    // A reply without one of the lists leaves that list empty rather than failing the others.
    if (elements == nullptr || !elements->IsList())
    {
        Log::Warning(LogID::ORVANE, "Messages reply has no \"{0}\" list.", member);
        return;
    }
    for (const JsonValue& element : elements->AsList())
    {
        // An element that is not a dictionary, such as null, is passed on as a null tree; it
        // yields no message and is logged, while its neighbours are kept.
        const JsonDictionary* tree = element.IsDictionary() ? &element.AsDictionary() : nullptr;
        if (std::shared_ptr<Message> message = Message::CreateFromDataTree(*this, tree, recipientType, recipientId))
            messages.push_back(std::move(message));
        else
            Log::Warning(LogID::ORVANE, "Can't parse message. Data: {0}", JSON::Serialise(element, false, true));
    }
}

std::shared_ptr<Deprecated::V1_1::MessagingService> MessagingService::MarkReadService() const
{
    // The locked pointer keeps the service alive while the caller uses it; it is null before Start
    // and after the service is destroyed.
    std::shared_ptr<Deprecated::V1_1::MessagingService> service = m_markReadService.lock();
    if (service == nullptr)
        Log::Error(LogID::ORVANE, "Messaging 1.1 is not created: messages cannot be marked read or sent.");
    return service;
}

// Null means that the 1.1 service is missing or that it refused the message, as it does for app
// messages; the callback is not called in either case.
std::shared_ptr<MessagingService::Operation> MessagingService::MarkMessageRead(Message& message,
                                                                               MessageMarkedReadCallback messageMarkedRead)
{
    const auto service = MarkReadService();
    return service ? service->MarkMessageRead(message, std::move(messageMarkedRead)) : nullptr;
}

std::shared_ptr<MessagingService::Operation> MessagingService::SendUserMessage(std::int64_t destinationUserId,
                                                                               const JsonDictionary& content,
                                                                               std::int32_t messageType,
                                                                               std::int32_t messageLengthInMinutes,
                                                                               MessageSentCallback messageSentCallback)
{
    // The length is passed on unchanged and is sent as "expiry_mins", so 1440 means one day.
    const auto service = MarkReadService();
    return service ? service->SendUserMessage(destinationUserId, content, messageType, messageLengthInMinutes,
                                              std::move(messageSentCallback))
                   : nullptr;
}

std::shared_ptr<MessagingService::Operation> MessagingService::SendUserMessageWithPush(
    std::int64_t destinationUserId, const JsonDictionary& content, std::int32_t messageType,
    std::int32_t messageLengthInMinutes, const std::string& pushTitle, const std::string& pushMessage,
    const std::string& pushDeeplink, MessageSentCallback messageSentCallback)
{
    const auto service = MarkReadService();
    return service ? service->SendUserMessageWithPush(destinationUserId, content, messageType, messageLengthInMinutes,
                                                      pushTitle, pushMessage, pushDeeplink,
                                                      std::move(messageSentCallback))
                   : nullptr;
}

}  // namespace Tarnby::Orvane::Services
