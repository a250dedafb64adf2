#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/navigation/UITransitionManager.h"
#include "core/json/JsonValue.h"
#include "engine/Behaviour.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"
#include "store/NamedSaveRecord.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveLinks.h"
#include "storage/profile/testing/ProfileTestRig.h"
#include "storage/testing/FakePlayerStateServices.h"

// The cloud save's rig with the app shell's transition manager; here because navigation sits above
// storage.
namespace storage::testing {

/// The server manager, sync service, inbox, data controller and app manager in one, counting what
/// the cloud save asks. Its sync sends the private user state to the fake backend.
class FakeCloudGameSide : public engine::Behaviour,
                          public ICloudSaveServerManager,
                          public ICloudSyncService,
                          public ICloudSaveInbox,
                          public ICloudSaveDataController,
                          public ICloudSaveAppManager
{
public:
    bool IsUserSociallyAuthenticated() const override { return m_social; }
    bool LoginAuthenticated() const override { return m_loginAuthenticated; }
    void CloudSync(bool localOnly, std::function<void()> callback) override;
    void LoadSavedData() override { ++m_inboxReloads; }
    void SetUniformEquipData() override { ++m_uniformUpdates; }
    void HideGenericLoadingScreen() override { ++m_loadingScreenHides; }

    bool m_social = false;
    bool m_loginAuthenticated = false;
    int m_syncs = 0;
    int m_syncsFinished = 0;
    int m_inboxReloads = 0;
    int m_uniformUpdates = 0;
    int m_loadingScreenHides = 0;
};

/// ProfileTestRig with the game around the cloud save: a save manager with the records bound in
/// the save tree (all of them once the composition root has registered its own) and the player state, the transition manager, the fakes above (all kept across scene loads), an
/// event system for clicks, the conflict popup's scene, and empty scenes for the other popups and
/// screens the cloud save opens.
class CloudSaveTestRig : public ProfileTestRig
{
public:
    explicit CloudSaveTestRig(bool signIn = true);
    ~CloudSaveTestRig();

    SaveManager& Saves() { return *m_saves; }
    UserState& State() { return *m_state; }
    UITransitionManager& Transitions() { return *m_transitions; }
    FakeCloudGameSide& Game() { return *m_game; }
    engine::ui::UITestDriver& Driver() { return m_driver; }

    /// Cloud saves on through the player state's flag, and path 0 of the new-user flow at `progress`.
    void EnableCloudSaves(int progress = 6);
    /// The backend's document becomes `data` and the client adopts it with a forced load.
    bool PullCloud(JsonDictionary data);
    /// A cloud copy of the game's records: each reset, then changed by `change`, then saved; with
    /// the marker "DWK:new". The profile is not in it.
    static JsonDictionary CloudRecords(const std::function<void(std::vector<NamedSaveRecord>&)>& change = {});
    /// Times the conflict popup was opened (became the active scene).
    int ConflictPopupsShown() const;
    /// The names on the transition manager's popup stack, bottom first.
    std::vector<std::string> PopupNames() const;
    /// The backend's copy for the signed-in user.
    JsonDictionary BackendDocument();
    /// Runs `seconds` of frames of 1/60 s.
    void Run(float seconds);

private:
    engine::ui::UITestScene m_scene;
    engine::ui::UITestDriver m_driver;
    FakePlayerStateServices m_services;
    SaveManager* m_saves = nullptr;
    UserState* m_state = nullptr;
    UITransitionManager* m_transitions = nullptr;
    FakeCloudGameSide* m_game = nullptr;
    std::vector<std::string> m_scenesShown;
};

}  // namespace storage::testing
