/*
 * Builds a game around the cloud save on top of the profile rig and gives tests the means to drive
 * it. The constructor creates the transition manager, the fake game side, the save manager and the
 * player state, then links them and reads the user data. Cloud traffic goes through the private
 * user state service to the fake backend, either from the game side's CloudSync or from PullCloud,
 * which plants a document first. Scene changes are logged by name, and the popup count is taken
 * from that log.
 */
#include "app/testing/CloudSaveTestRig.h"

#include <algorithm>
#include <initializer_list>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveTreeBindings.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/profile/UiConflictPopup.h"

namespace storage::testing {

using Tarnby::Orvane::Services::PrivateUserStateService;

namespace {

PrivateUserStateService* PrivateState()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<PrivateUserStateService>() : nullptr;
}

}  // namespace

void FakeCloudGameSide::CloudSync(bool localOnly, std::function<void()> callback)
{
    // The callback runs before any sync starts, so it cannot depend on the outcome. A local-only
    // call ends after it and is not counted in m_syncs.
    if (callback)
        callback();
    if (localOnly)
        return;
    ++m_syncs;
    PrivateUserStateService* service = PrivateState();
    // The request is already counted here, so without a service m_syncs runs ahead of
    // m_syncsFinished.
    if (!service)
        return;
    service->Synchronise(
        [side = engine::Ref<FakeCloudGameSide>(this)](bool, PrivateUserStateService::SyncState, const JsonDictionary&,
                                                      const std::optional<JsonDictionary>&) {
            if (FakeCloudGameSide* live = side.Get()) {
                ++live->m_syncsFinished;
                if (auto* transitions = SingletonsManager::p_instance()->GetSingleton<ICloudSaveTransitions>().Get())
                    transitions->SetWaitingForCloudSync(false);
            }
        },
        false);
}

CloudSaveTestRig::CloudSaveTestRig(bool signIn) : ProfileTestRig(signIn), m_driver(GetEngine())
{
    m_transitions = engine::SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
    // Names are added and never removed, so a popup that has been closed again still counts in
    // ConflictPopupsShown.
    m_transitions->SceneChanged.Add([this](const std::string& name) { m_scenesShown.push_back(name); });
    m_game = engine::SceneObject::Create("GameSide")->AddComponent<FakeCloudGameSide>();
    m_saves = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    m_saves->ObjectsToSave = SaveTreeBindings::MakeDefault();
    m_state = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    // The rig hands these objects out through raw pointers, so they have to survive the scene
    // changes a test makes.
    for (engine::Object* kept : std::initializer_list<engine::Object*>{m_game, m_saves, m_state})
        engine::Object::DontDestroyOnLoad(kept);
    for (const char* scene : {"ErrorPopup", "SettingsPopup", "noCloudSaveDetectedPopup", "MainMenu"})
        engine::SceneManager::RegisterScene(scene, [](engine::Scene) {});
    m_state->SetUserStateSave(m_saves->GetSaveRecord<UserStateSave>());
    m_services.m_userState = m_state;
    m_saves->ReadUserData();
    UiConflictPopup::RegisterScene();
}

// A destructor's body runs before the members and the base are destroyed, so the services drop
// their pointer to the player state before any of that teardown.
CloudSaveTestRig::~CloudSaveTestRig() { m_services.m_userState = nullptr; }

void CloudSaveTestRig::EnableCloudSaves(int progress)
{
    m_state->SetGUIDCloudSavesEnabled(true);
    m_state->SetNUFPathProgress(0, progress);
}

bool CloudSaveTestRig::PullCloud(JsonDictionary data)
{
    PrivateUserStateService* service = PrivateState();
    if (!service)
        return false;
    // The document must be in place before the sync is requested, or the client would load the
    // previous one.
    Backend().Endpoints().WriteDocument(USER_ID, std::move(data));
    const auto operation = service->Synchronise({}, true);
    // Success is read only once the operation is known to be complete; a missing service, an
    // unfinished sync and a failed one all return false.
    return Backend().PumpUntil([&] { return operation->IsComplete(); }) && operation->Data().Success;
}

JsonDictionary CloudSaveTestRig::CloudRecords(const std::function<void(std::vector<NamedSaveRecord>&)>& change)
{
    std::vector<NamedSaveRecord> records = SaveTreeBindings::MakeDefault();
    // Resetting first makes the result depend on nothing but the change passed in.
    for (NamedSaveRecord& binding : records)
        binding.recordToSave->Reset();
    if (change)
        change(records);
    JsonDictionary data;
    data.Set(SaveManager::NEW_FORMAT_KEY, JsonValue(std::string(SaveManager::NEW_FORMAT_TEXT)));
    for (NamedSaveRecord& binding : records)
        data.Set(binding.key, JsonValue(binding.recordToSave->Save()));
    return data;
}

int CloudSaveTestRig::ConflictPopupsShown() const
{
    return static_cast<int>(
        std::count(m_scenesShown.begin(), m_scenesShown.end(), std::string(CloudSaveManager::CONFLICT_POPUP)));
}

std::vector<std::string> CloudSaveTestRig::PopupNames() const
{
    std::vector<std::string> names;
    for (const SceneReference& entry : m_transitions->PopUpStack())
        names.push_back(entry.Name());
    return names;
}

JsonDictionary CloudSaveTestRig::BackendDocument() { return Backend().Endpoints().GetDocument(USER_ID).m_data; }

void CloudSaveTestRig::Run(float seconds)
{
    // Rounds to the nearest frame: 0.125 s is 7.5 frames and runs 8, while 0.005 s is 0.3 and runs
    // none.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
        Frame(1 / 60.0f);
}

}  // namespace storage::testing
