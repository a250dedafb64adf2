#include "devtools/MatchPlayPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "devtools/PlayerPath.h"
#include "devtools/WalkSteps.h"
#include "devtools/WalkText.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardInstance.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/UICardGameWindow.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/plays/GameInputManager.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFFinger.h"

namespace {

using WalkText::Loaded;
using WalkSteps::PointText;
using WalkSteps::Say;

// A swipe starts this far (of the screen's height) before the ball and ends this far past it.
constexpr float SWIPE_BEFORE_BALL = 0.06f;
constexpr float SWIPE_PAST_BALL = 0.22f;
constexpr int SWIPE_FRAMES = 6;
constexpr float OWN_BALL_HEIGHT = 0.12f;
constexpr int MATCH_SEED = 128;
// How long a lesson's power play may wait with no finger drawn before the walk calls it stuck.
constexpr int LESSON_PATIENCE_FRAMES = 60 * 20;

// A finger down at `from`, moved to `to` over a few frames, lifted there; from == to is a tap.
engine::Routine Finger(engine::Vector2 from, engine::Vector2 to, int frames)
{
    WalkSteps::Press(from);
    co_yield engine::NextFrame;
    for (int step = 1; step <= frames; ++step) {
        WalkSteps::Move(from + (to - from) * (static_cast<float>(step) / static_cast<float>(frames)));
        co_yield engine::NextFrame;
    }
    WalkSteps::Release(to);
    co_yield engine::NextFrame;
    co_yield engine::NextFrame;
}

CardGameManager* CardGame() { return GameFlowNode::Exists() ? GameFlowNode::Instance()->CardGame() : nullptr; }

// The player's offered card a plain player takes: the best attack to attack, the best defence
// to defend (the first of equals); -1 while the duel does not wait for the player.
int DuelChoice(const CardGameOneOnOneEvent& duel, const CardGameManager& manager)
{
    using State = CardGameOneOnOneEvent::OneOnOneState;
    if (!duel.IsActive() || !duel.CanPlayerChoose() ||
        (duel.GetState() != State::SelectingAttacker && duel.GetState() != State::SelectingDefender))
        return -1;
    const bool attacking = duel.PlayerHasBall();
    if ((attacking ? duel.GetAttackerIndex() : duel.GetDefenderIndex()) != -1)
        return -1;
    const CardStat stat = attacking ? CardStat::StatAttack : CardStat::StatDefense;
    const auto& cards = manager.GetCardInstances(true);
    int best = -1;
    int bestValue = 0;
    for (const int slot : duel.GetOptions(true)) {
        const auto at = static_cast<std::size_t>(slot);
        if (at >= cards.size() || !cards[at])
            continue;
        const int value = cards[at]->GetStat(stat);
        if (best == -1 || value > bestValue) {
            best = slot;
            bestValue = value;
        }
    }
    return best;
}

// The card widget's button at the slot, when a tap there reaches it.
engine::SceneObject* CardButton(const CardGameManager& manager, int slot)
{
    const UICardGameWindow* window = manager.m_cardGameWindow.Get();
    const auto at = static_cast<std::size_t>(slot);
    if (!window || at >= window->PlayerCardNodes.size())
        return nullptr;
    const UICard* card = window->PlayerCardNodes[at].Get();
    const engine::ui::Button* button = card ? card->Button.Get() : nullptr;
    engine::SceneObject* object = button ? button->GetSceneObject() : nullptr;
    if (!object || !button->IsInteractable())
        return nullptr;
    const auto point = PlayerPath::ScreenPoint(*object);
    return point && PlayerPath::TapTarget(*point) == object ? object : nullptr;
}

// A power play waits for the player's swipe (a guide may hold the play paused until the finger
// comes down).
bool SwipeWanted(const GameInputManager& input)
{
    return GameFlowNode::Exists() && GameFlowNode::Instance()->GetGameState() == GameFlowNode::EGameState::GameStateMatch &&
           input.IsEnabled() && input.GetSwipeInputEnabled() && !input.GetSwiped() && !input.GetTouchActive();
}

// Through the ball toward the attacked hoop on offence; on defence straight up through the ball.
std::optional<MatchPlayPath::Stroke> PowerPlaySwipe()
{
    const DWKGameWorld* world = engine::Object::FindObjectOfType<DWKGameWorld>();
    const GameInputManager* input = engine::Object::FindObjectOfType<GameInputManager>();
    // The camera the swipe is judged by.
    const engine::Camera* camera = input ? input->m_camera.Get() : nullptr;
    const BallPhysicsComponent* ball = world ? world->GetBall() : nullptr;
    if (!camera || !ball)
        return std::nullopt;
    // Where the ball is drawn; the player's own ball is in hands below the view, so the finger
    // starts low in the middle of the screen.
    const engine::Vector3 ballPoint = camera->WorldToScreenPoint(ball->GetTransform()->Position());
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const bool ballShown = ballPoint.z >= 0.0f && ballPoint.x >= 0.0f && ballPoint.x < width && ballPoint.y >= 0.0f && ballPoint.y < height;
    const bool offence = GameFlowNode::Instance()->IsCurrentOpportunityOffensive();
    // A defender waits to see the ball before going for it.
    if (!ballShown && !offence)
        return std::nullopt;
    const engine::Vector2 at = ballShown ? engine::Vector2{ballPoint.x, ballPoint.y} : engine::Vector2{0.5f * width, OWN_BALL_HEIGHT * height};
    engine::Vector2 target = at + engine::Vector2{0.0f, 1.0f};
    if (offence) {
        const engine::Vector3 rim = camera->WorldToScreenPoint(world->GetOpponentsRimPosition());
        if (rim.z >= 0.0f)
            target = {rim.x, rim.y};
    }
    return MatchPlayPath::SwipeThrough(at, target, height);
}

// While the lesson's finger shows a swipe, a player draws that swipe. Its points are kept
// about the middle of the hand's parent, in the parent's share of the camera's view.
std::optional<MatchPlayPath::Stroke> GuidedSwipe()
{
    for (const NUFFinger* finger : engine::Object::FindObjectsOfType<NUFFinger>()) {
        const engine::ui::RectTransform* hand = finger->m_nufFinger.Get();
        const auto* parent = hand ? dynamic_cast<const engine::ui::RectTransform*>(hand->Parent()) : nullptr;
        if (!parent || !PlayerPath::FingerDrawn(*finger))
            continue;
        const engine::Vector3 start = finger->FingerStart();
        const engine::Vector3 end = finger->FingerEnd();
        const engine::Rect rect = parent->GetRect();
        if (rect.width <= 0.0f || rect.height <= 0.0f || (start.x == end.x && start.y == end.y))
            continue;
        const float width = static_cast<float>(engine::Screen::Width());
        const float height = static_cast<float>(engine::Screen::Height());
        auto screen = [&](const engine::Vector3& local) {
            return engine::Vector2{std::clamp((local.x / rect.width + 0.5f) * width, 1.0f, width - 1.0f),
                                   std::clamp((local.y / rect.height + 0.5f) * height, 1.0f, height - 1.0f)};
        };
        return MatchPlayPath::Stroke{screen(start), screen(end)};
    }
    return std::nullopt;
}

// The card-game window's button that takes a clutch as a power play.
const engine::SceneObject* ClutchPlayButton()
{
    const CardGameManager* manager = CardGame();
    const UICardGameWindow* window = manager ? manager->m_cardGameWindow.Get() : nullptr;
    const engine::ui::Button* button = window ? window->PlayButton.Get() : nullptr;
    return button ? button->GetSceneObject() : nullptr;
}

std::string Trace()
{
    std::string line;
    for (const NUFFinger* finger : engine::Object::FindObjectsOfType<NUFFinger>(true)) {
        const auto pointing = finger->Pointed();
        line += std::string(" finger ") + (finger->IsActiveAndEnabled() ? "on" : "off") + " state " +
                std::to_string(static_cast<int>(finger->GetState())) + (PlayerPath::FingerDrawn(*finger) ? " drawn" : " not drawn") +
                (pointing ? " at " + PointText(pointing->m_from) : std::string(" pointing nowhere"));
    }
    if (GameFlowNode::Exists())
        line += " state " + std::to_string(static_cast<int>(GameFlowNode::Instance()->GetGameState())) + " pause " +
                std::to_string(GameFlowNode::Instance()->GetCurrentPauseState());
    if (const GameInputManager* input = engine::Object::FindObjectOfType<GameInputManager>())
        line += std::string(" input ") + (input->IsEnabled() ? "on" : "off") + (input->GetSwipeInputEnabled() ? " may swipe" : "") +
                (input->GetSwiped() ? " swiped" : "") + (input->GetTouchActive() ? " touch" : "");
    return line;
}

// Buttons the match shows between its events, tapped as they come.
const std::vector<std::string>& BetweenButtons()
{
    static const std::vector<std::string> s_names = {"ContinueButton", "Continue", "SkipButton", "Skip", "OK", "Next", "CloseButton"};
    return s_names;
}

}  // namespace

MatchPlayPath::Stroke MatchPlayPath::SwipeThrough(const engine::Vector2& ball, const engine::Vector2& target, float screenHeight)
{
    engine::Vector2 direction = target - ball;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    direction = length > 1.0f ? direction * (1.0f / length) : engine::Vector2{0.0f, 1.0f};
    // A swipe must rise on screen: a hoop level with the ball or below it is sent for upward.
    if (direction.y < 0.5f) {
        direction.y = 0.5f;
        const float norm = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        direction = direction * (1.0f / norm);
    }
    return {ball - direction * (SWIPE_BEFORE_BALL * screenHeight), ball + direction * (SWIPE_PAST_BALL * screenHeight)};
}

engine::Routine MatchPlayPath::Play(std::string after, int frames, std::string* lessonFailure)
{
    // The scripted first match teaches every power play by the finger.
    const bool guided = lessonFailure &&
                        NUFControllerBase::CurrentSinglePlayerProgress() == NUFSinglePlayerPathContext::SinglePlayerProgress::FirstMatch;
    int unguided = 0;
    // The same taps at the same frames then play the same match, so a walk's outcome can be checked.
    engine::Random::InitState(MATCH_SEED);
    int duels = 0;
    int clutches = 0;
    int swipes = 0;
    int playerScore = -1;
    int opponentScore = -1;
    for (int frame = 0; frame < frames && !Loaded(after); ++frame) {
        if (std::getenv("DWK_PATH_TRACE") && frame % 300 == 0)
            Say("playing on \"" + engine::SceneManager::GetActiveScene().Name() + "\"" + Trace() + ": " + PlayerPath::Tappables());
        if (CardGameManager* manager = CardGame()) {
            playerScore = manager->GetPlayerScore();
            opponentScore = manager->GetOpponentScore();
            const CardGameOneOnOneEvent* duel = engine::Object::FindObjectOfType<CardGameOneOnOneEvent>();
            const int slot = duel ? DuelChoice(*duel, *manager) : -1;
            if (engine::SceneObject* card = slot >= 0 ? CardButton(*manager, slot) : nullptr) {
                const engine::Vector2 point = *PlayerPath::ScreenPoint(*card);
                const auto& cards = manager->GetCardInstances(true);
                const bool attacking = duel->PlayerHasBall();
                Say(std::string("duel ") + std::to_string(++duels) + (attacking ? ": attack with" : ": defend with") + " slot " +
                    std::to_string(slot) + " (" +
                    std::to_string(cards[static_cast<std::size_t>(slot)]->GetStat(attacking ? CardStat::StatAttack : CardStat::StatDefense)) +
                    ") at " + PointText(point));
                co_yield Finger(point, point, 0);
                continue;
            }
        }
        const GameInputManager* wants = engine::Object::FindObjectOfType<GameInputManager>();
        if (guided && wants && SwipeWanted(*wants) && !GuidedSwipe()) {
            if (++unguided > LESSON_PATIENCE_FRAMES) {
                *lessonFailure = "the first match's power play " + GameFlowNode::Instance()->GetCurrentOpportunityType() +
                                 " waits for a swipe with no finger drawn";
                co_return;
            }
            co_yield engine::NextFrame;
            continue;
        }
        unguided = 0;
        if (const GameInputManager* input = wants; input && SwipeWanted(*input))
            if (auto swipe = GuidedSwipe(); swipe || (!guided && (swipe = PowerPlaySwipe()))) {
                Say("power play " + GameFlowNode::Instance()->GetCurrentOpportunityType() + ": swipe " + PointText(swipe->m_from) +
                    " to " + PointText(swipe->m_to));
                ++swipes;
                co_yield Finger(swipe->m_from, swipe->m_to, SWIPE_FRAMES);
                continue;
            }
        // A lesson in the match (the pause, the captain's card) points its finger at what to tap.
        if (lessonFailure)
            if (const auto tap = PlayerPath::FingerTap()) {
                Say("in the match tap where the finger points, " + tap->second->Name() + " at " + PointText(tap->first));
                co_yield Finger(tap->first, tap->first, 0);
                for (int wait = 0; wait < 30; ++wait)
                    co_yield engine::NextFrame;
                continue;
            }
        std::vector<engine::SceneObject*> found = PlayerPath::FindButtons("PlayButton");
        if (!found.empty() && found.front() == ClutchPlayButton()) {
            const engine::Vector2 point = *PlayerPath::ScreenPoint(*found.front());
            Say("clutch " + std::to_string(++clutches) + ": play it at " + PointText(point));
            co_yield Finger(point, point, 0);
            continue;
        }
        for (const std::string& name : BetweenButtons())
            if (found = PlayerPath::FindButtons(name); !found.empty())
                break;
        if (!found.empty()) {
            const engine::Vector2 point = *PlayerPath::ScreenPoint(*found.front());
            Say("in the match tap " + found.front()->Name() + " at " + PointText(point));
            co_yield Finger(point, point, 0);
            continue;
        }
        // What a lesson lifts for the player to press (the captain's card in the pause window).
        if (lessonFailure)
            if (engine::SceneObject* lifted = PlayerPath::Highlighted()) {
                const engine::Vector2 point = *PlayerPath::ScreenPoint(*lifted);
                Say("in the match tap the highlighted " + lifted->Name() + " at " + PointText(point));
                co_yield Finger(point, point, 0);
                for (int wait = 0; wait < 30; ++wait)
                    co_yield engine::NextFrame;
                continue;
            }
        co_yield engine::NextFrame;
    }
    if (playerScore >= 0)
        Say("the match ended " + std::to_string(playerScore) + "-" + std::to_string(opponentScore) + " after " + std::to_string(duels) +
            " duels, " + std::to_string(clutches) + " clutches and " + std::to_string(swipes) + " swipes: " +
            (playerScore > opponentScore ? "won" : "lost"));
}
