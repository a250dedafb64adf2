/*
 * Drives the screen that follows a match. StartSequence works out who won, has the rewards granted
 * through MatchSetupManager and fills the labels and cards; then a chain of steps presents them:
 * intro, fame, on a win the best player's card, and last the rewards. A step passes control on
 * through the last callback of an animation sequence, a closed popup or the continue click, and
 * runs the next step directly when there is no sequence manager. Callbacks hold an engine::Ref to
 * the screen and check it before use, because they can fire after it is gone.
 */
#include "menus/results/UIResultsManager.h"

#include <algorithm>
#include <cmath>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/CardWidgetLinks.h"
#include "app/cards/UICard.h"
#include "app/hud/UIHUDManager.h"
#include "app/hud/UIShowHUD.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "economy/advertising/Advertising.h"
#include "economy/advertising/RewardedVideoOffer.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "powerplay/MatchLinks.h"
#include "match/MatchResultsdata.h"
#include "match/MatchSetupManager.h"
#include "menus/results/FamePopUpData.h"
#include "match/PopupShare.h"
#include "economy/ResultsLinks.h"
#include "match/ResultsSkills.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Advertising::Advertising;

namespace {

constexpr int NUF_PATH = 0;
// Daily boosts show only once the first tutorial path is past this step.
constexpr int NUF_BOOST_PROGRESS = 5;
// Passed as the duration of the victory entry clip's event, where the defeat entry passes 0. The
// fanfare and sparks are queued behind that event.
constexpr float WIN_IN_CONTINUE = 0.45f;
// Gap between the sparks and the burst. With WIN_END_DELAY it puts 1.55 + 0.5 = 2.05 of queued
// delay between the sparks and the fame step.
constexpr float WIN_BURST_DELAY = 1.55f;
constexpr float WIN_END_DELAY = 0.5f;
// The loss sound and first camera shake come after 0.35 and the second shake 1.65 later, so the
// queued delays place it about 2.0 into the shake sequence.
constexpr float LOSS_SOUND_DELAY = 0.35f;
constexpr float LOSS_SHAKE_GAP = 1.65f;

// Widget references may be empty; an empty one is skipped, so callers need no check of their own.
void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

// An active node stays invisible under an inactive parent, so a message to be seen needs its
// parent switched on too. Callers here only pass true: hiding a message leaves the parent as it
// is.
void ShowParent(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        if (engine::Transform* parent = live->GetTransform()->Parent())
            parent->GetSceneObject()->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(std::move(text));
}

std::string Translate(std::string_view key)
{
    using Tarnby::Localisation::LocalisationManager;
    // Without a text for it the key shows, never an empty label.
    const std::optional<std::string> text = LocalisationManager::Exists() ? LocalisationManager::Instance()->TryTranslate(key) : std::nullopt;
    return text ? *text : std::string(key);
}

// True gives the players' team and false the opponents'. Without a team manager the list is empty,
// so callers can use the result unchecked.
TeamManager::CardList LineUp(bool players)
{
    const TeamManager* teams = FindSingleton<TeamManager>();
    return teams ? teams->GetAllCardInstancesInTeam(players) : TeamManager::CardList{};
}

// Without the boost service the result is BOOST_EFFECT_NOT_SET, which matches none of the boosts
// the callers compare against.
DailyBoostEffect ActiveBoost()
{
    const IMatchDailyBoost* boost = FindSingleton<IMatchDailyBoost>();
    return boost ? boost->GetActiveBoostEffect() : DailyBoostEffect::BOOST_EFFECT_NOT_SET;
}

// The line-up picture (a large texture, nothing on the screen shows it) is kept out of the
// screen's load frame and the one after, the two heaviest, and drawn an athlete a frame.
constexpr int TEAM_PICTURE_FRAMES_AFTER_LOAD = 2;

// Both parameters are taken by value because they live in the coroutine's frame, long after the
// caller has returned. A reference to the caller's picture would dangle at the first yield.
engine::Routine RenderTeamPictureLater(engine::Ref<MatchSetupManager> setup, MatchSetupManager::TeamPicture picture)
{
    const engine::WaitFrames wait{TEAM_PICTURE_FRAMES_AFTER_LOAD};
    co_yield wait;
    // Each pass draws the one slot in the range slot to slot + 1. Slot 0 follows the initial wait
    // directly and each later slot waits one more frame, so three slots would be drawn over three
    // successive frames.
    for (std::size_t slot = 0; slot < MatchSetupManager::TEAM_PICTURE_SLOTS; ++slot) {
        if (slot > 0)
            co_yield engine::NextFrame;
        // Looked up again for each slot, as the setup manager may be destroyed while the routine
        // is suspended. The remaining slots then pass without drawing.
        if (MatchSetupManager* live = setup.Get())
            live->RenderTeamPicture(picture, slot, slot + 1);
    }
}


}  // namespace

MatchSetupManager* UIResultsManager::Setup() const { return FindSingleton<MatchSetupManager>(); }

// Borrowed from the setup manager, not a copy, and null when there is no manager. Don't keep the
// pointer beyond the current call.
const MatchResultsdata* UIResultsManager::Results() const
{
    const MatchSetupManager* setup = Setup();
    return setup ? &setup->GetMatchResultsData() : nullptr;
}

bool UIResultsManager::WonCards() const
{
    const MatchResultsdata* results = Results();
    return results && (!results->AthleteCardsWon.empty() || !results->InventoryCardsWon.empty());
}

// The shared object is how this screen hands figures to the fame popup: GACheckForFameLevelUp
// writes them just before it opens the popup.
void UIResultsManager::Awake() { m_famePopUpData = FamePopUpData::Shared(); }

// Once every widget of the screen is awake, so the clips it starts keep playing.
void UIResultsManager::Start() { StartSequence(); }

void UIResultsManager::OnEnable()
{
    if (Tarnby::Advertising::RewardedVideoOffer* offer = m_videoOffer.Get()) {
        offer->m_requireCanShowVideo = true;
        // The reported value is ignored because EnableVideoButton asks the offer itself. OnDisable
        // clears this callback again.
        offer->AvailabilityChanged = [self = engine::Ref<UIResultsManager>(this)](bool) {
            if (UIResultsManager* live = self.Get())
                live->EnableVideoButton();
        };
    }
    // Sets the button's first state now instead of waiting for the offer to report a change.
    EnableVideoButton();
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        m_popupListener = transitions->PopupClosed.Add(this, &UIResultsManager::OnPopupClosed);
}

// Undoes what OnEnable registered, so a screen that is disabled and enabled again listens to
// popups once, not twice.
void UIResultsManager::OnDisable()
{
    if (m_popupListener != 0)
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->PopupClosed.Remove(m_popupListener);
    // Zero means not registered. It is reset even if the transition manager has already gone, so a
    // later disable won't try to remove the old id.
    m_popupListener = 0;
    if (Tarnby::Advertising::RewardedVideoOffer* offer = m_videoOffer.Get())
        offer->AvailabilityChanged = nullptr;
    // The HUD is a separate singleton, so the bonus mark that SetBonusVisibility may have lit
    // there has to be put out when this screen goes.
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->SetDailyBonusOn(false);
}

// An id of 0 marks a listener that was never added. The services are looked up again because any
// of them may have been destroyed before this screen.
void UIResultsManager::OnDestroy()
{
    if (m_storyListener != 0)
        if (IResultsStory* story = FindSingleton<IResultsStory>())
            story->StoryContinueOnClick().Remove(m_storyListener);
    if (m_rateListener != 0)
        if (IResultsRateGame* rate = FindSingleton<IResultsRateGame>())
            rate->RateGameClosed().Remove(m_rateListener);
    m_storyListener = m_rateListener = 0;
    // This event is a static member, so unlike the two above it can be reached without finding a
    // service first.
    if (m_videoListener != 0)
        Advertising::RewardedVideoRewarded.Remove(m_videoListener);
    m_videoListener = 0;
}

// The order matters: the win flag and the captain skill flag are read by the fill methods, and the
// grant has to be in place before the animations ask GetResultsGrant about a level-up.
void UIResultsManager::StartSequence()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->UpdateFame();
        hud->UpdateSliceFame();
    }
    if (UIShowHUD* config = m_hudConfig.Get())
        config->ShowHUD();

    MatchSetupManager* setup = Setup();
    const MatchResultsdata* results = Results();
    // SetBonusVisibility, PopulateResultsText, ProcessResultsScreenRewardCards and
    // StartResultsAnims use the setup or the results without a null check. This test is their
    // precondition, so don't call them ahead of it.
    if (!setup || !results) {
        engine::Console::Error("UIResultsManager: no match setup; the results screen shows nothing");
        return;
    }
    // A draw counts as not won: 2 against 2 gives false and takes the defeat path.
    m_playerWon = results->OpponentScore < results->PlayerScore;
    m_opponentBlocksCaptainSkills = DWKUtils::DoesTeamBlockCaptainSkills(LineUp(false));
    // Granted at the match end already; the steps below only show it.
    setup->GrantResultsScreenRewards();

    SetBonusVisibility();
    PopulateResultsText();
    ProcessResultsScreenRewardCards();
    StartResultsAnims();

    // Its athletes and pose are drawn from the random stream here, in the order they always were.
    MatchSetupManager::TeamPicture picture = setup->PrepareTeamPicture();
    StartCoroutine(RenderTeamPictureLater(engine::Ref<MatchSetupManager>(setup), std::move(picture)));
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->StartMenuMusic(MENU_MUSIC);
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->CheckOnline = true;
}

// Two sources feed the bonus marks: skills that count for the player's line-up, and the daily
// boost now active. Each mark is set both ways, on or off, so its earlier state in the scene
// doesn't matter.
void UIResultsManager::SetBonusVisibility()
{
    const MatchSetupManager* setup = Setup();
    const DailyBoostEffect boost = ActiveBoost();
    // The player's athlete scores and the opponent's block on captain skills both go into deciding
    // which skills count, so m_opponentBlocksCaptainSkills must be set before this runs.
    const std::vector<SkillsDataResource::Skill> skills =
        ResultsSkills::Counting(LineUp(true), setup->GetPlayerAthleteScores(), m_opponentBlocksCaptainSkills);
    const bool silverSkill = ResultsSkills::Any(skills, SkillAffectedStat::Silver);
    const bool fameSkill = ResultsSkills::Any(skills, SkillAffectedStat::Fame);
    const bool mvpSkill = ResultsSkills::Any(skills, SkillAffectedStat::MvpXp);

    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    Show(m_fameSkillBonus, fameSkill);
    if (m_fameDailyBonus && hud)
        hud->SetDailyBonusOn(boost == DailyBoostEffect::BOOST_EFFECT_FAME);
    Show(m_mvpSkillBonus, mvpSkill);

    // The social boost is shown only for multiplayer, which is marked by a special value of the
    // cup index and not by a flag of its own.
    const bool friendDaily = boost == DailyBoostEffect::BOOST_EFFECT_SOCIAL && setup->GetCurrentCupIndex() == MatchSetupManager::MULTIPLAYER;
    for (std::size_t i = 0; i < m_friendSkillMessages.size(); ++i) {
        // The daily messages are a separate list that may be shorter than the skill list driving
        // the loop, hence its own bounds check.
        if (i < m_friendDailyMessages.size()) {
            Show(m_friendDailyMessages[i], friendDaily);
            if (friendDaily)
                ShowParent(m_friendDailyMessages[i], true);
        }
        // The friend skill message is hidden whatever the skills are, unlike the currency one
        // below, which follows silverSkill.
        Show(m_friendSkillMessages[i], false);
    }

    const UserState* user = PlayerStateServices::FindLiveUserState();
    // The comparison is strict: progress 5 still hides the message and 6 shows it. Without a live
    // user state it stays hidden.
    const bool currencyDaily = user && user->GetNUFPathProgress(NUF_PATH) > NUF_BOOST_PROGRESS &&
                               (boost == DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES ||
                                boost == DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY);
    for (std::size_t i = 0; i < m_currencySkillMessages.size(); ++i) {
        if (i < m_currencyDailyMessages.size()) {
            Show(m_currencyDailyMessages[i], currencyDaily);
            if (currencyDaily)
                ShowParent(m_currencyDailyMessages[i], true);
        }
        Show(m_currencySkillMessages[i], silverSkill);
        if (silverSkill)
            ShowParent(m_currencySkillMessages[i], true);
    }
    if (hud)
        hud->SetActiveEnergyBonus(boost == DailyBoostEffect::BOOST_EFFECT_ENERGY_TIME);
}

// Uses m_playerWon for the caption of the next buttons and to decide whether retry prices are
// needed, so it has to run after StartSequence has set that flag.
void UIResultsManager::PopulateResultsText()
{
    MatchSetupManager* setup = Setup();
    const MatchResultsdata& results = *Results();
    if (const TeamManager* teams = FindSingleton<TeamManager>()) {
        SetLabel(m_playerName, teams->GetPlayersTeamName());
        SetLabel(m_opponentName, teams->GetOpponentsTeamName());
    }
    for (const engine::Ref<LocaliseText>& next : m_txtNext)
        if (LocaliseText* label = next.Get())
            label->SetKey(std::string(m_playerWon ? NEXT_KEY_WON : NEXT_KEY_LOST));
    SetLabel(m_playerScore, std::to_string(results.PlayerScore));
    SetLabel(m_opponentScore, std::to_string(results.OpponentScore));
    // A retry is priced only after a loss; on a win the energy for it is not set and both cost
    // labels keep their text.
    if (m_playerWon)
        return;
    setup->SetEnergyToRetry();
    SetLabel(m_retryCostGold, std::to_string(RetryCost()));
    SetLabel(m_retryCostGrey, std::to_string(RetryCost()));
}

// Athlete cards fill the holders first and inventory cards carry on from there. With four holders,
// two athletes and three items, the athletes take holders 0 and 1, the first two items take 2 and
// 3, and the last item is left out with a warning.
void UIResultsManager::ProcessResultsScreenRewardCards()
{
    const MatchResultsdata& results = *Results();
    // All holders start hidden, so the ones no card reaches stay out of sight.
    for (const engine::Ref<engine::SceneObject>& holder : m_winCardHolders)
        Show(holder, false);
    const std::size_t won = results.AthleteCardsWon.size() + results.InventoryCardsWon.size();
    if (won > m_winCardHolders.size())
        engine::Console::Warning("UIResultsManager: " + std::to_string(won) + " cards won but " +
                                 std::to_string(m_winCardHolders.size()) + " holders; the rest are not shown");

    // Shared by both loops; starting it afresh for the second would put items into holders that
    // athletes already occupy.
    std::size_t next = 0;
    if (!results.AthleteCardsWon.empty()) {
        Show(m_noCardsNode, false);
        const CardDatabase* database = FindSingleton<CardDatabase>();
        for (const int cardId : results.AthleteCardsWon) {
            if (next >= m_winCardHolders.size())
                break;
            // The index moves on before the null check, so an empty holder reference uses up its
            // card and the next card goes to the next holder.
            engine::SceneObject* holder = m_winCardHolders[next++].Get();
            if (!holder)
                continue;
            if (m_rewardCardTemplate && database) {
                engine::SceneObject* widget = engine::Object::Instantiate(m_rewardCardTemplate, holder->GetTransform());
                // The widget was created as a child of the holder, so a local position of zero
                // puts it at the holder's origin.
                widget->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
                if (UICard* card = widget->GetComponentInChildren<UICard>(true)) {
                    card->Load(std::shared_ptr<CardInstance>(database->InstantiateCard(cardId, 1)));
                    if (ICardButtonProperties* button = card->GetButtonProperties()) {
                        button->SetProperty("card_instance_id", cardId, nullptr);
                        button->SetButtonOnClick("other");
                    }
                    card->SetNew(true);
                }
            }
            holder->SetActive(true);
        }
    }
    if (results.InventoryCardsWon.empty())
        return;
    Show(m_noCardsNode, false);
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // The last entry of the user's list is taken as the newest: three stored cards give index 2.
    // An empty list or a missing user gives -1, the same value passed for other items.
    const int newestXpCard = user ? static_cast<int>(user->GetVariableXPCards().size()) - 1 : -1;
    for (const int itemId : results.InventoryCardsWon) {
        if (next >= m_winCardHolders.size())
            break;
        engine::SceneObject* holder = m_winCardHolders[next++].Get();
        if (!holder)
            continue;
        holder->SetActive(true);
        if (CardUITools* tools = FindSingleton<CardUITools>())
            tools->CreateAndPopulateInventoryCardReturn(
                holder, itemId, itemId == DWKUtils::VARIABLE_XP_CARD_INV_ID ? newestXpCard : -1, std::nullopt);
    }
}

// The sequence comes back unstarted, so the caller adds its events and then calls StartSequence.
// On null a caller that ends in a further step has to run that step itself, or the screen stops
// there.
std::shared_ptr<UIAnimSequence> UIResultsManager::NewSequence(const std::string& name) const
{
    UIAnimSequenceManager* manager = FindUIAnimSequenceManager();
    if (!manager)
        engine::Console::Error("UIResultsManager: no UI sequence manager; \"" + name + "\" runs at once");
    return manager ? manager->CreateSequence(false, name) : nullptr;
}

// Without a screen animation component no event is added. The events queued after it still run, so
// a missing component costs the clip but not the step that follows.
void UIResultsManager::AddAnim(UIAnimSequence& sequence, const std::string& clip, float duration) const
{
    if (UIAnimationComp* anim = m_screenAnim.Get())
        sequence.AddAnimationEvent(anim, clip, false, duration, -1.0f);
}

// Plays at once, outside any sequence, so nothing waits for the clip to end.
void UIResultsManager::PlayScreenAnim(const std::string& clip) const
{
    if (UIAnimationComp* anim = m_screenAnim.Get())
        anim->PlayAnim(clip, false);
}

void UIResultsManager::StartResultsAnims()
{
    // m_steps records the stages reached, in order. A win with a fame level-up and navigation
    // present gives intro, fame, fame_popup, mvp, rewards, rewards_done; a loss has no mvp.
    m_steps.push_back("intro");
    const MatchResultsdata& results = *Results();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        if (UIAnimationComp* tray = hud->TryValuesAnimComp.Get())
            tray->PlayAnim("menu_tray_silver_received", false);

    const bool cards = WonCards();
    // Both layouts exist in the scene and exactly one root is switched on. The labels below are
    // written through this reference, so they land in the visible one.
    const RewardLayout& layout = cards ? m_layoutCards : m_layoutNoCards;
    Show(m_layoutCards.m_root, cards);
    Show(m_layoutNoCards.m_root, !cards);
    const std::string all = cards ? "results_rewards_cards_all" : "results_rewards_nocards_all";
    std::string rewardsAnim = all;
    // Friend points and gold share one label, and friend points win: with 3 points and 5 gold the
    // label reads 3 and the coin is hidden.
    if (results.FpAwarded > 0) {
        Show(layout.m_friendPointsNode, true);
        Show(layout.m_goldNode, false);
        SetLabel(layout.m_pointsLabel, std::to_string(results.FpAwarded));
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
            if (UIAnimationComp* tray = hud->TryValuesAnimComp.Get())
                tray->PlayAnim("menu_tray_friend_points_received", false);
    } else if (results.GoldAwarded <= 0) {
        rewardsAnim = cards ? "results_rewards_cards_currency" : "results_rewards_nocards_currency";
        // Silver alone: no coin stands without an amount.
        Show(layout.m_goldNode, false);
        Show(layout.m_friendPointsNode, false);
        SetLabel(layout.m_pointsLabel, "");
    } else {
        Show(layout.m_goldNode, true);
        Show(layout.m_friendPointsNode, false);
        SetLabel(layout.m_pointsLabel, std::to_string(results.GoldAwarded));
    }
    PlayScreenAnim(rewardsAnim);
    SetLabel(layout.m_silverLabel, StringUtils::Format("{0:n0}", results.CashAwarded));

    const MatchSetupManager* setup = Setup();
    // This flag only picks the cheerleader clips. Whether the fame popup opens depends on another
    // one, m_fameLevelUp, read in StartFameIncrease.
    const bool willLevelUp = setup && setup->GetResultsGrant().m_fameLevelUpAtStart;
    if (m_playerWon)
        m_loopAnimName = willLevelUp ? "results_victory_anim_cheerleader" : "results_victory_anim";
    else
        m_loopAnimName = willLevelUp ? "results_defeat_anim_cheerleader" : "results_defeat_anim";
    PlayScreenAnim(m_loopAnimName);
    // Until the MVP panel sets this, ResultsContinueOnClick reports false and a click can't skip
    // ahead in the chain.
    m_mvpNextPending = false;
    ResultsAnimsCont(willLevelUp);
}

// Queues the entry show and puts the fame step at its end. A win gets fanfare, sparks and burst in
// this one sequence; a loss starts a second sequence for its sound and shakes.
void UIResultsManager::ResultsAnimsCont(bool willLevelUp)
{
    const engine::Ref<UIResultsManager> self(this);
    const auto fameStep = [self] {
        if (UIResultsManager* live = self.Get())
            live->StartFameIncrease();
    };
    const std::shared_ptr<UIAnimSequence> sequence = NewSequence("ResultsIntro");
    if (!sequence) {
        // With nothing to play the entry on, the chain goes straight to the fame step so that the
        // player still reaches the rewards.
        fameStep();
        return;
    }
    sequence->AddSoundEvent(std::string(SFX_POWER_PLAY_BOOM));
    if (m_playerWon) {
        AddAnim(*sequence, willLevelUp ? "results_victory_in_cheerleaders" : "results_victory_in", WIN_IN_CONTINUE);
        sequence->AddSoundEvent(std::string(SFX_WIN_FAN_FARE));
        sequence->AddCallbackEvent([self] {
            if (UIResultsManager* live = self.Get())
                live->CreateVictorySparks();
        });
        sequence->AddDelayEvent(WIN_BURST_DELAY);
        sequence->AddCallbackEvent([self] {
            if (UIResultsManager* live = self.Get())
                live->CreateVictoryEffects();
        });
        sequence->AddDelayEvent(WIN_END_DELAY);
    } else {
        AddAnim(*sequence, willLevelUp ? "results_defeat_in_cheerleaders" : "results_defeat_in", 0.0f);
        // A win plays this clip later, in StartMVPAnimation; a loss never gets there, so the share
        // button is brought in here.
        AddAnim(*sequence, "results_menu_share_button_in", 0.0f);
        // Runs beside the main sequence, so its delays don't hold back the fame step. If it can't
        // be created, only the sound, shakes and chunks are lost.
        if (const std::shared_ptr<UIAnimSequence> shake = NewSequence("ResultsDefeatShake")) {
            shake->AddDelayEvent(LOSS_SOUND_DELAY);
            shake->AddSoundEvent(std::string(SFX_LOSS));
            if (UIAnimationComp* camera = m_cameraAnim.Get())
                shake->AddAnimationEvent(camera, "camera_shake", false, ADVANCE_IMMEDIATELY, -1.0f);
            shake->AddDelayEvent(LOSS_SHAKE_GAP);
            if (UIAnimationComp* camera = m_cameraAnim.Get())
                shake->AddAnimationEvent(camera, "camera_shake", false, ADVANCE_IMMEDIATELY, -1.0f);
            shake->AddCallbackEvent([self] {
                if (UIResultsManager* live = self.Get())
                    live->CreateDefeatChunks();
            });
            shake->StartSequence();
        }
    }
    // Must be the last event added: it hands over to StartFameIncrease once all that was queued
    // before it has had its turn.
    sequence->AddCallbackEvent(fameStep);
    sequence->StartSequence();
}

bool UIResultsManager::GAWillFameLevelUp(int extraFame) const
{
    return MatchSetupManager::FameFillsLevel(PlayerStateServices::FindLiveUserState(), extraFame);
}

// There are two ways on: with no level-up AfterFame runs at once, otherwise it waits until
// OnPopupClosed reports the fame popup.
void UIResultsManager::StartFameIncrease()
{
    m_steps.push_back("fame");
    const MatchResultsdata* results = Results();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->StartFameAnim();

    const MatchSetupManager* setup = Setup();
    if (!setup || !setup->GetResultsGrant().m_fameLevelUp) {
        AfterFame();
        return;
    }
    m_steps.push_back("fame_popup");
    // Without navigation no popup opens to close, so the screen does not wait for one.
    m_waitingForFamePopup = FindSingleton<UITransitionManager>() != nullptr;
    GACheckForFameLevelUp(results ? results->PreviousFameProgress : 0.0f);
    if (!m_waitingForFamePopup)
        AfterFame();
}

// The shared data is filled before ShowPopup, so the popup can read the earlier level, energy and
// team value when it opens.
void UIResultsManager::GACheckForFameLevelUp(float previousFameProgress)
{
    // The level was raised with the match's rewards; the popup shows the caps from before.
    const MatchSetupManager* setup = Setup();
    if (setup && m_famePopUpData) {
        const MatchSetupManager::ResultsGrant& grant = setup->GetResultsGrant();
        m_famePopUpData->PrevLevel = grant.m_previousFameLevel;
        m_famePopUpData->PrevEnergy = grant.m_previousMaxEnergy;
        m_famePopUpData->PrevteamValue = grant.m_previousMaxTeamValue;
        m_famePopUpData->PreviousFameProgress = previousFameProgress;
    }
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlayFameCounter();
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(FAME_POPUP);
}

// A win passes through the MVP panel and its continue click; a loss goes directly to the rewards.
void UIResultsManager::AfterFame()
{
    if (m_playerWon)
        StartMVPAnimation();
    else
        StartRewardsAnimation();
}

// Hears every popup that closes, not just those opened here, so it sorts them by name and ignores
// the rest.
void UIResultsManager::OnPopupClosed(const std::string& popupName)
{
    if (popupName == FAME_POPUP) {
        // The flag is used up by the first close. A later close of the same popup returns here,
        // otherwise the steps after fame would run again.
        if (!m_waitingForFamePopup)
            return;
        m_waitingForFamePopup = false;
        AfterFame();
    } else if (popupName == EnergyUpsellPopup::SCENE_NAME && HasRetryEnergy()) {
        Show(m_greyRetryButton, false);
        Show(m_goldRetryButton, true);
    }
}

// Doesn't start the rewards itself: it leaves m_mvpNextPending set and the chain rests until
// ResultsContinueOnClick.
void UIResultsManager::StartMVPAnimation()
{
    m_steps.push_back("mvp");
    m_mvpNextPending = true;
    PlayScreenAnim("results_menu_share_button_in");

    const MatchSetupManager* setup = Setup();
    const MatchResultsdata* results = Results();
    const TeamManager* teams = FindSingleton<TeamManager>();
    // The experience went to the card with the match's rewards; the panel shows it.
    const int total = setup ? setup->GetResultsGrant().m_mvpXpAwarded : 0;
    // May be null, when a manager is missing or the team has no such card. The panel then comes in
    // with its text but no card.
    const TeamManager::CardPtr card = teams && results ? teams->GetCardInstanceInTeamById(results->mvpId) : nullptr;
    // A total of 50 gives "+50" followed by the translated unit; zero, also used when there is no
    // setup manager, shows the maximum text instead.
    SetLabel(m_mvpText, total != 0 ? "+" + std::to_string(total) + " " + Translate(XP_KEY) : Translate(MAX_XP_KEY));

    engine::SceneObject* holder = m_mvpHolder.Get();
    if (card && holder && m_mvpCardTemplate) {
        engine::SceneObject* widget = engine::Object::Instantiate(m_mvpCardTemplate, holder->GetTransform());
        widget->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        if (UICard* view = widget->GetComponentInChildren<UICard>(true)) {
            view->Load(card);
            view->PopulateForTeamMenu();
            if (ICardButtonProperties* button = view->GetButtonProperties()) {
                // Here the button gets the card instance itself, while the won cards above pass
                // only their id.
                button->SetProperty("card_instance", 0, card);
                button->SetButtonOnClick("other");
            }
        }
    }
    PlayScreenAnim("results_mvp_in");
}

// Returns true when the click was used to leave the MVP panel, and false when no panel was
// waiting, so the caller can tell whether the click is still free.
bool UIResultsManager::ResultsContinueOnClick()
{
    if (!m_mvpNextPending)
        return false;
    // Cleared before the closing clip starts. A second click during the clip then returns false
    // and can't start the rewards twice.
    m_mvpNextPending = false;
    const engine::Ref<UIResultsManager> self(this);
    const auto rewards = [self] {
        if (UIResultsManager* live = self.Get())
            live->StartRewardsAnimation();
    };
    const std::shared_ptr<UIAnimSequence> sequence = NewSequence("ResultsMvpOut");
    if (!sequence) {
        rewards();
        return true;
    }
    AddAnim(*sequence, "results_mvp_out", 0.0f);
    sequence->AddCallbackEvent(rewards);
    sequence->StartSequence();
    return true;
}

// Without a setup manager the cost is 0, so HasRetryEnergy then asks the wallet for nothing.
int UIResultsManager::RetryCost() const
{
    const MatchSetupManager* setup = Setup();
    return setup ? setup->GetCurrentMatchEnergyCost() : 0;
}

bool UIResultsManager::HasRetryEnergy() const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return Wallet::CanAfford(user, "ENERGY", RetryCost());
}

void UIResultsManager::StartRewardsAnimation()
{
    m_steps.push_back("rewards");
    const bool cards = WonCards();
    const std::string clip = cards ? (m_playerWon ? "results_rewards_cards_win" : "results_rewards_cards_lost")
                                   : (m_playerWon ? "results_rewards_nocards_win" : "results_rewards_nocards_lost");
    const engine::Ref<UIResultsManager> self(this);
    // The save and the event don't depend on the screen: if it is destroyed during the clip, only
    // the step entry is skipped. The save comes first, so listeners to the event run after it.
    const auto finish = [self] {
        if (SaveManager* save = FindSingleton<SaveManager>())
            save->SaveUserData();
        else
            engine::Console::Warning("UIResultsManager: no save manager; the results are not saved");
        if (UIResultsManager* live = self.Get())
            live->m_steps.push_back("rewards_done");
        RewardsAnimationFinished.Raise();
    };
    if (const std::shared_ptr<UIAnimSequence> sequence = NewSequence("ResultsRewards")) {
        AddAnim(*sequence, clip, 0.0f);
        sequence->AddCallbackEvent(finish);
        sequence->StartSequence();
    } else {
        // Without a sequence the clip is not played, but the save and the event still have to
        // happen.
        finish();
    }

    // From here on the code doesn't wait for the clip: the buttons are set as soon as the sequence
    // has been started.
    const Advertising* advertising = FindSingleton<Advertising>();
    // Without the advertising service the label falls back to 5.
    SetLabel(m_videoRewardText, std::to_string(advertising ? advertising->VideoAdRewardValue() : 5));
    // A winner needs no retry, so the video button is offered to winners and to losers who can
    // pay. A loser without enough energy gets the energy button and the grey retry instead.
    if (m_playerWon || HasRetryEnergy()) {
        Show(m_energyButton, false);
        Show(m_watchVideoButton, true);
        const Tarnby::Advertising::RewardedVideoOffer* offer = m_videoOffer.Get();
        if (offer && offer->IsAvailable()) {
            if (UIAnimationComp* pulse = m_watchVideoAnim.Get())
                pulse->PlayAnim("btn_pulse", false);
            if (engine::ui::CanvasGroup* group = m_rewardedVideoGroup.Get()) {
                group->SetAlpha(1.0f);
                group->SetInteractable(true);
            }
        } else if (engine::ui::CanvasGroup* group = m_rewardedVideoGroup.Get()) {
            // Same dimmed state as in EnableVideoButton: the button stays visible but takes no
            // clicks until the offer reports a video.
            group->SetAlpha(DIMMED_ALPHA);
            group->SetInteractable(false);
        }
    } else {
        Show(m_watchVideoButton, false);
        Show(m_goldRetryButton, false);
        Show(m_energyButton, true);
        Show(m_greyRetryButton, true);
    }
}

// Makes the button's look and its clickability agree with the offer. A missing offer counts as not
// available.
void UIResultsManager::EnableVideoButton()
{
    engine::ui::CanvasGroup* group = m_rewardedVideoGroup.Get();
    if (!group)
        return;
    const Tarnby::Advertising::RewardedVideoOffer* offer = m_videoOffer.Get();
    const bool available = offer && offer->IsAvailable();
    group->SetInteractable(available);
    group->SetAlpha(available ? 1.0f : DIMMED_ALPHA);
}

void UIResultsManager::GAWatchVideoAd()
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>()) {
        UITransitionManager* transitions = FindSingleton<UITransitionManager>();
        analytics->LogVideoAdButtonClicked(transitions ? transitions->CurrentScreenName() : std::string(SCENE_NAME));
    }
    // The offer mutes while the video plays and restores the sound whether or not it pays.
    if (Tarnby::Advertising::RewardedVideoOffer* offer = m_videoOffer.Get())
        offer->Watch();
    // Hidden after the click whether or not an offer was there to start.
    Show(m_videoButton, false);
}

void UIResultsManager::RetryLevel()
{
    const int cost = RetryCost();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    // Checked first because both outcomes, the energy popup and the new match, go through
    // navigation.
    if (!transitions) {
        engine::Console::Warning("UIResultsManager: no navigation; the match is not retried");
        return;
    }
    // Energy is checked again at the click and not inferred from which button is showing, since it
    // can change while the screen is open.
    if (!Wallet::CanAfford(user, "ENERGY", cost)) {
        transitions->ShowPopup(EnergyUpsellPopup::SCENE_NAME);
        return;
    }
    // Nothing is deducted here: the cost is left in a static for the match to pick up, so it must
    // be set before the screen changes.
    CardGameManager::EnergyCostToRemove = cost;
    transitions->ChangeToScreen(MATCH_SCENE, false, false);
}

// Only switches towards the unaffordable state. The way back, from grey to gold, is in
// OnPopupClosed.
void UIResultsManager::CheckEnergy()
{
    if (HasRetryEnergy())
        return;
    Show(m_energyButton, true);
    Show(m_goldRetryButton, false);
    Show(m_greyRetryButton, true);
}

void UIResultsManager::PlayEnergyBarFlash()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->AnimateEnergyBarFlash();
}

// Clears buttons and HUD from view and shows the store badge before the screen is shared, then
// puts the normal view back in the callback.
void UIResultsManager::GAShareScreenshotOnClick()
{
    PlayScreenAnim("results_menu_share_nocode");
    Show(m_googleBadge, true);
    Show(m_iosBadge, false);
    Show(m_buttonsNode, false);
    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    if (hud) {
        hud->ShowEnergyBar(false);
        hud->ShowTopHUD(false);
    }
    const engine::Ref<UIResultsManager> self(this);
    const auto finished = [self] {
        UIResultsManager* live = self.Get();
        if (!live)
            return;
        live->PlayScreenAnim("results_menu_share_off");
        Show(live->m_googleBadge, false);
        Show(live->m_iosBadge, false);
        Show(live->m_buttonsNode, true);
        // The HUD is looked up again because the pointer found above may no longer be valid when
        // sharing ends.
        if (UIHUDManager* shownHud = FindSingleton<UIHUDManager>()) {
            shownHud->ShowEnergyBar(true);
            shownHud->ShowTopHUD(true);
        }
    };
    // Has to come last, after everything that shouldn't be in the picture has been hidden.
    PopupShare::ShareScreen(finished);
}

// Queued right after the fanfare. Like the two effects below it is only switched on here, and
// nothing in these steps switches it off again.
void UIResultsManager::CreateVictorySparks() { Show(m_sparkEffect, true); }

void UIResultsManager::CreateVictoryEffects() { Show(m_victoryBurst, true); }

// The last event of the defeat shake sequence, queued behind the second camera shake.
void UIResultsManager::CreateDefeatChunks() { Show(m_chunksEffect, true); }
