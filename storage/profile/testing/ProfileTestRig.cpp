#include "storage/profile/testing/ProfileTestRig.h"

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "engine/SceneObject.h"
#include "storage/KeyValueStorage.h"

namespace storage::testing {

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

ProfileTestRig::ProfileTestRig(bool signIn)
{
    if (signIn)
        m_user = SignIn("facebook");
    else
        (void)m_backend.Rig().Connect();
    m_manager = engine::SceneObject::Create("CloudSaveManager")->AddComponent<CloudSaveManager>();
}

ProfileTestRig::~ProfileTestRig() = default;

std::shared_ptr<Tarnby::Orvane::User> ProfileTestRig::SignIn(const std::string& primaryType)
{
    m_user = m_backend.SignIn(USER_ID, std::string(SESSION), std::string(TOKEN));
    if (!m_user)
        return nullptr;
    m_user->PrimaryAuthService()->SetType(primaryType);
    if (primaryType != "guid")
        m_user->AllAuthServices().push_back(
            std::make_shared<Tarnby::Orvane::UserAuthService>("guid", "guid-id-1", std::string(GUID_TOKEN)));
    return m_user;
}

std::string ProfileTestRig::StoredText(std::string_view key)
{
    return KeyValueStorage::GetValue(key, Value(std::string())).ToText();
}

}  // namespace storage::testing
