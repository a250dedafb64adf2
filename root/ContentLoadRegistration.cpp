/*
 * Gives the data controller and the app start callbacks into the feature managers. An owner is a
 * pair: one function puts a component on the controller's object, the other links it to its save
 * record. A step does one piece of the load and returns Done, Skipped or Failed. Managers are
 * looked up when a callback runs, not when it is registered, so registration can come before any
 * scene exists. The challenge data made by one step is handed to the challenge manager by a later
 * one, so those two must keep that order.
 */
#include "root/ContentLoadRegistration.h"

#include <memory>

#include "app/content/DWKDataController.h"
#include "app/content/DataControllerLinks.h"
#include "app/startup/AppStartLinks.h"
#include "cards/CreateFixFirtsCard.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/TimedCardPackManager.h"
#include "economy/energy/EnergyManager.h"
#include "engine/SceneObject.h"
#include "multiplayer/social/SocialGiftingManager.h"
#include "rules/challenges/ChallengeDataResource.h"
#include "rules/challenges/ChallengeManager.h"
#include "storage/SaveManager.h"
#include "multiplayer/social/SocialGiftingManagerSave.h"
#include "storage/records/TimeCardPackageManagement.h"

namespace {

// Takes the component that is already there, so running an owner's function again on the same
// object does not add a second one.
template <class T>
T* TakeOrAdd(engine::SceneObject& object)
{
    if (T* existing = object.GetComponent<T>())
        return existing;
    return object.AddComponent<T>();
}

// Null when the controller's object has no such component; the callers check for that.
template <class T>
T* OnController(DWKDataController& controller)
{
    return controller.GetSceneObject()->GetComponent<T>();
}

}  // namespace

// None of the callbacks captures anything, so they hold no pointer that could go stale when a
// scene is rebuilt.
void ContentLoadRegistration::Register()
{
    // The gift cooldowns and the timed packs live on the data controller's object.
    DataControllerLinks::RegisterOwner(
        {"SocialGiftingManager",
         [](DWKDataController& controller) { TakeOrAdd<SocialGiftingManager>(*controller.GetSceneObject()); },
         [](DWKDataController& controller, SaveManager& saves) {
             // Without the component or the record the link stays as it was. The component gets
             // the save manager's own record, not a copy, so what it changes is what gets saved.
             if (auto* gifting = OnController<SocialGiftingManager>(controller))
                 if (auto record = saves.GetSaveRecord<SocialGiftingManagerSave>())
                     gifting->m_socialGiftingManagerSave = record;
         }});
    DataControllerLinks::RegisterOwner(
        {"TimedCardPackManager",
         [](DWKDataController& controller) {
             // The table is linked here, with the component, because this function needs no save
             // manager; the record follows in the second function.
             TakeOrAdd<TimedCardPackManager>(*controller.GetSceneObject())->m_table = controller.GetTimedPackDataResource();
         },
         [](DWKDataController& controller, SaveManager& saves) {
             if (auto* packs = OnController<TimedCardPackManager>(controller))
                 if (auto record = saves.GetSaveRecord<TimeCardPackageManagement>())
                     packs->m_timeCardManagement = record;
         }});

    DataControllerLinks::RegisterStep("ChallengeDataResource.Allocate", [](DWKDataController& controller) {
        // Each load makes a new resource and sets it on the controller before filling it.
        controller.SetChallengeDataResource(std::make_shared<ChallengeDataResource>());
        // The only step here that can report Failed; the others report Skipped when their manager
        // is absent.
        return controller.GetChallengeDataResource()->Allocate() ? LoadStepOutcome::Done : LoadStepOutcome::Failed;
    });
    DataControllerLinks::RegisterStep("EnergyManager.initialise", [](DWKDataController&) {
        EnergyManager* energy = FindSingleton<EnergyManager>();
        if (!energy)
            return LoadStepOutcome::Skipped;
        energy->initialise();
        return LoadStepOutcome::Done;
    });
    DataControllerLinks::RegisterStep("ChallengeManager.CheckForNewChallenges", [](DWKDataController& controller) {
        ChallengeManager* challenges = FindSingleton<ChallengeManager>();
        if (!challenges)
            return LoadStepOutcome::Skipped;
        // Must come before the check, and again on every load, because the allocate step has
        // replaced the resource since the last one.
        challenges->SetChallengeData(controller.GetChallengeDataResource());
        challenges->CheckForNewChallenges();
        return LoadStepOutcome::Done;
    });
    DataControllerLinks::RegisterStep("CreateFixFirtsCard.Initialise", [](DWKDataController& controller) {
        CreateFixFirtsCard* warmUp = OnController<CreateFixFirtsCard>(controller);
        if (!warmUp)
            return LoadStepOutcome::Skipped;
        warmUp->Initialise();
        return LoadStepOutcome::Done;
    });
    DataControllerLinks::RegisterStep("TimedCardPackManager.Init", [](DWKDataController& controller) {
        auto* packs = OnController<TimedCardPackManager>(controller);
        if (!packs)
            return LoadStepOutcome::Skipped;
        packs->Init();
        return LoadStepOutcome::Done;
    });
    DataControllerLinks::RegisterStep("DraftManager.GetSettingsValues", [](DWKDataController&) {
        DraftManager* drafts = FindSingleton<DraftManager>();
        if (!drafts)
            return LoadStepOutcome::Skipped;
        drafts->GetSettingsValues();
        return LoadStepOutcome::Done;
    });

    AppStartLinks::SetServerInitialised([] {
        // Looked up at the time of the call; without an energy manager the event passes with no
        // effect.
        if (EnergyManager* energy = FindSingleton<EnergyManager>())
            energy->OnServerInitialised();
    });
}
