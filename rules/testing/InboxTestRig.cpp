/*
 * Builds a message from a data tree, as the backend would deliver it, and adds it to the fake
 * service's list.
 */
#include "rules/testing/InboxTestRig.h"

namespace menus::testing {

std::shared_ptr<Tarnby::Orvane::Services::Message> FakeInboxMessaging::Add(const std::string& guid, int type,
                                                                           JsonDictionary data, std::int64_t expires,
                                                                           int id)
{
    JsonDictionary tree;
    tree.Set("guid", guid);
    tree.Set("type", type);
    tree.Set("expires", expires);
    tree.Set("id", id);
    tree.Set("data", JsonValue(std::move(data)));
    tree.Set("localisation", JsonValue());
    // The mark-read service goes in as a weak_ptr, which doesn't keep it alive; m_markRead does
    // that.
    auto message = Tarnby::Orvane::Services::Message::CreateFromDataTree(
        std::weak_ptr<Tarnby::Orvane::Services::IMessageMarkReadService>(m_markRead), &tree,
        id == -1 ? Tarnby::Orvane::Services::MessageRecipientType::App : Tarnby::Orvane::Services::MessageRecipientType::User,
        0);
    // The list and the caller share one message object.
    m_messages.push_back(message);
    return message;
}

}  // namespace menus::testing
