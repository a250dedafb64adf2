#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/AsyncOperation.h"
#include "core/singletons/BaseSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/localisation/FormatParameter.h"
#include "platform/localisation/LanguageDetails.h"
#include "platform/localisation/LanguageTable.h"
#include "platform/localisation/LocalisationManifest.h"
#include "platform/localisation/LocalisationSet.h"

class CultureInfo;

namespace Tarnby::Localisation {

/// The current language and the loaded sets of string tables; turns a key into the text of the
/// current language. Found in the loaded scenes or created on first use, kept across scene loads.
///
/// At creation it takes the stored language (else the device's), loads the built-in base set
/// for it at once and falls back to "english" when that fails; it stores the language and raises
/// no event. Sets from content bundles are added and removed later. The sets stand in list order,
/// highest sorting order first: Translate keeps the last set's answer (the lowest order wins),
/// TryTranslate the first's (the highest order wins).
///
/// The routines below are started by the caller; they end early, doing nothing more, if the
/// manager is destroyed while they wait.
class LocalisationManager : public Tarnby::Core::Singleton<LocalisationManager>
{
public:
    static constexpr std::string_view LANGUAGE_KEY = "Tarnby.Localisation.CurrentLanguage";

    /// Raised after a successful language change and after a set is added.
    static engine::Event<>& OnLanguageChangedEvent();
    /// Calls `handler` on `owner` at each language change (and each new string table) from now
    /// on, in place of an earlier listening by the same owner; guarded by a Ref, since a raise
    /// works on a snapshot that may outlive the owner. Stop with
    /// `OnLanguageChangedEvent().RemoveOwner(&owner)`.
    template <class T>
    static void CallOnLanguageChange(T& owner, void (T::*handler)())
    {
        engine::Event<>& changed = OnLanguageChangedEvent();
        changed.RemoveOwner(&owner);
        changed.Add(
            [self = engine::Ref<T>(&owner), handler] {
                if (T* live = self.Get())
                    (live->*handler)();
            },
            &owner);
    }
    /// The language table, in its order.
    static const LanguageTable& ValidLanguageDetails() { return LanguageTable::Instance(); }
    /// The row of that language; for a key the table lacks, an error on the console and an empty
    /// row titled with the key.
    static std::shared_ptr<const LanguageDetails> GetLanguageDetails(std::string_view language);

    /// Empty while InitialiseAsync is loading.
    const std::string& CurrentLanguage() const;
    /// Only replaces the key; loads nothing.
    void SetCurrentLanguage(std::string language);
    /// Whether a language is stored in the preferences.
    /// Whether this manifest's set has been added.
    bool HasLocalizationSet(const std::shared_ptr<LocalisationDynamicManifest>& manifest) const;
    bool IsSystemDefault() const;
    /// Computed on the first read from the sets then loaded (each language once, sorted), then kept.
    const std::vector<std::string>& SupportedLanguages();
    /// The culture of the current row, "en-US" when its code is empty or unknown. Kept until the
    /// language changes.
    const ::CultureInfo& CultureInfo();
    /// Kept until the language changes.
    std::shared_ptr<const LanguageDetails> CurrentLanguageDetails();
    /// The language key that fits the device (DeviceLocale).
    virtual std::string GetSystemLocale() const;

    /// Switches to `language`, staying with the current one when no set can load it; stores the
    /// language setting in both cases.
    engine::Routine ChangeLanguage(std::string language);
    /// Forgets the stored language and starts InitialiseAsync on the manager.
    void ResetLanguageSetting();
    /// Drops every set but the base set and loads the stored (or the device's) language, else
    /// "english"; then stores the language setting.
    engine::Routine InitialiseAsync();
    /// Adds a set for the manifest (once: a second add of it is logged and ignored), loads it in
    /// the current language, resorts the sets and raises OnLanguageChangedEvent even when the
    /// load failed.
    engine::Routine AddLocalizationSetAsync(std::shared_ptr<LocalisationDynamicManifest> manifest);
    engine::Routine AddLocalizationSet(std::shared_ptr<LocalisationDynamicManifest> manifest);
    /// Removes the first set of that manifest at once; raises nothing.
    void RemoveLocalizationSet(const LocalisationManifest* manifest);
    /// Loads every set in `language`, one after the other; with at least one success the language
    /// becomes current and OnLanguageChangedEvent is raised. Completes with false at once for the
    /// current language. Its work runs while something waits on it.
    std::shared_ptr<AsyncOperation<bool>> LoadAsync(std::string language);

    /// Empty text for an empty id or a key that no set holds.
    std::string Translate(std::string_view id) const;
    std::string TranslateWithParameter(std::string_view id, const std::optional<FormatParameters>& parameters) const;
    /// None for a key that no set holds.
    std::optional<std::string> TryTranslate(std::string_view id) const;
    std::optional<std::string> TryTranslateWithParameter(std::string_view id,
                                                         const std::optional<FormatParameters>& parameters) const;

    /// Stores the current language under LANGUAGE_KEY and saves the preferences.
    void SaveLanguageSetting();
    void OnLanguageUpdated(const std::string& language);

    /// The sets in list order, for diagnostics.
    const std::vector<std::shared_ptr<LocalisationSet>>& LocalizationSets() const { return m_localizationSets; }

protected:
    void Awake() override;

private:
    // Each routine holds the manager by a Ref, so a routine that outlives it ends instead.
    static engine::Routine ChangeLanguageRoutine(engine::Ref<LocalisationManager> self, std::string language);
    static engine::Routine InitialiseRoutine(engine::Ref<LocalisationManager> self);
    static engine::Routine AddSetRoutine(engine::Ref<LocalisationManager> self,
                                         std::shared_ptr<LocalisationDynamicManifest> manifest);
    static engine::Routine LoadLanguageRoutine(engine::Ref<LocalisationManager> self,
                                               std::weak_ptr<AsyncOperation<bool>> operation, std::string language);
    std::string StoredOrSystemLanguage() const;
    void ClearLanguageCaches();

    std::optional<std::string> m_currentLanguage;
    std::vector<std::shared_ptr<LocalisationSet>> m_localizationSets;
    std::shared_ptr<LocalisationSet> m_baseLocSet;
    std::optional<std::vector<std::string>> m_supportedLanguages;
    const ::CultureInfo* m_cultureInfo = nullptr;
    std::shared_ptr<const LanguageDetails> m_currentLanguageDetails;
};

}  // namespace Tarnby::Localisation
