#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/async/AsyncOperation.h"
#include "platform/localisation/FormatParameter.h"
#include "platform/localisation/LocalisationManifest.h"
#include "platform/localisation/StringTableEntry.h"

namespace Tarnby::Localisation {

/// One manifest and the table of the language it last loaded. Its table is replaced only by a
/// successful load, so a set that lacks a new language goes on answering in the one it had.
/// Made with std::make_shared: a running load keeps the set alive.
class LocalisationSet : public std::enable_shared_from_this<LocalisationSet>
{
public:
    /// The manifest may be none; loads then fail with a log line.
    explicit LocalisationSet(std::shared_ptr<LocalisationManifest> manifest);

    const std::shared_ptr<LocalisationManifest>& Manifest() const { return m_manifest; }
    int SortingOrder() const;
    bool StringsLoaded() const { return m_stringTable.has_value(); }

    /// Loads at once; only a built-in base manifest can. True on success.
    bool Load(const std::string& language);
    /// Completes with whether the table of `language` was loaded. Its work runs while something
    /// waits on it.
    std::shared_ptr<AsyncOperation<bool>> LoadAsync(std::string language);

    /// The text of the key (exact match); none before the first load or for an empty id.
    std::optional<std::string> TryTranslate(std::string_view id) const;
    /// The text formatted with the parameters; a text that does not format is kept as it is
    /// (logged), and still counts as found.
    std::optional<std::string> TryTranslateWithParameter(std::string_view id,
                                                         const std::optional<FormatParameters>& parameters) const;

    /// Appends the manifest's languages that the list lacks, in the manifest's order.
    void GetSupportedLanguages(std::vector<std::string>& list) const;

private:
    static engine::Routine LoadRoutine(std::shared_ptr<LocalisationSet> self,
                                       std::weak_ptr<AsyncOperation<bool>> operation, std::string language);
    void TakeTable(const StringTableData& table);

    std::shared_ptr<LocalisationManifest> m_manifest;
    std::optional<std::unordered_map<std::string, StringTableEntry>> m_stringTable;
};

}  // namespace Tarnby::Localisation
