/*
 * Builds and runs three popup scenes: the new tournament announcement, the championship rings info
 * and the tournament results. Each has a Build function that creates the widgets, stores
 * references to them in the popup's component and wires the buttons; Register ties it to the scene
 * name. The component's Start then fills the widgets from player state, or hands them to the
 * reward keeper. All three share a screenshot the same way: clips, badges on, capture, closing
 * clip, badges off, with each step started by the previous one's callback.
 */
#include "multiplayer/screens/TournamentPopups.h"

#include <functional>
#include <string>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"
#include "gamedata/tables/PartitionDataResource.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/screens/MultiplayerScreenHelpers.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

using namespace MultiplayerScreens;

namespace {

// Plays the clips one after another to their ends, then calls `then`; at once without a sequence
// manager or an animation component.
void PlayClipsThen(UIAnimationComp* anim, std::initializer_list<const char*> clips, std::function<void()> then)
{
    // Running `then` at once in the fallback matters because callers put their next step in it:
    // without it a share would stop halfway and the badges or buttons would keep their state.
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences || !anim) {
        then();
        return;
    }
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "");
    for (const char* clip : clips)
        sequence->AddAnimationEvent(anim, clip, false, 0.0f, -1.0f);
    // Queued after the clips, so it runs once the last of them is over.
    sequence->AddCallbackEvent(std::move(then));
    sequence->StartSequence();
}

// The whole screen to the share sheet; the capture completes at once without the share stand-in.
void ShareScreen(std::function<void()> done)
{
    if (auto* parts = FindSingleton<ILeaderboardScreenParts>())
        parts->ShareScreenshot(std::move(done));
    else
        done();
}

// Binds a member function to a Ref instead of a raw pointer. The Ref is checked when the callback
// runs, so a clip or capture that ends after the screen is gone does nothing.
template <class Screen>
std::function<void()> Call(Screen* screen, void (Screen::*handler)())
{
    return [live = engine::Ref<Screen>(screen), handler] {
        if (Screen* target = live.Get())
            (target->*handler)();
    };
}

void HideLoadingScreen()
{
    // The loading screen is touched only while it is active; otherwise the call has no effect.
    if (AppManager* app = FindSingleton<AppManager>(); app && app->IsLoadingActive())
        app->HideGenericLoadingScreenTest();
}

}  // namespace

void TournamentNewPopupPopulator::Start()
{
    HideLoadingScreen();
    GAPopulateNewTournamentPopup();
}

// Fills the whole popup in one go from the league, the fame level and the league table. Without a
// transition manager it returns before changing anything, and the widgets stay as they were built.
void TournamentNewPopupPopulator::GAPopulateNewTournamentPopup()
{
    if (!FindSingleton<UITransitionManager>())
        return;
    const int league = DWKUtils::GetPartition();
    const int previous = DWKUtils::GetPreviousPartition();
    UIAnimationComp* anim = m_animComponent.Get();
    if (anim)
        anim->PlayAnimByName("tournament_new_league_0" + std::to_string(league));
    // Only a rise counts as a promotion: going from league 2 to 3 does, while staying in 3 or
    // dropping from 4 to 3 shows the new-tournament header. The fanfare, the second clip and the
    // confetti depend on the same flag.
    const bool promoted = previous < league;
    Show(m_promoted, promoted);
    Show(m_newTorunament, !promoted);
    if (promoted)
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->PlaySoundEvent(AudioConstants::SFX_MENU_RESULTS_WIN_FAN_FARE);
    if (anim)
        anim->PlayAnimByName(promoted ? "tournament_new_promoted" : "tournament_new_in_league");
    Show(m_confettiEffect, promoted);
    // Leagues count from 1 and the icons from 0, so league 3 shows index 2. A league outside the
    // icon range shows none.
    for (std::size_t i = 0; i < m_LeagueIcons.size(); ++i)
        Show(m_LeagueIcons[i], league == static_cast<int>(i) + 1);
    if (LocaliseText* name = m_leagueNameText.Get())
        name->SetText("LEAGUE" + std::to_string(league), std::nullopt);

    const DWKDataController* data = FindSingleton<DWKDataController>();
    if (const PartitionDataResource* leagues = data ? data->GetPartitionDataResource() : nullptr) {
        const PartitionData row = leagues->GetPartitionData(league);
        // A row with partition 0 is treated as no row, and the fame range text is then left alone.
        if (row.partition != 0)
            SetLocalised(m_rankText.Get(), "LEAGUES_FAME",
                         {{"%i", std::to_string(row.min_fame_level)}, {"%s", std::to_string(row.max_fame_level)}});
    }

    const UserState* state = PlayerStateServices::FindLiveUserState();
    // The dial shows progress towards the next level, so both the requirement and the label use
    // the current level plus one. Without a user state that is level 1 with no fame.
    const int next = (state ? state->GetFameLevel() : 0) + 1;
    const int required = ProgressionCurves::GetRequiredFameForNextLevel(next);
    // The casts keep the division from truncating to 0, and a requirement of 0 or less gives an
    // empty dial instead of a division by zero. For example, 150 fame of 600 required fills 0.25.
    const float fill = required > 0 ? static_cast<float>(state ? state->GetFame() : 0) / static_cast<float>(required) : 0.0f;
    if (engine::ui::Image* current = m_radialCurrentFame.Get())
        current->SetFillAmount(fill);
    // One hundredth further than the gold dial, so 0.25 becomes 0.26 and a thin silver edge stays
    // visible beyond it.
    if (engine::ui::Image* silver = m_radialSilverFame.Get())
        silver->SetFillAmount(fill + 0.01f);
    SetLabel(m_fameLevel, std::to_string(next));
}

// Only adds entries and removes none: this popup first, then the mode select screen, which makes
// the latter the most recent. The continue button calls it before changing screens.
void TournamentNewPopupPopulator::RemoveAddScenesHistory()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
        transitions->AddSceneToHistory(SCENE_NAME);
        transitions->AddSceneToHistory(MultiplayerFlowManager::MODE_SELECT);
    }
}

// First link of the share chain. The badges go on and the capture starts only in the callback,
// after both clips have ended, so the flash is over before the picture is taken.
void TournamentNewPopupPopulator::GAShareScreenshotOnClick()
{
    if (UIAnimationComp* anim = m_animComponent.Get())
        anim->PlayAnimByName("tournament_new_popup_share_on_nocode");
    PlayClipsThen(m_animComponent.Get(), {"tournament_new_popup_share_flash", "tournament_new_popup_share_on_nocode"},
                  [live = engine::Ref<TournamentNewPopupPopulator>(this)] {
                      if (TournamentNewPopupPopulator* screen = live.Get()) {
                          // Has to come before OnScreenshotOn, so that the picture contains the
                          // badge and hashtag and not the buttons.
                          screen->ShowPlatformBadges();
                          screen->OnScreenshotOn();
                      }
                  });
}

// Hands the end of the animation to the capture as its completion callback, so the badges stay up
// until the capture reports that it is done.
void TournamentNewPopupPopulator::OnScreenshotOn() { ShareScreen(Call(this, &TournamentNewPopupPopulator::EndScreenshotAnimation)); }

// Plays the closing clip before HidePlatformBadges brings the buttons back.
void TournamentNewPopupPopulator::EndScreenshotAnimation()
{
    PlayClipsThen(m_animComponent.Get(), {"tournament_new_popup_share_off"}, Call(this, &TournamentNewPopupPopulator::HidePlatformBadges));
}

void TournamentNewPopupPopulator::ShowPlatformBadges()
{
    // The iOS badge is switched off explicitly and the Google one on, with no platform check at
    // run time.
    Show(m_iosBadge, false);
    Show(m_googleBadge, true);
    Show(m_tarnbyHash, true);
    Show(m_buttonsNode, false);
}

// Undoes ShowPlatformBadges. The buttons node must be shown again here, as nothing else in the
// share chain restores it and the player could neither continue nor share again. The energy bar
// and the top HUD are hidden as well, if there is a HUD manager.
void TournamentNewPopupPopulator::HidePlatformBadges()
{
    Show(m_iosBadge, false);
    Show(m_googleBadge, false);
    Show(m_tarnbyHash, false);
    Show(m_buttonsNode, true);
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowEnergyBar(false);
        hud->ShowTopHUD(false);
    }
}

void RingsInfoPopupLuaFunctions::Start()
{
    GAPopulateRingsInfoPopup();
    // The award in this text is a fixed 25 and does not depend on how many rings the player has.
    SetLocalised(m_ringsAward.Get(), "EARN_RINGS", {{"%s", "25"}});
}

void RingsInfoPopupLuaFunctions::GAPopulateRingsInfoPopup()
{
    // Raises the fame roundel for as long as the popup is open. ResetFameRoundel is the
    // counterpart, so a new way of closing the popup has to call it too.
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->BringFameRoundelToFront();
    // Clears the stored badge flag as soon as the popup fills. It comes before the early return
    // for players without rings, so their flag is cleared as well.
    if (CloudSaveManager* cloud = CloudSaveManager::Instance())
        if (CloudSaveManager::Profile* profile = cloud->LocalProfile())
            profile->Set("ring_info_badge", std::int32_t{0});
    const UserState* state = PlayerStateServices::FindLiveUserState();
    // A missing user state counts as 0 rings, which shows "x0" and no badge.
    M_currentRings = state ? state->GetChampionshipRings() : 0;
    SetLabel(m_CurrentRings, "x" + std::to_string(M_currentRings));
    // Ordered from lowest to highest, because the index computed below selects from this array.
    // Changing the order here changes which badge a ring count earns.
    const engine::Ref<engine::SceneObject>* badges[] = {&m_CurrentAmountBronce, &m_CurrentAmountSilver, &m_CurrentAmountGold,
                                                        &m_CurrentAmountPlatinum, &m_CurrentAmountDiamond};
    // All badges go off first, so filling the popup again can't leave two of them showing.
    for (const auto* badge : badges)
        Show(*badge, false);
    if (M_currentRings <= 0)
        return;
    // Maps the count to one badge: 1 to 2 rings give index 0, 3 to 5 index 1, 6 to 11 index 2, 12
    // to 24 index 3, and 25 or more index 4. With 7 rings the first two tests fail and 7 < 12
    // picks index 2, gold.
    const int shown = M_currentRings < 3 ? 0 : M_currentRings < 6 ? 1 : M_currentRings < 12 ? 2 : M_currentRings < 25 ? 3 : 4;
    Show(*badges[shown], true);
}

// Same chain as in the new tournament popup, with this popup's own clips. The badges are switched
// on in the callback, ahead of the capture.
void RingsInfoPopupLuaFunctions::GAShareScreenshotOnClick()
{
    PlayClipsThen(m_animComponent.Get(), {"rings_info_popup_share_flash", "rings_info_popup_share_on"},
                  [live = engine::Ref<RingsInfoPopupLuaFunctions>(this)] {
                      if (RingsInfoPopupLuaFunctions* popup = live.Get()) {
                          popup->ShowPlatformBadges();
                          popup->OnScreenshotOn();
                      }
                  });
}

void RingsInfoPopupLuaFunctions::OnScreenshotOn() { ShareScreen(Call(this, &RingsInfoPopupLuaFunctions::EndScreenshotAnimation)); }

// Runs when the capture is done; the badges come off only after the closing clip.
void RingsInfoPopupLuaFunctions::EndScreenshotAnimation()
{
    PlayClipsThen(m_animComponent.Get(), {"rings_info_popup_share_off"}, Call(this, &RingsInfoPopupLuaFunctions::HidePlatformBadges));
}

// Switches just the two badges; unlike the new tournament popup there is no buttons node to hide.
void RingsInfoPopupLuaFunctions::ShowPlatformBadges()
{
    Show(m_iosBadge, false);
    Show(m_googleBadge, true);
}

void RingsInfoPopupLuaFunctions::HidePlatformBadges()
{
    Show(m_iosBadge, false);
    Show(m_googleBadge, false);
}

// Called by the close button before the popup is closed, to put the roundel back behind.
void RingsInfoPopupLuaFunctions::ResetFameRoundel()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->BringFameRoundelToBack();
}

// The keeper holds the reward popup's logic, and this component only lends it the widgets
// collected in m_rewardPopupNode. The builder must therefore have filled the node before Start
// runs. Without a keeper nothing is populated.
void TournamentRewardPopupLuaFunctions::Start()
{
    if (TournamentRewardPopUpKeeper* keeper = FindSingleton<TournamentRewardPopUpKeeper>())
        keeper->Popup().Populate(m_rewardPopupNode);
}

// Tells the keeper that the player is done with the popup. It does not close the scene; the close
// button does that right afterwards.
void TournamentRewardPopupLuaFunctions::OnRewardPopupExit()
{
    if (TournamentRewardPopUpKeeper* keeper = FindSingleton<TournamentRewardPopUpKeeper>())
        keeper->Popup().OnRewardPopupCloseFinishedInvoke();
}

// The badges are set inside the callback here instead of in separate methods, but the order is the
// same: clips, badges, capture.
void TournamentRewardPopupLuaFunctions::GAShareScreenshotOnClick()
{
    PlayClipsThen(m_animComponent.Get(), {"tournament_results_popup_share_flash", "tournament_results_popup_share_on_nocode"},
                  [live = engine::Ref<TournamentRewardPopupLuaFunctions>(this)] {
                      if (TournamentRewardPopupLuaFunctions* popup = live.Get()) {
                          Show(popup->m_iosBadge, false);
                          Show(popup->m_googleBadge, true);
                          popup->OnScreenshotOn();
                      }
                  });
}

void TournamentRewardPopupLuaFunctions::OnScreenshotOn()
{
    ShareScreen(Call(this, &TournamentRewardPopupLuaFunctions::EndScreenshotAnimation));
}

void TournamentRewardPopupLuaFunctions::EndScreenshotAnimation()
{
    // The badges are cleared only if the popup still exists when the closing clip ends.
    PlayClipsThen(m_animComponent.Get(), {"tournament_results_popup_share_off"}, [live = engine::Ref<TournamentRewardPopupLuaFunctions>(this)] {
        if (TournamentRewardPopupLuaFunctions* popup = live.Get()) {
            Show(popup->m_iosBadge, false);
            Show(popup->m_googleBadge, false);
        }
    });
}

namespace {

// Adds a new Button component on each call, so it is meant to be called once per part; to react to
// a click in two ways, put both into one handler.
void OnClick(engine::SceneObject& button, std::function<void()> handler)
{
    button.AddComponent<engine::ui::Button>()->OnClick().AddListener(std::move(handler));
}

void ClosePopup(const char* name)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ClosePopup(name);
}

// Also fixes the icon names, LeagueIcon1 to LeagueIcon5, and thereby the highest league that can
// show an icon.
constexpr int LEAGUES = 5;

// Creates the widgets and stores them under the names that GAPopulateNewTournamentPopup reads. The
// league icons are pushed in ascending order, since that code finds them by position.
void BuildTournamentNew(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(TournamentNewPopupPopulator::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<TournamentNewPopupPopulator>();
    popup->m_animComponent = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*root, "UIAnim/TournamentNew/Window"));
    for (int i = 0; i < LEAGUES; ++i)
        popup->m_LeagueIcons.push_back(PartRef(*root, "LeagueIcon" + std::to_string(i + 1), false));
    popup->m_promoted = PartRef(*root, "PromotedHeader", false);
    popup->m_newTorunament = PartRef(*root, "NewTournamentHeader", false);
    popup->m_leagueNameText = ScreenParts::Localised(*root, "LeagueName");
    popup->m_rankText = ScreenParts::Localised(*root, "FameRange");
    // The fame dials fill round from the top; the silver edge a step ahead goes under the gold,
    // the level over both.
    popup->m_radialSilverFame = Widget<engine::ui::Image>(*root, "RadialSilverFame");
    popup->m_radialCurrentFame = Widget<engine::ui::Image>(*root, "RadialCurrentFame");
    for (engine::ui::Image* dial : {popup->m_radialSilverFame.Get(), popup->m_radialCurrentFame.Get()}) {
        dial->SetType(engine::ui::Image::Type::Filled);
        dial->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
        dial->SetFillOrigin(2);
    }
    popup->m_fameLevel = Widget<engine::ui::Text>(*root, "FameLevel");
    popup->m_googleBadge = PartRef(*root, "GoogleBadge", false);
    popup->m_iosBadge = PartRef(*root, "IosBadge", false);
    popup->m_tarnbyHash = PartRef(*root, "Hashtag", false);
    popup->m_confettiEffect = PartRef(*root, "Confetti", false);
    engine::SceneObject* buttons = ScreenParts::Part(*root, "Buttons");
    // The node is kept so that both buttons can be hidden together while a screenshot is taken.
    popup->m_buttonsNode = engine::Ref<engine::SceneObject>(buttons);
    OnClick(*ScreenParts::Part(*buttons, "ShareButton"), Call(popup, &TournamentNewPopupPopulator::GAShareScreenshotOnClick));
    // Continue: the new event's hub, with this screen kept in the history behind it.
    OnClick(*ScreenParts::Part(*buttons, "ContinueButton"), [live = engine::Ref<TournamentNewPopupPopulator>(popup)] {
        if (TournamentNewPopupPopulator* screen = live.Get())
            screen->RemoveAddScenesHistory();
        // Placed outside the check on the popup, so the change of screen goes ahead even if the
        // popup is gone; only the history entries are skipped then.
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ChangeToScreen(MultiplayerFlowManager::MODE_SELECT, false, false);
    });
}

// Each of the five badges gets a field of its own; their ranking is set by the array in
// GAPopulateRingsInfoPopup, not by the order of creation here.
void BuildRingsInfoPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(RingsInfoPopupLuaFunctions::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<RingsInfoPopupLuaFunctions>();
    popup->m_animComponent = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*root, "UIAnim/RingsInfoPopup/Window"));
    popup->m_CurrentRings = Widget<engine::ui::Text>(*root, "CurrentRings");
    popup->m_ringsAward = ScreenParts::Localised(*root, "RingsAward");
    popup->m_CurrentAmountBronce = PartRef(*root, "BronzeBadge", false);
    popup->m_CurrentAmountSilver = PartRef(*root, "SilverBadge", false);
    popup->m_CurrentAmountGold = PartRef(*root, "GoldBadge", false);
    popup->m_CurrentAmountPlatinum = PartRef(*root, "PlatinumBadge", false);
    popup->m_CurrentAmountDiamond = PartRef(*root, "DiamondBadge", false);
    popup->m_googleBadge = PartRef(*root, "GoogleBadge", false);
    popup->m_iosBadge = PartRef(*root, "IosBadge", false);
    OnClick(*ScreenParts::Part(*root, "ShareButton"), Call(popup, &RingsInfoPopupLuaFunctions::GAShareScreenshotOnClick));
    OnClick(*ScreenParts::Part(*root, "CloseButton"), [live = engine::Ref<RingsInfoPopupLuaFunctions>(popup)] {
        // The roundel is reset first, while the popup component can still be reached; closing
        // follows in any case.
        if (RingsInfoPopupLuaFunctions* target = live.Get())
            target->ResetFameRoundel();
        ClosePopup(RingsInfoPopupLuaFunctions::SCENE_NAME);
    });
}

// Sizes of the results popup. The loops below number the part names from 0, so the banners run
// from Banner0 to Banner3.
constexpr int BANNERS = 4;
constexpr int CARD_SLOTS = 5;
constexpr int TEXT_LINES = 6;

// Collects the widgets into the RewardPopupNode that Start passes to the keeper. Many of them are
// found by their position in a vector or array, so the order in which they are added is part of
// the contract with the code that fills them.
void BuildTournamentResultsPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(TournamentRewardPopupLuaFunctions::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<TournamentRewardPopupLuaFunctions>();
    popup->m_animComponent = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*root, "UIAnim/TournamentResultsPopup/Window"));
    RewardPopupNode& node = popup->m_rewardPopupNode;
    node.m_animComponent = popup->m_animComponent;
    node.m_leagueText = ScreenParts::Localised(*root, "LeagueText");
    node.m_numRankText = Widget<engine::ui::Text>(*root, "Rank");
    for (int i = 0; i < BANNERS; ++i) {
        // Both vectors grow together, so a banner and its ribbon share the same index.
        node.m_prizeBanner1.push_back(ScreenParts::Part(*root, "Banner" + std::to_string(i), false));
        node.m_prizeBanner2.push_back(ScreenParts::Part(*root, "BannerRibbon" + std::to_string(i), false));
    }
    // Must follow the loop, because back() has to be the last banner, Banner3. It is the only one
    // that gets a tier number text.
    node.m_tierNumText.push_back(Widget<engine::ui::Text>(*node.m_prizeBanner1.back(), "TierNumber"));
    node.m_currencyWonText = Widget<engine::ui::Text>(*root, "CurrencyWon");
    node.m_premiumCurrencyObject = ScreenParts::Part(*root, "PremiumIcon", false);
    node.m_friendPointsObject = ScreenParts::Part(*root, "FriendPointsIcon", false);
    // Loaded once and used for the focus card and the five slots. If the template is missing, the
    // holders are still created and their card references stay empty.
    const std::shared_ptr<const engine::Template> card = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
    const auto cardUnder = [&card](engine::SceneObject& holder) {
        engine::SceneObject* widget = card ? engine::Object::Instantiate(card, holder.GetTransform()) : nullptr;
        return engine::Ref<UICard>(widget ? widget->GetComponentInChildren<UICard>(true) : nullptr);
    };
    node.m_cardHolderMainCard = ScreenParts::Part(*root, "FocusCard", false);
    node.m_uiCard = cardUnder(*node.m_cardHolderMainCard);
    node.m_tokenFather = ScreenParts::Part(*root, "FocusToken", false);
    // The token pictures are children of m_tokenFather, so that part has to exist before this
    // loop. The array's own size sets how many are made.
    for (std::size_t k = 0; k < node.m_tokenObjects.size(); ++k)
        node.m_tokenObjects[k] = ScreenParts::Part(*node.m_tokenFather, "Token" + std::to_string(k), false);
    engine::SceneObject* cards = ScreenParts::Part(*root, "RewardCards");
    for (int i = 0; i < CARD_SLOTS; ++i) {
        CardUiNode slot;
        slot.m_cardNodeFather = ScreenParts::Part(*cards, "Slot" + std::to_string(i), false);
        slot.m_cardHolder = ScreenParts::Part(*slot.m_cardNodeFather, "CardHolder", false);
        slot.m_uiCard = cardUnder(*slot.m_cardHolder);
        for (std::size_t k = 0; k < slot.m_draftTokens.size(); ++k)
            slot.m_draftTokens[k] = ScreenParts::Part(*slot.m_cardNodeFather, "Token" + std::to_string(k), false);
        // The slot is copied into the vector, so all its fields have to be set before this line.
        node.m_cardObjects.push_back(slot);
    }
    engine::SceneObject* lines = ScreenParts::Part(*root, "RewardList");
    for (int i = 0; i < TEXT_LINES; ++i)
        node.m_textRewardsObjects.push_back(ScreenParts::Localised(*lines, "Line" + std::to_string(i)));
    node.m_iconRing = ScreenParts::Part(*root, "RingIcon", false);
    popup->m_googleBadge = PartRef(*root, "GoogleBadge", false);
    popup->m_iosBadge = PartRef(*root, "IosBadge", false);
    OnClick(*ScreenParts::Part(*root, "ShareButton"), Call(popup, &TournamentRewardPopupLuaFunctions::GAShareScreenshotOnClick));
    OnClick(*ScreenParts::Part(*root, "CloseButton"), [live = engine::Ref<TournamentRewardPopupLuaFunctions>(popup)] {
        // The keeper hears of the exit before the scene is closed, while the popup component can
        // still be reached.
        if (TournamentRewardPopupLuaFunctions* target = live.Get())
            target->OnRewardPopupExit();
        ClosePopup(TournamentRewardPopupLuaFunctions::SCENE_NAME);
    });
}

}  // namespace

// Only stores the builder under the scene name, so it has to run before the scene is first loaded.
void TournamentNewPopupPopulator::Register() { engine::SceneManager::RegisterScene(SCENE_NAME, BuildTournamentNew); }
void RingsInfoPopupLuaFunctions::Register() { engine::SceneManager::RegisterScene(SCENE_NAME, BuildRingsInfoPopup); }
void TournamentRewardPopupLuaFunctions::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildTournamentResultsPopup);
}
