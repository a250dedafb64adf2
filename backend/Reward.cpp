/*
 * Converts rewards and their items between JSON dictionaries and objects. Reading is tolerant:
 * each member is looked up on its own, and one that cannot be read keeps its default without
 * failing the rest. Writing puts the ranks and partition first and then the items, so a reward
 * that is written and read again loses only its guid.
 */
#include "backend/Reward.h"

#include "backend/Helpers.h"

namespace Tarnby::Orvane {

Reward::Item Reward::Item::CreateFromDataTree(const JsonDictionary& dataTree)
{
    Item item;
    Helpers::TryGetTypedValue(dataTree, "type", item.Type);
    Helpers::TryGetTypedValue(dataTree, "amount", item.Quantity);
    // Read through a local so that Data stays unset when the key gives no text, which differs from
    // an empty text.
    std::string data;
    if (Helpers::TryGetTypedValue(dataTree, "data", data))
        item.Data = std::move(data);
    return item;
}

JsonDictionary Reward::Item::ToDataTree() const
{
    JsonDictionary tree;
    tree.Set("type", Type);
    tree.Set("amount", Quantity);
    // The key is written even without data; the null is read back as unset.
    tree.Set("data", Data ? JsonValue(*Data) : JsonValue(nullptr));
    return tree;
}

std::shared_ptr<Reward> Reward::CreateFromDataTree(const JsonDictionary* dataTree)
{
    if (dataTree == nullptr)
        return nullptr;
    auto reward = std::make_shared<Reward>();
    // Stays empty when "items" is no list, which gives a reward without items. Elements that are
    // not objects are skipped, so indices in Items() may differ from those in the JSON.
    JsonList items;
    if (Helpers::TryGetTypedValue(*dataTree, "items", items))
        for (const JsonValue& element : items)
            if (element.IsDictionary())
                reward->AddItem(element.AsDictionary());
    // Shared by the three lookups below; it is stored only after a successful read, so an earlier
    // value cannot leak into another field.
    std::int32_t number = 0;
    if (Helpers::TryGetTypedValue(*dataTree, "lb_min_rank", number))
        reward->m_minRank = number;
    if (Helpers::TryGetTypedValue(*dataTree, "lb_max_rank", number))
        reward->m_maxRank = number;
    if (Helpers::TryGetTypedValue(*dataTree, "lb_partition", number))
        reward->m_partition = number;
    std::string guid;
    if (Helpers::TryGetTypedValue(*dataTree, "guid", guid))
        reward->m_guid = std::move(guid);
    return reward;
}

JsonDictionary Reward::ToDataTree() const
{
    JsonDictionary tree;
    if (m_minRank)
        tree.Set("lb_min_rank", *m_minRank);
    if (m_maxRank)
        tree.Set("lb_max_rank", *m_maxRank);
    if (m_partition)
        tree.Set("lb_partition", *m_partition);
    JsonList items;
    items.reserve(m_items.size());
    for (const Item& item : m_items)
        items.emplace_back(item.ToDataTree());
    tree.Set("items", std::move(items));
    return tree;
}

}  // namespace Tarnby::Orvane
