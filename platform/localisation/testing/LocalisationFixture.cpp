/*
 * Builds and clears away the surroundings of a localisation test: preferences in a temporary
 * folder, a fixed device locale, string tables and an engine stepped by hand. Tables take one of
 * two routes: InstallBaseSet adds objects straight to the resources, while MakeBundleSet writes
 * JSON files, opens them as a bundle and loads the manifest from it. Run starts a routine on a
 * host object and steps frames until a shared flag reports its end. Preferences, locale and
 * language listeners are static state, so the destructor resets them.
 */
#include "platform/localisation/testing/LocalisationFixture.h"

#include <chrono>
#include <thread>

#include "core/json/Json.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/testing/TestBundle.h"
#include "platform/localisation/DeviceLocale.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/StringTableData.h"

namespace Tarnby::Localisation::testing {

namespace {

// Makes the end of a routine visible from outside: the flag is set once the inner routine has
// finished. The flag is shared, so it stays valid if Run reaches its frame limit and returns while
// the routine is still waiting.
engine::Routine Track(engine::Routine routine, std::shared_ptr<bool> done)
{
    co_yield std::move(routine);
    *done = true;
}

// Uses the JSON writer so that quotes and backslashes in keys or texts come out escaped.
std::string Quoted(const std::string& text) { return JSON::Serialise(JsonValue(text), false, true); }

}  // namespace

LocalisationFixture::LocalisationFixture()
{
    // The path is set before DeleteAll, so the clearing applies to the test's own file.
    engine::Preferences::SetFilePath(m_temp / "prefs");
    engine::Preferences::DeleteAll();
    SetDevice(engine::SystemLanguage::English);
}

LocalisationFixture::~LocalisationFixture()
{
    // Shut down first, so the engine is no longer running when the locale, listeners and
    // preferences path are taken away.
    m_engine.Shutdown();
    DeviceLocale::Set(nullptr);
    LocalisationManager::OnLanguageChangedEvent().Clear();
    engine::Preferences::SetFilePath({});
}

void LocalisationFixture::SetDevice(engine::SystemLanguage systemLanguage, std::optional<std::string> language,
                                    std::optional<std::string> region)
{
    DeviceLocale::Set(std::make_shared<FixedDeviceLocale>(std::move(language), std::move(region), systemLanguage));
}

std::shared_ptr<LocalisationBaseManifest> LocalisationFixture::InstallBaseSet(std::vector<std::string> languages,
                                                                             const Tables& tables)
{
    auto manifest = std::make_shared<LocalisationBaseManifest>();
    manifest->m_supportedLanguages = std::move(languages);
    engine::Resources::Add("BaseLocalisation/BaseLocalisationManifest", manifest);
    for (const auto& [language, table] : tables) {
        // The table's name and the end of its resource path match: "german" gives "strings_german"
        // under "BaseLocalisation/".
        auto data = std::make_shared<StringTableData>("strings_" + language);
        for (const auto& [key, value] : table)
            data->Strings.push_back({key, value});
        engine::Resources::Add("BaseLocalisation/strings_" + language, data);
    }
    return manifest;
}

std::string LocalisationFixture::TableJson(const Table& table)
{
    std::string json = "{\n";
    // Written from the pair list in order, so repeated keys reach the text, where a map would
    // merge them. The last pair gets no comma.
    for (std::size_t i = 0; i < table.size(); ++i)
        json += "  " + Quoted(table[i].first) + ": " + Quoted(table[i].second) + (i + 1 < table.size() ? ",\n" : "\n");
    return json + "}\n";
}

std::shared_ptr<LocalisationDynamicManifest> LocalisationFixture::MakeBundleSet(const std::string& name,
                                                                               int sortingOrder,
                                                                               std::vector<std::string> languages,
                                                                               const Tables& tables)
{
    std::string languageList;
    for (const std::string& language : languages)
        languageList += (languageList.empty() ? "" : ", ") + Quoted(language);
    engine::testing::BundleFiles files;
    std::vector<engine::content::BundleAssetInfo> assets{
        {std::string(LocalisationDynamicManifest::LOC_MANIFEST_NAME), std::string(LocalisationManifest::ASSET_TYPE),
         "strings/manifest.json"}};
    // With order 5 and the languages english and german this gives {"sortingOrder": 5,
    // "supportedLanguages": ["english", "german"]}.
    files["strings/manifest.json"] = "{\"sortingOrder\": " + std::to_string(sortingOrder) +
                                     ", \"supportedLanguages\": [" + languageList + "]}";
    for (const auto& [language, table] : tables) {
        // The asset name and the file path must agree between both lists: "strings_german" points
        // to "strings/german.json", which the next line fills.
        assets.push_back({"strings_" + language, std::string(StringTableData::ASSET_TYPE), "strings/" + language + ".json"});
        files["strings/" + language + ".json"] = TableJson(table);
    }
    files["bundle.xml"] = engine::testing::MakeBundleManifest(name, "1", assets);
    const auto root = m_temp / name;
    engine::testing::WriteBundleFolder(root, files);

    // Registered before the bundle is opened and read, since its asset list refers to these types
    // by name.
    LocalisationManifest::RegisterAssetTypes();
    engine::content::BundleOpenResult opened = engine::content::ContentBundle::LoadFromFile(root.string());
    EXPECT_TRUE(opened.m_bundle) << opened.m_error;
    // EXPECT_TRUE records a failure but does not stop the function, so the null case has to return
    // here.
    if (!opened.m_bundle)
        return nullptr;
    std::shared_ptr<engine::content::ContentBundle> bundle = std::move(opened.m_bundle);
    // Keeps the bundle alive after this function returns, for tables that are loaded later.
    m_bundles.push_back(bundle);
    auto manifest =
        bundle->LoadAsset<LocalisationDynamicManifest>(LocalisationDynamicManifest::LOC_MANIFEST_NAME);
    EXPECT_TRUE(manifest);
    if (manifest)
        manifest->Initialise(bundle);
    return manifest;
}

bool LocalisationFixture::Run(engine::Routine routine)
{
    auto done = std::make_shared<bool>(false);
    Host()->StartCoroutine(Track(std::move(routine), done));
    // Bundle reads finish on another thread, so frames may pass idle.
    for (int frame = 0; frame < 2000 && !*done; ++frame) {
        // At most 2000 steps of 1/60 second, about 33 seconds of engine time. Each unfinished
        // frame also sleeps at least 1 ms, which leaves the reading thread at least 2 seconds of
        // real time.
        Step();
        if (!*done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return *done;
}

void LocalisationFixture::Step() { m_engine.Step(1.0f / 60.0f); }

RoutineHost* LocalisationFixture::Host()
{
    // Made on first use, and made again if the earlier host no longer exists.
    if (!m_host)
        m_host = engine::SceneObject::Create("Routine host")->AddComponent<RoutineHost>();
    return m_host.Get();
}

}  // namespace Tarnby::Localisation::testing
