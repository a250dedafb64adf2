#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/IOnlineServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "storage/SaveManager.h"
#include "storage/SaveManagerLinks.h"
#include "store/SaveRecord.h"
#include "store/testing/StoreFixture.h"

namespace storage::testing {

/// A record that remembers every call. Its text is whatever it last read; "bad" fails a read.
/// With `m_reports` it reports its changes, made through Set.
class SpyRecord : public SaveRecord
{
public:
    explicit SpyRecord(std::string text = "{}") : m_text(std::move(text)) {}

    std::string Save() override
    {
        ++m_saves;
        return m_text;
    }
    bool ReportsChanges() const override { return m_reports; }
    void Set(std::string text)
    {
        m_text = std::move(text);
        MarkChanged();
    }
    std::string PrintState() override { return "spy=" + m_text + ";"; }
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override;
    void Reset() override;

    std::string m_text;
    std::vector<std::string> m_calls;
    bool m_reports = false;
    int m_saves = 0;
};

/// The profile's side of the save manager, counting calls.
class FakeProfile : public engine::Behaviour, public ISaveProfile
{
public:
    void LoadLocalProfile() override { ++m_loads; }
    void SaveLocalProfile() override { ++m_localSaves; }
    void SaveServerProfile() override { ++m_serverSaves; }
    bool HasLocalProfile() const override { return m_hasLocalProfile; }
    bool GetLocalProfileBool(std::string_view key) const override;
    void OnOrvaneLogin() override { ++m_afterLogins; }

    bool m_hasLocalProfile = true;
    std::map<std::string, bool, std::less<>> m_bools;
    int m_loads = 0;
    int m_localSaves = 0;
    int m_serverSaves = 0;
    int m_afterLogins = 0;
};

/// Audio, server and HUD in one, recording what the save manager asks.
class FakeGameSide : public engine::Behaviour, public ISaveAudio, public ISaveServer, public ISaveHud
{
public:
    void MuteMusic(bool muted) override { m_music.push_back(muted); }
    void MuteSfx(bool muted) override { m_sfx.push_back(muted); }
    void DoLogin(LoginFinished callback) override { m_logins.push_back(std::move(callback)); }
    bool RepairDeck(std::string_view deckName) override
    {
        m_repairedDecks.emplace_back(deckName);
        return true;
    }
    void UpdateUserAlias() override { ++m_aliasUpdates; }

    std::vector<bool> m_music;
    std::vector<bool> m_sfx;
    std::vector<LoginFinished> m_logins;
    std::vector<std::string> m_repairedDecks;
    int m_aliasUpdates = 0;
};

/// A service registry holding one private user state service.
class OneServiceRegistry : public Tarnby::Orvane::IOnlineServiceManager
{
public:
    std::shared_ptr<Tarnby::Orvane::OnlineService> FindFirstService(const ServiceMatch& matches) const override;
    void AddServiceObject(std::shared_ptr<Tarnby::Orvane::OnlineService> service) override { (void)service; }

    std::shared_ptr<Tarnby::Orvane::Services::PrivateUserStateService> m_service =
        std::make_shared<Tarnby::Orvane::Services::PrivateUserStateService>();
};

/// A store in its own folder, a running engine with a save manager, its fakes and the cloud
/// copy's service; Restart builds a new engine and store over the same folder, as a new
/// start of the app does.
class SaveManagerFixture : public Tarnby::Core::Storage::testing::StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Disposes the store and the engine, then builds both again with a fresh manager.
    void Restart();
    /// Binds the game's records (the default bindings).
    void BindDefaultRecords();
    /// Binds a spy to each key and returns them in the same order.
    std::vector<std::shared_ptr<SpyRecord>> BindSpies(const std::vector<std::string>& keys);
    static std::string StoredText(std::string_view key);
    Tarnby::Orvane::Services::PrivateUserStateService& Cloud() { return *m_services.m_service; }

    std::unique_ptr<engine::Engine> m_engine;
    SaveManager* m_manager = nullptr;
    FakeProfile* m_profile = nullptr;
    FakeGameSide* m_game = nullptr;
    OneServiceRegistry m_services;
    int m_loadedEvents = 0;
    int m_savedEvents = 0;

private:
    void StartApp();
};

}  // namespace storage::testing
