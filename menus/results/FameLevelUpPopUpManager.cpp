/*
 * Runs the popup in stages handed on by flags and sequence callbacks. Awake writes the old values
 * and queues the entry, StartRoundel arms Update, and Update moves the fill until AnimStart and
 * later AnimFinish take over. Old values come from the shared FamePopUpData and new ones from the
 * live UserState, so both must be up to date before the popup opens. Where no sequence can be
 * made, the queued steps run directly, so the popup still reaches its last stage.
 */
#include "menus/results/FameLevelUpPopUpManager.h"

#include <algorithm>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "menus/results/FamePopUpData.h"
#include "match/PopupShare.h"
#include "economy/ResultsLinks.h"
#include "match/ResultsSkills.h"
#include "platform/localisation/LocalisationManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// A hundredth of the roundel, so the silver ring shows as a thin edge ahead of the current fill:
// 0.51 when the fill is 0.5.
constexpr float SILVER_LEAD = 0.01f;
constexpr float ENTRY_DELAY = 0.01f;
constexpr float SLIDE_DELAY = 1.0f;

// Get may give null, and then this helper and the ones below do nothing, so an unset or destroyed
// widget does not stop the rest of the stage.
void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(std::move(text));
}

void Fill(const engine::Ref<engine::ui::Image>& image, float amount)
{
    if (engine::ui::Image* live = image.Get())
        live->SetFillAmount(amount);
}

void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

void ShowImage(const engine::Ref<engine::ui::Image>& image, bool shown)
{
    if (engine::ui::Image* live = image.Get())
        live->GetSceneObject()->SetActive(shown);
}

void Play(const engine::Ref<UIAnimationComp>& anim, std::string_view clip)
{
    if (UIAnimationComp* live = anim.Get())
        live->PlayAnim(std::string(clip), false);
}

// With no live animation the event is left out, and the sequence goes on with whatever is added
// next.
void AddPlay(UIAnimSequence& sequence, const engine::Ref<UIAnimationComp>& anim, std::string_view clip)
{
    if (UIAnimationComp* live = anim.Get())
        sequence.AddAnimationEvent(live, std::string(clip), false, 0.0f, -1.0f);
}

void SetCloseInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable)
{
    if (engine::ui::Button* live = button.Get())
        live->SetInteractable(interactable);
}

// Counts from 0, so callers add 1 for display. Without a live user state it gives 0, which is
// shown as level 1.
int StoredFameLevel()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetFameLevel() : 0;
}

// Null when there is no sequence manager. Callers must test for it and do the queued work
// themselves.
std::shared_ptr<UIAnimSequence> NewSequence(const std::string& name)
{
    UIAnimSequenceManager* manager = FindUIAnimSequenceManager();
    return manager ? manager->CreateSequence(false, name) : nullptr;
}

}  // namespace

// The level passed in counts from 1: stored level 6 arrives as 7 and names the daily cup. The
// views point at string literals, so they stay valid after the call.
std::string_view FameLevelUpPopUpManager::UnlockedModeKey(int displayedLevel, int multiplayerMatchesPlayed)
{
    switch (displayedLevel) {
    case 4:
        return multiplayerMatchesPlayed == 0 ? "MULTIPLAYER" : "";
    case 7:
        return "DAILY_CUP_TITLE";
    case 15:
        return "TOUR_MODE_NAME";
    case 19:
        return "TRADE_UP_MODE_NAME";
    default:
        return "";
    }
}

void FameLevelUpPopUpManager::Awake()
{
    m_data = FamePopUpData::Shared();
    // The flag must be set before the popup opens. The listeners are added just here, and without
    // the popup listener nothing would turn the close button on while the flag holds it off.
    if (WaitForNUFPopupToClose) {
        if (IResultsStory* story = FindSingleton<IResultsStory>())
            m_storyListener = story->StoryWindowClosed().Add(this, &FameLevelUpPopUpManager::OnStoryWindowClosed);
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            m_popupListener = transitions->PopupClosed.Add(this, &FameLevelUpPopUpManager::OnPopupClosed);
    }

    const FamePopUpData& data = *m_data;
    // PrevLevel counts from 0, so 7 is shown as 8. This label sits in the roundel and changes
    // later, while m_prevLevel keeps the old level for comparison.
    SetLabel(m_levelLabel, std::to_string(data.PrevLevel + 1));
    Fill(m_currentFame, data.PreviousFameProgress);
    Fill(m_silverFame, data.PreviousFameProgress + SILVER_LEAD);
    SetLabel(m_prevLevel, std::to_string(data.PrevLevel + 1));
    SetLabel(m_prevEnergy, std::to_string(data.PrevEnergy));
    SetLabel(m_prevTeamValue, std::to_string(data.PrevteamValue));
    SetCloseInteractable(m_closeButton, false);

    // The callbacks may run after the popup has been destroyed. A Ref then gives null, where a
    // captured `this` would dangle.
    const engine::Ref<FameLevelUpPopUpManager> self(this);
    const std::shared_ptr<UIAnimSequence> sequence = NewSequence("FameLevelUpEnter");
    // The order is the same as in the sequence: OnFameLevelUpEnter reads the new progress that
    // AnimStart later uses as its target, so it has to come before StartRoundel.
    if (!sequence) {
        OnFameLevelUpEnter();
        StartRoundel();
        return;
    }
    sequence->AddDelayEvent(ENTRY_DELAY);
    sequence->AddCallbackEvent([self] {
        if (FameLevelUpPopUpManager* live = self.Get())
            live->OnFameLevelUpEnter();
    });
    sequence->AddSoundEvent(std::string(SFX_PAGE_SLIDE));
    sequence->AddDelayEvent(SLIDE_DELAY);
    sequence->AddCallbackEvent([self] {
        if (FameLevelUpPopUpManager* live = self.Get())
            live->StartRoundel();
    });
    sequence->StartSequence();
}

void FameLevelUpPopUpManager::OnDestroy() { Unsubscribe(); }

// An id of 0 means not subscribed. Resetting the ids makes a repeated call harmless and lets
// OnDestroy run after a listener has already removed itself.
void FameLevelUpPopUpManager::Unsubscribe()
{
    if (m_storyListener != 0)
        if (IResultsStory* story = FindSingleton<IResultsStory>())
            story->StoryWindowClosed().Remove(m_storyListener);
    m_storyListener = 0;
    if (m_popupListener != 0)
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->PopupClosed.Remove(m_popupListener);
    m_popupListener = 0;
}

void FameLevelUpPopUpManager::OnFameLevelUpEnter()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const int level = StoredFameLevel() + 1;
    // Wins and losses are added up, so one lost match is enough to keep level 4 from announcing
    // multiplayer.
    const int multiplayerPlayed = user ? user->GetMultiPlayerMatchesWon() + user->GetMultiPlayerMatchesLost() : 0;
    const std::string_view mode = UnlockedModeKey(level, multiplayerPlayed);
    m_isModeUnlocked = !mode.empty();
    SetFameBonusSkillVisibility();
    // The label's parent is built inactive and is switched on here, so a level that unlocks
    // nothing leaves the whole block hidden.
    if (LocaliseText* label = m_unlockedMode.Get(); label && m_isModeUnlocked) {
        if (engine::Transform* parent = label->GetSceneObject()->GetTransform()->Parent())
            parent->GetSceneObject()->SetActive(true);
        using Tarnby::Localisation::LocalisationManager;
        // Without the localisation manager the raw key, such as TOUR_MODE_NAME, goes into the text
        // in place of a translated name.
        const std::string name = LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(mode) : std::string(mode);
        label->AddReplacement("%s", name, false);
        label->SetKey(std::string(MODE_UNLOCKED_KEY));
    }
    m_newFameProgress = DWKUtils::GetFameProgress();
}

void FameLevelUpPopUpManager::SetFameBonusSkillVisibility()
{
    // Both managers are needed to count the skills. If either is missing the badge keeps its built
    // state, which is hidden.
    const TeamManager* teams = FindSingleton<TeamManager>();
    const MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (!teams || !setup)
        return;
    // The badge is only ever turned on here.
    if (ResultsSkills::Any(ResultsSkills::Counting(teams->GetAllCardInstancesInTeam(true), setup->GetPlayerAthleteScores(), false),
                           SkillAffectedStat::Fame))
        Show(m_fameSkillBonus, true);
}

// Sets up the first pass, from the old progress to a full roundel. From 0.5 it takes half a
// second.
void FameLevelUpPopUpManager::StartRoundel()
{
    m_startAnim = true;
    m_hasChangedFameLevel = false;
    m_fameFrom = m_data->PreviousFameProgress;
    m_fameTo = 1.0f;
    m_fameT = m_fameFrom;
    Play(m_roundelAnim, ANIM_FAME_ROUNDEL_FLASH);
}

void FameLevelUpPopUpManager::SetFill(float fill)
{
    m_fameT = fill;
    Fill(m_currentFame, fill);
    Fill(m_silverFame, fill + SILVER_LEAD);
    Fill(m_glowSlice, fill + SILVER_LEAD);
    Fill(m_newSlice, fill);
}

void FameLevelUpPopUpManager::Update()
{
    // Idle until StartRoundel has run and again once AnimFinish has set its flag.
    if (!m_startAnim || m_isAnimationfinish)
        return;
    // One full roundel a second.
    const float fill = std::min(m_fameT + engine::Time::DeltaTime(), m_fameTo);
    SetFill(fill);
    // The fill was capped at the target, so a long frame cannot overshoot: 0.98 plus 0.05 becomes
    // 1.0 and ends the pass here.
    if (fill < m_fameTo)
        return;
    // The flag tells which pass has just ended: false after the fill to the top, true after the
    // fill to the new progress.
    if (!m_hasChangedFameLevel)
        AnimStart();
    else
        AnimFinish();
}

// Turns the roundel over between the two passes: the old level is closed at full, the targets
// change and the rings go back to empty.
void FameLevelUpPopUpManager::AnimStart()
{
    SetFill(1.0f);
    ShowImage(m_silverFame, false);
    // Must be set before the next Update, which would otherwise come back here instead of going on
    // to AnimFinish.
    m_hasChangedFameLevel = true;
    m_fameFrom = 0.0f;
    m_fameTo = m_newFameProgress;
    const int level = StoredFameLevel() + 1;
    const engine::Ref<FameLevelUpPopUpManager> self(this);
    // The level is captured as a number, so the label shows the value read at the turn even if the
    // callback runs later.
    const auto newLevel = [self, level] {
        if (FameLevelUpPopUpManager* live = self.Get()) {
            SetLabel(live->m_levelLabel, std::to_string(level));
            Play(live->m_roundelAnim, ANIM_FAME_ROUNDEL_LEVEL_UP);
        }
    };
    if (const std::shared_ptr<UIAnimSequence> sequence = NewSequence("FameRoundelLevelUp")) {
        sequence->AddCallbackEvent(newLevel);
        sequence->StartSequence();
    } else {
        newLevel();
    }
    // m_fameT has to go back to 0 along with the rings. Left at 1.0 with a target of 0.3, the next
    // Update would cap to 0.3 and finish at once, with no second fill to see.
    Fill(m_currentFame, 0.0f);
    Fill(m_silverFame, 0.0f);
    m_fameT = 0.0f;
    // A new progress of 0 ends at once, on the next frame.
}

void FameLevelUpPopUpManager::AnimFinish()
{
    // Stops Update, so the values written below stay as they are.
    m_isAnimationfinish = true;
    if (UIAnimationComp* roundel = m_roundelAnim.Get())
        roundel->StopAnim(std::string(ANIM_FAME_ROUNDEL_FLASH));
    // The two slices belong to the moving fill and are removed. The silver ring, hidden by
    // AnimStart, comes back at rest just ahead of the new progress.
    Fill(m_newSlice, 0.0f);
    Fill(m_glowSlice, 0.0f);
    ShowImage(m_newSlice, false);
    ShowImage(m_glowSlice, false);
    ShowImage(m_silverFame, true);
    Fill(m_currentFame, m_newFameProgress);
    Fill(m_silverFame, m_newFameProgress + SILVER_LEAD);

    const UserState* user = PlayerStateServices::FindLiveUserState();
    const std::string level = std::to_string(StoredFameLevel() + 1);
    SetLabel(m_levelLabel, level);
    SetLabel(m_newLevel, level);
    // A cap of 22 reads "22 FULL". Without a live user state both caps show 0.
    SetLabel(m_newEnergy, std::to_string(user ? user->GetMaxEnergy() : 0) + std::string(FULL_SUFFIX));
    SetLabel(m_newTeamValue, std::to_string(user ? user->GetMaxTeamValue() : 0));
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->UpdateUITexts();
        hud->UpdateSliceFame();
    }

    const engine::Ref<FameLevelUpPopUpManager> self(this);
    // The event is raised even if the popup has gone. The wait flag is read when the animation
    // ends, not when it is queued: if StoryPopup has closed by then the button comes on here,
    // otherwise OnPopupClosed turns it on.
    const auto ended = [self] {
        FamePopupAnimationEnd.Raise();
        if (FameLevelUpPopUpManager* live = self.Get(); live && !WaitForNUFPopupToClose)
            SetCloseInteractable(live->m_closeButton, true);
    };
    const std::shared_ptr<UIAnimSequence> sequence = NewSequence("FameLevelUpFinish");
    if (!sequence) {
        ended();
        return;
    }
    AddPlay(*sequence, m_fameUpAnim, ANIM_FAME_STAT_UP);
    sequence->AddSoundEvent(std::string(SFX_STAT_UP));
    AddPlay(*sequence, m_energyUpAnim, ANIM_FAME_STAT_UP);
    sequence->AddSoundEvent(std::string(SFX_STAT_UP));
    AddPlay(*sequence, m_teamValueUpAnim, ANIM_FAME_STAT_UP);
    // Queued last, so the end is reported after the three stat events have been worked through.
    sequence->AddCallbackEvent(ended);
    sequence->StartSequence();
}

// Listens for one closing: it removes itself, and the zeroed id makes Unsubscribe skip it.
void FameLevelUpPopUpManager::OnStoryWindowClosed()
{
    m_storyClosed = true;
    if (IResultsStory* story = FindSingleton<IResultsStory>())
        story->StoryWindowClosed().Remove(m_storyListener);
    m_storyListener = 0;
}

void FameLevelUpPopUpManager::OnPopupClosed(const std::string& popupName)
{
    // Other popups closing also arrive here. They are ignored and the listener stays on.
    if (popupName != STORY_POPUP)
        return;
    SetCloseInteractable(m_closeButton, true);
    // The flag is static and would outlive this popup, so it is cleared to keep the next level-up
    // from waiting too.
    WaitForNUFPopupToClose = false;
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->PopupClosed.Remove(m_popupListener);
    m_popupListener = 0;
}

// The name matches the start of the share clips, as in fame_levelup_popup_share_flash, so the two
// must be changed together.
PopupShare FameLevelUpPopUpManager::Share() const { return {"fame_levelup_popup", m_shareAnim, m_googleBadge, m_iosBadge}; }

