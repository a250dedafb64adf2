#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace storage::testing
