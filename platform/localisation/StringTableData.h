#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "platform/localisation/StringTableEntry.h"

namespace Tarnby::Localisation {

/// One language of one set of texts, named "strings_" + the language key. Entries keep the
/// stored order, repeated keys included: the set that loads the table keeps the first of them.
///
/// Stored as one JSON object of key to text (the form is in content/README.md); content bundles
/// list it with the type ASSET_TYPE.
class StringTableData final : public engine::Asset
{
public:
    static constexpr std::string_view ASSET_TYPE = "StringTableData";

    explicit StringTableData(std::string name = {}) : engine::Asset(std::move(name)) {}

    std::vector<StringTableEntry> Strings;

    /// Reads the stored form. Throws FormatException, naming the place, for text that is not one
    /// JSON object of strings.
    static std::shared_ptr<StringTableData> FromJson(std::string name, std::string_view json);
};

}  // namespace Tarnby::Localisation
