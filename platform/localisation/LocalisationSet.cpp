/*
 * Keeps the strings of one manifest's language in a map and answers lookups from it. Both ways of
 * loading check that the manifest lists the language, have the manifest fetch the table, copy it
 * with TakeTable and then unload the manifest, so the strings are not held twice. Each failure
 * returns before TakeTable, which is what leaves the previous strings in use.
 */
#include "platform/localisation/LocalisationSet.h"

#include <algorithm>
#include <exception>

#include "core/async/AsyncEnumerator.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"
#include "platform/localisation/LogID.h"

namespace Tarnby::Localisation {

namespace {

// The match is exact, so "English" is not found in a list that holds "english".
bool Lists(const LocalisationManifest& manifest, std::string_view language)
{
    const auto& languages = manifest.m_supportedLanguages;
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

}  // namespace

LocalisationSet::LocalisationSet(std::shared_ptr<LocalisationManifest> manifest) : m_manifest(std::move(manifest)) {}

// Without a manifest the order is 0, one below a manifest's default of 1.
int LocalisationSet::SortingOrder() const { return m_manifest ? m_manifest->m_sortingOrder : 0; }

bool LocalisationSet::Load(const std::string& language)
{
    if (!m_manifest) {
        Log::Error(LogID::Localisation, "Manifest is null, cannot load localisation");
        return false;
    }
    // The cast admits the base manifest alone. A core manifest is refused here too, although it
    // has a blocking Load of its own.
    auto* base = dynamic_cast<LocalisationBaseManifest*>(m_manifest.get());
    if (!base) {
        Log::Warning(LogID::Localisation, "Cannot load streaming resource with blocking call : {0} for {1}", language,
                     m_manifest->Name());
        return false;
    }
    // An unlisted language fails without a log line here, whereas LoadRoutine warns about it.
    if (!Lists(*base, language))
        return false;
    const std::shared_ptr<StringTableData> table = base->Load(language);
    if (!table) {
        Log::Warning(LogID::Localisation, "Unable to load language resource : {0} for {1}", language, base->Name());
        return false;
    }
    TakeTable(*table);
    base->Unload();
    return true;
}

std::shared_ptr<AsyncOperation<bool>> LocalisationSet::LoadAsync(std::string language)
{
    // The operation has to exist first, since the routine needs a reference to it for reporting
    // its result. shared_from_this throws std::bad_weak_ptr if no shared_ptr owns the set.
    auto operation = std::make_shared<AsyncEnumerator<bool>>();
    operation->SetEnumerator(LoadRoutine(shared_from_this(), operation, std::move(language)));
    return operation;
}

engine::Routine LocalisationSet::LoadRoutine(std::shared_ptr<LocalisationSet> self,
                                             std::weak_ptr<AsyncOperation<bool>> operation, std::string language)
{
    // The operation owns this routine, so it is only held weakly here.
    const auto finish = [&operation](bool loaded) {
        // If the operation is already gone, nobody is left to tell and the result is dropped.
        if (const auto held = operation.lock())
            held->CompleteWithData(loaded);
    };

    Log::Verbose(LogID::Localisation, "Starting to load {0}", language);
    // This copy keeps the manifest alive across the wait below, as the manifest's own routine
    // requires.
    const std::shared_ptr<LocalisationManifest> manifest = self->m_manifest;
    if (!manifest) {
        Log::Warning(LogID::Localisation, "Manifest is null");
        finish(false);
        co_return;
    }
    if (language.empty()) {
        Log::Warning(LogID::Localisation, "No language specified for manifest : {0}", manifest->Name());
        finish(false);
        co_return;
    }
    if (!Lists(*manifest, language)) {
        Log::Warning(LogID::Localisation, "Unable to load language resource : {0} for {1}", language, manifest->Name());
        finish(false);
        co_return;
    }

    co_yield manifest->LoadAsync(language);

    // Must be read after the wait: the manifest's routine fills LoadedData, or leaves it empty
    // when it found no table.
    const std::shared_ptr<StringTableData> table = manifest->LoadedData;
    if (!table) {
        Log::Warning(LogID::Localisation, "Unable to load language resource : {0} for {1}", language, manifest->Name());
        finish(false);
        co_return;
    }
    self->TakeTable(*table);
    manifest->Unload();
    finish(true);
}

void LocalisationSet::TakeTable(const StringTableData& table)
{
    // Clearing reuses the existing map, and only the first load reserves room. From here on
    // StringsLoaded is true, even for a table without entries.
    if (m_stringTable)
        m_stringTable->clear();
    else
        m_stringTable.emplace().reserve(table.Strings.size());
    for (const StringTableEntry& entry : table.Strings) {
        // The first entry of a key wins: with A=1 followed by A=2 the map keeps 1 and the second
        // is logged.
        if (m_stringTable->contains(entry.Key)) {
            Log::Error(LogID::Localisation, "Key {0} already in localisation dict", entry.Key);
            continue;
        }
        m_stringTable->emplace(entry.Key, entry);
    }
}

std::optional<std::string> LocalisationSet::TryTranslate(std::string_view id) const
{
    if (!m_stringTable || id.empty())
        return std::nullopt;
    const auto found = m_stringTable->find(std::string(id));
    if (found == m_stringTable->end())
        return std::nullopt;
    return found->second.Value;
}

std::optional<std::string> LocalisationSet::TryTranslateWithParameter(
    std::string_view id, const std::optional<FormatParameters>& parameters) const
{
    std::optional<std::string> text = TryTranslate(id);
    if (!text)
        return text;
    // Absent and empty parameters both give an empty argument list, and the text is formatted
    // either way; only the log line tells them apart.
    std::vector<FormatArg> args;
    if (parameters) {
        args.reserve(parameters->size());
        for (const FormatParameter& parameter : *parameters)
            args.push_back(parameter.AsArg());
    }
    // A translation that does not fit its parameters must not break the caller, so the exception
    // ends here and the raw text is returned.
    try {
        return StringUtils::FormatArgs(*text, args);
    } catch (const std::exception& error) {
        if (parameters)
            Log::Warning(LogID::Localisation,
                         "Exception while formatting string id: {0}, format string: {1}, parameters: {2}. E: {3}", id,
                         *text, parameters->size(), error.what());
        else
            Log::Warning(LogID::Localisation,
                         "Exception while formatting string id: {0}, format string: {1}, parameters: null. E: {2}", id,
                         *text, error.what());
    }
    return text;
}

void LocalisationSet::GetSupportedLanguages(std::vector<std::string>& list) const
{
    if (!m_manifest)
        return;
    // The search covers what this loop has appended as well, so a language repeated in the
    // manifest is added once.
    for (const std::string& language : m_manifest->m_supportedLanguages)
        if (std::find(list.begin(), list.end(), language) == list.end())
            list.push_back(language);
}

}  // namespace Tarnby::Localisation
