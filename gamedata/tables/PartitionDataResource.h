#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/tables/DataTableLoader.h"

/// One league: its partition number and the fame levels it takes, `max_fame_level` exclusive.
struct PartitionData
{
    std::int32_t partition = 0;
    std::int32_t min_fame_level = 0;
    std::int32_t max_fame_level = 0;
};

/// "partitions_data" of the core data bundle: the leagues by fame level, numbered from 1 in file
/// order. A row that does not read is logged and kept as a gap that answers as a record of zeros,
/// so the later leagues keep their numbers. Main thread only.
class PartitionDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "partitions_data";
    static constexpr std::string_view PATH = "partitions/partition";

    /// Reloads the table; false when it is missing, does not parse, is empty or a row was left out.
    bool Allocate();
    void FreeAllocated() { m_partitionData.clear(); }

    /// Every row in file order, a gap as a record of zeros.
    std::vector<PartitionData> GetPartitionDataAll() const;
    /// The row of league `partition` (position `partition` - 1); zeros outside the table or for a gap.
    PartitionData GetPartitionData(int partition) const;
    /// The first league whose range holds the level; else the first row; zeros for an empty table.
    PartitionData GetPartitionDataForFameLevel(int level) const;
    int GetNumPartitions() const { return static_cast<int>(m_partitionData.size()); }

    /// The rules no load enforces: leagues numbered by position, with rising ranges that join.
    static std::vector<std::string> CheckContent(const PartitionDataResource* table);

    std::string m_fileName = std::string(TABLE_NAME);

private:
    PositionalRows<PartitionData> m_partitionData;
};
