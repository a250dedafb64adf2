#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "backend/testing/BackendTestRig.h"
#include "backend/testing/FakeUserEndpoints.h"
#include "engine/Behaviour.h"
#include "platform/testing/DesktopSocialScope.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"

class StringVar;

namespace services::testing {

/// Navigation, inbox and data controller as the server manager sees them, recording each call.
class RecordingAppShell : public engine::Behaviour,
                          public IServerNavigation,
                          public IServerInbox,
                          public IServerDataController
{
public:
    const std::string& CurrentScreenName() override { return m_screen; }
    void ChangeToScreen(std::string_view screenName, bool, bool) override
    {
        m_screen = std::string(screenName);
        ++m_screenChanges;
    }
    void Initialize() override { ++m_inboxInitialised; }
    void DebugAddItem(int, const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, int, const std::string&, const std::string&, long long,
                      const std::string&, int) override
    {
        ++m_inboxItems;
    }
    void LoadResources() override { ++m_loads; }
    const GameSettingsData* GetGameSettingsData() const override { return m_settings; }

    std::string m_screen = "MainMenu";
    int m_screenChanges = 0;
    int m_inboxInitialised = 0;
    int m_inboxItems = 0;
    int m_loads = 0;
    const GameSettingsData* m_settings = nullptr;
};

/// A running engine with a fake backend serving the user endpoints, a backend client that connects
/// only when told (ConnectBackend), the desktop sign-in stand-ins, a recording app shell, and a
/// server manager whose Start runs on the first frame. Frames move the engine's clock; pumping
/// runs zero-length frames while real HTTP happens.
class ServerManagerRig
{
public:
    ServerManagerRig();
    ~ServerManagerRig();

    Tarnby::Orvane::Testing::BackendTestRig& Backend() { return m_backend; }
    Tarnby::Orvane::Testing::FakeUserEndpoints& Users() { return m_users; }
    DWKServerManager& Manager() { return *m_manager; }
    RecordingAppShell& Shell() { return *m_shell; }
    platform::testing::DesktopSocialScope& Social() { return m_social; }
    const std::shared_ptr<StringVar>& ConnectionLost() const { return m_connectionLost; }

    /// Makes the backend client ready now.
    bool ConnectBackend();
    void Frame(float seconds) { m_backend.Frame(seconds); }
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return m_backend.PumpUntil(done, timeout);
    }
    /// Pumps until the server manager's login requests are all answered.
    bool Settle();

    int Logins() const { return *m_logins; }
    int Offlines() const { return *m_offlines; }
    int Reconnects() const { return *m_reconnects; }
    int Disconnects() const { return *m_disconnects; }

    /// Stores a signed-in account's keys, the token protected.
    static void StoreAccount(const std::string& type, const std::string& id, const std::string& token,
                             const std::string& orvaneId = "");
    /// How the device can lose what decrypts the stored token.
    enum class KeyLoss { Missing, Damaged };
    /// Removes or damages the credential key file, so that the stored token no longer decrypts.
    static void LoseCredentialKey(KeyLoss loss);
    /// The types sent with every login so far.
    std::vector<std::string> LoginTypes();

private:
    Tarnby::Orvane::Testing::BackendTestRig m_backend;
    Tarnby::Orvane::Testing::FakeUserEndpoints m_users;
    platform::testing::DesktopSocialScope m_social;
    std::shared_ptr<StringVar> m_connectionLost;
    RecordingAppShell* m_shell = nullptr;
    DWKServerManager* m_manager = nullptr;
    std::shared_ptr<int> m_logins = std::make_shared<int>(0);
    std::shared_ptr<int> m_offlines = std::make_shared<int>(0);
    std::shared_ptr<int> m_reconnects = std::make_shared<int>(0);
    std::shared_ptr<int> m_disconnects = std::make_shared<int>(0);
};

}  // namespace services::testing
