/*
 * Runs the campaign map: it keeps flags, separators and zone icons over their world locators,
 * shows normal or elite progress, and plays the change after a finished match. Start finds the
 * last zone, fits the camera, places the parts and shows the current state; LateUpdate then
 * projects the parts anew as the camera moves. PlaceUI fills the base position lists that
 * focusing, scrolling and projection rely on, so it has to come before them. MapState holds a
 * snapshot of progress, and the step after a match runs from the snapshot taken before it to one
 * built from the user's present state.
 */
#include "progression/map/CupSelectUIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/content/DWKDataController.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "core/game/DWKConstants.h"
#include "economy/advertising/AdUnits.h"
#include "economy/advertising/Advertising.h"
#include "economy/advertising/PostMatchInterstitial.h"
#include "economy/store/StoreManager.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "gamedata/StoryManager.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "progression/map/CampaignPrizes.h"
#include "progression/map/MapScrolling.h"
#include "progression/map/UICupFlag.h"
#include "progression/map/UIMap.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/profile/ZUNPlayerProfileConstants.h"

namespace {

// A reference that is unset or whose object has gone is passed over, so callers need no check for
// optional parts.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

// Start point for a path that should look already drawn: 97 percent of the way through its state.
constexpr float PATH_FINISHED_TIME = 0.97f;

// An index out of range gives null just like an object that has gone, so one null check covers
// both cases.
template <class T>
T* Item(const std::vector<engine::Ref<T>>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

// Cup 3 gives "cup_03Source1". CheckContent builds the same names to verify the animator, so a
// change of format has to be made in both places.
std::string PathState(int cup)
{
    char name[32];
    std::snprintf(name, sizeof name, "cup_%02dSource1", cup);
    return name;
}

}  // namespace

// A table assigned directly wins over the one from the data controller. Null is a possible result,
// and callers must handle it.
const SinglePlayerMatchesDataResource* CupSelectUIManager::Matches() const
{
    if (m_matchesTable)
        return m_matchesTable;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
}

ICampaignMatchSetup* CupSelectUIManager::MatchSetup() { return FindSingleton<ICampaignMatchSetup>(); }

// The order matters. The last zone bounds the loops in PlaceUI, and the camera needs its size
// before PlaceUI projects positions through it. Focusing in turn needs the positions that PlaceUI
// collects.
void CupSelectUIManager::Start()
{
    m_backgroundLoadingPriority = 1;
    m_asyncUploadTimeSlice = 2;
    m_asyncUploadBufferSize = 16;
    if (AppManager* app = FindSingleton<AppManager>())
        app->HideGenericLoadingScreenTest();
    m_highestPossibleMapBlock = CalculateHighestPossibleMapBlock();
    // Show reads the conditions for elite mode afresh, so a change of points can open the elite
    // button while the map is on screen.
    m_vipListener = StoreManager::OnIAPointsChange.Add([this] { Show(); }, this);
    SetupCameraToFitMapsInsideScreen();
    PlaceUI();
    if (MapScrolling* scroll = m_mapScroll.Get())
        scroll->SetLimits();
    Show();
    FocusOnFlag(mapFocusIndex);
    UpdateUIPositions();
    // The headless screen has no intro clip to end on; its post-match step follows the set-up.
    GADoPostMatch();
}

// This does something only on the way back from a match, for a player who has completed the
// new-user flow.
void CupSelectUIManager::OnEnable()
{
    ICampaignMatchSetup* setup = MatchSetup();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!setup || !setup->IsPlayingMatch() || !user || !user->GetHasCompletedNUF())
        return;
    AppManager* app = FindSingleton<AppManager>();
    if (app && app->GetDeviceCategory() == AppManager::DeviceCategory::High)
        Interstitial().Offer();
    // Leaving the results is reported for all device categories, although the interstitial is
    // offered on High ones alone.
    setup->ExitingResultsMenu();
}

// The component is added on first use and found again afterwards, so the offer and the later
// showing work on the same one.
PostMatchInterstitial& CupSelectUIManager::Interstitial()
{
    engine::SceneObject& object = *GetSceneObject();
    PostMatchInterstitial* interstitial = object.GetComponent<PostMatchInterstitial>();
    return interstitial ? *interstitial : *object.AddComponent<PostMatchInterstitial>();
}

void CupSelectUIManager::ShowInterstitial() { Interstitial().ShowInterstitial(); }

void CupSelectUIManager::OnDisable()
{
    StoreManager::OnIAPointsChange.Remove(m_vipListener);
    MapState::MapTransitionCompleteEvent.Remove(m_cupCompleteListener);
    // The transition's end can come after the map has gone; its states go with the map.
    MapState::MapTransitionCompleteCleanMapStates.Remove(m_cleanListener);
    // Zero stands for "not registered", and DoPostMatchComplete tests for it before adding its
    // listeners again.
    m_vipListener = m_cupCompleteListener = m_cleanListener = 0;
}

// The parts live in screen space while their locators live in the world, so they are projected
// again each frame to follow the camera.
void CupSelectUIManager::LateUpdate()
{
    UpdateUIPositions();
    // A changed width or height means a rotated or resized screen, which needs a new camera size
    // to keep the map's width in view.
    if (static_cast<float>(engine::Screen::Width()) != m_lastScreenWidth || static_cast<float>(engine::Screen::Height()) != m_lastScreenHeight)
        SetupCameraToFitMapsInsideScreen();
    if (m_cameraScrollActive) {
        // Progress is a fraction of the whole scroll: at a duration of 0.5 seconds, a frame of 0.1
        // seconds adds 0.2. A duration of zero or less finishes at once and avoids the division.
        m_scrollProgress = m_scrollDuration > 0.0f ? m_scrollProgress + engine::Time::DeltaTime() / m_scrollDuration : 1.0f;
        if (m_scrollProgress >= 1.0f) {
            m_scrollProgress = 1.0f;
            m_cameraScrollActive = false;
        }
    }
}

// The visible width stays fixed and the height follows the screen's shape. A screen 1000 wide and
// 2000 high gets a half height of twice CAMERA_HALF_WIDTH. The size is remembered even when no
// camera is set, so LateUpdate does not repeat the fit every frame.
void CupSelectUIManager::SetupCameraToFitMapsInsideScreen()
{
    m_lastScreenWidth = static_cast<float>(engine::Screen::Width());
    m_lastScreenHeight = static_cast<float>(engine::Screen::Height());
    if (engine::Camera* camera = m_mainCamera.Get(); camera && m_lastScreenWidth > 0.0f)
        camera->SetOrthographicSize(CAMERA_HALF_WIDTH / m_lastScreenWidth * m_lastScreenHeight);
}

// Without a camera the world position comes back unchanged.
engine::Vector3 CupSelectUIManager::LocatorToUIPosition(const engine::Vector3& locatorPosition) const
{
    const engine::Camera* camera = m_mainCamera.Get();
    return camera ? camera->WorldToScreenPoint(locatorPosition) : locatorPosition;
}

namespace {

// Depth is flattened to 0, and rotation and scale are reset, so a part lies flat on the canvas
// whatever it had before.
void PlaceAt(engine::SceneObject* object, const engine::Vector3& screenPoint)
{
    if (!object)
        return;
    engine::Transform* transform = object->GetTransform();
    transform->SetPosition(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    transform->SetLocalRotation(engine::Quaternion::Identity());
    transform->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

// A locator that is unset or has gone counts as the default position.
engine::Vector3 WorldOf(const engine::Ref<engine::Transform>& transform)
{
    const engine::Transform* live = transform.Get();
    return live ? live->Position() : engine::Vector3();
}

}  // namespace

bool CupSelectUIManager::GoldCheckpoint(const SinglePlayerMatch& record) const
{
    // Each later prize rule overrides the earlier.
    bool gold = false;
    // A card reward of -1 means that there is no card.
    if (record.CardReward != -1)
        if (const CardDatabase* cards = FindSingleton<CardDatabase>())
            if (const auto card = cards->GetCardDataByCardID(record.CardReward)) {
                // The card's evolution level is turned into a rarity through the table. A level
                // outside the table is not gold.
                const int level = card->GetEvoLevel();
                gold = level >= 0 && level < static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()) &&
                       DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(level)] > 1;
            }
    // This assigns instead of combining, so a common item takes back the gold that a rare card has
    // just earned. With an item of rarity 1 and a rare card the result is false, unless a draft
    // token reward sets it to true again below.
    if (const auto* item = CampaignPrizes::InventoryItem(record.InventoryReward))
        gold = item->Rarity > 1;
    if (record.DraftTokenReward != -1)
        gold = true;
    return gold;
}

// Rebuilds the position and checkpoint lists from scratch, so it can be called again. World
// positions are stored, not screen ones, because the camera moves afterwards.
void CupSelectUIManager::PlaceUI()
{
    m_flagBasePositions.clear();
    m_separatorBasePositions.clear();
    m_iconBasePositions.clear();
    m_isCheckpoint.clear();
    m_isGoldCheckpoint.clear();
    // When flag objects were supplied, the working lists are made anew from them in table order.
    // Otherwise the lists are left as they are.
    const bool fromObjects = !m_normalFlagsObject.empty() || !m_eliteFlagsObject.empty();
    if (fromObjects) {
        m_normalFlags.clear();
        m_eliteFlags.clear();
    }
    const SinglePlayerMatchesDataResource* matches = Matches();
    const int count = matches ? matches->GetNumSinglePlayerMatches() : 0;
    // The last match of a cup stands for the whole cup, so at four matches per cup the loop visits
    // records 3, 7, 11 and so on.
    for (int last = MapState::MATCHES_PER_CUP - 1; last < count; last += MapState::MATCHES_PER_CUP) {
        const SinglePlayerMatch* record = matches->GetSinglePlayerMatchData(last);
        if (!record)
            continue;
        engine::Vector3 position;
        // If the zone or the locator index does not exist, the position keeps its default value
        // and the flag is still placed.
        const UIMap* model = GetNormalZoneModel(record->MapBlock);
        if (model && record->LocatorIndex >= 0 && record->LocatorIndex < static_cast<int>(model->Locators().size()))
            position = WorldOf(model->Locators()[static_cast<std::size_t>(record->LocatorIndex)]);
        const engine::Vector3 screen = LocatorToUIPosition(position);
        UICupFlag* normal = Item(m_normalFlagsObject, record->CupId);
        UICupFlag* elite = Item(m_eliteFlagsObject, record->CupId);
        // The normal and the elite flag of a cup share one spot, as only one set is visible at a
        // time. The number shown counts from 1.
        for (UICupFlag* flag : {normal, elite})
            if (flag) {
                PlaceAt(flag->GetSceneObject(), screen);
                flag->SetNumCup(record->CupId + 1);
            }
        // Entries are stored in the order visited, while FocusOnFlag and GetFlagScroll look them
        // up by cup id. The table must therefore list its cups in order, starting from 0.
        m_flagBasePositions.push_back(position);
        if (fromObjects) {
            m_normalFlags.emplace_back(normal);
            m_eliteFlags.emplace_back(elite);
        }
        m_isCheckpoint.push_back(record->CheckpointIcon);
        // A cup without the checkpoint icon is not a gold checkpoint, however good its prize.
        m_isGoldCheckpoint.push_back(record->CheckpointIcon && GoldCheckpoint(*record));
    }
    // The bound is exclusive because the last zone has no separator behind it: with 2 as the last
    // zone, separators 0 and 1 are placed.
    for (int z = 0; z < m_highestPossibleMapBlock; ++z) {
        const UIMap* model = GetNormalZoneModel(z);
        const engine::Vector3 position = model ? WorldOf(model->BlockEnd) : engine::Vector3();
        // Just the normal separator is switched on here. The elite one is moved to the same place
        // but keeps its active state.
        if (UIAnimationComp* separator = GetNormalSeparator(z))
            separator->GetSceneObject()->SetActive(true);
        for (UIAnimationComp* separator : {GetNormalSeparator(z), GetEliteSeparator(z)})
            PlaceAt(separator ? separator->GetSceneObject() : nullptr, LocatorToUIPosition(position));
        m_separatorBasePositions.push_back(position);
    }
    // The bound is inclusive here, since the last zone has an icon as well.
    for (int z = 0; z <= m_highestPossibleMapBlock; ++z) {
        const UIMap* model = GetNormalZoneModel(z);
        const engine::Vector3 position = model ? WorldOf(model->IconLocator) : engine::Vector3();
        m_iconBasePositions.push_back(position);
        PlaceAt(GetZoneIcon(z), LocatorToUIPosition(position));
        PlaceAt(GetEliteZoneIcon(z), LocatorToUIPosition(position));
    }
    // Focusing can move the camera, which makes the screen positions set above out of date, so
    // they are projected once more.
    FocusOnFlag(mapFocusIndex);
    UpdateUIPositions();
}

void CupSelectUIManager::UpdateUIPositions()
{
    SetActive(m_eliteFlagsParent, m_eliteMode);
    SetActive(m_normalFlagsParent, !m_eliteMode);
    const auto& flags = m_eliteMode ? m_eliteFlags : m_normalFlags;
    // Only the visible mode's flags are moved; the hidden ones catch up on the next call after a
    // mode switch. The double bound allows for lists of different length.
    for (std::size_t i = 0; i < flags.size() && i < m_flagBasePositions.size(); ++i)
        if (UICupFlag* flag = flags[i].Get()) {
            const engine::Vector3 screen = LocatorToUIPosition(m_flagBasePositions[i]);
            flag->GetSceneObject()->GetTransform()->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
        }
    for (std::size_t z = 0; z < m_separatorBasePositions.size(); ++z) {
        const engine::Vector3 screen = LocatorToUIPosition(m_separatorBasePositions[z]);
        for (UIAnimationComp* separator : {GetNormalSeparator(static_cast<int>(z)), GetEliteSeparator(static_cast<int>(z))})
            if (separator)
                separator->GetSceneObject()->GetTransform()->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
    }
    for (std::size_t z = 0; z < m_iconBasePositions.size(); ++z) {
        const engine::Vector3 screen = LocatorToUIPosition(m_iconBasePositions[z]);
        for (engine::SceneObject* icon : {GetZoneIcon(static_cast<int>(z)), GetEliteZoneIcon(static_cast<int>(z))})
            if (icon)
                icon->GetTransform()->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
    }
}

// A cup without a stored position is ignored, which also covers a call before PlaceUI has filled
// the list.
void CupSelectUIManager::FocusOnFlag(int cup)
{
    if (MapScrolling* scroll = m_mapScroll.Get(); scroll && cup >= 0 && cup < static_cast<int>(m_flagBasePositions.size()))
        scroll->FocusMap(m_flagBasePositions[static_cast<std::size_t>(cup)]);
}

// Unknown cups count as ordinary ones, so no range check is needed before asking.
bool CupSelectUIManager::IsCheckPoint(int cup) const
{
    return cup >= 0 && cup < static_cast<int>(m_isCheckpoint.size()) && m_isCheckpoint[static_cast<std::size_t>(cup)];
}

bool CupSelectUIManager::IsGoldCheckPoint(int cup) const
{
    return cup >= 0 && cup < static_cast<int>(m_isGoldCheckpoint.size()) && m_isGoldCheckpoint[static_cast<std::size_t>(cup)];
}

// The last record is taken to be in the furthest zone, so the table has to be sorted by zone. An
// empty or absent table gives zone 0.
int CupSelectUIManager::CalculateHighestPossibleMapBlock() const
{
    const SinglePlayerMatchesDataResource* matches = Matches();
    const int count = matches ? matches->GetNumSinglePlayerMatches() : 0;
    const SinglePlayerMatch* last = count > 0 ? matches->GetSinglePlayerMatchData(count - 1) : nullptr;
    return last ? last->MapBlock : 0;
}

// Without a table the answer is -1, a value that the path drawing tests for.
int CupSelectUIManager::HighestCupIdInMapBlock(int mapBlock) const
{
    const SinglePlayerMatchesDataResource* matches = Matches();
    return matches ? MapState::CupIdRange(*matches, mapBlock).second : -1;
}

int CupSelectUIManager::LowestCupIdInMapBlock(int mapBlock) const
{
    const SinglePlayerMatchesDataResource* matches = Matches();
    return matches ? MapState::CupIdRange(*matches, mapBlock).first : -1;
}

// Without a table or a user the state comes back empty. The elite state also depends on the perks
// of the user's VIP level, which are null if there is no perks table.
MapState CupSelectUIManager::BuildCurrentState(bool elite) const
{
    MapState state;
    const SinglePlayerMatchesDataResource* matches = Matches();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!matches || !user)
        return state;
    if (elite) {
        const VIPPerksDataResource* vip = CardModelServices::Current().m_vipPerksDataResource;
        state.CreateCurrentEliteState(*matches, *user, vip ? vip->GetVIPPerksData(vip->GetVIPLevelForPoints(user->GetNumVIPPoints())) : nullptr);
    } else {
        state.CreateCurrentNormalState(-1, *matches, *user, this);
    }
    return state;
}

// Reaching a limit exactly is enough, because "above the limit minus one" is the same as "at least
// the limit" for whole numbers. SetElite refuses on the exact opposite, so button and check agree.
bool CupSelectUIManager::GetEliteAvailable() const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user && user->GetSinglePlayerNextMatchIndex() > ELITE_NORMAL_MATCHES_NEEDED - 1 &&
           user->GetNumVIPPoints() > ELITE_VIP_POINTS_NEEDED - 1;
}

// Integer division turns the next match into its cup: match 9 gives 9 / 4 = 2. Progress past the
// maximum is pinned to a fixed cup. Elite progress comes from the save record and counts as 0
// without one.
void CupSelectUIManager::UpdateFocus(const UserState& user)
{
    const UserStateSave* record = user.GetUserStateSave().get();
    const int progress = m_eliteMode ? (record ? record->EliteNextMatchIndex : 0) : user.GetSinglePlayerNextMatchIndex();
    mapFocusIndex = progress > MAX_FOCUS_PROGRESS ? MAX_FOCUS_CUP : progress / MapState::MATCHES_PER_CUP;
}

void CupSelectUIManager::Show()
{
    // The mode is read from the static value, which outlives this object, so the map comes back in
    // the mode in which it was left.
    m_eliteMode = EliteModeStatic;
    MapState shown = BuildCurrentState(m_eliteMode);
    ICampaignMatchSetup* setup = MatchSetup();
    if (setup)
        shown.SetScrollIndex(setup->CurrentMatchIndex());
    // Right after a finished match the map shows the state from before it, so that the coming
    // transition has something to start from. An empty snapshot is passed over in favour of the
    // current state.
    if (setup && (m_eliteMode ? setup->EliteMatchComplete() : setup->MatchComplete())) {
        const MapState* before = setup->PreMatchState();
        if (before && !before->A().empty())
            shown = *before;
    }
    shown.ApplyState();
    SetActive(m_eliteFlagsParent, m_eliteMode);
    SetActive(m_normalFlagsParent, !m_eliteMode);

    const bool available = GetEliteAvailable();
    SetActive(m_eliteModeButton, !m_eliteMode && available);
    // The locked button depends on availability alone, so it is not tied to the mode as the other
    // two are.
    SetActive(m_eliteLockedButton, !available);
    SetActive(m_normalModeButton, m_eliteMode);
    if (const UserState* user = PlayerStateServices::FindLiveUserState())
        UpdateFocus(*user);
    // The focus index has just been worked out again, and focusing can move the camera, so the
    // projection comes last.
    FocusOnFlag(mapFocusIndex);
    UpdateUIPositions();
}

// Going back to normal mode is not restricted. For elite mode the match count is tested before the
// VIP points, so a player who lacks both sees the message about the matches. A refusal returns
// before the mode is touched.
void CupSelectUIManager::SetElite(bool elite)
{
    if (elite) {
        const UserState* user = PlayerStateServices::FindLiveUserState();
        UITransitionManager* navigation = FindSingleton<UITransitionManager>();
        if (user && user->GetSinglePlayerNextMatchIndex() < ELITE_NORMAL_MATCHES_NEEDED) {
            std::shared_ptr<StringVar> key = m_errorKey ? m_errorKey : navigation ? navigation->m_errorKey : nullptr;
            // The message key is set before the popup is opened, so that the popup finds the right
            // text.
            if (key)
                key->SetValue(std::string(MUST_COMPLETE_NORMAL_FIRST));
            if (navigation)
                navigation->ShowPopup(UITransitionManager::ERROR_POPUP);
            return;
        }
        if (user && user->GetNumVIPPoints() < ELITE_VIP_POINTS_NEEDED) {
            if (navigation)
                navigation->ShowPopup(VIP_ELITE_RULES_POPUP);
            return;
        }
    }
    m_eliteMode = elite;
    // Show copies the static value into the member, so setting the member alone would be undone by
    // the next line.
    EliteModeStatic = elite;
    Show();
    FocusOnFlag(mapFocusIndex);
    UpdateUIPositions();
}

// Completion of either kind starts this step. The mode then comes from the match that was played
// and not from the one the map was last left in.
void CupSelectUIManager::GADoPostMatch()
{
    ICampaignMatchSetup* setup = MatchSetup();
    if (!setup || !(setup->MatchComplete() || setup->EliteMatchComplete()))
        return;
    const bool elite = setup->EliteMode();
    SetElite(elite);
    DoPostMatchComplete(elite);
    // The reset comes last because Show, called through SetElite, still asks whether a match was
    // completed in order to display the earlier state.
    setup->ResetMatchComplete();
}

// Both ends of the transition are kept in members, since it can run on after this call;
// CleanMapStates frees them. If there is no usable earlier snapshot, the current state serves for
// both ends.
void CupSelectUIManager::DoPostMatchComplete(bool elite)
{
    ICampaignMatchSetup* setup = MatchSetup();
    const MapState* before = setup ? setup->PreMatchState() : nullptr;
    m_previousMapState = std::make_unique<MapState>(before && !before->B().empty() ? *before : BuildCurrentState(elite));
    m_currentMapState = std::make_unique<MapState>(BuildCurrentState(elite));
    // The old state is put on screen first, and the transition then leads from it to the new one.
    m_previousMapState->ApplyState();
    m_previousMapState->ApplyTransition(*m_currentMapState);
    // The listener is added only if the cup was completed, and the test for zero prevents a second
    // registration that would open the popup twice.
    if (setup && (elite ? setup->EliteShowCupComplete() : setup->ShowCupComplete()) && m_cupCompleteListener == 0)
        m_cupCompleteListener = MapState::MapTransitionCompleteEvent.Add([this] { GADoCupCompletePopup(); }, this);
    if (m_cleanListener == 0)
        m_cleanListener = MapState::MapTransitionCompleteCleanMapStates.Add([this] { CleanMapStates(); }, this);
}

void CupSelectUIManager::CleanMapStates()
{
    // The listener takes itself off, so it serves one transition, and the cleared id lets the next
    // match register it again.
    MapState::MapTransitionCompleteCleanMapStates.Remove(m_cleanListener);
    m_cleanListener = 0;
    m_previousMapState.reset();
    m_currentMapState.reset();
}

// A due story goes first, and the popup then waits for OnStoryCompleted. Without a story the popup
// is opened from here in elite mode alone.
void CupSelectUIManager::GADoCupCompletePopup()
{
    ICampaignMatchSetup* setup = MatchSetup();
    if (setup && setup->ShowCupCompleteStory()) {
        const UserState* user = PlayerStateServices::FindLiveUserState();
        const int next = user ? user->GetSinglePlayerNextMatchIndex() : 0;
        if (m_storyListener == 0)
            m_storyListener = StoryManager::StoryWindowClosed.Add([this] { OnStoryCompleted(); }, this);
        // The next match already lies in the following cup, so one is taken off: with match 12
        // next, 12 / 4 - 1 = 2 is the cup just finished.
        StoryManager::LaunchStoryScreen(next / MapState::MATCHES_PER_CUP - 1);
        setup->ResetShowCupCompleteStory();
        return;
    }
    if (m_eliteMode)
        if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
            navigation->ChangeToScreen(CUP_COMPLETE_POPUP_ELITE, false, false);
}

void CupSelectUIManager::OnStoryCompleted()
{
    // Taken off before the screen change, so that closing some later story does not open the popup
    // again.
    StoryManager::StoryWindowClosed.Remove(m_storyListener);
    m_storyListener = 0;
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ChangeToScreen(m_eliteMode ? CUP_COMPLETE_POPUP_ELITE : CUP_COMPLETE_POPUP, false, false);
}

UIMap* CupSelectUIManager::GetNormalZoneModel(int index) const { return Item(m_normalZoneModels, index); }
UIAnimationComp* CupSelectUIManager::GetNormalSeparator(int index) const { return Item(m_normalSeparators, index); }
UIAnimationComp* CupSelectUIManager::GetEliteSeparator(int index) const { return Item(m_eliteSeparators, index); }
engine::SceneObject* CupSelectUIManager::GetZoneIcon(int index) const { return Item(m_normalIcons, index); }
engine::SceneObject* CupSelectUIManager::GetEliteZoneIcon(int index) const { return Item(m_eliteIcons, index); }

// The index refers to the flags of the mode now shown, and one without a flag is ignored.
void CupSelectUIManager::ApplyFlag(int flag, const FlagState& state)
{
    if (UICupFlag* widget = Item(m_eliteMode ? m_eliteFlags : m_normalFlags, flag))
        state.Apply(*widget);
}

void CupSelectUIManager::TransitionFlag(int flag, const FlagState& from, const FlagState& to)
{
    if (UICupFlag* widget = Item(m_eliteMode ? m_eliteFlags : m_normalFlags, flag))
        from.ApplyTransition(to, *widget);
}

// The heads-up display is handled apart from the map's canvas group, so both are switched to block
// or allow input as a whole.
void CupSelectUIManager::SetAllButtonsInteractable(bool interactable)
{
    if (engine::ui::CanvasGroup* group = m_canvasGroup.Get())
        group->SetInteractable(interactable);
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->Interactable(interactable);
}

// Gives the flag's height measured in camera half heights, less one half: a flag at y 15 with an
// orthographic size of 10 gives 1.5 - 0.5 = 1.0. The result is 0 if the match, camera or stored
// position is missing.
float CupSelectUIManager::GetFlagScroll(int matchIndex)
{
    const SinglePlayerMatchesDataResource* matches = Matches();
    const SinglePlayerMatch* record = matches ? matches->GetSinglePlayerMatchData(matchIndex) : nullptr;
    const engine::Camera* camera = m_mainCamera.Get();
    if (!record || !camera || camera->OrthographicSize() == 0.0f || record->CupId < 0 ||
        record->CupId >= static_cast<int>(m_flagBasePositions.size()))
        return 0.0f;
    return m_flagBasePositions[static_cast<std::size_t>(record->CupId)].y / camera->OrthographicSize() - 0.5f;
}

void CupSelectUIManager::DoCameraScroll(int startMatchIndex, int endMatchIndex, float seconds)
{
    // A running scroll is not interrupted; further requests are dropped until LateUpdate has
    // finished it.
    if (m_cameraScrollActive)
        return;
    m_scrollStart = GetFlagScroll(startMatchIndex);
    m_scrollEnd = GetFlagScroll(endMatchIndex);
    m_scrollDuration = seconds;
    m_scrollProgress = 0.0f;
    m_cameraScrollActive = true;
}

// The clip name has to go with the separator list, since normal and elite separators load
// different clip files. A zone without a separator, such as the last one, is skipped.
void CupSelectUIManager::DoSeparatorProgress(int mapBlock)
{
    auto& separators = m_eliteMode ? m_eliteSeparators : m_normalSeparators;
    if (mapBlock < 0 || mapBlock >= static_cast<int>(separators.size()))
        return;
    if (UIAnimationComp* separator = separators[static_cast<std::size_t>(mapBlock)].Get())
        separator->PlayAnim(m_eliteMode ? "map_separator_unlock_elite_anim" : "map_separator_unlock_anim", false);
}

// Walks up the zone's cups and stops at the first unplayed one, so a played cup beyond a gap does
// not count. For cups 4 to 7 with the states played, current, unplayed, unplayed the result is 5.
// It is -1 if the first cup is unplayed or the zone has no cups.
int CupSelectUIManager::GetHighestPlayableCupInBlock(int block, const std::vector<FlagState>& flags) const
{
    const int lowest = LowestCupIdInMapBlock(block);
    const int highest = HighestCupIdInMapBlock(block);
    int playable = -1;
    for (int cup = std::max(lowest, 0); lowest >= 0 && cup <= highest && cup < static_cast<int>(flags.size()); ++cup) {
        if (flags[static_cast<std::size_t>(cup)].GetCompleteStatus() == FlagState::CompleteStatus::Unplayed)
            break;
        playable = cup;
    }
    return playable;
}

void CupSelectUIManager::SetProgressAnimation(bool setToEnd, const std::vector<ZoneState>&, const std::vector<FlagState>& flags,
                                              const std::vector<FlagState>* previousFlags)
{
    // Both modes draw on the same zone models, so elite paths use these animators too. A zone or
    // animator that is missing gives null and its path is skipped.
    const auto animator = [this](int zone) -> engine::Animator* {
        if (zone < 0 || zone >= static_cast<int>(m_normalZoneModels.size()))
            return nullptr;
        UIMap* model = m_normalZoneModels[static_cast<std::size_t>(zone)].Get();
        return model ? model->Animator.Get() : nullptr;
    };
    // Plays the path from its beginning, so the player sees it grow.
    const auto run = [&](int zone, const std::string& state) {
        if (engine::Animator* path = animator(zone))
            path->Play(state, 0);
    };
    // Jumps close to the end, so the path appears already drawn.
    const auto finish = [&](int zone, const std::string& state) {
        if (engine::Animator* path = animator(zone))
            path->Play(state, 0, PATH_FINISHED_TIME);
    };
    // A path that has just grown from a cup played in the last match keeps running to its end.
    const auto justPlayed = [&](int cup) {
        return previousFlags && cup >= 0 && cup < static_cast<int>(previousFlags->size()) && cup < static_cast<int>(flags.size()) &&
               (*previousFlags)[static_cast<std::size_t>(cup)].GetCompleteStatus() == FlagState::CompleteStatus::Current &&
               flags[static_cast<std::size_t>(cup)].GetCompleteStatus() == FlagState::CompleteStatus::Played && !setToEnd;
    };
    const int zoneCount = static_cast<int>(m_normalZoneModels.size());

    if (m_eliteMode) {
        // The first zone is reset even if none of its cups is playable, which clears a path left
        // over from normal mode.
        finish(0, "resetSource");
        for (int z = 0; z < zoneCount; ++z) {
            const int h = GetHighestPlayableCupInBlock(z, flags);
            const bool next = z + 1 < zoneCount;
            const int h2 = next ? GetHighestPlayableCupInBlock(z + 1, flags) : -1;
            const int lo2 = next ? LowestCupIdInMapBlock(z + 1) : -1;
            // Paths are named after the cup they lead to, so cup 0 has none. With cup 5 as the
            // highest, "cup_05Source1" is played.
            if (h >= 1) {
                finish(z, "resetSource");
                engine::Console::Log(engine::LogSeverity::Info, "!!! " + PathState(h) + " Zona: :" + std::to_string(z));
                run(z, PathState(h));
                // The path keeps running only if the cup before it was finished in the last match;
                // otherwise this second call moves it straight to its end.
                if (!justPlayed(h - 1))
                    finish(z, PathState(h));
            }
            // If this zone is open up to its last cup, its path goes on into the next one. With
            // cups 0 to 3 here and cup 4 open next door, 3 equals 4 - 1 and this zone plays
            // "cup_04Source1".
            if (h2 >= 1 && h == lo2 - 1) {
                run(z, PathState(h2));
                if (!justPlayed(h))
                    finish(z, PathState(h2));
            }
        }
        return;
    }

    // Normal mode works from the furthest playable cup of the whole map, starting at 0 so that an
    // untouched map still has a valid cup.
    int highest = 0;
    for (int z = 0; z < zoneCount; ++z)
        highest = std::max(highest, GetHighestPlayableCupInBlock(z, flags));
    const SinglePlayerMatchesDataResource* matches = Matches();
    if (!matches)
        return;
    // A zone's full path leads to the first cup of the next zone, while the last zone ends at its
    // own last cup. With four cups per zone and three zones, the ends are 4, 8 and 11.
    const auto pathEnd = [&](int z) { return HighestCupIdInMapBlock(z) + (z < m_highestPossibleMapBlock ? 1 : 0); };
    const auto draw = [&](int z, const std::string& state) { setToEnd ? finish(z, state) : run(z, state); };
    // The first match of the furthest cup tells its zone. For cup 5 that is match 20: the zones
    // before it get their full paths, and its own zone is drawn up to cup 5.
    if (const SinglePlayerMatch* m = matches->GetSinglePlayerMatchData(MapState::MATCHES_PER_CUP * highest)) {
        for (int z = 0; z < m->MapBlock; ++z)
            if (HighestCupIdInMapBlock(z) >= 0 && LowestCupIdInMapBlock(z) >= 0)
                draw(z, PathState(pathEnd(z)));
        if (m->CupId >= 1)
            draw(m->MapBlock, PathState(m->CupId));
        return;
    }
    const int count = matches->GetNumSinglePlayerMatches();
    const SinglePlayerMatch* last = count > 0 ? matches->GetSinglePlayerMatchData(count - 1) : nullptr;
    // Reached when the table has no record for that match. The paths are then put at their end
    // without running, whatever setToEnd says.
    if (last && last->CupId >= 1)
        for (int z = 0; z <= unlocked_blocks; ++z)
            finish(z, PathState(pathEnd(z)));
}

// Releases the clips of the mode that is hidden. A parent that is still active keeps its clips,
// because its flags are on screen.
void CupSelectUIManager::OnClean()
{
    const auto release = [](const engine::Ref<engine::SceneObject>& parent, const std::vector<engine::Ref<UICupFlag>>& flags) {
        const engine::SceneObject* live = parent.Get();
        if (!live || live->ActiveSelf())
            return;
        for (const auto& flag : flags)
            if (UICupFlag* widget = flag.Get())
                if (UIAnimationComp* clips = widget->AnimationComp())
                    clips->Destroy();
    };
    release(m_eliteFlagsParent, m_eliteFlags);
    release(m_normalFlagsParent, m_normalFlags);
}

void CupSelectUIManager::Hide()
{
    // The zone models stand outside this object in the scene, so they have to be switched off one
    // by one. The map's own object goes last.
    for (const auto& model : m_normalZoneModels)
        if (UIMap* live = model.Get())
            live->GetSceneObject()->SetActive(false);
    SetActive(m_normalFlagsParent, false);
    SetActive(m_eliteFlagsParent, false);
    GetSceneObject()->SetActive(false);
}

void CupSelectUIManager::HideStadium()
{
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(false);
}
