/*
 * Runs the one-on-one duel of a card match, from offering card slots, through both picks and the
 * stat comparison, to sending the two cards home. SetupEvent stores the sides and lights the
 * options; repeated calls to UpdateState then step the animated states, while sequence callbacks
 * carry the duel through the waits between them. m_stateT is the shared progress from 0 to 1,
 * reset as animated stages begin, and m_attackerAnimating tells which card the return stage moves.
 * Callbacks hold Refs and check them again when they fire, because the duel or a widget may be
 * gone by then.
 */
#include "match/CardGameOneOnOneEvent.h"

#include <algorithm>

#include "app/animation/UIAnimCustom.h"
#include "app/audio/AudioConstants.h"
#include "app/cards/UICard.h"
#include "app/ui/LocaliseText.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/SkillTypes.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/MatchSequence.h"
#include "match/UICardGameWindow.h"
#include "match/ZUNHUDUpdater.h"
#include "rules/challenges/ChallengeTypes.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"

namespace {

// Added to the Y anchor of the player's options in StartOptionsRise, so a card at 0.10 rises to
// 0.135.
constexpr float OPTION_RISE = 0.035f;
constexpr float OPTION_MARK_DELAY = 0.25f;
constexpr float SELECT_BANNER_DELAY = 0.66f;
constexpr float TAPPABLE_DELAY = 0.5f;
constexpr float SELECTED_EFFECT_DELAY = 1.0f;
constexpr float SINK_DELAY = 0.15f;
constexpr float DUEL_START_PAUSE = 0.3f;
constexpr float BUILD_UP_DELAY = 0.3f;
constexpr float CLASH_ANIM_LENGTH = 0.98f;
// At high speed this is a plain delay. The two values below are minimum times for WaitForEffect,
// which may hold longer until the clash clip has ended.
constexpr float HIGH_SPEED_SCORING_WAIT = 0.35f;
constexpr float NORMAL_SPEED_SCORING_WAIT = 0.95f;
constexpr float MID_SPEED_SCORING_WAIT = 1.1f;
constexpr int DUEL_POINTS = 2;
// The same clip name goes to ShowEffect and to the check in WaitForEffect, so the wait follows the
// clip that was started. The two uses have to stay in step.
constexpr const char* EFFECT_ANIM = "animSource";

// Callers cast int slots to size_t, so a slot of -1 becomes a huge index, fails the bound check
// and gives nullptr instead of reading outside the list.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index)
{
    return index < list.size() ? list[index].Get() : nullptr;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Gives null both for a widget that is gone and for one whose transform is not a RectTransform.
// The anchor helpers below turn that into a zero anchor or into no change.
engine::ui::RectTransform* RectOf(const engine::Ref<UICard>& widget)
{
    const UICard* live = widget.Get();
    return live ? dynamic_cast<engine::ui::RectTransform*>(live->GetSceneObject()->GetTransform()) : nullptr;
}

engine::Vector3 MinAnchor(const engine::Ref<UICard>& widget)
{
    const engine::ui::RectTransform* rect = RectOf(widget);
    return rect ? engine::Vector3{rect->AnchorMin().x, rect->AnchorMin().y, 0.0f} : engine::Vector3{};
}

// Writes one point to both anchor corners, so any spread between minimum and maximum is lost. The
// duel slides and the return use it because they move a card in both axes.
void SetAnchor(const engine::Ref<UICard>& widget, float x, float y)
{
    if (engine::ui::RectTransform* rect = RectOf(widget)) {
        rect->SetAnchorMin({x, y});
        rect->SetAnchorMax({x, y});
    }
}

// Changes the height alone and keeps both X anchors, so a row of options can rise or sink together
// while the cards stay in their own columns.
void SetYAnchor(const engine::Ref<UICard>& widget, float y)
{
    if (engine::ui::RectTransform* rect = RectOf(widget)) {
        rect->SetAnchorMin({rect->AnchorMin().x, y});
        rect->SetAnchorMax({rect->AnchorMax().x, y});
    }
}

engine::Ref<UIAnimationComp> CardAnims(const engine::Ref<UICard>& widget)
{
    const UICard* live = widget.Get();
    return live ? live->CardMedAnimations : engine::Ref<UIAnimationComp>();
}

engine::Ref<UIAnimationComp> HolderAnims(const engine::Ref<UICard>& widget)
{
    const UICard* live = widget.Get();
    return live ? live->HolderAnimations : engine::Ref<UIAnimationComp>();
}

/// The object that carries the card on the window: its holder where it has one.
engine::SceneObject* HolderObject(const engine::Ref<UICard>& widget)
{
    const UICard* live = widget.Get();
    if (!live)
        return nullptr;
    if (const UIAnimationComp* holder = live->HolderAnimations.Get())
        return holder->GetSceneObject();
    return live->GetSceneObject();
}

void SetTappable(const engine::Ref<UICard>& widget, bool tappable)
{
    if (const UICard* live = widget.Get())
        if (engine::ui::Button* button = live->Button.Get())
            button->SetInteractable(tappable);
}

void Reparent(engine::SceneObject* object, const engine::Ref<engine::SceneObject>& container)
{
    if (object && container)
        object->GetTransform()->SetParent(container->GetTransform(), false);
}

/// Waits until an effect's clip has played once and at least a minimum time has passed.
class WaitForEffect final : public UIAnimCustom
{
public:
    WaitForEffect(engine::Ref<UIAnimationComp> effect, float minimum) : m_effect(std::move(effect)), m_minimum(minimum) {}
    void Update(float deltaTime) override { m_elapsed += deltaTime; }
    bool IsFinished() override
    {
        const UIAnimationComp* effect = m_effect.Get();
        // Both conditions must hold. With a minimum of 0.95, a clip that ends at 0.6 still waits
        // until 0.95, and one that ends at 1.3 waits until 1.3. If the effect is gone, the minimum
        // alone decides.
        return m_elapsed >= m_minimum && (!effect || !effect->IsAnimationPlaying(EFFECT_ANIM));
    }

private:
    engine::Ref<UIAnimationComp> m_effect;
    float m_minimum = 0.0f;
    float m_elapsed = 0.0f;
};

}  // namespace

void CardGameOneOnOneEvent::Start() { FindParts(); }

// Looks up what is not cached yet and reads the two target anchors again whenever the window
// exists. SetupEvent repeats the call made by Start, so a manager or window that turned up later
// is still found; without a window the former target anchors stay.
void CardGameOneOnOneEvent::FindParts()
{
    if (!m_cardGameManager)
        m_cardGameManager = GetSceneObject()->GetComponent<CardGameManager>();
    CardGameManager* manager = m_cardGameManager.Get();
    if (!manager)
        return;
    if (!m_effectManager)
        m_effectManager = manager->GetEffectManager();
    if (const UICardGameWindow* window = manager->m_cardGameWindow.Get()) {
        const auto anchorOf = [](const engine::Ref<engine::SceneObject>& node) {
            const auto* rect = node ? dynamic_cast<const engine::ui::RectTransform*>(node->GetTransform()) : nullptr;
            return rect ? engine::Vector3{rect->AnchorMin().x, rect->AnchorMin().y, 0.0f} : engine::Vector3{};
        };
        m_playerTargetAnchor = anchorOf(window->PlayerOneOnOneTargetNode);
        m_opponentTargetAnchor = anchorOf(window->OpponentOneOnOneTargetNode);
    }
}

CardGameManager* CardGameOneOnOneEvent::Manager() const { return m_cardGameManager.Get(); }

bool CardGameOneOnOneEvent::HighSpeed() const { return CardGameManager::Speed() == DWKConstants::CARD_GAME_HIGH_SPEED; }

// The side with the ball attacks, so the two flags need only be equal. With playersTeam false and
// m_playerHasBall false, the opponent is attacking and its cards are the attackers.
const CardGameOneOnOneEvent::CardList& CardGameOneOnOneEvent::TeamCards(bool playersTeam) const
{
    return playersTeam == m_playerHasBall ? m_attackerCardInstances : m_defenderCardInstances;
}

// Takes the slots from the window and not from the duel's own lists, so the answer does not depend
// on who has the ball. Without a window the list is empty.
CardGameOneOnOneEvent::NodeList CardGameOneOnOneEvent::TeamNodes(bool playersTeam) const
{
    const CardGameManager* manager = Manager();
    const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr;
    if (!window)
        return {};
    return playersTeam ? window->PlayerCardNodes : window->OpponentCardNodes;
}

void CardGameOneOnOneEvent::RefillOptions(std::vector<int>& options) { options = {0, 1, 2, 3, 4}; }

// OnBothCardsSelected removes the used slot from each side's list, so a slot is not offered again
// until its list has run out. A full list lasts five duels; the next setup finds it empty and
// starts over with slots 0 to 4.
void CardGameOneOnOneEvent::RefillTeamOptions()
{
    for (std::vector<int>* options : {&m_playerOptions, &m_opponentOptions})
        if (options->empty())
            RefillOptions(*options);
}

// Resets what the last duel left behind, then marks the options and starts the banner. The ball
// flag and the four lists must be stored before the options are set up, since MarkOptions uses
// them to tell which side and which widgets it is lighting.
void CardGameOneOnOneEvent::SetupEvent(bool playerHasBall, const NodeList& attackerNodes, const CardList& attackerCardInstances,
                                       const NodeList& defenderNodes, const CardList& defenderCardInstances)
{
    FindParts();
    OneOnOnePreStart.Raise();
    CardGameManager* manager = Manager();
    if (GameFlowNode* flow = GameFlowNode::Exists() ? GameFlowNode::Instance() : nullptr)
        m_HUDUpdater = flow->HUDUpdater();
    if (const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr)
        if (engine::SceneObject* feedback = window->OneOneOneFeedback.Get())
            Reparent(feedback, m_overlayFeedbackNode);

    m_playerHasBall = playerHasBall;
    m_attackerNodes = attackerNodes;
    m_attackerCardInstances = attackerCardInstances;
    m_defenderNodes = defenderNodes;
    m_defenderCardInstances = defenderCardInstances;
    m_attackerAnimating = false;
    InstallTapHandlers();

    m_stateT = 0.0f;
    m_active = true;
    m_waitingToStartEvent = false;
    m_playerMayChoose = false;
    // An index of -1 means that side has not picked yet. The selection code and several callbacks
    // test both indices to see whether the picking is over.
    m_attackerIndex = m_defenderIndex = -1;
    m_attacker.reset();
    m_defender.reset();
    m_attackerNode.Reset();
    m_defenderNode.Reset();
    if (manager)
        manager->PauseGame(false);
    // Has to run before the options are marked: an empty list would leave a side with no lit card.
    RefillTeamOptions();
    // UpdateState moves nothing in this state. The duel leaves it when StartOptionsRise runs.
    m_state = OneOnOneState::SetupOptions;
    m_playerNode.Reset();
    m_opponentNode.Reset();

    SetupAttackerOptions();
    // The defender half goes last because it also starts the rise, which copies the node lists
    // that both halves fill.
    SetupDefenderOptions();

    if (const std::shared_ptr<UIAnimSequence> banner = MatchSequence::Create("one_on_one_banner")) {
        MatchSequence::AddSound(*banner, AudioConstants::SFX_GAME_SLIDE_IN);
        MatchSequence::AddSound(*banner, AudioConstants::SFX_GAME_ONE_ON_ONE_START);
        banner->AddDelayEvent(SELECT_BANNER_DELAY);
        MatchSequence::AddSound(*banner, AudioConstants::SFX_GAME_SLIDE_OUT);
        const engine::Ref<CardGameManager> managerRef(manager);
        const bool attacking = m_playerHasBall;
        banner->AddCallbackEvent([managerRef, attacking] {
            if (CardGameManager* live = managerRef.Get())
                live->PlayFeedbackAnim(attacking ? "SELECT_ATTACKER" : "SELECT_DEFENDER", ANIM_FEEDBACK_SELECT_ATHLETE);
        });
        banner->StartSequence();
    }
    IACanPlay1on1 = true;
}

// Runs once per object, because the button listeners stay in place between duels and a second
// round would make one tap count twice. The handler captures the slot number and no card, so in
// later duels it acts on whatever card then holds that slot. Whether a tap counts is decided in
// OnCardClick.
void CardGameOneOnOneEvent::InstallTapHandlers()
{
    if (m_addedListeners)
        return;
    const NodeList widgets = TeamNodes(true);
    for (std::size_t slot = 0; slot < widgets.size(); ++slot)
        if (const UICard* widget = widgets[slot].Get())
            if (engine::ui::Button* button = widget->Button.Get()) {
                const engine::Ref<CardGameOneOnOneEvent> self(this);
                button->OnClick().AddListener(
                    [self, slot] {
                        if (CardGameOneOnOneEvent* duel = self.Get())
                            duel->OnCardClick(static_cast<int>(slot));
                    },
                    this);
            }
    m_addedListeners = true;
}

void CardGameOneOnOneEvent::SetupAttackerOptions() { MarkOptions(true); }

// Marks the defenders and then schedules the rise for both sides. If no sequence can be created
// the rise starts at once, since otherwise the duel would stay in SetupOptions.
void CardGameOneOnOneEvent::SetupDefenderOptions()
{
    MarkOptions(false);
    if (const std::shared_ptr<UIAnimSequence> rise = MatchSequence::Create("one_on_one_options_rise")) {
        rise->AddDelayEvent(OPTION_MARK_DELAY);
        const engine::Ref<CardGameOneOnOneEvent> self(this);
        rise->AddCallbackEvent([self] {
            if (CardGameOneOnOneEvent* duel = self.Get())
                duel->StartOptionsRise();
        });
        rise->StartSequence();
    } else {
        StartOptionsRise();
    }
}

// Splits one side's widgets into those whose slot is still open and the rest, lights the first
// group and darkens the second. The options come from the player's or the opponent's list,
// depending on whether the attacking side is the player's. With open slots {1, 3}, the widgets 1
// and 3 become options and 0, 2 and 4 are darkened.
void CardGameOneOnOneEvent::MarkOptions(bool attacking)
{
    const bool playersSide = attacking == m_playerHasBall;
    const std::vector<int>& options = playersSide ? m_playerOptions : m_opponentOptions;
    const NodeList& nodes = attacking ? m_attackerNodes : m_defenderNodes;
    NodeList& optionNodes = attacking ? m_attackerOptionNodes : m_defenderOptionNodes;
    NodeList& otherNodes = attacking ? m_attackerNotOptionNodes : m_defenderNotOptionNodes;
    optionNodes.clear();
    otherNodes.clear();
    for (const int slot : options)
        if (UICard* widget = At(nodes, static_cast<std::size_t>(slot)))
            optionNodes.emplace_back(widget);
    for (std::size_t slot = 0; slot < nodes.size(); ++slot)
        if (nodes[slot] && !Contains(options, static_cast<int>(slot)))
            otherNodes.push_back(nodes[slot]);

    const engine::Ref<CardGameOneOnOneEvent> self(this);
    for (const engine::Ref<UICard>& widget : optionNodes) {
        MatchSequence::Play(CardAnims(widget), attacking ? ANIM_OFFENSE_ON : ANIM_DEFENSE_ON);
        const std::shared_ptr<UIAnimSequence> mark = MatchSequence::Create("one_on_one_option");
        if (!mark)
            continue;
        const engine::Ref<UIAnimationComp> holder = HolderAnims(widget);
        MatchSequence::AddAnimation(*mark, holder, playersSide ? ANIM_PLAYER_OPTION_ON : ANIM_OPPONENT_OPTION_ON, 0.0f);
        MatchSequence::AddAnimation(*mark, holder, ANIM_PLAYER_OPTION_OFF, 0.0f);
        if (playersSide)
            mark->AddCallbackEvent([self, holder] {
                const CardGameOneOnOneEvent* duel = self.Get();
                // This runs after the two opening clips, by which time both picks may be made.
                // Starting the loop then would bring back a pulse that OnBothCardsSelected has
                // already stopped.
                if (duel && !(duel->m_attackerIndex != -1 && duel->m_defenderIndex != -1))
                    MatchSequence::Play(holder, ANIM_PLAYER_OPTION_LOOP);
            });
        mark->StartSequence();
    }
    for (const engine::Ref<UICard>& widget : otherNodes)
        MatchSequence::Play(CardAnims(widget), "card_med_darken_on");
}

// Passes one activation check to the manager for the given slots and skips slots without a card.
// The duel calls it with DuringOneOnOne for all open options and later with None for those that
// were not picked.
void CardGameOneOnOneEvent::UpdateOptionSkills(bool playersTeam, const std::vector<int>& slots, SkillActivation activationCheck)
{
    CardGameManager* manager = Manager();
    if (!manager)
        return;
    const CardList& cards = TeamCards(playersTeam);
    for (const int slot : slots)
        if (const std::size_t at = static_cast<std::size_t>(slot); at < cards.size() && cards[at])
            manager->UpdateSkillsForOneOnOne(*cards[at], playersTeam, activationCheck);
}

// Begins the rise of the player's options; the opponent's cards are lit but do not move. The
// player's node lists are copies of the attacker or defender lists, so a later removal has to be
// made in both.
void CardGameOneOnOneEvent::StartOptionsRise()
{
    if (!m_active)
        return;
    m_state = OneOnOneState::AnimatingInOptions;
    m_stateT = 0.0f;
    m_playerOptionNodes = m_playerHasBall ? m_attackerOptionNodes : m_defenderOptionNodes;
    m_playerNotOptionNodes = m_playerHasBall ? m_attackerNotOptionNodes : m_defenderNotOptionNodes;
    // The first option's height stands for the whole row, so the player's options are expected to
    // share one Y anchor. It is also kept as the original height, because the picked card is still
    // raised when its slide starts and must later come back to this value.
    const float start = m_playerOptionNodes.empty() ? 0.0f : MinAnchor(m_playerOptionNodes.front()).y;
    m_playerOptionsInitialYAnchor = start;
    m_playerOptionsTargetYAnchor = start + OPTION_RISE;
    m_playerCardOriginalYAnchor = start;
    UpdateOptionSkills(true, m_playerOptions, SkillActivation::DuringOneOnOne);
    UpdateOptionSkills(false, m_opponentOptions, SkillActivation::DuringOneOnOne);
    // The labels are filled after both skill passes, so they show what GetStat returns once those
    // have run.
    ShowPlayerDuelStats(true);
}

// Goes through all stat labels on both showing and hiding, so labels of used slots are switched
// off too. Passing false hides every label that exists.
void CardGameOneOnOneEvent::ShowPlayerDuelStats(bool shown)
{
    const CardGameManager* manager = Manager();
    const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr;
    if (!window)
        return;
    // The pick asks for the best attacker or defender: each lit card shows what it would bring.
    const CardList& cards = TeamCards(true);
    const CardStat stat = m_playerHasBall ? CardStat::StatAttack : CardStat::StatDefense;
    for (std::size_t slot = 0; slot < window->PlayerDuelStats.size(); ++slot) {
        LocaliseText* label = window->PlayerDuelStats[slot].Get();
        if (!label)
            continue;
        const bool lit = shown && slot < cards.size() && cards[slot] && Contains(m_playerOptions, static_cast<int>(slot));
        label->GetSceneObject()->SetActive(lit);
        if (!lit)
            continue;
        // The labels are reused from duel to duel, so the old number is cleared before the new one
        // is added.
        label->ClearReplacements();
        label->AddReplacement("%s", std::to_string(cards[slot]->GetStat(stat)), false);
        label->SetKey(m_playerHasBall ? "MATCH_DUEL_ATTACK" : "MATCH_DUEL_DEFENCE");
    }
}

// Serves both the rise and the later sink: SinkRejectedOptions swaps the two heights, so the same
// formula then runs downwards. Halfway between 0.10 and 0.135 the cards stand at 0.1175. High
// speed jumps to the end in one tick.
void CardGameOneOnOneEvent::AnimateOptions()
{
    m_stateT = HighSpeed() ? 1.0f : m_stateT + engine::Time::DeltaTime() / m_optionInOutAnimLength;
    m_stateT = std::clamp(m_stateT, 0.0f, 1.0f);
    const float y = m_playerOptionsInitialYAnchor + (m_playerOptionsTargetYAnchor - m_playerOptionsInitialYAnchor) * m_stateT;
    // During the rise no card has been picked and the whole row moves. During the sink the
    // player's pick is left at its raised height, from where its slide to the centre begins.
    for (const engine::Ref<UICard>& widget : m_playerOptionNodes)
        if (widget != m_playerNode)
            SetYAnchor(widget, y);
    // The selection effect is a separate object, so it is placed on the picked card again each
    // tick.
    if (const UICard* chosen = m_playerNode.Get())
        if (CardGameManager* manager = Manager())
            if (UIAnimationComp* effect = manager->GetCardSelectedEffect())
                CardGameManager::SetEffectToNodeCenter(effect->GetSceneObject(), chosen->GetSceneObject());
    if (m_stateT < 1.0f)
        return;
    if (m_state == OneOnOneState::AnimatingInOptions) {
        StartSelection();
        return;
    }
    // After the sink, m_stateT stays at 1 and the state does not change until the pause has run
    // out, so this point is reached on every tick. The flag keeps a new start sequence from being
    // queued each time.
    if (m_waitingToStartEvent)
        return;
    m_waitingToStartEvent = true;
    CardGameManager* manager = Manager();
    if (manager)
        manager->PauseGame(true);
    const engine::Ref<CardGameOneOnOneEvent> self(this);
    const engine::Ref<CardGameManager> managerRef(manager);
    const auto start = [self, managerRef] {
        // The manager is held by its own Ref, so the game is unpaused even if the duel object is
        // gone when the pause ends.
        if (CardGameManager* live = managerRef.Get())
            live->PauseGame(false);
        if (CardGameOneOnOneEvent* duel = self.Get())
            duel->StartEvent();
    };
    if (const std::shared_ptr<UIAnimSequence> pause = MatchSequence::Create("one_on_one_start")) {
        pause->AddDelayEvent(HighSpeed() ? 0.0f : DUEL_START_PAUSE);
        pause->AddCallbackEvent(start);
        pause->StartSequence();
    } else {
        start();
    }
}

// Starts the picking in an order that depends on the ball. If the opponent attacks, its attacker
// is picked here and ChooseAttacker moves on to the player's defender. If the player attacks, the
// player's choice is scheduled and the opponent picks its defender right away.
void CardGameOneOnOneEvent::StartSelection()
{
    m_state = OneOnOneState::SelectingAttacker;
    m_attackerIndex = m_defenderIndex = -1;
    if (!m_playerHasBall) {
        // The opponent's attacker is chosen at once, which moves on to the defender.
        ChooseAttacker(SelectBestOption(m_attackerCardInstances, m_opponentOptions, m_defenderCardInstances, m_playerOptions,
                                        CardStat::StatAttack));
        return;
    }
    // The opponent's pick follows in the same call, so the state reads SelectingDefender while the
    // player is still choosing an attacker. For that reason OnCardClick accepts both selecting
    // states.
    LetPlayerChoose(true);
    EnterSelectingDefender();
}

void CardGameOneOnOneEvent::EnterSelectingDefender()
{
    m_state = OneOnOneState::SelectingDefender;
    if (m_defenderIndex != -1)
        return;
    if (!m_playerHasBall) {
        LetPlayerChoose(false);
        return;
    }
    // As the opponent's attacker is: by its attack against the player's options.
    ChooseDefender(SelectBestOption(m_defenderCardInstances, m_opponentOptions, m_attackerCardInstances, m_playerOptions,
                                    CardStat::StatAttack));
}

// Opens the player's options to taps after a short delay, or at once if no sequence can be
// created. The buttons and m_playerMayChoose are switched together, and OneOnOneStart is raised at
// that moment and not when the wait begins.
void CardGameOneOnOneEvent::LetPlayerChoose(bool attacking)
{
    const engine::Ref<CardGameOneOnOneEvent> self(this);
    const auto open = [self, attacking] {
        CardGameOneOnOneEvent* duel = self.Get();
        // The duel may have ended or both picks may have been made during the delay; opening the
        // cards then would allow taps that belong to no choice.
        if (!duel || !duel->m_active || (duel->m_attackerIndex != -1 && duel->m_defenderIndex != -1))
            return;
        for (const engine::Ref<UICard>& widget : attacking ? duel->m_attackerOptionNodes : duel->m_defenderOptionNodes)
            SetTappable(widget, true);
        duel->m_playerMayChoose = true;
        OneOnOneStart.Raise();
    };
    if (const std::shared_ptr<UIAnimSequence> wait = MatchSequence::Create("one_on_one_selection")) {
        wait->AddDelayEvent(TAPPABLE_DELAY);
        wait->AddCallbackEvent(open);
        wait->StartSequence();
    } else {
        open();
    }
}

// Accepts a tap when a choice is open, the slot is still among the player's options and the player
// has not picked yet. In both roles the opponent has picked before the player can tap, so an
// accepted tap completes the pair and leads to OnBothCardsSelected.
void CardGameOneOnOneEvent::OnCardClick(int index)
{
    const bool choosing = m_active && m_playerMayChoose &&
                          (m_state == OneOnOneState::SelectingAttacker || m_state == OneOnOneState::SelectingDefender);
    if (!choosing || !Contains(m_playerOptions, index))
        return;
    if (m_playerHasBall ? m_attackerIndex != -1 : m_defenderIndex != -1)
        return;
    MatchSequence::PlaySound(AudioConstants::SFX_MENU_BUTTON_PRESS);
    if (const CardGameManager* manager = Manager())
        if (const UICardGameWindow* window = manager->m_cardGameWindow.Get())
            MatchSequence::Play(window->CardGameWindowAnimations, "card_game_window_fast_forward_out");
    if (m_playerHasBall)
        ChooseAttacker(index);
    else
        ChooseDefender(index);
}

// Records the pick by index, card and widget, lifts the widget to the overlay and then goes on to
// whatever is still open. With no defender yet it enters that selection; otherwise the pair is
// complete. A slot beyond the lists leaves the card and the widget null.
void CardGameOneOnOneEvent::ChooseAttacker(int slot)
{
    const std::size_t at = static_cast<std::size_t>(slot);
    m_attackerIndex = slot;
    m_attacker = at < m_attackerCardInstances.size() ? m_attackerCardInstances[at] : nullptr;
    m_attackerNode = engine::Ref<UICard>(At(m_attackerNodes, at));
    MoveToOverlay(m_attackerNode, m_playerHasBall);
    if (m_playerHasBall) {
        m_playerNode = m_attackerNode;
    } else {
        // Must be set before the call below, which animates the holder of m_opponentNode.
        m_opponentNode = m_attackerNode;
        CheckShowOpponentChoice();
    }
    if (m_defenderIndex == -1)
        EnterSelectingDefender();
    else
        OnBothCardsSelected();
}

// Mirrors ChooseAttacker but starts no further selection. If the attacker is still missing, it is
// the player's to choose, and that tap will complete the pair.
void CardGameOneOnOneEvent::ChooseDefender(int slot)
{
    const std::size_t at = static_cast<std::size_t>(slot);
    m_defenderIndex = slot;
    m_defender = at < m_defenderCardInstances.size() ? m_defenderCardInstances[at] : nullptr;
    m_defenderNode = engine::Ref<UICard>(At(m_defenderNodes, at));
    MoveToOverlay(m_defenderNode, !m_playerHasBall);
    if (!m_playerHasBall) {
        m_playerNode = m_defenderNode;
    } else {
        m_opponentNode = m_defenderNode;
        CheckShowOpponentChoice();
    }
    if (m_attackerIndex != -1)
        OnBothCardsSelected();
}

// Reveals the opponent's pick if at least one of the player's cards still has such a use left. The
// loop does not stop at the first one: with two such cards, UseShowAIOneOnOneChoice is called on
// both, yet the reveal plays once.
void CardGameOneOnOneEvent::CheckShowOpponentChoice()
{
    bool shown = false;
    for (const auto& card : TeamCards(true))
        if (card && card->GetNumShowAIOneOnOneChoice() > 0) {
            card->UseShowAIOneOnOneChoice();
            shown = true;
        }
    if (!shown)
        return;
    const std::shared_ptr<UIAnimSequence> reveal = MatchSequence::Create("one_on_one_show_choice");
    if (!reveal)
        return;
    const engine::Ref<UIAnimationComp> holder = HolderAnims(m_opponentNode);
    MatchSequence::AddAnimation(*reveal, holder, ANIM_PLAYER_OPTION_ON, 0.0f);
    const engine::Ref<CardGameOneOnOneEvent> self(this);
    reveal->AddCallbackEvent([self, holder] {
        const CardGameOneOnOneEvent* duel = self.Get();
        if (duel && !(duel->m_attackerIndex != -1 && duel->m_defenderIndex != -1))
            MatchSequence::Play(holder, ANIM_PLAYER_OPTION_LOOP);
    });
    reveal->StartSequence();
}

// Moves the card's holder, or the card itself if it has none, into the overlay container of its
// side and raises the overlay canvas to order 1. The entry kept here is what ReturnMovedWidgets
// needs to put the card back under the right team.
void CardGameOneOnOneEvent::MoveToOverlay(const engine::Ref<UICard>& widget, bool isTeamCard)
{
    if (!widget)
        return;
    m_changedDrawOrderCards.push_back({widget, isTeamCard});
    Reparent(HolderObject(widget), isTeamCard ? m_overlayTeamContainer : m_overlayOpponentContainer);
    if (engine::ui::Canvas* canvas = m_overlayCanvas.Get())
        canvas->SetSortingOrder(1);
}

// Returns a slot number, not a position in the options list. In quarters 1 to 3 a side with a
// weaker option leaves the choice to the manager; otherwise the open slot with the highest stat
// wins. With no options at all the result is slot 0.
int CardGameOneOnOneEvent::SelectBestOption(const CardList& cardInstances, const std::vector<int>& options,
                                            const CardList& theirInstances, const std::vector<int>& theirOptions,
                                            CardStat selectionStat) const
{
    const CardGameManager* manager = Manager();
    const CardStat opposite = selectionStat == CardStat::StatAttack ? CardStat::StatDefense : CardStat::StatAttack;
    const auto statOf = [](const CardList& cards, int slot, CardStat stat) {
        const std::size_t at = static_cast<std::size_t>(slot);
        return at < cards.size() && cards[at] ? cards[at]->GetStat(stat) : 0;
    };
    // One losing pair is enough. Own options of 60 and 80 against a 70 count as weaker, because 60
    // is below 70, even though the 80 would win.
    bool weaker = false;
    for (const int own : options)
        for (const int theirs : theirOptions)
            weaker = weaker || statOf(cardInstances, own, selectionStat) < statOf(theirInstances, theirs, opposite);
    if (weaker && manager && manager->Quarter() <= 3 && !options.empty()) {
        CardList optionCards;
        for (const int own : options) {
            const std::size_t at = static_cast<std::size_t>(own);
            optionCards.push_back(at < cardInstances.size() ? cardInstances[at] : nullptr);
        }
        // The manager's answer is an index into optionCards, which has the same order as options.
        // With options {1, 3}, an answer of 1 means slot 3. The clamp keeps an answer outside the
        // list, such as -1, on a real option.
        const int chosen = manager->SelectAthleteIndex(optionCards, selectionStat, true);
        return options[static_cast<std::size_t>(std::clamp(chosen, 0, static_cast<int>(options.size()) - 1))];
    }
    int best = 0;
    // A missing card counts as 0, so starting at -1 lets it be picked when nothing better is open.
    // The strict comparison gives ties to the lowest slot.
    int bestStat = -1;
    for (int slot = 0; slot < static_cast<int>(cardInstances.size()); ++slot)
        if (Contains(options, slot) && statOf(cardInstances, slot, selectionStat) > bestStat) {
            best = slot;
            bestStat = statOf(cardInstances, slot, selectionStat);
        }
    return best;
}

// Closes the picking: uses up the two slots, stops taps, returns the lit cards to normal and
// schedules the selection effect and the sink. UpdateState moves nothing until SinkRejectedOptions
// changes the state.
void CardGameOneOnOneEvent::OnBothCardsSelected()
{
    // The player's slot comes from the attacker or the defender index, depending on the ball, and
    // the opponent's from the other. The removal has to come before the skill calls below, so that
    // the None pass covers the rejected options and leaves out the two picked cards.
    std::erase(m_playerOptions, m_playerHasBall ? m_attackerIndex : m_defenderIndex);
    std::erase(m_opponentOptions, m_playerHasBall ? m_defenderIndex : m_attackerIndex);
    UpdateOptionSkills(true, m_playerOptions, SkillActivation::None);
    UpdateOptionSkills(false, m_opponentOptions, SkillActivation::None);
    m_playerMayChoose = false;
    ShowPlayerDuelStats(false);

    CardGameManager* manager = Manager();
    const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr;
    if (window) {
        MatchSequence::Play(window->CardGameWindowAnimations, ANIM_WINDOW_DARKEN_ON);
        MatchSequence::Play(window->FeedbackNodeAnimations, ANIM_FEEDBACK_SELECT_ATHLETE_OUT);
    }
    MatchSequence::Play(CardAnims(m_attackerNode), "card_med_flashtowhite");
    for (const engine::Ref<UICard>& widget : m_attackerOptionNodes) {
        MatchSequence::Play(CardAnims(widget), ANIM_OFFENSE_OFF);
        SetTappable(widget, false);
    }
    MatchSequence::Play(CardAnims(m_defenderNode), "card_med_flashtowhite");
    for (const engine::Ref<UICard>& widget : m_defenderOptionNodes) {
        MatchSequence::Play(CardAnims(widget), ANIM_DEFENSE_OFF);
        SetTappable(widget, false);
    }
    for (const engine::Ref<UICard>& widget : m_playerOptionNodes) {
        MatchSequence::Stop(HolderAnims(widget), ANIM_PLAYER_OPTION_LOOP);
        MatchSequence::Play(HolderAnims(widget), ANIM_PLAYER_OPTION_LOOP_OFF);
    }
    // The opponent's card loops only if its choice was revealed, so the loop is ended only where
    // it is actually playing.
    if (const UIAnimationComp* holder = HolderAnims(m_opponentNode).Get(); holder && holder->IsAnimationPlaying(ANIM_PLAYER_OPTION_LOOP)) {
        MatchSequence::Stop(HolderAnims(m_opponentNode), ANIM_PLAYER_OPTION_LOOP);
        MatchSequence::Play(HolderAnims(m_opponentNode), ANIM_PLAYER_OPTION_LOOP_OFF);
    }
    UIAnimationComp* selected = manager ? manager->GetCardSelectedEffect() : nullptr;
    // Placed now although it is shown after a delay; AnimateOptions keeps it on the card while the
    // others sink.
    if (selected && m_playerNode)
        CardGameManager::SetEffectToNodeCenter(selected->GetSceneObject(), m_playerNode->GetSceneObject());

    if (const std::shared_ptr<UIAnimSequence> show = MatchSequence::Create("one_on_one_selected_effect")) {
        show->AddDelayEvent(SELECTED_EFFECT_DELAY);
        const engine::Ref<UIAnimationComp> effect(selected);
        show->AddCallbackEvent([effect] { CardGameEffectManager::ShowEffect(effect, EFFECT_ANIM); });
        show->StartSequence();
    }
    const engine::Ref<CardGameOneOnOneEvent> self(this);
    const auto sink = [self] {
        if (CardGameOneOnOneEvent* duel = self.Get())
            duel->SinkRejectedOptions();
        MatchSequence::PlaySound(AudioConstants::SFX_GAME_ONE_ON_ONE_SELECT_PLAYER);
    };
    if (const std::shared_ptr<UIAnimSequence> later = MatchSequence::Create("one_on_one_sink")) {
        later->AddDelayEvent(SINK_DELAY);
        later->AddCallbackEvent(sink);
        later->StartSequence();
    } else {
        sink();
    }
}

// Sets up the downward run of AnimateOptions. It is reached from a callback, so it makes its own
// preparations instead of relying on the entry step in UpdateState.
void CardGameOneOnOneEvent::SinkRejectedOptions()
{
    if (!m_active)
        return;
    m_stateT = 0.0f;
    m_state = OneOnOneState::AnimatingRejectedAthletes;
    // Done before the removal below, so the player's picked card gets the option-off clip as well.
    for (const engine::Ref<UICard>& widget : m_playerOptionNodes)
        MatchSequence::Play(HolderAnims(widget), ANIM_PLAYER_OPTION_OFF);
    MatchSequence::Play(HolderAnims(m_opponentNode), ANIM_PLAYER_OPTION_OFF);
    // The two picked cards leave all three lists, because the player's list is a separate copy.
    // What remains are the rejected options, which are darkened and, on the player's side,
    // lowered.
    for (NodeList* list : {&m_attackerOptionNodes, &m_defenderOptionNodes, &m_playerOptionNodes}) {
        std::erase(*list, m_attackerNode);
        std::erase(*list, m_defenderNode);
    }
    for (const NodeList* list : {&m_attackerOptionNodes, &m_defenderOptionNodes})
        for (const engine::Ref<UICard>& widget : *list)
            MatchSequence::Play(CardAnims(widget), "card_med_darken_on");
    // Turns the rise around: heights of 0.10 and 0.135 become a run from 0.135 to 0.10.
    std::swap(m_playerOptionsInitialYAnchor, m_playerOptionsTargetYAnchor);
}

// Starts the slides to the centre once the pause after the sink is over. The build-up sound is
// left to normal speed.
void CardGameOneOnOneEvent::StartEvent()
{
    if (!m_active)
        return;
    m_state = OneOnOneState::PlayerAnimatingIn;
    StartPlayerSlide();
    if (CardGameManager::Speed() == DWKConstants::CARD_GAME_NORMAL_SPEED)
        if (const std::shared_ptr<UIAnimSequence> buildUp = MatchSequence::Create("one_on_one_build_up")) {
            buildUp->AddDelayEvent(BUILD_UP_DELAY);
            MatchSequence::AddSound(*buildUp, AudioConstants::SFX_GAME_ONE_ON_ONE_BUILD_UP);
            buildUp->StartSequence();
        }
}

// Takes the current anchors as starting points, so it must run after the sink. The player's card
// starts from its raised height, and the targets are assigned by side, not by role.
void CardGameOneOnOneEvent::StartPlayerSlide()
{
    m_attackerNodeInitialAnchor = MinAnchor(m_attackerNode);
    m_defenderNodeInitialAnchor = MinAnchor(m_defenderNode);
    m_attackerNodeTargetAnchor = m_playerHasBall ? m_playerTargetAnchor : m_opponentTargetAnchor;
    m_defenderNodeTargetAnchor = m_playerHasBall ? m_opponentTargetAnchor : m_playerTargetAnchor;
    const engine::Ref<UICard> player = PlayerNodeOfDuel();
    MatchSequence::Play(HolderAnims(player), ANIM_LEFT_CARD_INTRO);
    MatchSequence::Play(CardAnims(player), m_playerHasBall ? ANIM_OFFENSE_ON : ANIM_DEFENSE_ON);
    // Two progress values are needed because the slides overlap: m_stateT restarts for the
    // opponent's card while m_playerIntroT carries the player's card on to its end.
    m_stateT = m_playerIntroT = HighSpeed() ? 1.0f : 0.0f;
    m_attackerAnimating = m_playerHasBall;
}

// Moves the player's card first and lets the opponent's follow once the first is past halfway.
// When the second slide is at 0.5, the first has reached 1, so together they take about one and a
// half times m_oneOnOneInOutAnimLength. At high speed each stage takes one tick.
void CardGameOneOnOneEvent::AnimateSlides()
{
    const float step = HighSpeed() ? 1.0f : engine::Time::DeltaTime() / m_oneOnOneInOutAnimLength;
    m_stateT = std::clamp(m_stateT + step, 0.0f, 1.0f);
    m_playerIntroT = std::clamp(m_playerIntroT + step, 0.0f, 1.0f);
    const auto move = [](const engine::Ref<UICard>& widget, const engine::Vector3& from, const engine::Vector3& to, float t) {
        SetAnchor(widget, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    };
    if (m_playerHasBall)
        move(m_attackerNode, m_attackerNodeInitialAnchor, m_attackerNodeTargetAnchor, m_playerIntroT);
    else
        move(m_defenderNode, m_defenderNodeInitialAnchor, m_defenderNodeTargetAnchor, m_playerIntroT);
    if (m_state == OneOnOneState::OpponentAnimatingIn) {
        if (m_playerHasBall)
            move(m_defenderNode, m_defenderNodeInitialAnchor, m_defenderNodeTargetAnchor, m_stateT);
        else
            move(m_attackerNode, m_attackerNodeInitialAnchor, m_attackerNodeTargetAnchor, m_stateT);
    }
    if (const UICard* opponent = OpponentNodeOfDuel().Get())
        opponent->GetSceneObject()->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The else keeps this to one transition per tick, so EnterOpponentAnimatingIn can reset
    // m_stateT before the second slide is tested for its end.
    if (m_state == OneOnOneState::PlayerAnimatingIn && m_stateT > 0.5f)
        m_state = OneOnOneState::OpponentAnimatingIn;
    else if (m_state == OneOnOneState::OpponentAnimatingIn && m_stateT >= 1.0f)
        m_state = OneOnOneState::ComparingStats;
}

// Restarts m_stateT for the second slide and leaves m_playerIntroT alone, so the player's card
// goes on without a jump.
void CardGameOneOnOneEvent::EnterOpponentAnimatingIn()
{
    const engine::Ref<UICard> opponent = OpponentNodeOfDuel();
    MatchSequence::Play(HolderAnims(opponent), ANIM_RIGHT_CARD_INTRO);
    MatchSequence::Play(CardAnims(opponent), m_playerHasBall ? ANIM_DEFENSE_ON : ANIM_OFFENSE_ON);
    m_stateT = 0.0f;
    m_attackerAnimating = !m_attackerAnimating;
}

// Decides the duel from the attacker's attack and the defender's defence, with 0 for a missing
// card. The stats are read once, before OneOnOneBeforeScoringStart is raised, so what a listener
// changes in them no longer affects the result.
void CardGameOneOnOneEvent::EnterComparingStats()
{
    const int attack = m_attacker ? m_attacker->GetStat(CardStat::StatAttack) : 0;
    const int defence = m_defender ? m_defender->GetStat(CardStat::StatDefense) : 0;
    // A tie goes to the player's side.
    m_attackerWon = attack > defence || (attack == defence && m_playerHasBall);
    // The player wins by attacking successfully or by holding off an attack. At 70 against 70 with
    // the opponent attacking, the attacker does not win, both flags are false and so the player
    // does.
    m_playerWon = m_playerHasBall == m_attackerWon;
    OneOnOneBeforeScoringStart.Raise();
    if (HighSpeed()) {
        StartScoring();
        return;
    }
    MatchSequence::Play(HolderAnims(PlayerNodeOfDuel()), m_playerWon ? ANIM_LEFT_CARD_WIN : ANIM_LEFT_CARD_LOSE);
    if (const CardGameManager* manager = Manager())
        if (const UICardGameWindow* window = manager->m_cardGameWindow.Get())
            MatchSequence::Play(window->CardGameWindowAnimations, ANIM_WINDOW_CAMERA_RUMBLE);
    const engine::Ref<CardGameOneOnOneEvent> self(this);
    const auto score = [self] {
        if (CardGameOneOnOneEvent* duel = self.Get())
            duel->StartScoring();
    };
    // The player's clip above runs alongside; the opponent's clip is the one in the sequence, and
    // scoring waits for it. Without a sequence the score follows at once.
    if (const std::shared_ptr<UIAnimSequence> clash = MatchSequence::Create("one_on_one_clash")) {
        MatchSequence::AddAnimation(*clash, HolderAnims(OpponentNodeOfDuel()), m_playerWon ? ANIM_RIGHT_CARD_LOSE : ANIM_RIGHT_CARD_WIN,
                                    CLASH_ANIM_LENGTH);
        clash->AddCallbackEvent(score);
        clash->StartSequence();
    } else {
        score();
    }
}

// Awards the points, shows the outcome and waits before the cards go home. The state set here has
// no step in UpdateState, so the duel rests until FinishScoring or ContinueAfterScoring moves it
// on.
void CardGameOneOnOneEvent::StartScoring()
{
    if (!m_active)
        return;
    m_state = OneOnOneState::Scoring;
    CardGameManager* manager = Manager();
    // A defender who wins earns no points. If the opponent attacks and wins, the two points go to
    // the opponent; if the player then defends well, nobody scores. An ID of -1 stands for a
    // missing attacker.
    if (m_attackerWon && manager)
        manager->OnGoalScored(m_playerHasBall, DUEL_POINTS, false, false, m_attacker ? m_attacker->GetInstanceID() : -1);
    MatchSequence::PlaySound(m_playerWon ? AudioConstants::SFX_GAME_CROWD_BASKET_MADE_CROWD : AudioConstants::SFX_GAME_CROWD_FAIL_ONE_ON_ONE);
    if (const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr)
        MatchSequence::Play(window->FeedbackNodeAnimations, m_playerWon ? ANIM_FEEDBACK_ONE_ON_ONE_WIN : ANIM_FEEDBACK_ONE_ON_ONE_LOSE);
    // A null effect is allowed for in WaitForEffect, which then waits for the minimum time alone.
    const engine::Ref<UIAnimationComp> clash(manager ? (m_playerWon ? manager->GetClashSuccessEffect() : manager->GetClashFailEffect())
                                                     : nullptr);
    CardGameEffectManager::ShowEffect(clash, EFFECT_ANIM);
    OneOnOneScoringStarted.Raise();

    const engine::Ref<CardGameOneOnOneEvent> self(this);
    const auto finish = [self] {
        if (CardGameOneOnOneEvent* duel = self.Get())
            duel->FinishScoring();
    };
    const std::shared_ptr<UIAnimSequence> wait = MatchSequence::Create("one_on_one_scoring");
    if (!wait) {
        finish();
        return;
    }
    if (HighSpeed())
        wait->AddDelayEvent(HIGH_SPEED_SCORING_WAIT);
    else
        wait->AddCustomEvent(std::make_shared<WaitForEffect>(clash, CardGameManager::Speed() == DWKConstants::CARD_GAME_MID_SPEED
                                                                        ? MID_SPEED_SCORING_WAIT
                                                                        : NORMAL_SPEED_SCORING_WAIT),
                             clash.Get(), 0.0f);
    wait->AddCallbackEvent(finish);
    wait->StartSequence();
}

// StopAfterScoringForNUF holds the duel here once: the flag is cleared, the duel stays in Scoring,
// and ContinueAfterScoring has to be called to go on.
void CardGameOneOnOneEvent::FinishScoring()
{
    if (StopAfterScoringForNUF) {
        StopAfterScoringForNUF = false;
        return;
    }
    OneOnOneScoringFinished.Raise();
    SendLoserOut();
}

// Resumes a duel held by FinishScoring with the same two steps that were skipped there. Outside
// the Scoring state the call does nothing.
void CardGameOneOnOneEvent::ContinueAfterScoring()
{
    if (!m_active || m_state != OneOnOneState::Scoring)
        return;
    OneOnOneScoringFinished.Raise();
    SendLoserOut();
}

// Prepares both cards' way home and plays the loser's outro. The anchors are swapped in place, so
// this has to run once per duel; a second run would turn the route round again.
void CardGameOneOnOneEvent::SendLoserOut()
{
    const CardGameManager* manager = Manager();
    if (const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr)
        MatchSequence::Play(window->CardGameWindowAnimations, ANIM_WINDOW_DARKEN_OFF);
    for (const NodeList* list : {&m_attackerOptionNodes, &m_attackerNotOptionNodes, &m_defenderOptionNodes, &m_defenderNotOptionNodes})
        for (const engine::Ref<UICard>& widget : *list)
            MatchSequence::Play(CardAnims(widget), "card_med_darken_off");
    // After the swap the initial anchors are the centre positions and the targets are the places
    // the cards came from. The player's card came from its raised height, so its target height is
    // then replaced: it left at 0.135 but returns to 0.10. That must follow the swap, or it would
    // alter the centre position.
    std::swap(m_attackerNodeInitialAnchor, m_attackerNodeTargetAnchor);
    std::swap(m_defenderNodeInitialAnchor, m_defenderNodeTargetAnchor);
    (m_playerHasBall ? m_attackerNodeTargetAnchor : m_defenderNodeTargetAnchor).y = m_playerCardOriginalYAnchor;
    m_attackerAnimating = !m_attackerWon;

    const engine::Ref<UICard> loser = m_attackerWon ? m_defenderNode : m_attackerNode;
    MatchSequence::Play(CardAnims(loser), m_attackerWon ? ANIM_DEFENSE_OFF : ANIM_OFFENSE_OFF);
    MatchSequence::Stop(HolderAnims(OpponentNodeOfDuel()), ANIM_RIGHT_CARD_INTRO);
    // Cleared while the state is still Scoring, where UpdateState moves nothing. The return begins
    // when the callback below changes the state.
    m_stateT = 0.0f;
    const engine::Ref<CardGameOneOnOneEvent> self(this);
    const auto out = [self] {
        if (CardGameOneOnOneEvent* duel = self.Get(); duel && duel->m_active)
            duel->m_state = OneOnOneState::LoserAnimatingOut;
    };
    if (const std::shared_ptr<UIAnimSequence> leave = MatchSequence::Create("one_on_one_loser_out")) {
        // The player's card is the left one and the opponent's the right one, so a player win
        // means that the right card plays the losing outro.
        MatchSequence::AddAnimation(*leave, HolderAnims(loser), m_playerWon ? ANIM_RIGHT_CARD_LOSE_OUTRO : ANIM_LEFT_CARD_LOSE_OUTRO, 0.0f);
        leave->AddCallbackEvent(out);
        leave->StartSequence();
    } else {
        out();
    }
}

// Runs twice, first for the loser and then for the winner. The loser is not moved step by step: it
// waits for the time to pass and is then set to its home anchor. The winner glides there.
void CardGameOneOnOneEvent::AnimateReturn()
{
    m_stateT = HighSpeed() ? 1.0f : m_stateT + engine::Time::DeltaTime() / m_oneOnOneInOutAnimLength;
    m_stateT = std::clamp(m_stateT, 0.0f, 1.0f);
    const engine::Ref<UICard>& moving = m_attackerAnimating ? m_attackerNode : m_defenderNode;
    const engine::Vector3& from = m_attackerAnimating ? m_attackerNodeInitialAnchor : m_defenderNodeInitialAnchor;
    const engine::Vector3& home = m_attackerAnimating ? m_attackerNodeTargetAnchor : m_defenderNodeTargetAnchor;
    if (m_state == OneOnOneState::WinnerAnimatingOut) {
        // The slide clips on both holders are stopped while the winner's anchor is being set from
        // here.
        for (const engine::Ref<UICard>& widget : {m_attackerNode, m_defenderNode})
            for (const char* slide : {ANIM_RIGHT_CARD_LOSE_OUTRO, ANIM_LEFT_CARD_LOSE_OUTRO, ANIM_LEFT_CARD_INTRO, ANIM_RIGHT_CARD_INTRO})
                MatchSequence::Stop(HolderAnims(widget), slide);
        // Back down (or up) into its slot as well, so the card does not stay raised over its points.
        SetAnchor(moving, from.x + (home.x - from.x) * m_stateT, from.y + (home.y - from.y) * m_stateT);
    }
    if (m_stateT < 1.0f)
        return;
    // Sets the exact home position for either card; for the loser this is its one anchor change on
    // the way back.
    SetAnchor(moving, home.x, home.y);
    m_state = m_state == OneOnOneState::LoserAnimatingOut ? OneOnOneState::WinnerAnimatingOut : OneOnOneState::Finished;
}

// Starts the domination for the winning side and hands the return over to the other card. The
// winner plays its outro, while the loser's holder gets a reset clip.
void CardGameOneOnOneEvent::EnterWinnerAnimatingOut()
{
    if (CardGameManager* manager = Manager())
        manager->BeginDomination(m_playerWon, false, m_oneOnOneDominationLength);
    // The flag named the loser until now; flipping it makes AnimateReturn move the winner.
    m_attackerAnimating = !m_attackerAnimating;
    const engine::Ref<UICard> winner = m_attackerWon ? m_attackerNode : m_defenderNode;
    MatchSequence::Play(CardAnims(winner), m_attackerWon ? ANIM_OFFENSE_OFF : ANIM_DEFENSE_OFF);
    if (m_playerWon) {
        MatchSequence::Play(HolderAnims(PlayerNodeOfDuel()), ANIM_LEFT_CARD_WIN_OUTRO);
        MatchSequence::Play(HolderAnims(OpponentNodeOfDuel()), ANIM_TOP_CARD_RESET);
    } else {
        MatchSequence::Play(HolderAnims(OpponentNodeOfDuel()), ANIM_RIGHT_CARD_WIN_OUTRO);
        MatchSequence::Play(HolderAnims(PlayerNodeOfDuel()), ANIM_BOTTOM_CARD_RESET);
    }
    m_stateT = 0.0f;
}

// Puts the cards lifted by MoveToOverlay back under their team's container and lowers the overlay
// canvas to order 0. The list is emptied even without a window, so old entries do not carry over
// to the next duel.
void CardGameOneOnOneEvent::ReturnMovedWidgets()
{
    const CardGameManager* manager = Manager();
    const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr;
    for (const CardDrawOrderInfo& moved : m_changedDrawOrderCards)
        if (window)
            Reparent(HolderObject(moved.Card), moved.IsTeamCard ? window->TeamContainer : window->OpponentContainer);
    m_changedDrawOrderCards.clear();
    if (engine::ui::Canvas* canvas = m_overlayCanvas.Get())
        canvas->SetSortingOrder(0);
}

// Closes the duel and reports its result. The active flag drops first, so the UpdateState call
// that got here returns false and later callbacks that test it do nothing.
void CardGameOneOnOneEvent::EnterFinished()
{
    m_active = false;
    ReturnMovedWidgets();
    // A reference to the member itself, not a copy, so the event has to be raised before
    // m_attacker and m_defender are reset below.
    const std::shared_ptr<CardInstance>& winner = m_attackerWon ? m_attacker : m_defender;
    OneOnOneEnd.Raise(m_playerWon, winner && winner->DidSkillHelpOneOnOne());
    CardInstance* playersCard = (m_playerHasBall ? m_attacker : m_defender).get();
    // The player's card is reported whether it won or lost: the last two arguments are 1 and 0
    // after a win, 0 and 1 after a loss.
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->DoCardStatIncrease(playersCard, 0, 0, m_playerWon ? 1 : 0, m_playerWon ? 0 : 1);
    // Only a win by the player counts towards the challenge.
    if (m_playerWon)
        if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
            challenges->LogEvent(static_cast<int>(ChallengeType::winXRivalClashes), 1, 1, false);
    m_attacker.reset();
    m_defender.reset();
    m_attackerNode.Reset();
    m_defenderNode.Reset();
    m_playerNode.Reset();
    m_opponentNode.Reset();
    const CardGameManager* manager = Manager();
    if (const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr)
        MatchSequence::Play(window->CardGameWindowAnimations, "card_game_window_fast_forward_in");
}

// Advances the duel by one tick and returns whether it is still running. The states without a
// case, such as the selecting ones and Scoring, wait for a tap or a sequence callback.
bool CardGameOneOnOneEvent::UpdateState()
{
    if (!m_active)
        return false;
    const OneOnOneState before = m_state;
    switch (m_state) {
    case OneOnOneState::AnimatingInOptions:
    case OneOnOneState::AnimatingRejectedAthletes: AnimateOptions(); break;
    case OneOnOneState::PlayerAnimatingIn:
    case OneOnOneState::OpponentAnimatingIn: AnimateSlides(); break;
    case OneOnOneState::LoserAnimatingOut:
    case OneOnOneState::WinnerAnimatingOut: AnimateReturn(); break;
    default: break;
    }
    // Entry work runs in the same tick as the step that changed the state. Changes made by
    // callbacks between ticks are not noticed here, so StartOptionsRise, SinkRejectedOptions,
    // StartEvent and SendLoserOut prepare their states themselves.
    if (m_state != before) {
        switch (m_state) {
        case OneOnOneState::OpponentAnimatingIn: EnterOpponentAnimatingIn(); break;
        case OneOnOneState::ComparingStats: EnterComparingStats(); break;
        case OneOnOneState::WinnerAnimatingOut: EnterWinnerAnimatingOut(); break;
        case OneOnOneState::Finished: EnterFinished(); break;
        default: break;
        }
    }
    return m_active;
}
