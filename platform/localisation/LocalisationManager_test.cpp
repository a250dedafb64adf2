/*
 * Runs the manager against small in-memory tables and checks its language choice, lookups, events
 * and stored setting. The fixture supplies a fake device, the base set, bundle sets and a captured
 * console, and Run or Step drives the routines frame by frame. The manager is created by the first
 * Manager() call, so a test must set up the device, preferences and base set before that. A
 * counter on the language event shows which actions notify listeners and which stay silent.
 */
#include "platform/localisation/LocalisationManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/util/CultureInfo.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "platform/localisation/DateFormatter.h"
#include "platform/localisation/LocalisedValue.h"
#include "platform/localisation/TimeSpanFormatter.h"
#include "platform/localisation/testing/LocalisationFixture.h"

namespace {

using engine::LogSeverity;
using engine::SystemLanguage;
using namespace Tarnby::Localisation;
using Tarnby::Localisation::testing::LocalisationFixture;
using Tarnby::Localisation::testing::Tables;

// HELLO differs by language and so shows which table is loaded, PLAYERS has two placeholders for
// the format tests, and ONLY_BASE is a key that the bundle sets in these tests do not repeat.
const Tables BASE_TABLES{
    {"english", {{"HELLO", "Hello"}, {"PLAYERS", "{0} of {1} players"}, {"ONLY_BASE", "Base"}}},
    {"german", {{"HELLO", "Hallo"}, {"PLAYERS", "{0} von {1} Spielern"}, {"ONLY_BASE", "Basis"}}},
};

// Turns an operation into a routine that Run can drive. It only waits; the result is read from the
// operation afterwards.
engine::Routine Await(std::shared_ptr<AsyncOperation<bool>> operation) { co_yield operation; }

// The flag is set when the inner routine ends for whatever reason, an early end included. It is
// shared, so test and coroutine can both hold it whichever finishes first.
engine::Routine SetWhenDone(engine::Routine routine, std::shared_ptr<bool> done)
{
    co_yield std::move(routine);
    *done = true;
}

class LocalisationManagerTest : public LocalisationFixture
{
protected:
    // Listening starts before any manager exists, so an event raised during creation would be
    // counted as well.
    LocalisationManagerTest() { LocalisationManager::OnLanguageChangedEvent().Add([this] { ++m_events; }); }

    static LocalisationManager* Manager() { return LocalisationManager::Instance(); }
    static std::string StoredLanguage()
    {
        // The default text tells a missing key apart from a stored value.
        return engine::Preferences::GetString(LocalisationManager::LANGUAGE_KEY, "<none>");
    }
    /// The base set in English and German, and the manager made on it.
    LocalisationManager* StartInEnglish()
    {
        // Installed before Manager(), because creation loads the base set straight away. The
        // language is English only if neither the preferences nor the device lead elsewhere.
        InstallBaseSet({"english", "german"}, BASE_TABLES);
        return Manager();
    }

    int m_events = 0;
};

TEST_F(LocalisationManagerTest, StartsInTheDeviceLanguageAndStoresIt)
{
    SetDevice(SystemLanguage::German, "de", "DE");
    InstallBaseSet({"english", "german"}, BASE_TABLES);

    LocalisationManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLanguage(), "german");
    EXPECT_EQ(manager->Translate("HELLO"), "Hallo");
    EXPECT_EQ(StoredLanguage(), "german");
    EXPECT_TRUE(manager->IsSystemDefault());
    EXPECT_EQ(m_events, 0) << "creation raises no event";

    // The path is set again to the same file before the second read, so that the check covers what
    // was saved and not only the value in memory.
    const std::filesystem::path file = engine::Preferences::FilePath();
    engine::Preferences::SetFilePath(file);
    EXPECT_EQ(StoredLanguage(), "german") << "the setting reached the preferences file";
}

TEST_F(LocalisationManagerTest, AStoredLanguageWinsOverTheDevice)
{
    // Stored before the manager is made, since Awake reads the preference only once. The helper
    // then comes up in German despite its name.
    engine::Preferences::SetString(LocalisationManager::LANGUAGE_KEY, "german");
    EXPECT_EQ(StartInEnglish()->CurrentLanguage(), "german");
}

// One start that must end in English: what is stored beforehand and what the device reports.
struct FallbackCase
{
    const char* m_name;
    const char* m_stored;  // null: nothing stored
    SystemLanguage m_system;
    const char* m_languageCode;
};

class ManagerFallbackTest : public LocalisationManagerTest, public ::testing::WithParamInterface<FallbackCase>
{
};

TEST_P(ManagerFallbackTest, ALanguageTheBaseSetLacksFallsBackToEnglish)
{
    const FallbackCase& c = GetParam();
    // A null must leave the key absent, because any stored value, even an unusable one, keeps the
    // device from being asked.
    if (c.m_stored)
        engine::Preferences::SetString(LocalisationManager::LANGUAGE_KEY, c.m_stored);
    SetDevice(c.m_system, c.m_languageCode);

    LocalisationManager* manager = StartInEnglish();
    EXPECT_EQ(manager->CurrentLanguage(), "english");
    EXPECT_EQ(manager->Translate("HELLO"), "Hello");
    // The fallback replaces the stored key: after "klingon" the preferences hold "english", so the
    // next start finds a language that loads.
    EXPECT_EQ(StoredLanguage(), "english");
}

// The first case has a German device and a base set with German, yet expects English: a stored key
// that fails does not lead back to the device. The names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ManagerFallbackTest,
                         ::testing::Values(FallbackCase{"StoredUnknown", "klingon", SystemLanguage::German, "de"},
                                           FallbackCase{"DeviceFilipino", nullptr, SystemLanguage::English, "fil"},
                                           FallbackCase{"DeviceThai", nullptr, SystemLanguage::Thai, "th"}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(LocalisationManagerTest, WithoutABuiltInManifestTheManagerComesUpEmptyInEnglish)
{
    // No base set is installed here, so both loads in Awake fail. The manager must still exist,
    // keep "english" as its key and answer lookups with empty text.
    LocalisationManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Manifest is null, cannot load localisation"));
    EXPECT_EQ(manager->CurrentLanguage(), "english");
    EXPECT_EQ(manager->Translate("HELLO"), "");
}

TEST_F(LocalisationManagerTest, EmptyIdsAndMissingKeysGiveEmptyTextAndNoHit)
{
    LocalisationManager* manager = StartInEnglish();
    EXPECT_EQ(manager->Translate(""), "");
    EXPECT_EQ(manager->Translate("NO_SUCH_KEY"), "");
    EXPECT_EQ(manager->TranslateWithParameter("NO_SUCH_KEY", FormatParameters{1}), "");
    EXPECT_EQ(manager->TryTranslate("NO_SUCH_KEY"), std::nullopt);
    // Translate returns early for an empty id, while TryTranslate passes it on to the sets; both
    // must end without a hit.
    EXPECT_EQ(manager->TryTranslate(""), std::nullopt);
    EXPECT_EQ(manager->TryTranslate("hello"), std::nullopt) << "keys are case-sensitive";
    EXPECT_EQ(manager->TryTranslate("HELLO"), "Hello");
}

TEST_F(LocalisationManagerTest, TranslateTakesTheLowestOrderAndTryTranslateTheHighest)
{
    LocalisationManager* manager = StartInEnglish();
    // Added with the higher order first, and SHARED is in neither base table, so only the two
    // bundles compete. In the sorted list "five" stands before "one": TryTranslate stops at the
    // first, while Translate goes on and ends with the second.
    const auto five = MakeBundleSet("five", 5, {"english"}, {{"english", {{"SHARED", "order five"}}}});
    const auto one = MakeBundleSet("one", 1, {"english"}, {{"english", {{"SHARED", "order one"}}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(five)));
    ASSERT_TRUE(Run(manager->AddLocalizationSet(one)));

    EXPECT_EQ(manager->Translate("SHARED"), "order one");
    EXPECT_EQ(manager->TryTranslate("SHARED"), "order five");
    // Sets without the key leave an earlier hit untouched, so the base text survives the walk.
    EXPECT_EQ(manager->Translate("ONLY_BASE"), "Base");
    ASSERT_EQ(manager->LocalizationSets().size(), 3u);
    EXPECT_EQ(manager->LocalizationSets().front()->Manifest(), five);
    EXPECT_EQ(m_events, 2) << "each added set raises the event";
}

TEST_F(LocalisationManagerTest, AddingAManifestTwiceIsLoggedAndKeepsOneSet)
{
    LocalisationManager* manager = StartInEnglish();
    const auto bundle = MakeBundleSet("extra", 2, {"english"}, {{"english", {{"EXTRA", "Extra"}}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));
    // The second routine still runs to its end, as a duplicate is logged and not treated as a
    // failed run.
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));

    EXPECT_TRUE(m_console.Contains(LogSeverity::Error,
                                   "Unable to add 'DynamicLocalisationManifest' localization set. Duplication found!"));
    // The base set and one bundle. The duplicate returns before the list is changed and before the
    // event, which leaves the counter at 1.
    EXPECT_EQ(manager->LocalizationSets().size(), 2u);
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(manager->Translate("EXTRA"), "Extra");
}

TEST_F(LocalisationManagerTest, ARepeatedTableKeyKeepsTheFirstTextAndIsLogged)
{
    InstallBaseSet({"english"}, {{"english", {{"TITLE", "First"}, {"TITLE", "Second"}}}});
    LocalisationManager* manager = Manager();
    EXPECT_EQ(manager->Translate("TITLE"), "First");
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Key TITLE already in localisation dict"));

    // Cleared so that the next check can only be met by the bundle's own message.
    m_console.Clear();
    const auto bundle = MakeBundleSet("repeats", 3, {"english"}, {{"english", {{"REPEAT", "one"}, {"REPEAT", "two"}}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));
    EXPECT_EQ(manager->Translate("REPEAT"), "one") << "the stored form keeps repeats for the set to judge";
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Key REPEAT already in localisation dict"));
}

TEST_F(LocalisationManagerTest, ParametersFillTheTextAndAFormatErrorKeepsTheRawText)
{
    LocalisationManager* manager = StartInEnglish();
    EXPECT_EQ(manager->TranslateWithParameter("PLAYERS", FormatParameters{3, 5}), "3 of 5 players");

    // Two placeholders but one value: formatting fails, the raw text comes back, and the warning
    // gives the number of parameters, 1. With no parameters at all it says null.
    EXPECT_EQ(manager->TranslateWithParameter("PLAYERS", FormatParameters{3}), "{0} of {1} players");
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "Exception while formatting string id: PLAYERS, format "
                                                         "string: {0} of {1} players, parameters: 1. E: "));
    EXPECT_EQ(manager->TryTranslateWithParameter("PLAYERS", std::nullopt), "{0} of {1} players")
        << "a text that does not format still counts as found";
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "Exception while formatting string id: PLAYERS, format "
                                                         "string: {0} of {1} players, parameters: null. E: "));
}

TEST_F(LocalisationManagerTest, ChangingToTheCurrentLanguageRaisesNothingButStoresTheSetting)
{
    LocalisationManager* manager = StartInEnglish();
    // Stored by hand to differ from the current language, so the last check proves that
    // ChangeLanguage wrote the setting even though nothing was loaded.
    engine::Preferences::SetString(LocalisationManager::LANGUAGE_KEY, "german");
    ASSERT_TRUE(Run(manager->ChangeLanguage("english")));
    EXPECT_EQ(m_events, 0);
    EXPECT_EQ(manager->CurrentLanguage(), "english");
    EXPECT_EQ(StoredLanguage(), "english");

    // Asked directly, the operation completes but carries false: for the current language that
    // means "nothing to do", not an error.
    auto load = manager->LoadAsync("english");
    ASSERT_TRUE(Run(Await(load)));
    EXPECT_TRUE(load->IsComplete());
    EXPECT_FALSE(load->Data());
}

TEST_F(LocalisationManagerTest, ChangingLanguageReloadsTheTextsAndTheLanguageCaches)
{
    LocalisationManager* manager = StartInEnglish();
    EXPECT_EQ(manager->CurrentLanguageDetails()->Title, "ENGLISH");
    EXPECT_EQ(manager->CultureInfo().Name(), "en-US");

    ASSERT_TRUE(Run(manager->ChangeLanguage("german")));
    EXPECT_EQ(m_events, 1);
    EXPECT_EQ(manager->CurrentLanguage(), "german");
    EXPECT_EQ(manager->Translate("HELLO"), "Hallo");
    EXPECT_EQ(StoredLanguage(), "german");
    EXPECT_EQ(manager->CurrentLanguageDetails()->Title, "GERMAN");
    // The row of German names a culture that is not registered yet, so the fallback is what gets
    // cached.
    EXPECT_EQ(manager->CultureInfo().Name(), "en-US") << "an unknown culture falls back";

    CultureInfo::Register(CultureInfo("de-AT", NumberFormatInfo{}, DateTimeFormatInfo{}));
    EXPECT_EQ(manager->CultureInfo().Name(), "en-US") << "kept until the language changes";
    // The detour through English is needed: a change to German while German is current would load
    // nothing and leave the cached culture in place.
    ASSERT_TRUE(Run(manager->ChangeLanguage("english")));
    ASSERT_TRUE(Run(manager->ChangeLanguage("german")));
    EXPECT_EQ(manager->CultureInfo().Name(), "de-AT");
}

TEST_F(LocalisationManagerTest, ALanguageNoSetCanLoadLeavesTheLanguageAsItWas)
{
    LocalisationManager* manager = StartInEnglish();
    // Neither table is French, so the count stays 0 and the manager keeps its key, caches and
    // texts. The change back to English then finds it still current and raises nothing.
    ASSERT_TRUE(Run(manager->ChangeLanguage("french")));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "successCount < 1, no successes: 0"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning,
                                   "Unable to load language resource : french for BaseLocalisationManifest"));
    EXPECT_EQ(manager->CurrentLanguage(), "english");
    EXPECT_EQ(manager->Translate("HELLO"), "Hello");
    EXPECT_EQ(m_events, 0);
    EXPECT_EQ(StoredLanguage(), "english");
}

TEST_F(LocalisationManagerTest, ALanguageOnlyTheBaseSetHasLeavesBundleSetsInTheirLanguage)
{
    LocalisationManager* manager = StartInEnglish();
    const auto bundle = MakeBundleSet("english only", 4, {"english"}, {{"english", {{"BUNDLE", "Bundle text"}}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));

    // One of two sets loads German, which is enough for the switch. The bundle's failed load
    // leaves its English table in place, so its text can still be found.
    ASSERT_TRUE(Run(manager->ChangeLanguage("german")));
    EXPECT_EQ(manager->CurrentLanguage(), "german");
    EXPECT_EQ(manager->Translate("HELLO"), "Hallo");
    EXPECT_EQ(manager->Translate("BUNDLE"), "Bundle text");
}

TEST_F(LocalisationManagerTest, BundleSetsLoadTheirOwnTableOfTheNewLanguage)
{
    LocalisationManager* manager = StartInEnglish();
    const auto bundle = MakeBundleSet("both", 4, {"english", "german"},
                                      {{"english", {{"BUNDLE", "Bundle text"}}}, {"german", {{"BUNDLE", "Paket"}}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));
    // Here the bundle has a German table as well, so the same switch replaces its text too.
    ASSERT_TRUE(Run(manager->ChangeLanguage("german")));
    EXPECT_EQ(manager->Translate("BUNDLE"), "Paket");
}

TEST_F(LocalisationManagerTest, ResettingTheSettingDropsBundleSetsAndTakesTheDeviceLanguage)
{
    LocalisationManager* manager = StartInEnglish();
    const auto bundle = MakeBundleSet("extra", 2, {"english"}, {{"english", {{"EXTRA", "Extra"}}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));
    ASSERT_TRUE(Run(manager->ChangeLanguage("german")));

    // The device now reports English while German is current and stored, so ending in English
    // proves that the stored key was dropped.
    SetDevice(SystemLanguage::English);
    manager->ResetLanguageSetting();
    // ResetLanguageSetting starts its routine itself and returns nothing to wait on, so the test
    // steps a few frames instead of using Run.
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_EQ(manager->CurrentLanguage(), "english");
    EXPECT_EQ(manager->LocalizationSets().size(), 1u);
    EXPECT_EQ(manager->Translate("EXTRA"), "");
    EXPECT_EQ(StoredLanguage(), "english");
}

TEST_F(LocalisationManagerTest, InitialiseFallsBackToEnglishWhenTheStoredLanguageCannotLoad)
{
    LocalisationManager* manager = StartInEnglish();
    ASSERT_TRUE(Run(manager->ChangeLanguage("german")));
    // German is current, yet the expected result is English: InitialiseAsync forgets the current
    // language first, so a failed load falls back to English and not to the language used before.
    engine::Preferences::SetString(LocalisationManager::LANGUAGE_KEY, "klingon");
    ASSERT_TRUE(Run(manager->InitialiseAsync()));
    EXPECT_EQ(manager->CurrentLanguage(), "english");
    EXPECT_EQ(StoredLanguage(), "english");
}

TEST_F(LocalisationManagerTest, RemovingASetTakesItsTextsAwayAtOnceWithoutAnEvent)
{
    LocalisationManager* manager = StartInEnglish();
    const auto bundle = MakeBundleSet("campaign", 2, {"english"}, {{"english", {{"CAMPAIGN", "Campaign"}}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));
    // Adding the bundle raised one event; the counter restarts so that only the removal is
    // measured.
    m_events = 0;

    manager->RemoveLocalizationSet(bundle.get());
    manager->RemoveLocalizationSet(nullptr);
    EXPECT_EQ(manager->Translate("CAMPAIGN"), "");
    EXPECT_EQ(manager->LocalizationSets().size(), 1u);
    EXPECT_EQ(m_events, 0);
}

TEST_F(LocalisationManagerTest, SupportedLanguagesAreTheSortedUnionOfTheFirstRead)
{
    LocalisationManager* manager = StartInEnglish();
    // French is declared without a table and is still listed, so the list follows what a set
    // declares. English is declared by both sets and appears once.
    const auto bundle = MakeBundleSet("more", 2, {"french", "english"}, {{"english", {}}});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));
    EXPECT_EQ(manager->SupportedLanguages(), (std::vector<std::string>{"english", "french", "german"}));

    // The list was fixed by the read above, so Spanish does not show up although its set is now
    // present.
    const auto later = MakeBundleSet("later", 2, {"spanish"}, {});
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(later)));
    EXPECT_EQ(manager->SupportedLanguages(), (std::vector<std::string>{"english", "french", "german"}));
}

TEST_F(LocalisationManagerTest, FormattersWithoutARowFollowTheCurrentLanguage)
{
    // With nothing stored, the manager starts in German; the call below is made only to create it.
    SetDevice(SystemLanguage::German);
    StartInEnglish();
    EXPECT_EQ(DateFormatter::ToFormatedDate(DateTime(2024, 3, 5), FormatStyle::DateOnly), "5. März 2024");
    // 90061 seconds are 86400 + 3600 + 61, that is one day, one hour and 61 seconds; the text
    // shows the two largest units and leaves out the rest.
    EXPECT_EQ(TimeSpanFormatter::UnixTimeSpanToFormattedString(90061), "1 Tage 1 Stunden");
}

TEST_F(LocalisationManagerTest, ALocalisedValueIsTranslatedEachTimeItIsRead)
{
    LocalisationManager* manager = StartInEnglish();
    // Both values are built once and kept across the change. They hold the key and parameters and
    // not a finished text, which is why the same objects read German further down.
    const LocalisedValue hello = "HELLO";
    const LocalisedValue players("PLAYERS", FormatParameters{3, 5});
    EXPECT_TRUE(hello.IsValid());
    EXPECT_FALSE(LocalisedValue().IsValid());
    EXPECT_EQ(hello.ToString(), "Hello");
    EXPECT_EQ(static_cast<std::string>(players), "3 of 5 players");

    ASSERT_TRUE(Run(manager->ChangeLanguage("german")));
    EXPECT_EQ(hello.ToString(), "Hallo");
    EXPECT_EQ(players.ToString(), "3 von 5 Spielern");
}

TEST_F(LocalisationManagerTest, ARoutineThatOutlivesTheManagerEndsQuietly)
{
    LocalisationManager* manager = StartInEnglish();
    const auto bundle = MakeBundleSet("both", 4, {"english", "german"},
                                      {{"english", {{"BUNDLE", "Bundle"}}}, {"german", {{"BUNDLE", "Paket"}}}});
    // The bundle must be in the list before the switch, since its slower load is what keeps the
    // routine waiting.
    ASSERT_TRUE(Run(manager->AddLocalizationSetAsync(bundle)));

    auto done = std::make_shared<bool>(false);
    // The bundle's table is read on another thread, so the switch is still waiting after its first step.
    Host()->StartCoroutine(SetWhenDone(manager->ChangeLanguage("german"), done));
    // Guards the setup: if the switch had already finished, destroying the manager would prove
    // nothing.
    ASSERT_FALSE(*done);
    // The routine runs on the host object and so survives this. When the pending load ends,
    // LoadLanguageRoutine finds its Ref empty and completes with false; ChangeLanguageRoutine then
    // wakes, finds the same and returns without storing anything.
    engine::Object::DestroyImmediate(manager->GetSceneObject());
    // The short sleep gives the reading thread time to finish. The limit of 2000 frames turns a
    // routine that never ends into a failed check instead of a hang.
    for (int frame = 0; frame < 2000 && !*done; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(*done);
    // Also shows that no leftover routine brought a new manager into being by asking for the
    // instance.
    EXPECT_FALSE(LocalisationManager::Exists());
}

}  // namespace
