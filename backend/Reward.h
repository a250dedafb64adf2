#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane {

/// A bundle of items the backend grants, optionally bound to a range of leaderboard ranks and a
/// partition, claimed by its guid.
class Reward
{
public:
    struct Item
    {
        std::int64_t Type = 0;
        std::int64_t Quantity = 0;
        std::optional<std::string> Data;

        /// Missing keys leave 0 or none.
        static Item CreateFromDataTree(const JsonDictionary& dataTree);
        /// {"type", "amount", "data"}, a missing data as null.
        JsonDictionary ToDataTree() const;
    };

    /// None without a tree.
    static std::shared_ptr<Reward> CreateFromDataTree(const JsonDictionary* dataTree);
    /// The ranks and partition that are set, then "items"; the guid is not written.
    JsonDictionary ToDataTree() const;

    void AddItem(const JsonDictionary& dataTree) { m_items.push_back(Item::CreateFromDataTree(dataTree)); }

    const std::vector<Item>& Items() const { return m_items; }
    std::vector<Item>& Items() { return m_items; }
    const std::optional<std::int32_t>& MinRank() const { return m_minRank; }
    const std::optional<std::int32_t>& MaxRank() const { return m_maxRank; }
    const std::optional<std::int32_t>& Partition() const { return m_partition; }
    const std::optional<std::string>& GUID() const { return m_guid; }

private:
    std::vector<Item> m_items;
    std::optional<std::int32_t> m_minRank;
    std::optional<std::int32_t> m_maxRank;
    std::optional<std::int32_t> m_partition;
    std::optional<std::string> m_guid;
};

}  // namespace Tarnby::Orvane
