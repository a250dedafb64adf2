/*
 * Drives the card-game pause window from entry through card picks to resume. SetActive shows the
 * root and starts the entry sequence, which ends in OnPauseMenuLaunched; card taps arrive at
 * OnCardClick; GACardGamePauseResume starts the closing sequence, which ends in OnPauseMenuClosed
 * and resumes the game. When no sequence can be created, the final step is called directly.
 * Sequence callbacks hold a reference and check it, as the window may be gone by then. The m_open
 * flag keeps SetActiveForSkills from disturbing a pause in progress.
 */
#include "match/UICardGameWindowPause.h"

#include <algorithm>
#include <cstdio>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioManager.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/cards/CardButtonProperties.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "match/GameFlowNode.h"
#include "match/MatchSequence.h"
#include "match/UICardGameWidgets.h"
#include "match/UICardGameWindow.h"
#include "match/ZUNHUDUpdater.h"

using CardGameWidgets::At;

namespace {

constexpr const char* SELECT_SEQUENCE = "pause_select_card";
constexpr const char* STORY_POPUP = "StoryPopup";

// Prefers the flow node's HUD and searches the singletons only when there is no flow node. Callers
// check the result for null.
ZUNHUDUpdater* HUD() { return GameFlowNode::Exists() ? GameFlowNode::Instance()->HUDUpdater() : FindSingleton<ZUNHUDUpdater>(); }

}  // namespace

// Pads the slot to two digits: the player's slot 3 gives "pause_arrow_player_03".
std::string UICardGameWindowPause::ArrowAnimName(bool playersCard, int slot)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", slot);
    return std::string("pause_arrow_") + (playersCard ? "player" : "opponent") + "_" + digits;
}

std::string UICardGameWindowPause::SkillsAnimName(bool hasCaptainSkills)
{
    return std::string("pause_select_card_") + (hasCaptainSkills ? "3" : "2") + "_skills";
}

// Keeps both line-ups for OnCardClick and wires up the card buttons. A widget and its card are
// matched by index alone, so both lists must be in slot order.
void UICardGameWindowPause::Initialise(const CardList& playerCardInstances, const CardList& opponentCardInstances)
{
    m_playerCardInstances = playerCardInstances;
    m_opponentCardInstances = opponentCardInstances;
    for (bool players : {true, false}) {
        const List<UICard>& widgets = players ? PlayerCardNodes : OpponentCardNodes;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            UICard* card = widgets[i].Get();
            engine::ui::Button* button = card ? card->Button.Get() : nullptr;
            if (!button)
                continue;
            const CardClickedEventData data{static_cast<int>(i), players, engine::Ref<UICard>(card)};
            button->SetInteractable(true);
            // A second set-up replaces this window's listener rather than adding another.
            while (button->OnClick().RemoveListener(static_cast<const void*>(this))) {
            }
            // Passing this as the last argument tags the listener, and the removal loop above
            // finds it by that tag. The captured reference makes a tap do nothing once the window
            // is gone.
            button->OnClick().AddListener([self = engine::Ref<UICardGameWindowPause>(this), data] {
                if (UICardGameWindowPause* pause = self.Get())
                    pause->OnCardClick(data);
            }, this);
        }
    }
    SetupSoundButtons();
}

void UICardGameWindowPause::MoveTo(float x) const
{
    engine::SceneObject* root = m_root.Get();
    if (!root)
        return;
    engine::Transform* transform = root->GetTransform();
    engine::Vector3 position = transform->LocalPosition();
    position.x = x;
    transform->SetLocalPosition(position);
}

void UICardGameWindowPause::SetActive(bool active)
{
    m_open = active;
    // SetActiveForSkills may have left the root at SKILLS_X, so x goes back to 0 whether the
    // window opens or closes.
    MoveTo(0.0f);
    if (engine::SceneObject* root = m_root.Get())
        root->SetActive(active);
    if (active)
        OnWindowEnter();
}

void UICardGameWindowPause::SetResumeInteractable(bool interactable) const
{
    if (engine::ui::Button* button = m_resumeButton.Get())
        button->SetInteractable(interactable);
}

void UICardGameWindowPause::PlayOnWindow(const std::string& animation) const { MatchSequence::Play(m_windowAnimations, animation); }

bool UICardGameWindowPause::IsPlayingOnWindow(const std::string& animation) const
{
    const UIAnimationComp* window = m_windowAnimations.Get();
    return window && window->IsAnimationPlaying(animation);
}

// Gives the slots that are still options in the duel, from the hook when one is set. OnWindowEnter
// darkens the cards whose slots are not in the result.
std::vector<int> UICardGameWindowPause::OneOnOneOptions(bool playersTeam) const
{
    if (m_oneOnOneOptions)
        return m_oneOnOneOptions(playersTeam);
    // Until the duel answers, every card is still an option.
    std::vector<int> all;
    for (int i = 0; i < LINE_UP_SIZE; ++i)
        all.push_back(i);
    return all;
}

void UICardGameWindowPause::OnWindowEnter()
{
    // Stays off until OnPauseMenuLaunched turns it on, so the player cannot resume halfway through
    // the entry.
    SetResumeInteractable(false);
    const engine::Ref<UICardGameWindowPause> self(this);
    if (const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create(ENTER_SEQUENCE)) {
        MatchSequence::AddAnimation(*sequence, m_windowAnimations, ANIM_PAUSE_IN, 0.0f);
        sequence->AddCallbackEvent([self] {
            if (UICardGameWindowPause* pause = self.Get())
                pause->OnPauseMenuLaunched();
        });
        sequence->StartSequence();
    } else {
        // No callback will come without a sequence, and the resume button would stay disabled.
        OnPauseMenuLaunched();
    }
    // No slot has index -1, so the next tap counts as a first selection whichever team it is on.
    m_selectedPlayerIndex = -1;
    for (bool players : {true, false}) {
        const std::vector<int> options = OneOnOneOptions(players);
        const List<UICard>& widgets = players ? PlayerCardNodes : OpponentCardNodes;
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const UICard* card = widgets[i].Get();
            if (!card)
                continue;
            // With options 0 and 2, the cards in slots 0 and 2 play the darken-off animation and
            // the others darken-on.
            const bool option = std::find(options.begin(), options.end(), static_cast<int>(i)) != options.end();
            MatchSequence::Play(card->CardMedAnimations, option ? ANIM_DARKEN_OFF : ANIM_DARKEN_ON);
        }
    }
}

void UICardGameWindowPause::OnPauseMenuLaunched()
{
    // The root may have been switched off while the entry sequence was running.
    if (engine::SceneObject* root = m_root.Get(); root && !root->ActiveInHierarchy())
        root->SetActive(true);
    SetResumeInteractable(true);
    m_calledStoryNuff = true;
    // Raised last, so handlers find the window shown and the resume button enabled.
    PauseMenuLaunched.Raise();
}

// Works in two steps: the first tap on a card selects it and shows its skills, and a second tap on
// the same card passes it to its button properties. Tapping a different card moves the selection.
void UICardGameWindowPause::OnCardClick(const CardClickedEventData& eventData)
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->UIButtonClick();
    UICard* widget = eventData.Card.Get();
    // The team is compared as well, because slot 2 of the player and slot 2 of the opponent share
    // an index.
    if (eventData.CardIndex == m_selectedPlayerIndex && eventData.IsPlayersCard == m_selectedPlayerIsPlayersTeam) {
        // A second tap is ignored while the selection animation still plays.
        if (m_doingPauseNuff || IsPlayingOnWindow(ANIM_SELECT_CARD) || !widget)
            return;
        auto* properties = dynamic_cast<CardButtonProperties*>(widget->GetButtonProperties());
        if (!properties)
            return;
        properties->SetProperty("is_players_athlete", eventData.IsPlayersCard ? 1 : 0, nullptr);
        // A player's card hands over the instance itself, an opponent's only an id, taken from the
        // widget when it has no instance.
        if (eventData.IsPlayersCard)
            properties->SetProperty("card_instance", 0, widget->GetCardInstance());
        else if (const std::shared_ptr<CardInstance> card = widget->GetCardInstance())
            properties->SetProperty("card_instance_id", card->GetID(), nullptr);
        else
            properties->SetProperty("card_instance_id", widget->PlayerID(), nullptr);
        properties->GACardButtonOnClick();
        return;
    }

    const CardList& cards = eventData.IsPlayersCard ? m_playerCardInstances : m_opponentCardInstances;
    const std::size_t index = static_cast<std::size_t>(eventData.CardIndex);
    // An index outside the line-up gives no card, and the earlier selection then stays as it was.
    const std::shared_ptr<CardInstance> card = eventData.CardIndex >= 0 && index < cards.size() ? cards[index] : nullptr;
    if (!card)
        return;
    PlayOnWindow(ArrowAnimName(eventData.IsPlayersCard, eventData.CardIndex));
    if (widget)
        MatchSequence::Play(widget->CardMedAnimations, ANIM_PLAYER_SELECTED);

    const std::string skills = SkillsAnimName(card->GetCardData().HasAnyCaptainSkills());
    // Read now because the index is overwritten at the end of this method, while the choice of
    // animations below depends on the old value.
    const bool firstSelection = m_selectedPlayerIndex == -1;
    const engine::Ref<UICardGameWindowPause> self(this);
    // Holds the card by shared pointer, so its data is still there when the callback runs, even if
    // Initialise has replaced the line-ups meanwhile.
    const auto fillPanel = [self, card] {
        if (UICardGameWindowPause* pause = self.Get())
            DWKUtils::PopulateAthleteSkillsUI(pause->m_cardSkillNode, card->GetCardData(), true);
    };
    if (const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create(SELECT_SEQUENCE)) {
        if (firstSelection) {
            sequence->AddCallbackEvent(fillPanel);
            MatchSequence::AddAnimation(*sequence, m_windowAnimations, skills, UIAnimSequence::ADVANCE_IMMEDIATELY);
            MatchSequence::AddAnimation(*sequence, m_windowAnimations, ANIM_SELECT_CARD, 0.0f);
        } else {
            sequence->AddCallbackEvent([self] {
                if (UICardGameWindowPause* pause = self.Get())
                    pause->CheckCardSelectAnimation();
            });
            MatchSequence::AddAnimation(*sequence, m_windowAnimations, ANIM_SELECT_ANOTHER_OUT, 0.0f);
            // Queued between the out and in animations, so the panel changes to the new card's
            // skills at the changeover.
            sequence->AddCallbackEvent(fillPanel);
            MatchSequence::AddAnimation(*sequence, m_windowAnimations, skills, UIAnimSequence::ADVANCE_IMMEDIATELY);
            MatchSequence::AddAnimation(*sequence, m_windowAnimations, ANIM_SELECT_ANOTHER_IN, 0.0f);
        }
        sequence->StartSequence();
    } else {
        // Without a sequence the panel is filled at once and only the animations are lost.
        fillPanel();
    }
    m_selectedPlayerIndex = eventData.CardIndex;
    m_selectedPlayerIsPlayersTeam = eventData.IsPlayersCard;
}

// Stops an out animation left running by the previous pick before the new sequence plays it again,
// as when cards are tapped in quick succession.
void UICardGameWindowPause::CheckCardSelectAnimation() { MatchSequence::Stop(m_windowAnimations, ANIM_SELECT_ANOTHER_OUT); }

void UICardGameWindowPause::GACardGamePauseResume()
{
    // Prevents a second resume while the closing sequence runs; the next entry enables the button
    // again.
    SetResumeInteractable(false);
    // OnApplicationFocus may have turned this end event off when it stopped the button's tap
    // animation, so it is turned on again here.
    if (UIAnimationComp* button = m_pauseAnimComp.Get(); button && !button->m_animations.empty())
        button->m_animations.front()->UseOnEndEvent = true;
    // The match window comes back into view before the closing sequence starts, not after it.
    if (ZUNHUDUpdater* hud = HUD())
        if (UICardGameWindow* window = hud->CardGameWindowUI())
            window->SetActive(true);
    const engine::Ref<UICardGameWindowPause> self(this);
    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create(CLOSING_SEQUENCE);
    if (!sequence) {
        OnPauseMenuClosed();
        return;
    }
    // Closing queues the entry's own animation again with other arguments. The callback below is
    // added even when the component is gone, so the game still resumes.
    if (UIAnimationComp* window = m_windowAnimations.Get())
        sequence->AddAnimationEvent(window, ANIM_PAUSE_IN, true, 0.0f, -1.0f);
    sequence->AddCallbackEvent([self] {
        if (UICardGameWindowPause* pause = self.Get())
            pause->OnPauseMenuClosed();
    });
    sequence->StartSequence();
}

void UICardGameWindowPause::OnPauseMenuClosed()
{
    // From here SetActiveForSkills may show or hide the root again.
    m_open = false;
    if (engine::SceneObject* root = m_root.Get())
        root->SetActive(false);
    if (ZUNHUDUpdater* hud = HUD()) {
        if (UICardGameWindowOverlayReplica* replica = hud->m_cardGameWindowOverlayReplicaUI.Get())
            replica->SetVisible(true);
        // Comes last, when the pause root is already hidden and the overlay replica visible.
        hud->GAResumeGame();
    }
}

// Borrows the pause window's root for skill effects: shown at SKILLS_X without the entry sequence,
// and put back at x 0 when hidden.
void UICardGameWindowPause::SetActiveForSkills(bool active)
{
    const bool paused = GameFlowNode::Exists() && GameFlowNode::Instance()->IsGamePaused();
    engine::SceneObject* root = m_root.Get();
    // The open window is the player's: skill effects leave it where it is.
    if (paused || !root || m_open)
        return;
    root->SetActive(active);
    MoveTo(active ? SKILLS_X : 0.0f);
    // Runs for hiding too, so holders switched off earlier are on again the next time the root
    // appears.
    for (const List<engine::SceneObject>* holders : {&PlayerHolders, &OpponentHolders})
        for (const engine::Ref<engine::SceneObject>& holder : *holders)
            if (engine::SceneObject* live = holder.Get())
                live->SetActive(true);
}

// Gets the window moving again when the application regains focus: paused clips and sequences
// continue, and a pause-button tap caught midway is cut short. Losing focus does nothing.
void UICardGameWindowPause::OnApplicationFocus(bool focus)
{
    if (!focus)
        return;
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    UIAnimationManager* animations = FindUIAnimationManager();
    if (sequences)
        sequences->DebugSequences();
    if (animations)
        animations->DebugActiveAnimations();
    // While the story popup is the current one, the animations, the sequences and
    // m_calledStoryNuff are all left as they are.
    if (const UITransitionManager* transitions = FindSingleton<UITransitionManager>();
        transitions && transitions->CurrentPopUpName() == STORY_POPUP)
        return;
    if (animations) {
        if (IsPlayingOnWindow(ANIM_PAUSE_IN))
            if (UIAnimComponentAnimation* clip = animations->GetAnimComponent(ANIM_PAUSE_IN, WINDOW_OBJECT))
                clip->Pause(false);
        animations->CancelDarkAnims(ANIM_DARKEN_OFF);
        if (UIAnimationComp* button = animations->IsAnimationPlaying(ANIM_PAUSE_BUTTON_TAP, PAUSE_BUTTON_OBJECT)) {
            // Remembered so that GACardGamePauseResume can restore the end event switched off
            // below.
            m_pauseAnimComp = button;
            if (!button->m_animations.empty()) {
                button->m_animations.front()->UseOnEndEvent = false;
                button->m_animations.front()->IsPlaying = false;
            }
            // Goes down two levels, to the first child of the first child, checking at each that
            // there is a child to take.
            engine::Transform* first = button->GetSceneObject()->GetTransform()->ChildCount() > 0
                                           ? button->GetSceneObject()->GetTransform()->GetChild(0)
                                           : nullptr;
            if (first && first->ChildCount() > 0)
                first->GetChild(0)->GetSceneObject()->SetActive(false);
            button->StopAnim(ANIM_PAUSE_BUTTON_TAP);
        }
    }
    // The callbacks that enable the resume button and resume the game sit in these two sequences,
    // so one left paused would hold up the entry or the closing.
    if (sequences)
        for (const char* name : {ENTER_SEQUENCE, CLOSING_SEQUENCE})
            if (const std::shared_ptr<UIAnimSequence> sequence = sequences->GetSequenceByName(name))
                sequence->Pause(false);
    m_calledStoryNuff = false;
}
