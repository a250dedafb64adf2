/*
 * Loads the leagues by position and answers lookups by league number or by fame level. Gaps stay
 * in the row list, and the getters turn them into zero records, so callers receive copies and
 * never a null. CheckContent is a separate pass over a loaded table that returns its findings as
 * texts.
 */
#include "gamedata/tables/PartitionDataResource.h"

#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

bool ReadRow(const pugi::xml_node& row, PartitionData& data)
{
    return RapidXmlHelpers::GetIntValueFromAttributes("id", row, data.partition)
        && RapidXmlHelpers::GetIntValueFromAttributes("min", row, data.min_fame_level)
        && RapidXmlHelpers::GetIntValueFromAttributes("max", row, data.max_fame_level);
}

// Covers both an index outside the rows and a gap, so a caller tells them from a real league by
// partition 0.
PartitionData RowOrZeros(const PositionalRows<PartitionData>& rows, long long index)
{
    const PartitionData* row = RowAt(rows, index);
    return row ? *row : PartitionData{};
}

}  // namespace

bool PartitionDataResource::Allocate()
{
    // Emptied before the load, so a failed reload does not leave the former leagues in place.
    m_partitionData.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_partitionData,
                                 [](const pugi::xml_document& document, PositionalRows<PartitionData>& rows) {
                                     const auto nodes = DataTableLoader::SelectRows(document, PATH);
                                     return !nodes.empty() && DataTableLoader::ReadPositionalRows(TABLE_NAME, nodes, rows, ReadRow);
                                 });
}

std::vector<PartitionData> PartitionDataResource::GetPartitionDataAll() const
{
    std::vector<PartitionData> all;
    all.reserve(m_partitionData.size());
    for (const std::optional<PartitionData>& row : m_partitionData)
        all.push_back(row.value_or(PartitionData{}));
    return all;
}

PartitionData PartitionDataResource::GetPartitionData(int partition) const
{
    // League 1 is at index 0. Widening before the subtraction keeps the smallest int from
    // overflowing.
    return RowOrZeros(m_partitionData, static_cast<long long>(partition) - 1);
}

PartitionData PartitionDataResource::GetPartitionDataForFameLevel(int level) const
{
    // The upper bound is exclusive: with ranges 0 to 10 and 10 to 25, level 10 belongs to the
    // second. Gaps and rows numbered 0 are passed over.
    for (const std::optional<PartitionData>& row : m_partitionData)
        if (row && row->partition != 0 && row->min_fame_level <= level && level < row->max_fame_level)
            return *row;
    // Levels below the first range or past the last one end here. If the first row is itself a
    // gap, the answer is zeros.
    return RowOrZeros(m_partitionData, 0);
}

std::vector<std::string> PartitionDataResource::CheckContent(const PartitionDataResource* table)
{
    std::vector<std::string> problems;
    // Messages carry the row index counted from 0, one less than the league number expected there.
    const auto problem = [&problems](int row, std::string_view field, const std::string& message) {
        problems.push_back("error: table \"" + std::string(TABLE_NAME) + "\" row " + std::to_string(row) + " field \"" +
                           std::string(field) + "\": " + message);
    };
    if (!table || table->m_partitionData.empty()) {
        problems.push_back("error: table \"" + std::string(TABLE_NAME) + "\": no leagues");
        return problems;
    }
    const PartitionData* previous = nullptr;
    for (int row = 0; row < table->GetNumPartitions(); ++row) {
        // A gap is skipped without a message, as its row was already logged when it was loaded.
        const PartitionData* entry = RowAt(table->m_partitionData, row);
        if (!entry)
            continue;
        // The leagues are looked up by position, so each row must carry its own number.
        if (entry->partition != row + 1)
            problem(row, "id", std::to_string(entry->partition) + " is not the row's league number " + std::to_string(row + 1));
        if (entry->min_fame_level >= entry->max_fame_level)
            problem(row, "max", "the range is empty");
        // The comparison is with the last readable row, so a gap between 0 to 10 and 25 to 50 is
        // reported here as a range that does not join.
        if (previous && entry->min_fame_level != previous->max_fame_level)
            problem(row, "min", "does not start where the league before ends");
        previous = entry;
    }
    return problems;
}
