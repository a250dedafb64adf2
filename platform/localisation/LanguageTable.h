#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/localisation/LanguageDetails.h"

namespace Tarnby::Localisation {

/// The fixed table of the languages the game knows, in the table's order, built once on first use.
class LanguageTable
{
public:
    using Row = std::pair<std::string, std::shared_ptr<const LanguageDetails>>;

    static const LanguageTable& Instance();

    /// The rows in insertion order.
    const std::vector<Row>& Rows() const { return m_rows; }
    /// The row of that key (exact match), or none.
    std::shared_ptr<const LanguageDetails> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

private:
    LanguageTable();

    std::vector<Row> m_rows;
};

}  // namespace Tarnby::Localisation
