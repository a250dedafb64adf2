#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/navigation/UITransitionManager.h"
#include "backend/User.h"
#include "backend/testing/UserStateTestRig.h"
#include "engine/Behaviour.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"
#include "store/NamedSaveRecord.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveLinks.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace storage::testing {

/// A running engine with a connected fake backend, a signed-in user and a cloud save manager on
/// its own scene object, both kept across scene loads as the game keeps them. The key-value store
/// and the credential key live in the rig's own folder.
class ProfileTestRig
{
public:
    static constexpr std::int64_t USER_ID = 4'200'000'017;
    static constexpr std::string_view SESSION = "profile-session";
    static constexpr std::string_view TOKEN = "primary-token-9f3c1";
    static constexpr std::string_view GUID_TOKEN = "guid-token-77ab2";

    /// Signs in a "facebook" user that also has a linked "guid" sign-in, unless `signIn` is false.
    explicit ProfileTestRig(bool signIn = true);
    ~ProfileTestRig();

    Tarnby::Orvane::Testing::UserStateTestRig& Backend() { return m_backend; }
    engine::Engine& GetEngine() { return m_backend.Rig().GetEngine(); }
    CloudSaveManager& Manager() { return *m_manager; }
    const std::shared_ptr<Tarnby::Orvane::User>& User() const { return m_user; }
    /// Makes a signed-in user of that primary type current; the fake accepts its session.
    std::shared_ptr<Tarnby::Orvane::User> SignIn(const std::string& primaryType);
    /// One frame of `seconds`.
    void Frame(float seconds = 1 / 60.0f) { m_backend.Rig().Frame(seconds); }

    /// Text under the key in the key-value store; empty when absent.
    static std::string StoredText(std::string_view key);
    /// The store's file as it is on the disk.
    std::string StoreFileBytes() const { return m_backend.StoreFileBytes(); }

    engine::testing::ConsoleCapture m_console;

private:
    Tarnby::Orvane::Testing::UserStateTestRig m_backend;
    std::shared_ptr<Tarnby::Orvane::User> m_user;
    CloudSaveManager* m_manager = nullptr;
};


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

/// ProfileTestRig with the game around the cloud save: a save manager with the game's records and
/// the player state, the transition manager, the fakes above (all kept across scene loads), an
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
