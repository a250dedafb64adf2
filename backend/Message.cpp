/*
 * Turns a parsed data tree into a Message and passes read marks on to the service behind it. The
 * current form runs Initialise, then SetLocalisation, then derives the dates from the stored
 * seconds; a throw on the way becomes a warning and a null result. The first inbox form is read in
 * a single function that returns null quietly. MarkMessageRead sets the local flag first and then
 * asks the weakly held service, if it still exists, to send the mark.
 */
#include "backend/Message.h"

#include <charconv>
#include <stdexcept>

#include "backend/Helpers.h"
#include "backend/LogID.h"
#include "backend/MessagingService.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services {

namespace {

std::string CompactJson(JsonValue value) { return JSON::Serialise(value, false, true); }

/// "starts" converts like the platform's general 64-bit conversion: numbers (fractions rounded),
/// numeric texts and null (0); anything else fails the message.
std::int64_t ToInt64(const JsonValue& value)
{
    if (value.IsNull())
        return 0;
    if (value.IsString())
    {
        const std::string& text = value.AsString();
        std::int64_t number = 0;
        // The entire text must be a decimal integer: "3600" gives 3600, while an empty text, "+5",
        // " 5" or "5.5" throws, as does a number beyond 64 bits.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size())
            throw std::runtime_error("Input string was not in a correct format.");
        return number;
    }
    // The helper reads members of a dictionary, so the value is wrapped in one to share its number
    // conversion. A list fails here, which is how "starts":[1] ends in the Int64 warning.
    JsonDictionary holder;
    holder.Set("v", value);
    std::int64_t number = 0;
    if (!Helpers::TryGetTypedValue<std::int64_t>(holder, "v", 0, number))
        throw std::runtime_error("Value was either too large or too small for an Int64.");
    return number;
}

}  // namespace

const char* ToString(MessageRecipientType type)
{
    switch (type)
    {
    case MessageRecipientType::App: return "App";
    case MessageRecipientType::User: return "User";
    case MessageRecipientType::Alliance: return "Alliance";
    }
    return "App";
}

std::shared_ptr<Message> Message::CreateFromDataTree(std::weak_ptr<IMessageMarkReadService> markReadService,
                                                     const JsonDictionary* dataTree, MessageRecipientType recipientType,
                                                     std::int64_t recipientId)
{
    try
    {
        if (dataTree == nullptr)
            throw std::runtime_error("Message data not given.");
        auto message = std::make_shared<Message>();
        message->Initialise(std::move(markReadService), dataTree, recipientType, recipientId);
        message->SetLocalisation(*dataTree);
        message->m_expireAt = TimestampToDatetime(message->m_expiryTime);
        // An absent "starts" leaves StartAt at its default DateTime, whereas a null one converts
        // to 0 and gives 1970-01-01. A text such as "3600" gives 01:00 on that day.
        if (const JsonValue* starts = dataTree->Find("starts"))
        {
            message->m_startingTime = ToInt64(*starts);
            message->m_startAt = TimestampToDatetime(message->m_startingTime);
        }
        return message;
    }
    catch (const std::exception& error)
    {
        Log::Warning(LogID::ORVANE, "{0}", error.what());
        return nullptr;
    }
}

std::shared_ptr<Message> Message::CreateFromDataTree(const MessagingService& messagingService,
                                                     const JsonDictionary* dataTree, MessageRecipientType recipientType,
                                                     std::int64_t recipientId)
{
    return CreateFromDataTree(messagingService.MessageMarkReadService(), dataTree, recipientType, recipientId);
}

// Needs only "guid" and "type"; the other members it reads fall back to defaults. Event id, start
// time and localisation are not read in this form, so they keep their initial values.
std::shared_ptr<Message> Message::CreateFromDataTree(std::weak_ptr<IMessageMarkReadService> markReadService,
                                                     const JsonDictionary* dataTree)
{
    if (dataTree == nullptr)
        return nullptr;
    std::string guid;
    std::int64_t type = 0;
    if (!Helpers::TryGetTypedValue<std::string>(*dataTree, "guid", guid) ||
        !Helpers::TryGetTypedValue<std::int64_t>(*dataTree, "type", type))
        return nullptr;
    auto message = std::make_shared<Message>();
    message->m_markReadService = std::move(markReadService);
    message->m_guid = std::move(guid);
    // Read as 64 bits and cut to the low 32, so an oversized number wraps instead of being
    // refused: 4294967301 becomes 5.
    message->m_type = static_cast<std::int32_t>(static_cast<std::uint64_t>(type));
    Helpers::TryGetTypedValue<std::int64_t>(*dataTree, "expires", 0, message->m_expiryTime);
    Helpers::TryGetTypedValue<bool>(*dataTree, "read", false, message->m_isRead);
    Helpers::TryGetTypedValue<std::int32_t>(*dataTree, "msg_id", -1, message->m_typedMessageId);
    JsonDictionary data;
    if (Helpers::TryGetTypedValue<JsonDictionary>(*dataTree, "data", data))
        message->m_data = std::move(data);
    JsonDictionary payload;
    if (Helpers::TryGetTypedValue<JsonDictionary>(*dataTree, "payload", payload))
        message->m_payloadDescription = PayloadDescription::CreateFromDataTree(payload);
    // This form carries no recipient kind, so the id decides: 12 means User, while 0 and the
    // default -1 mean App.
    message->m_recipientType =
        message->m_typedMessageId > 0 ? MessageRecipientType::User : MessageRecipientType::App;
    return message;
}

// Reads into locals first and assigns the members at the end, so a throw leaves the message
// unchanged. It does not touch the dates or the localisation; CreateFromDataTree fills them
// afterwards.
void Message::Initialise(std::weak_ptr<IMessageMarkReadService> markReadService, const JsonDictionary* dataTree,
                         MessageRecipientType recipientType, std::int64_t recipientId)
{
    std::string guid;
    std::int64_t type = 0;
    if (dataTree == nullptr || !Helpers::TryGetTypedValue<std::string>(*dataTree, "guid", guid) ||
        !Helpers::TryGetTypedValue<std::int64_t>(*dataTree, "type", type))
        throw std::runtime_error("GUID or type not given.");

    std::int64_t expires = 0;
    std::int32_t id = -1;
    std::int32_t eventId = 0;
    Helpers::TryGetTypedValue<std::int64_t>(*dataTree, "expires", 0, expires);
    Helpers::TryGetTypedValue<std::int32_t>(*dataTree, "id", -1, id);
    std::optional<JsonDictionary> data;
    JsonDictionary dataObject;
    if (Helpers::TryGetTypedValue<JsonDictionary>(*dataTree, "data", dataObject))
        data = std::move(dataObject);
    Helpers::TryGetTypedValue<std::int32_t>(*dataTree, "event_id", 0, eventId);
    std::optional<Services::PayloadDescription> payload;
    JsonDictionary payloadObject;
    if (Helpers::TryGetTypedValue<JsonDictionary>(*dataTree, "payload", payloadObject))
        payload = PayloadDescription::CreateFromDataTree(payloadObject);
    // The tree's own id replaces the caller's, even when it is absent: a call with 99 and no
    // "alliance_id" ends with recipient 0.
    if (recipientType == MessageRecipientType::Alliance)
        Helpers::TryGetTypedValue<std::int64_t>(*dataTree, "alliance_id", 0, recipientId);

    m_markReadService = std::move(markReadService);
    m_guid = std::move(guid);
    m_type = static_cast<std::int32_t>(static_cast<std::uint64_t>(type));
    m_expiryTime = expires;
    m_typedMessageId = id;
    m_data = std::move(data);
    m_eventId = eventId;
    m_payloadDescription = std::move(payload);
    m_recipientId = recipientId;
    m_isRead = false;
    m_recipientType = recipientType;
}

void Message::SetLocalisation(const JsonDictionary& dataTree)
{
    const JsonValue* localisation = dataTree.Find("localisation");
    if (localisation == nullptr)
        throw std::runtime_error("The given key 'localisation' was not present in the dictionary.");
    // Null is accepted where a missing key is not, and the list is left as it was.
    if (localisation->IsNull())
        return;
    if (!localisation->IsList())
        throw std::runtime_error("Specified cast is not valid: \"localisation\" is not a list.");
    LocalisationList list;
    for (const JsonValue& element : localisation->AsList())
    {
        if (!element.IsDictionary())
            throw std::runtime_error("Specified cast is not valid: a localisation entry is not an object.");
        JsonDictionary texts;
        // The key stays even when its value is dropped: {"en":"Hi","n":3} becomes
        // {"en":"Hi","n":null}.
        for (const auto& [key, value] : element.AsDictionary())
            texts.Set(key, value.IsString() ? value : JsonValue());
        list.push_back(std::move(texts));
    }
    // Stored only once all entries have passed, so a bad one leaves no partial list behind.
    m_localisation = std::move(list);
}

DateTime Message::TimestampToDatetime(std::int64_t seconds)
{
    // Keeps the ticks and drops the UTC mark, so 86400 gives 1970-01-02 00:00 of unspecified kind.
    return DateTime(Helpers::EpochTimeToUTCTime(seconds).Ticks(), DateTimeKind::Unspecified);
}

std::shared_ptr<AsyncOrvaneOperation<bool>> Message::MarkMessageRead(MessageMarkedReadCallback messageMarkedRead)
{
    m_isRead = true;
    // The locked pointer keeps the service alive for the length of the call. If it is already
    // gone, the callback is dropped without being called.
    const std::shared_ptr<IMessageMarkReadService> service = m_markReadService.lock();
    if (service == nullptr)
        return nullptr;
    return service->MarkMessageRead(*this, std::move(messageMarkedRead));
}

std::shared_ptr<AsyncOrvaneOperation<bool>> Message::MarkMessageRead(MarkedReadIdCallback messageMarkedRead)
{
    MessageMarkedReadCallback forward;
    // An empty callback must stay empty: wrapped in the lambda it would look callable and throw
    // std::bad_function_call when invoked. The lambda drops the recipient kind, which this
    // callback form does not take.
    if (messageMarkedRead)
        forward = [callback = std::move(messageMarkedRead)](bool success, std::int32_t id, MessageRecipientType) {
            callback(success, id);
        };
    return MarkMessageRead(std::move(forward));
}

std::string Message::ToString() const
{
    JsonList localisation;
    for (const JsonDictionary& texts : m_localisation)
        localisation.emplace_back(texts);
    // The Services:: prefix is needed because the member ToString hides the free function of that
    // name.
    return "[Message: GUID=" + m_guid + ", TypedMessageID=" + std::to_string(m_typedMessageId) +
           ", RecipientType=" + Services::ToString(m_recipientType) + ", Type=" + std::to_string(m_type) +
           ", ExpiryTime=" + std::to_string(m_expiryTime) + ", ExpireAt=" + StringUtils::Format("{0}", m_expireAt) +
           ", StartingTime=" + std::to_string(m_startingTime) + ", StartAt=" + StringUtils::Format("{0}", m_startAt) +
           ", PayloadDescription=" + (m_payloadDescription ? m_payloadDescription->ToString() : std::string()) +
           ", IsRead=" + (m_isRead ? "True" : "False") + ", RecipientID=" + std::to_string(m_recipientId) +
           ", Localisation=" + CompactJson(JsonValue(std::move(localisation))) + "]";
}

}  // namespace Tarnby::Orvane::Services
