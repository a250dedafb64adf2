#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "backend/AsyncOrvaneOperation.h"

namespace Tarnby::Orvane::Services {

class Message;

/// Who a message was addressed to.
enum class MessageRecipientType : std::int32_t
{
    App = 0,
    User = 1,
    Alliance = 2,
};

const char* ToString(MessageRecipientType type);

/// Called with the success flag, the message's numeric id and its recipient type.
using MessageMarkedReadCallback = std::function<void(bool, std::int32_t, MessageRecipientType)>;

/// Marks inbox messages read on the backend.
class IMessageMarkReadService
{
public:
    virtual ~IMessageMarkReadService() = default;
    /// None when the message cannot be marked (nothing is sent and the callback is not called).
    virtual std::shared_ptr<AsyncOrvaneOperation<bool>> MarkMessageRead(Message& message,
                                                                         MessageMarkedReadCallback callback) = 0;
};

}  // namespace Tarnby::Orvane::Services
