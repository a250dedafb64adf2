/*
 * Joins a backend rig to the fake user-state endpoints and lets a test sign in, run frames until
 * requests finish, and inspect what reached disk. SignIn connects if the manager is not ready yet;
 * later calls reuse the connection to switch users.
 */
#include "backend/testing/UserStateTestRig.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "backend/WWWRequestManager.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Testing {

// m_rig is declared before m_endpoints, so the backend exists when the paths are registered and
// outlives the endpoints on destruction.
UserStateTestRig::UserStateTestRig() : m_endpoints(m_rig.Backend()) {}

std::shared_ptr<User> UserStateTestRig::SignIn(std::int64_t userId, const std::string& sessionId,
                                               const std::string& token)
{
    if (!m_rig.Manager().IsReady() && !m_rig.Connect())
        return nullptr;
    auto user = std::make_shared<User>("facebook", "fb-" + std::to_string(userId), token);
    user->SetOrvaneID(userId);
    user->SetSessionID(sessionId);
    m_endpoints.AddUser(userId, sessionId);
    if (auto* users = m_rig.Manager().GetService<Services::UserService>())
        users->SetCurrentUser(user);
    return user;
}

bool UserStateTestRig::Settle()
{
    return m_rig.PumpUntil([this] {
        // With no transport there is nothing to wait for, so that counts as settled.
        const WWWRequestManager* transport = m_rig.Manager().Transport();
        return transport == nullptr || transport->NoOfActiveRequests() == 0;
    });
}

std::string UserStateTestRig::StoreFileBytes() const
{
    std::ifstream file(Core::Storage::KeyValueStorage::Instance().JournalPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> UserStateTestRig::FilesHolding(std::string_view text) const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_rig.DataFolder()))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        // The inner parentheses keep this from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos)
            names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace Tarnby::Orvane::Testing
