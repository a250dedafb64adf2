/*
 * Carries the logic that scene scripts share whatever their slot type: it reads and writes path
 * progress, turns it into story ids, and raises or restores a control's draw order. Progress lives
 * in the player's record, while the sub-step lives in a context that the app manager holds for the
 * run. Storing progress also sets the sub-step to 0, so a new value starts from its first step.
 * Scripts subscribe, set Initialized, and have their listeners removed in OnDestroy.
 */
#include "tutorial/NUFController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "app/hud/UIHUDManager.h"
#include "app/startup/AppManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "gamedata/StoryManager.h"
#include "match/UIConfirmMatch.h"
#include "tutorial/NUFInteractablesInfo.h"
#include "services/DWKAnalytics.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

// Stands in for the app manager's context where no app manager runs (tools and tests).
NUFSinglePlayerPathContext& FallbackContext()
{
    // Built on the first call and shared by later ones, so a sub-step set by one test is still
    // there for the next unless it is reset.
    static NUFSinglePlayerPathContext context;
    return context;
}

// The app manager keeps the context for the run without knowing its type.
NUFSinglePlayerPathContext& ContextOf(AppManager& app)
{
    // A reference to the app manager's own pointer, so a context made here is stored there and
    // found by the next call. The cast below relies on nothing else putting another type in that
    // pointer.
    std::shared_ptr<void>& context = app.NUFSPPContext();
    if (!context)
        context = std::make_shared<NUFSinglePlayerPathContext>();
    return *static_cast<NUFSinglePlayerPathContext*>(context.get());
}

}  // namespace

std::string DemangledName(const char* mangled)
{
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer frees it with std::free. With
    // the Itanium ABI "15NUFLonelyScript" becomes "NUFLonelyScript"; a name that cannot be
    // demangled is returned as it came.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene().Name(); }

// A later write through the returned pointer cannot be noticed here, so the record is marked
// before the pointer goes out. Callers that only read, such as TakesPart, mark it as well.
std::array<std::int32_t, 10>* NUFControllerBase::NUFPathProgress()
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    UserStateSave* record = user ? user->GetUserStateSave().get() : nullptr;
    if (!record)
        return nullptr;
    // Handed out for writing.
    record->MarkChanged();
    return &record->NUFPathProgress;
}

NUFControllerBase::SinglePlayerProgress NUFControllerBase::CurrentSinglePlayerProgress()
{
    const auto* progress = NUFPathProgress();
    return static_cast<SinglePlayerProgress>(progress ? (*progress)[0] : 0);
}

NUFSinglePlayerPathContext& NUFControllerBase::SPPContext()
{
    if (AppManager* app = FindSingleton<AppManager>())
        return ContextOf(*app);
    return FallbackContext();
}

int NUFControllerBase::NUFStepState() { return SPPContext().NUFStepState(); }

void NUFControllerBase::NUFStepState(int state) { SPPContext().NUFStepState(state); }

void NUFControllerBase::SetNUFPathProgress(NUFPathIndex pathIndex, int pathValue)
{
    if (UserState* user = PlayerStateServices::FindLiveUserState())
        user->SetNUFPathProgress(static_cast<std::int32_t>(pathIndex), pathValue);
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
    // Runs even when there was no player state to store into or no save manager.
    NUFStepState(0);
}

int NUFControllerBase::StoryId(NUFPathIndex pathIndex, int stepState)
{
    if (stepState == -1)
        stepState = NUFStepState();
    const auto path = static_cast<std::size_t>(pathIndex);
    const auto* progress = NUFPathProgress();
    // A missing record or a path outside the slots counts as value 0, so an id is still produced.
    const std::int32_t value = progress && path < progress->size() ? (*progress)[path] : 0;
    // Unsigned arithmetic wraps on overflow, where signed overflow would be undefined. Path 0 with
    // value 1 and sub-step 9 gives 1,000,000 + 1000 + 9 = 1,001,009.
    const std::uint32_t id = static_cast<std::uint32_t>(DWKConstants::STORY_INDEX_OFFSET_NUF_PATH) * static_cast<std::uint32_t>(path + 1) +
                             static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(DWKConstants::STORY_INDEX_OFFSET_NUF_PROGRESS) +
                             static_cast<std::uint32_t>(stepState);
    return static_cast<int>(id);
}

void NUFControllerBase::LaunchStoryScreen(NUFPathIndex pathIndex, int stepState)
{
    StoryManager::LaunchStoryScreen(StoryId(pathIndex, stepState));
}

void NUFControllerBase::ChangeDrawOrder(engine::SceneObject* target, int sortingOrder, bool isClickable)
{
    if (!target)
        return;
    auto* canvas = target->GetComponent<engine::ui::Canvas>();
    if (!canvas)
        canvas = target->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    // The check keeps a repeated call from adding a second receiver, so a target can be moved to
    // another order by calling again.
    if (isClickable && !target->GetComponent<engine::ui::GraphicRaycaster>())
        target->AddComponent<engine::ui::GraphicRaycaster>();
}

void NUFControllerBase::ResetDrawOrder(engine::SceneObject* target)
{
    if (!target)
        return;
    // The receiver works with the canvas on its object, so it goes first. Immediate destruction
    // means a ChangeDrawOrder right afterwards adds new components instead of finding ones about
    // to vanish.
    if (auto* receiver = target->GetComponent<engine::ui::GraphicRaycaster>())
        engine::Object::DestroyImmediate(receiver);
    if (auto* canvas = target->GetComponent<engine::ui::Canvas>())
        engine::Object::DestroyImmediate(canvas);
}

void NUFControllerBase::MakeNextMatchFree()
{
    // These are flags, not a counter: two calls before a match still free one entry.
    // ResetNextMatchCosts clears only this first one, which is enough to make the other two
    // ineffective.
    UIConfirmMatch::UseNUFOverrides = true;
    UIConfirmMatch::NUFCostsOverride = true;
    UIConfirmMatch::NUFHasEnoughEnergyOverride = true;
}

void NUFControllerBase::ResetNextMatchCosts() { UIConfirmMatch::UseNUFOverrides = false; }

bool NUFControllerBase::TakesPart(NUFPathIndex pathIndex, int step)
{
    const auto* progress = NUFPathProgress();
    const auto path = static_cast<std::size_t>(pathIndex);
    if (!progress || path >= progress->size())
        return false;
    const std::int32_t value = (*progress)[path];
    // The step matters on the main path alone: slot value 3 matches step 3 and not step 2. A side
    // path ignores it.
    return pathIndex == NUFPathIndex::PathSinglePlayer ? value == step : value == 0;
}

void NUFControllerBase::SetScreenInteractable(NUFInteractablesInfo* groups, bool interactable)
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->Interactable(interactable);
    if (groups)
        groups->Interactable(interactable);
}

void NUFControllerBase::LogAnalyticsStep(int step)
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->NUFAnalyticsStep(step);
}

void NUFControllerBase::LiftTarget(engine::SceneObject* target, engine::SceneObject* finger)
{
    ChangeDrawOrder(target, HIGHLIGHT_SORTING_ORDER, true);
    // The finger is drawn above the target but gets no click receiver, so a click on it reaches
    // the control underneath.
    ChangeDrawOrder(finger, FINGER_SORTING_ORDER, false);
}

void NUFControllerBase::ListenToStoryEvents()
{
    // The second argument marks the owner. Lambdas cannot be compared, so RemoveListeners relies
    // on that mark to find these three again.
    StoryManager::StoryWindowClosed.Add([this] { OnStoryWindowClosed(); }, this);
    StoryManager::StoryPanelAnimsFinished.Add([this] { OnStoryPanelAnimsFinished(); }, this);
    StoryManager::StoryContinueOnClick.Add([this] { OnStoryContinueOnClick(); }, this);
}

void NUFControllerBase::RemoveListeners()
{
    StoryManager::StoryWindowClosed.RemoveAllOf(this);
    StoryManager::StoryPanelAnimsFinished.RemoveAllOf(this);
    StoryManager::StoryContinueOnClick.RemoveAllOf(this);
}

void NUFControllerBase::OnDestroy()
{
    // The call is virtual. An override must also call the base version if its script uses
    // ListenToStoryEvents, or callbacks holding this pointer outlive the script.
    if (m_initialized)
        RemoveListeners();
}
