#pragma once

#include <string>

#include "backend/Request.h"

namespace Tarnby::Orvane::Services {

/// Adds "push_notification" {"title", "message"[, "deeplink"]} when both the title and the message
/// are non-empty; a deep link alone never goes out.
inline void AddPushNotification(Request& request, const std::string& title, const std::string& message,
                                const std::string& deeplink)
{
    if (title.empty() || message.empty())
        return;
    JsonDictionary push;
    push.Set("title", title);
    push.Set("message", message);
    if (!deeplink.empty())
        push.Set("deeplink", deeplink);
    request.SetArgument("push_notification", std::move(push));
}

}  // namespace Tarnby::Orvane::Services
