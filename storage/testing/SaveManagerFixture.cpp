/*
 * Drives a real SaveManager against fakes for tests. SetUp prepares the paths, settings and
 * service registry, then StartApp builds an engine with the manager, the profile and the game
 * side; Restart repeats that last step over the same data. The spy records and fakes note what
 * reaches them, so a test can check calls as well as stored text.
 */
#include "storage/testing/SaveManagerFixture.h"

#include "backend/CoreObjectManager.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "store/KeyValueStorage.h"
#include "store/OriginalSaveDecryptor.h"
#include "store/OriginalSaveRecoverer.h"
#include "storage/SaveTreeBindings.h"

namespace storage::testing {

using Tarnby::Core::Storage::KeyValueStorage;

// The call is logged before the text is checked, so a failed read still shows: Read("bad") on a
// default spy adds "Read:bad", throws, and leaves m_text at "{}".
void SpyRecord::Read(std::string_view text)
{
    m_calls.push_back("Read:" + std::string(text));
    if (text == "bad")
        throw SaveRecordValueError("bad text");
    m_text = std::string(text);
}

void SpyRecord::ReadOld(std::string_view text)
{
    m_calls.push_back("ReadOld:" + std::string(text));
    if (text == "bad")
        throw SaveRecordValueError("bad old text");
    m_text = std::string(text);
}

void SpyRecord::Reset()
{
    m_calls.emplace_back("Reset");
    m_text = "reset";
}

bool FakeProfile::GetLocalProfileBool(std::string_view key) const
{
    const auto found = m_bools.find(key);
    return found != m_bools.end() && found->second;
}

std::shared_ptr<Tarnby::Orvane::OnlineService> OneServiceRegistry::FindFirstService(const ServiceMatch& matches) const
{
    return m_service && matches(*m_service) ? m_service : nullptr;
}

void SaveManagerFixture::SetUp()
{
    StoreFixture::SetUp();
    engine::App::SetPersistentDataPath(m_folder / "persistent");
    OriginalSaveRecoverer::SetSettings({});
    OriginalSaveDecryptor::SetSettings({});
    Tarnby::Orvane::CoreObjectManager::SetServiceManager(&m_services);
    // Last, so that the engine's components are created with the paths, settings and registry
    // already in place.
    StartApp();
}

void SaveManagerFixture::TearDown()
{
    m_engine.reset();
    // m_services dies with the fixture, so the global pointer to it must not outlive the test.
    Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr);
    OriginalSaveRecoverer::SetSettings({});
    OriginalSaveDecryptor::SetSettings({});
    engine::App::SetPersistentDataPath({});
    StoreFixture::TearDown();
}

void SaveManagerFixture::StartApp()
{
    m_engine = std::make_unique<engine::Engine>();
    m_manager = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    m_profile = engine::SceneObject::Create("CloudSaveManager")->AddComponent<FakeProfile>();
    m_game = engine::SceneObject::Create("GameSide")->AddComponent<FakeGameSide>();
    m_loadedEvents = 0;
    m_savedEvents = 0;
    m_manager->DataLoaded.Add([this] { ++m_loadedEvents; });
    m_manager->DataSaved.Add([this] { ++m_savedEvents; });
}

void SaveManagerFixture::Restart()
{
    // Reset before StartApp assigns a new engine; otherwise the new one would be constructed while
    // the old one still lived. m_services is kept, so the cloud service carries over, but records
    // must be bound again.
    m_engine.reset();
    KeyValueStorage::Dispose();
    StartApp();
}

void SaveManagerFixture::BindDefaultRecords() { m_manager->ObjectsToSave = SaveTreeBindings::MakeDefault(); }

std::vector<std::shared_ptr<SpyRecord>> SaveManagerFixture::BindSpies(const std::vector<std::string>& keys)
{
    std::vector<std::shared_ptr<SpyRecord>> spies;
    for (const std::string& key : keys) {
        spies.push_back(std::make_shared<SpyRecord>());
        m_manager->ObjectsToSave.push_back({key, spies.back(), SaveRecordType::UserState});
    }
    return spies;
}

std::string SaveManagerFixture::StoredText(std::string_view key)
{
    return KeyValueStorage::GetValue(key, Tarnby::Core::Storage::Value(std::string())).ToText();
}

}  // namespace storage::testing
