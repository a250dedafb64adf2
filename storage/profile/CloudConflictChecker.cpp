/*
 * Runs a coroutine that asks the cloud save manager about a conflict once a second while an
 * anonymous user is signed in. Start launches it, and the flag that bars a second one is set and
 * cleared by the coroutine itself.
 */
#include "storage/profile/CloudConflictChecker.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"
#include "engine/Ref.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

// The social manager's answer: the backend's current user is authenticated and anonymous.
bool UserIsAnonymous()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    // Authentication is tested first, so the current user is only asked for once there is a
    // signed-in one.
    return users && users->IsCurrentUserAuthenticated() && users->CurrentUser()->IsAnonymous();
}

}  // namespace

void CloudConflictChecker::StartCloudConflictCheck()
{
    if (m_checkingCloudConflict || !UserIsAnonymous())
        return;
    m_routine = StartCoroutine(Poll());
}

void CloudConflictChecker::StopCloudConflictCheck()
{
    StopCoroutine(m_routine);
    m_routine = {};
    m_checkingCloudConflict = false;
}

engine::Routine CloudConflictChecker::Poll()
{
    // Stopping the routine in any way clears the flag, so a later start polls again.
    struct Running
    {
        // A weak reference, since the coroutine may be destroyed after its checker has gone.
        engine::Ref<CloudConflictChecker> m_checker;
        ~Running()
        {
            if (CloudConflictChecker* checker = m_checker.Get())
                checker->m_checkingCloudConflict = false;
        }
    } running{engine::Ref<CloudConflictChecker>(this)};

    m_checkingCloudConflict = true;
    while (true) {
        co_yield engine::WaitForSeconds{1.0f};
        // Looked up afresh each round, because the manager may appear or go while polling runs.
        CloudSaveManager* manager = CloudSaveManager::Instance();
        if (manager && manager->ShouldShowConflictPopup())
            manager->ShowConflictPopup();
    }
}
