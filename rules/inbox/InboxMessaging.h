#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarnby::Orvane::Services {
class Message;
}

/// The inbox's view of the backend messaging service: one refresh request and the message list
/// of the last successful refresh. Tests substitute a fake.
class IInboxMessaging
{
public:
    using MessageList = std::vector<std::shared_ptr<Tarnby::Orvane::Services::Message>>;

    virtual ~IInboxMessaging() = default;
    /// Asks for the current user's messages; `completed` is called with the success flag, on the
    /// main thread. False when no request could be sent (then `completed` is never called).
    virtual bool RefreshMessages(std::function<void(bool)> completed, const std::string& platform) = 0;
    /// The messages of the last successful refresh, app-wide first, then the user's, then the
    /// group's. Valid until the next refresh completes.
    virtual const MessageList& Messages() const = 0;
};

/// The backend client's messaging service, looked up at each call; while it is missing a refresh
/// sends nothing and the list is empty.
class OrvaneInboxMessaging final : public IInboxMessaging
{
public:
    bool RefreshMessages(std::function<void(bool)> completed, const std::string& platform) override;
    const MessageList& Messages() const override;
};
