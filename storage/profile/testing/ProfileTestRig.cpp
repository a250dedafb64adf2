/*
 * Builds the fixture in order: the user is signed in, or the backend merely connected, before the
 * cloud save manager is created, so the manager starts with that state in place. Tests can call
 * SignIn again later to replace the current user.
 */
#include "storage/profile/testing/ProfileTestRig.h"

#include <algorithm>
#include <initializer_list>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/OrvaneManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "store/KeyValueStorage.h"
#include "storage/playerstate/UserStateSave.h"

namespace storage::testing {

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;
using Tarnby::Orvane::Services::PrivateUserStateService;

ProfileTestRig::ProfileTestRig(bool signIn)
{
    if (signIn)
        m_user = SignIn("facebook");
    else
        (void)m_backend.Rig().Connect();
    m_manager = engine::SceneObject::Create("CloudSaveManager")->AddComponent<CloudSaveManager>();
    // Loading a scene destroys ordinary scene objects; without these two calls the rig's raw
    // manager pointer would dangle after the first load.
    engine::Object::DontDestroyOnLoad(m_manager);
    engine::Object::DontDestroyOnLoad(&m_backend.Rig().Manager());
}

ProfileTestRig::~ProfileTestRig() = default;

std::shared_ptr<Tarnby::Orvane::User> ProfileTestRig::SignIn(const std::string& primaryType)
{
    m_user = m_backend.SignIn(USER_ID, std::string(SESSION), std::string(TOKEN));
    // On failure m_user has already been overwritten, so the earlier user is gone too.
    if (!m_user)
        return nullptr;
    m_user->PrimaryAuthService()->SetType(primaryType);
    // A "facebook" user gets a second, linked "guid" service; a "guid" user already has that type
    // as its primary.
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
