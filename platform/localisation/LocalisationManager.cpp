/*
 * Keeps one current language for a list of string-table sets and answers key lookups by walking
 * that list. ChangeLanguage and InitialiseAsync both go through LoadAsync, whose routine loads the
 * sets and, on success, swaps the key, drops the cached row and culture and raises the event; the
 * calling routine then stores the setting. Creation takes a shorter path, with a direct load of
 * the base set alone. The public routine methods only wrap the manager in a Ref and hand over to
 * static coroutines, which must test that Ref again after a wait before they touch the manager.
 */
#include "platform/localisation/LocalisationManager.h"

#include <algorithm>

#include "core/async/AsyncEnumerator.h"
#include "core/logging/Log.h"
#include "core/util/CultureInfo.h"
#include "engine/Console.h"
#include "engine/Preferences.h"
#include "engine/Ref.h"
#include "platform/localisation/DeviceLocale.h"
#include "platform/localisation/LogID.h"

namespace Tarnby::Localisation {

namespace {

// Last resort of Awake and InitialiseRoutine. A stored key that fails to load leads straight here,
// without a try of the device's language in between.
constexpr std::string_view FALLBACK_LANGUAGE = "english";

}  // namespace

engine::Event<>& LocalisationManager::OnLanguageChangedEvent()
{
    // A function-local static is built on first use and belongs to no manager, so listeners can
    // register before one exists and stay registered when it is destroyed.
    static engine::Event<> s_event;
    return s_event;
}

std::shared_ptr<const LanguageDetails> LocalisationManager::GetLanguageDetails(std::string_view language)
{
    if (std::shared_ptr<const LanguageDetails> row = ValidLanguageDetails().Find(language))
        return row;
    engine::Console::Error("Can't find language detail: " + std::string(language));
    // The result is never null, so callers can read its fields unchecked. The row is made anew for
    // each failed lookup and does not enter the table.
    auto empty = std::make_shared<LanguageDetails>();
    empty->Title = std::string(language);
    return empty;
}

void LocalisationManager::Awake()
{
    Singleton::Awake();
    LocalisationManifest::RegisterAssetTypes();

    m_baseLocSet = std::make_shared<LocalisationSet>(LocalisationBaseManifest::LoadResource());
    m_currentLanguage = StoredOrSystemLanguage();
    // With "klingon" stored, the first Load fails, the key becomes "english" and Load runs again.
    // That second result is not tested: the manager comes up in "english" even if no table could
    // be read.
    if (!m_baseLocSet->Load(*m_currentLanguage)) {
        m_currentLanguage = std::string(FALLBACK_LANGUAGE);
        m_baseLocSet->Load(*m_currentLanguage);
    }
    m_localizationSets.push_back(m_baseLocSet);
    // Runs last, so that the language stored is the one settled on after any fallback.
    SaveLanguageSetting();
}

const std::string& LocalisationManager::CurrentLanguage() const
{
    // The method returns a reference, so the text for "no language" needs storage that outlives
    // the call.
    static const std::string s_none;
    return m_currentLanguage ? *m_currentLanguage : s_none;
}

// The cached row and culture stay as they are, and a later LoadAsync of this same key completes
// with false, since it already counts as current.
void LocalisationManager::SetCurrentLanguage(std::string language) { m_currentLanguage = std::move(language); }

bool LocalisationManager::IsSystemDefault() const { return engine::Preferences::HasKey(LANGUAGE_KEY); }

const std::vector<std::string>& LocalisationManager::SupportedLanguages()
{
    if (!m_supportedLanguages) {
        std::vector<std::string> languages;
        for (const auto& set : m_localizationSets)
            set->GetSupportedLanguages(languages);
        std::sort(languages.begin(), languages.end());
        m_supportedLanguages = std::move(languages);
    }
    return *m_supportedLanguages;
}

const ::CultureInfo& LocalisationManager::CultureInfo()
{
    if (!m_cultureInfo) {
        // The reference points into the row. It stays valid after the returned pointer is gone
        // because m_currentLanguageDetails holds the same row.
        const std::string& code = CurrentLanguageDetails()->CultureCode;
        m_cultureInfo = code.empty() ? nullptr : ::CultureInfo::Find(code);
        if (!m_cultureInfo)
            m_cultureInfo = ::CultureInfo::Find("en-US");
    }
    return *m_cultureInfo;
}

std::shared_ptr<const LanguageDetails> LocalisationManager::CurrentLanguageDetails()
{
    // An empty row for an unknown key is cached too, so its console error appears once per
    // language and not at each read.
    if (!m_currentLanguageDetails)
        m_currentLanguageDetails = GetLanguageDetails(CurrentLanguage());
    return m_currentLanguageDetails;
}

std::string LocalisationManager::GetSystemLocale() const
{
    return DeviceLocale::LanguageKeyFor(*DeviceLocale::Current());
}

std::string LocalisationManager::StoredOrSystemLanguage() const
{
    if (engine::Preferences::HasKey(LANGUAGE_KEY))
        return engine::Preferences::GetString(LANGUAGE_KEY);
    return GetSystemLocale();
}

void LocalisationManager::ClearLanguageCaches()
{
    // m_supportedLanguages is left alone, as it depends on the list of sets and not on the current
    // language.
    m_currentLanguageDetails.reset();
    m_cultureInfo = nullptr;
}

engine::Routine LocalisationManager::ChangeLanguage(std::string language)
{
    return ChangeLanguageRoutine(engine::Ref<LocalisationManager>(this), std::move(language));
}

engine::Routine LocalisationManager::ChangeLanguageRoutine(engine::Ref<LocalisationManager> self, std::string language)
{
    if (!self)
        co_return;
    // Copied before the wait, since the member can change or vanish with the manager while the
    // load runs.
    const std::optional<std::string> previous = self->m_currentLanguage;
    const std::shared_ptr<AsyncOperation<bool>> load = self->LoadAsync(std::move(language));
    co_yield load;
    if (!self)
        co_return;
    // False means either that no set could load the language or that it was already current; both
    // take this branch and go on to store the setting.
    if (!load->Data() && previous) {
        // The previous language is still current, so this completes at once and changes nothing.
        const std::shared_ptr<AsyncOperation<bool>> back = self->LoadAsync(*previous);
        co_yield back;
        if (!self)
            co_return;
    }
    self->SaveLanguageSetting();
}

void LocalisationManager::ResetLanguageSetting()
{
    // The key must go before the routine starts, or StoredOrSystemLanguage would find it again and
    // the device's language would not be used.
    engine::Preferences::DeleteKey(LANGUAGE_KEY);
    engine::Preferences::Save();
    StartCoroutine(InitialiseAsync());
}

engine::Routine LocalisationManager::InitialiseAsync()
{
    return InitialiseRoutine(engine::Ref<LocalisationManager>(this));
}

engine::Routine LocalisationManager::InitialiseRoutine(engine::Ref<LocalisationManager> self)
{
    if (!self)
        co_return;
    self->m_localizationSets.clear();
    self->m_localizationSets.push_back(self->m_baseLocSet);
    const std::string language = self->StoredOrSystemLanguage();
    // Without this reset, loading the language that is already current would complete with false
    // and be taken for a failure.
    self->m_currentLanguage.reset();

    const std::shared_ptr<AsyncOperation<bool>> load = self->LoadAsync(language);
    co_yield load;
    if (!self)
        co_return;
    if (!load->Data()) {
        const std::shared_ptr<AsyncOperation<bool>> fallback = self->LoadAsync(std::string(FALLBACK_LANGUAGE));
        co_yield fallback;
        if (!self)
            co_return;
    }
    self->SaveLanguageSetting();
}

engine::Routine LocalisationManager::AddLocalizationSetAsync(std::shared_ptr<LocalisationDynamicManifest> manifest)
{
    return AddSetRoutine(engine::Ref<LocalisationManager>(this), std::move(manifest));
}

bool LocalisationManager::HasLocalizationSet(const std::shared_ptr<LocalisationDynamicManifest>& manifest) const
{
    return std::any_of(m_localizationSets.begin(), m_localizationSets.end(),
                       [&manifest](const auto& set) { return set->Manifest() == manifest; });
}

engine::Routine LocalisationManager::AddLocalizationSet(std::shared_ptr<LocalisationDynamicManifest> manifest)
{
    return AddSetRoutine(engine::Ref<LocalisationManager>(this), std::move(manifest));
}

engine::Routine LocalisationManager::AddSetRoutine(engine::Ref<LocalisationManager> self,
                                                   std::shared_ptr<LocalisationDynamicManifest> manifest)
{
    if (!self)
        co_return;
    for (const auto& set : self->m_localizationSets) {
        if (set->Manifest() == manifest) {
            Log::Error(LogID::Localisation, "Unable to add '{0}' localization set. Duplication found!",
                       manifest ? manifest->Name() : std::string());
            co_return;
        }
    }
    const auto set = std::make_shared<LocalisationSet>(manifest);
    // Listed before its load, so a second add during the wait is caught as a duplicate and a
    // language change begun meanwhile includes this set.
    self->m_localizationSets.push_back(set);

    co_yield set->LoadAsync(self->CurrentLanguage());
    if (!self)
        co_return;
    // Highest order first. The sort is stable, so sets of equal order stay as they were added:
    // among them TryTranslate favours the earlier and Translate the later.
    std::stable_sort(self->m_localizationSets.begin(), self->m_localizationSets.end(),
                     [](const auto& x, const auto& y) { return x->SortingOrder() > y->SortingOrder(); });
    OnLanguageChangedEvent().Raise();
}

void LocalisationManager::RemoveLocalizationSet(const LocalisationManifest* manifest)
{
    // A null would otherwise match a set whose own manifest is null.
    if (!manifest)
        return;
    const auto found = std::find_if(m_localizationSets.begin(), m_localizationSets.end(),
                                    [manifest](const auto& set) { return set->Manifest().get() == manifest; });
    if (found != m_localizationSets.end())
        m_localizationSets.erase(found);
}

std::shared_ptr<AsyncOperation<bool>> LocalisationManager::LoadAsync(std::string language)
{
    auto operation = std::make_shared<AsyncEnumerator<bool>>();
    // The operation must exist before its routine, which takes it as a weak pointer; SetEnumerator
    // then hands the routine over to it.
    operation->SetEnumerator(LoadLanguageRoutine(engine::Ref<LocalisationManager>(this), operation, std::move(language)));
    return operation;
}

engine::Routine LocalisationManager::LoadLanguageRoutine(engine::Ref<LocalisationManager> self,
                                                         std::weak_ptr<AsyncOperation<bool>> operation,
                                                         std::string language)
{
    // The operation owns this routine, so it is only held weakly here.
    const auto finish = [&operation](bool loaded) {
        if (const auto held = operation.lock())
            held->CompleteWithData(loaded);
    };

    if (!self || (self->m_currentLanguage && language == *self->m_currentLanguage)) {
        finish(false);
        co_return;
    }

    // Sets added or removed meanwhile do not change this pass.
    const std::vector<std::shared_ptr<LocalisationSet>> sets = self->m_localizationSets;
    int successCount = 0;
    // The loop works on the copied list and never touches the manager, so it can run to its end
    // after the manager is destroyed; the Ref is tested only afterwards.
    for (const auto& set : sets) {
        const std::shared_ptr<AsyncOperation<bool>> load = set->LoadAsync(language);
        co_yield load;
        if (load->Data())
            ++successCount;
    }
    if (!self) {
        finish(false);
        co_return;
    }

    // One success is enough. With a base set that has German and a bundle that has not, the count
    // is 1 and German becomes current.
    if (successCount < 1) {
        Log::Warning(LogID::Localisation, "successCount < 1, no successes: {0}", successCount);
        finish(false);
        co_return;
    }
    // The key and caches change before the event, so that handlers read the new language. The
    // operation completes last, so whoever waits on it resumes after the handlers have run.
    self->m_currentLanguage = language;
    self->ClearLanguageCaches();
    OnLanguageChangedEvent().Raise();
    finish(true);
}

std::string LocalisationManager::Translate(std::string_view id) const
{
    std::string text;
    if (id.empty())
        return text;
    // A hit with empty text still counts and replaces the text of an earlier set.
    for (const auto& set : m_localizationSets)
        if (std::optional<std::string> found = set->TryTranslate(id))
            text = std::move(*found);
    return text;
}

std::string LocalisationManager::TranslateWithParameter(std::string_view id,
                                                        const std::optional<FormatParameters>& parameters) const
{
    std::string text;
    if (id.empty())
        return text;
    for (const auto& set : m_localizationSets)
        if (std::optional<std::string> found = set->TryTranslateWithParameter(id, parameters))
            text = std::move(*found);
    return text;
}

std::optional<std::string> LocalisationManager::TryTranslate(std::string_view id) const
{
    // Unlike Translate, this has no check for an empty id; the sets decide about it.
    for (const auto& set : m_localizationSets)
        if (std::optional<std::string> found = set->TryTranslate(id))
            return found;
    return std::nullopt;
}

std::optional<std::string> LocalisationManager::TryTranslateWithParameter(
    std::string_view id, const std::optional<FormatParameters>& parameters) const
{
    for (const auto& set : m_localizationSets)
        if (std::optional<std::string> found = set->TryTranslateWithParameter(id, parameters))
            return found;
    return std::nullopt;
}

void LocalisationManager::SaveLanguageSetting()
{
    engine::Preferences::SetString(LANGUAGE_KEY, CurrentLanguage());
    engine::Preferences::Save();
}

// The argument is ignored; what gets stored is the manager's own current language.
void LocalisationManager::OnLanguageUpdated(const std::string& /*language*/) { SaveLanguageSetting(); }

}  // namespace Tarnby::Localisation
