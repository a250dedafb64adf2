/*
 * Turns the state of campaign cups and zones into what their widgets show: stars, prizes, banners,
 * darkening, separators and animation clips. A flag is either set to a state at once or led there
 * by a sequence of clips whose last callback sets the destination in full, so both ways end in the
 * same look. Zones are split alike, but their transition only starts the unlock effects. A
 * separate table of poses can set a flag's children without playing a clip. Elite mode is a static
 * read on each call, so it has to be right before a state is applied.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardUITools.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progression/map/CampaignPrizes.h"
#include "progression/map/CupSelectUIManager.h"
#include "model/MapState.h"
#include "progression/map/UICupFlag.h"
#include "progression/map/UIMap.h"

namespace {

using Lock = FlagState::LockStatus;
using Complete = FlagState::CompleteStatus;
using Crest = FlagState::CrestStatus;

// Null is accepted, so callers can pass optional widget parts without checking them.
void Show(engine::SceneObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool active) { Show(object.Get(), active); }

// A missing clip component counts as not playing, which lets Stop rely on this check alone.
bool Playing(const UIAnimationComp* clips, const std::string& name) { return clips && clips->IsAnimationPlaying(name); }

void Stop(UIAnimationComp* clips, const std::string& name)
{
    if (Playing(clips, name))
        clips->StopAnim(name);
}

// Starts the clip unless it is already playing.
void Play(UIAnimationComp* clips, const std::string& name)
{
    // Applying the same state twice therefore does not start its clip again from the beginning.
    if (clips && !clips->IsAnimationPlaying(name))
        clips->PlayAnim(name, false);
}

// Any crest but gold reads as "semifinal", so callers handle Crest::None before they ask.
std::string CrestWord(Crest crest) { return crest == Crest::Gold ? "final" : "semifinal"; }

// "cup_flag_setpos_current", or "cup_flag_setpos_final_current" with a crest.
std::string Pose(Crest crest, const char* pose)
{
    // Pose(Crest::Silver, "locked") gives "cup_flag_setpos_semifinal_locked".
    return crest == Crest::None ? std::string("cup_flag_setpos_") + pose : "cup_flag_setpos_" + CrestWord(crest) + "_" + pose;
}

// "cup_flag_locked_to_current", or with "_final" / "_semifinal" appended.
std::string WithCrest(Crest crest, const char* clip) { return crest == Crest::None ? clip : std::string(clip) + "_" + CrestWord(crest); }

// These names write "semi_final" with an underscore, unlike CrestWord, so WithCrest cannot build
// them.
std::string LockedZoneBanner(Crest crest)
{
    return crest == Crest::Gold ? "map_banner_locked_zone_final" : crest == Crest::Silver ? "map_banner_locked_zone_semi_final" : "map_banner_locked_zone";
}

// The fixed poses: each column a child of the flag widget, each cell shown (1), hidden (0), left
// as it is (-1) or shown with the dimmed banner colour (2).
constexpr std::array<const char*, 13> POSE_CHILDREN = {
    "flag/cup_info",           "flag/cup_info/match_icon_lock", "flag/cup_info/num_cup_outline", "flag/cup_info/match_icon_complete",
    "flag/map_banner_locked",  "flag/map_banner_current",       "flag/map_banner_unlocked",      "flag/map_banner_final",
    "flag/map_bannercrest_final", "flag/map_bannercrest_silver", "flag/crests",                 "flag/card_starburst",
    "flag/map_locked_zone"};
// A cell with this value is skipped before its child is even looked up.
constexpr int KEEP = -1;
// Being nonzero, this also shows the child, as 1 does.
constexpr int DIMMED = 2;
using PoseRow = std::array<int, 13>;

// The cells of a row are matched to POSE_CHILDREN by position alone. A new child needs a cell in
// each row at the same place; a row left short would be filled with 0 and hide the last children.
const std::unordered_map<std::string, PoseRow>& Poses()
{
    // Built on the first call and kept, so the reference handed out stays valid.
    static const std::unordered_map<std::string, PoseRow> poses = {
        {"cup_flag_setpos_current", {1, 0, 1, KEEP, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
        {"cup_flag_setpos_completed", {1, 0, 1, KEEP, 0, 0, 1, 0, 0, 0, 1, 0, 0}},
        {"cup_flag_setpos_ticked", {KEEP, 0, 0, 1, 0, 0, 1, 0, KEEP, KEEP, KEEP, 0, 0}},
        {"cup_flag_setpos_locked", {1, 1, 0, KEEP, 1, 0, 0, 0, 0, 0, 1, 0, KEEP}},
        {"map_banner_locked_zone", {KEEP, 1, 0, KEEP, 0, 0, 0, 0, KEEP, KEEP, KEEP, 0, 1}},
        {"cup_flag_setpos_final_current", {KEEP, KEEP, KEEP, KEEP, 0, 1, 0, 1, 1, 0, 0, 1, 0}},
        {"cup_flag_setpos_final_completed", {1, KEEP, KEEP, KEEP, 0, 0, 1, 1, 1, 0, 0, 1, 0}},
        {"cup_flag_setpos_final_ticked", {KEEP, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0}},
        {"cup_flag_setpos_final_locked", {1, 1, 0, KEEP, 1, 0, 0, 1, 1, 0, 0, 1, 0}},
        {"map_banner_locked_zone_final", {KEEP, 1, 0, KEEP, 0, 0, 0, 0, 0, 1, KEEP, KEEP, 1}},
        {"cup_flag_setpos_semifinal_current", {1, 0, 1, KEEP, 0, 1, 0, DIMMED, 0, 1, 0, 1, 0}},
        {"cup_flag_setpos_semifinal_completed", {1, 0, 1, KEEP, 0, 0, 1, DIMMED, 0, 1, 0, 1, 0}},
        {"cup_flag_setpos_semifinal_ticked", {KEEP, 0, 0, 1, 0, 0, 1, DIMMED, 0, 1, 0, 1, 0}},
        {"cup_flag_setpos_semifinal_locked", {1, 1, 0, KEEP, 1, 0, 0, DIMMED, 0, 1, 0, 1, 0}},
        {"map_banner_locked_zone_semi_final", {KEEP, 1, 0, KEEP, 0, 0, 0, 0, 0, 1, KEEP, KEEP, 1}},
    };
    return poses;
}

}  // namespace

// Sets the children straight from the table and plays nothing. A null target or a key without a
// row changes nothing.
void FlagState::StartFakeAnimationOn(engine::SceneObject* target, std::string_view animationKey)
{
    if (!target)
        return;
    // The map is keyed by std::string, so the view is copied for the lookup.
    const auto found = Poses().find(std::string(animationKey));
    if (found == Poses().end())
        return;
    engine::Transform* root = target->GetTransform();
    for (std::size_t column = 0; column < POSE_CHILDREN.size(); ++column) {
        const int cell = found->second[column];
        // A child the widget lacks is passed over like KEEP, and the rest of the pose still
        // applies. In "cup_flag_setpos_ticked" cell 0 is KEEP, so cup_info stays as it is, cell 1
        // hides the lock icon and cell 3 shows the complete icon.
        engine::Transform* child = cell == KEEP ? nullptr : root->Find(POSE_CHILDREN[column]);
        if (!child)
            continue;
        child->GetSceneObject()->SetActive(cell != 0);
        if (cell == DIMMED)
            if (auto* image = child->GetSceneObject()->GetComponent<engine::ui::Image>())
                image->SetColor(engine::Color(210.0f, 210.0f, 210.0f, 1.0f));  // as authored, not scaled to 0..1
    }
}

// Collects the clips a flag's own component may be asked for: 15 poses, 6 crest variants and 7
// fixed names, 28 in all. The star clip is not among them, because it plays on the star's
// component.
std::vector<std::string> FlagState::ClipNames()
{
    std::vector<std::string> names;
    for (const auto& [name, row] : Poses())
        names.push_back(name);
    for (const Crest crest : {Crest::None, Crest::Silver, Crest::Gold}) {
        names.push_back(WithCrest(crest, "cup_flag_current_to_complete"));
        names.push_back(WithCrest(crest, "cup_flag_locked_to_current"));
    }
    for (const char* name : {"cup_flag_current_bounce", "map_banner_locked_zone_to_semi_final", "map_banner_locked_zone_to_final",
                             "map_banner_locked_zone_to_blue", "cup_flag_complete_semifinal_to_ticked", "cup_flag_complete_final_to_ticked",
                             "cup_flag_complete_to_ticked"})
        names.emplace_back(name);
    // The table is an unordered map with no fixed iteration order; sorting makes the result the
    // same on each call.
    std::sort(names.begin(), names.end());
    return names;
}

// A star is shown once its cup is no longer unplayed, and its empty form only while the cup is
// current. In normal mode a won star of the current cup shows StarProgress; once the cup is
// played, StarProgress hides and StarComplete[0] shows instead.
void FlagState::SetFlagStarState(const FlagState& state, UICupFlag& flag)
{
    const bool elite = CupSelectUIManager::EliteModeStatic;
    const bool current = state.m_completeStatus == Complete::Current;
    const bool played = state.m_completeStatus == Complete::Played;
    const auto& stars = flag.Stars();
    // Bounded by both lists, so a surplus on either side is ignored.
    for (std::size_t i = 0; i < stars.size() && i < state.m_starStatus.size(); ++i) {
        UICupFlag::UIStar& star = *stars[i];
        const MatchComplete medal = state.m_starStatus[i];
        const bool won = medal != MatchComplete::MatchNotComplete;
        Show(star.Star, state.m_completeStatus != Complete::Unplayed);
        Show(star.StarEmpty, !won && current);
        // The return ends the whole loop, not just this star. The unfit star already has its Star
        // and StarEmpty set by then, while the stars after it keep everything they showed.
        if (elite) {
            // Bronze, silver and gold, or the star is not fit to show medals.
            if (star.StarComplete.size() != 3)
                return;
            // The medal's number less one picks the object: gold is 3 and shows index 2, and a
            // value outside 1 to 3 hides all three.
            for (std::size_t k = 0; k < 3; ++k)
                Show(star.StarComplete[k], static_cast<int>(medal) == static_cast<int>(k) + 1);
        } else {
            Show(star.StarProgress, won && current);
            if (!star.StarComplete.empty())
                Show(star.StarComplete[0], won && played);
        }
    }
}

// Shows at most one kind of final prize: an inventory item comes before a draft token, and a token
// before an athlete card. A played cup and a cup in a locked zone show no prize at all.
void FlagState::DoPrizeVisibility(UICupFlag& flag) const
{
    const bool inventory = CampaignPrizes::InventoryItem(m_inventoryId) != nullptr;
    const DraftTokensDataResource::DraftToken* token = CampaignPrizes::DraftToken(m_draftTokenId);
    const std::optional<int> cardTier = CampaignPrizes::CardTier(m_cardId);
    // The amount is set even when the reward stays hidden.
    flag.SetCoins(m_gold);
    const bool showPrizes = m_completeStatus != Complete::Played && m_lockStatus != Lock::LockedZone;
    Show(flag.RewardRegular(), showPrizes && m_gold > 0);
    // Without a final reward object the card holder and the reward cards are left alone too.
    if (!flag.RewardFinal())
        return;
    // The card's id is enough here, even if no tier is found for it; RewardFinal then shows
    // without a prize card inside.
    Show(flag.RewardFinal(), showPrizes && (token || m_cardId != -1 || inventory));
    // The same widget goes through many states, so whatever an earlier one showed is hidden before
    // a prize is picked.
    Show(flag.CardHolder(), false);
    flag.SetRewardCardsActive(false);
    if (!showPrizes)
        return;
    if (inventory) {
        Show(flag.CardHolder(), true);
        // The card is made only while the flag reports none; later calls just show the holder
        // again.
        if (!flag.InventoryCardMade() && flag.CardHolder())
            if (CardUITools* tools = FindSingleton<CardUITools>())
                if (engine::SceneObject* card = tools->CreateAndPopulateInventoryCardReturn(flag.CardHolder(), m_inventoryId, -1, std::nullopt))
                    flag.SetInventoryCardButton(card->GetComponent<engine::ui::Button>());
    } else if (token) {
        Show(flag.GetDraftToken(static_cast<int>(token->DraftType)), true);
    } else if (cardTier) {
        // An athlete card prize shows the prize card of its rarity, as the cup's match list does.
        Show(flag.m_rewardCards[static_cast<std::size_t>(*cardTier)], true);
    }
}

// Brings the widget to the state at once, whatever it showed before. Prizes, stars and the button
// are set directly and the banners through clips; the leftover clips are stopped first so that
// they cannot compete with the new pose.
void FlagState::SetState(const FlagState& state, UICupFlag& flag)
{
    state.DoPrizeVisibility(flag);
    state.ApplyStarState(flag);
    // Hidden for every state; the locked-zone banner clip started further down is what belongs to
    // a locked zone.
    Show(flag.MapLockedZone(), false);
    // A cup that is LockedFinished cannot be pressed either, although it has been played.
    flag.Interactable(state.m_lockStatus == Lock::Unlocked);

    UIAnimationComp* clips = flag.AnimationComp();
    Stop(clips, "map_banner_locked_zone_final");
    Stop(clips, "map_banner_locked_zone");
    // This has to come before the bounce and pose below, or it would end the clips that they
    // start.
    if (state.m_lockStatus == Lock::LockedZone && clips)
        clips->StopAllAnimations();
    const std::string bounce = "cup_flag_current_bounce";
    const bool current = state.m_completeStatus == Complete::Current;
    if (!current)
        Stop(clips, bounce);
    else
        Play(clips, bounce);

    // The crest chooses one family of four poses, and the switch deals with that family only.
    const Crest crest = state.m_crestStatus;
    const std::string posCurrent = Pose(crest, "current");
    const std::string posCompleted = Pose(crest, "completed");
    const std::string posLocked = Pose(crest, "locked");
    const std::string posTicked = Pose(crest, "ticked");
    // The poses disagree about the same banners and icons, so each case stops the other poses
    // before it starts its own.
    switch (state.m_completeStatus) {
    case Complete::Unplayed:
        Stop(clips, posCurrent);
        Stop(clips, posCompleted);
        Stop(clips, posTicked);
        // Everything was stopped above, so the banner can start without asking whether it already
        // plays.
        if (state.m_lockStatus == Lock::LockedZone) {
            if (clips)
                clips->PlayAnim(LockedZoneBanner(crest), false);
        } else {
            Play(clips, posLocked);
        }
        break;
    case Complete::Current:
        Stop(clips, posLocked);
        Stop(clips, posCompleted);
        Stop(clips, posTicked);
        Play(clips, posCurrent);
        break;
    case Complete::Played:
        Stop(clips, posCurrent);
        Stop(clips, posLocked);
        Stop(clips, posTicked);
        // Only a cup that is LockedFinished gets the tick. If it has a crest and its completed
        // pose is still playing, that pose stays and the tick is not started: a gold cup playing
        // "cup_flag_setpos_final_completed" keeps it. Without a crest the tick is always asked
        // for.
        if (state.m_lockStatus != Lock::LockedFinished)
            Play(clips, posCompleted);
        else if (crest == Crest::None || !Playing(clips, posCompleted))
            Play(clips, posTicked);
        break;
    }
}

// Called on the state being left. The clips for each difference are queued in order, and the
// closing callback sets the destination, so a change that has no clip still ends up right.
void FlagState::ApplyTransition(const FlagState& destination, UICupFlag& flag) const
{
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    // Without a sequence manager the flag jumps to the destination, with no clips in between.
    if (!sequences) {
        SetState(destination, flag);
        return;
    }
    auto sequence = sequences->CreateSequence(false, "");
    UIAnimationComp* clips = flag.AnimationComp();
    // A missing component only drops its clip; the sequence and its callbacks still run.
    const auto clip = [&sequence](UIAnimationComp* target, const std::string& name) {
        if (target)
            sequence->AddAnimationEvent(target, name, false, 0.0f, UIAnimSequence::ADVANCE_IMMEDIATELY);
    };
    const Crest crest = m_crestStatus;
    // The cup closes in this same step. One clip covers that change, so the completion and star
    // clips are left out: Current and Unlocked to Played and LockedFinished queues only
    // "cup_flag_complete_to_ticked" or its crest variant.
    const bool ticked = m_lockStatus == Lock::Unlocked && destination.m_lockStatus == Lock::LockedFinished;

    if (m_completeStatus == Complete::Current && destination.m_completeStatus == Complete::Played && !ticked)
        clip(clips, WithCrest(crest, "cup_flag_current_to_complete"));
    if (m_completeStatus == Complete::Unplayed && destination.m_completeStatus == Complete::Current)
        clip(clips, WithCrest(crest, "cup_flag_locked_to_current"));
    // The last star that differs wins. Going from two won stars to four leaves 3 here, so only the
    // fourth star animates; the callback before its clip sets all the stars.
    int changedStar = -1;
    for (std::size_t i = 0; i < m_starStatus.size(); ++i)
        if (m_starStatus[i] != destination.m_starStatus[i])
            changedStar = static_cast<int>(i);
    if (changedStar >= 0 && !ticked) {
        const auto& stars = flag.Stars();
        engine::SceneObject* star = stars[static_cast<std::size_t>(changedStar)]->Star.Get();
        if (UIAnimationComp* starClips = star ? star->GetComponent<UIAnimationComp>() : nullptr) {
            // The stars are updated before the clip, so it plays on the star's new look. The flag
            // may be gone by the time this runs, so it is held by a Ref and tested, and the
            // destination is captured as a copy.
            sequence->AddCallbackEvent([live = engine::Ref<UICupFlag>(&flag), destination] {
                if (UICupFlag* target = live.Get())
                    SetFlagStarState(destination, *target);
            });
            clip(starClips, "cup_flag_star_complete");
        }
    }
    // Opening a zone lifts its banner while the cup itself stays locked, so only the crest matters
    // here.
    if (m_lockStatus == Lock::LockedZone && destination.m_lockStatus == Lock::LockedNormal)
        clip(clips, crest == Crest::Silver ? "map_banner_locked_zone_to_semi_final"
                    : crest == Crest::Gold ? "map_banner_locked_zone_to_final"
                                           : "map_banner_locked_zone_to_blue");
    if (ticked)
        clip(clips, crest == Crest::Silver ? "cup_flag_complete_semifinal_to_ticked"
                    : crest == Crest::Gold ? "cup_flag_complete_final_to_ticked"
                                           : "cup_flag_complete_to_ticked");
    // Added last, so the full state lands after the clips and starts the poses, the bounce and the
    // button anew.
    sequence->AddCallbackEvent([live = engine::Ref<UICupFlag>(&flag), destination] {
        if (UICupFlag* target = live.Get())
            SetState(destination, *target);
    });
    sequence->StartSequence();
}

// Does nothing when no campaign screen exists.
void ZoneState::Apply(int zoneIndex) const
{
    if (CupSelectUIManager* screen = FindSingleton<CupSelectUIManager>())
        Apply(zoneIndex, *screen);
}

// The separator at index i stands before zone i + 1, so zone 2 uses separator 1 and zone 0 has
// none.
void ZoneState::Apply(int zoneIndex, CupSelectUIManager& screen) const
{
    const bool elite = CupSelectUIManager::EliteModeStatic;
    UIMap* model = screen.GetNormalZoneModel(zoneIndex);
    UIAnimationComp* normalSeparator = zoneIndex > 0 ? screen.GetNormalSeparator(zoneIndex - 1) : nullptr;
    UIAnimationComp* eliteSeparator = zoneIndex > 0 ? screen.GetEliteSeparator(zoneIndex - 1) : nullptr;
    const auto showSeparator = [](UIAnimationComp* separator, bool active) {
        if (separator)
            Show(separator->GetSceneObject(), active);
    };
    if (m_zoneLockStatus == ZoneLockStatus::ZoneUnlocked) {
        // Exactly one of the two icons shows, chosen by the mode.
        Show(screen.GetZoneIcon(zoneIndex), !elite);
        Show(screen.GetEliteZoneIcon(zoneIndex), elite);
        if (zoneIndex > 0) {
            if (model)
                model->DisableDarkenator();
            showSeparator(normalSeparator, false);
            showSeparator(eliteSeparator, false);
        }
        return;
    }
    // A locked zone shows neither icon. Zone 0 goes no further, as it is neither darkened nor
    // separated here.
    Show(screen.GetZoneIcon(zoneIndex), false);
    Show(screen.GetEliteZoneIcon(zoneIndex), false);
    if (zoneIndex <= 0)
        return;
    if (model)
        model->EnableDarkenator();
    // One of the two separators is turned off explicitly, so applying again after a change of mode
    // leaves no stale one.
    showSeparator(normalSeparator, !elite);
    showSeparator(eliteSeparator, elite);
    if (!elite)
        return;
    // The VIP levels that open elite zones 2 and 3; the old value goes first so the list stays one long.
    const auto label = [](const engine::Ref<LocaliseText>& text, const char* level) {
        if (LocaliseText* live = text.Get()) {
            live->RemoveReplacement("%s");
            live->AddReplacement("%s", level, false);
            live->SetText("VIP_UNLOCK_MESSAGE_ON_MAP", std::nullopt);
        }
    };
    // Both labels are filled whichever locked elite zone is applied, so applying zone 1 also sets
    // zone 3's text.
    label(screen.zone2separatorTxt, "5");
    label(screen.zone3separatorTxt, "8");
}

void ZoneState::ApplyTransition(int zoneIndex, const ZoneState& destination) const
{
    if (CupSelectUIManager* screen = FindSingleton<CupSelectUIManager>())
        ApplyTransition(zoneIndex, destination, *screen);
}

void ZoneState::ApplyTransition(int zoneIndex, const ZoneState& destination, CupSelectUIManager& screen) const
{
    // Only locked to unlocked has an effect; any other pair leaves the screen as it is.
    if (m_zoneLockStatus != ZoneLockStatus::ZoneLocked || destination.m_zoneLockStatus != ZoneLockStatus::ZoneUnlocked)
        return;
    if (UIMap* model = screen.GetNormalZoneModel(zoneIndex))
        if (engine::Animator* animator = model->Animator.Get()) {
            // Zone 1 gives "map_001_unlock". The padding is a minimum width, and even the longest
            // int fits in the 32 characters.
            char state[32];
            std::snprintf(state, sizeof state, "map_%03d_unlock", zoneIndex);
            animator->Play(state, 0);
        }
    // Only the icon is set directly. The final darkening and separators are Apply's work.
    Show(CupSelectUIManager::EliteModeStatic ? screen.GetEliteZoneIcon(zoneIndex) : screen.GetZoneIcon(zoneIndex), true);
    if (zoneIndex >= 1)
        screen.DoSeparatorProgress(zoneIndex - 1);
}
