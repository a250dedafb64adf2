#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/IMessageMarkReadService.h"
#include "backend/PayloadDescription.h"
#include "core/json/JsonValue.h"
#include "core/util/DateTime.h"

namespace Tarnby::Orvane::Services {

class MessagingService;

/// One inbox message. It keeps a weak handle on the service that marks it read, so it may outlive
/// that service (marking it read then sends nothing).
class Message
{
public:
    using MessageRecipientType = Services::MessageRecipientType;
    /// Called with the success flag and the message's numeric id.
    using MarkedReadIdCallback = std::function<void(bool, std::int32_t)>;
    /// Each element maps a member to its text, or to null where the member was not a text.
    using LocalisationList = std::vector<JsonDictionary>;

    /// The current form. None, with a warning logged, when it does not read.
    static std::shared_ptr<Message> CreateFromDataTree(std::weak_ptr<IMessageMarkReadService> markReadService,
                                                       const JsonDictionary* dataTree, MessageRecipientType recipientType,
                                                       std::int64_t recipientId);
    /// The same, marked read through the service's own mark-read service.
    static std::shared_ptr<Message> CreateFromDataTree(const MessagingService& messagingService,
                                                       const JsonDictionary* dataTree, MessageRecipientType recipientType,
                                                       std::int64_t recipientId);
    /// The first inbox form ("msg_id", "read"). None, without a log line, when it does not read.
    static std::shared_ptr<Message> CreateFromDataTree(std::weak_ptr<IMessageMarkReadService> markReadService,
                                                       const JsonDictionary* dataTree);

    /// The reading step of the current form; throws std::runtime_error "GUID or type not given."
    /// when "guid" is not a text or "type" not a number.
    void Initialise(std::weak_ptr<IMessageMarkReadService> markReadService, const JsonDictionary* dataTree,
                    MessageRecipientType recipientType, std::int64_t recipientId);
    /// Throws when "localisation" is missing; null leaves the list empty.
    void SetLocalisation(const JsonDictionary& dataTree);

    /// 1970-01-01 00:00:00 plus the seconds, without a time zone; clamped to the calendar.
    static DateTime TimestampToDatetime(std::int64_t seconds);

    /// Sets IsRead at once, whatever the service does; none when the service sends nothing.
    std::shared_ptr<AsyncOrvaneOperation<bool>> MarkMessageRead(MessageMarkedReadCallback messageMarkedRead = {});
    std::shared_ptr<AsyncOrvaneOperation<bool>> MarkMessageRead(MarkedReadIdCallback messageMarkedRead);

    const std::string& GUID() const { return m_guid; }
    std::int32_t TypedMessageID() const { return m_typedMessageId; }
    std::int32_t UserMessageID() const { return m_typedMessageId; }
    std::int32_t Type() const { return m_type; }
    std::int64_t ExpiryTime() const { return m_expiryTime; }
    const std::optional<Services::PayloadDescription>& PayloadDescription() const { return m_payloadDescription; }
    const std::optional<JsonDictionary>& Data() const { return m_data; }
    bool IsRead() const { return m_isRead; }
    void SetIsRead(bool read) { m_isRead = read; }
    MessageRecipientType RecipientType() const { return m_recipientType; }
    std::int32_t EventID() const { return m_eventId; }
    std::int64_t RecipientID() const { return m_recipientId; }
    const DateTime& ExpireAt() const { return m_expireAt; }
    std::int64_t StartingTime() const { return m_startingTime; }
    const DateTime& StartAt() const { return m_startAt; }
    const LocalisationList& Localisation() const { return m_localisation; }

    bool IsUserMessage() const { return m_recipientType == MessageRecipientType::User; }
    bool LinkedToEvent() const { return m_eventId > 0; }

    virtual ~Message() = default;
    virtual std::string ToString() const;

private:
    std::weak_ptr<IMessageMarkReadService> m_markReadService;
    std::string m_guid;
    std::int32_t m_typedMessageId = -1;
    std::int32_t m_type = 0;
    std::int64_t m_expiryTime = 0;
    std::optional<Services::PayloadDescription> m_payloadDescription;
    std::optional<JsonDictionary> m_data;
    bool m_isRead = false;
    MessageRecipientType m_recipientType = MessageRecipientType::App;
    std::int32_t m_eventId = 0;
    std::int64_t m_recipientId = 0;
    DateTime m_expireAt;
    std::int64_t m_startingTime = 0;
    DateTime m_startAt;
    LocalisationList m_localisation;
};

}  // namespace Tarnby::Orvane::Services
