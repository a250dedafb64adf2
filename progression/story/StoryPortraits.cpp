/*
 * Draws the captain or the opponent of the story popup as a still picture of a 3D athlete.
 * ShowPortrait picks the card, creates an athlete from it, poses and lights it, renders it once
 * into the character's texture and destroys it again. The captain's card comes from the player's
 * default deck, the opponent's from the team met in the last match of the current cup. When a
 * card, the factory or the camera is missing, the popup is left as it was.
 */
#include <memory>

#include "app/content/DWKDataController.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/StoryManager.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// Size of the turn only; ShowPortrait chooses its sign from the position.
constexpr float CAPTAIN_TURN_DEGREES = 24.0f;
constexpr float OPPONENT_TURN_DEGREES = 34.0f;
const engine::Vector3 CAPTAIN_CAMERA_POSITION{-0.125f, 1.7f, 1.2f};
// The opponent is posed 200 units away from the captain's spot. Its camera position below is
// absolute, so the two must be moved together.
const engine::Vector3 OPPONENT_POSITION{-200.0f, 0.0f, 0.0f};
const engine::Vector3 OPPONENT_CAMERA_POSITION{-200.1f, 1.7f, 1.2f};
constexpr int MATCHES_PER_CUP = 4;

std::shared_ptr<CardInstance> CaptainCard()
{
    const DeckManager* decks = FindSingleton<DeckManager>();
    const DeckData* deck = decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    // Slot 0 holds the captain, here and in OpponentCard. The result is null without a deck
    // manager or a default deck.
    return deck ? deck->GetCardSlot(0) : nullptr;
}

}  // namespace

// The captain of the current cup's final match.
std::shared_ptr<CardInstance> StoryManager::OpponentCard()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // A table set through SetMatchesTable wins, and the data controller is then not looked up at
    // all.
    const DWKDataController* data = s_matchesTable ? nullptr : FindSingleton<DWKDataController>();
    const SinglePlayerMatchesDataResource* matches = s_matchesTable ? s_matchesTable : data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
    const OpponentManager* opponents = FindSingleton<OpponentManager>();
    if (!user || !matches || !opponents)
        return nullptr;
    const int next = user->GetSinglePlayerNextMatchIndex();
    // Rounds down to the cup's first match, then goes to its last. For next match 9 this is 9 - 1
    // + 4 - 1 = 11, and 8 to 11 all give 11, while 12 gives 15.
    const SinglePlayerMatch* final = matches->GetSinglePlayerMatchData(next - next % MATCHES_PER_CUP + MATCHES_PER_CUP - 1);
    const std::shared_ptr<DeckData> team = final ? opponents->GetOpponentByIndex(final->OpponentId) : nullptr;
    return team ? team->GetCardSlot(0) : nullptr;
}

// The position must be a valid index into m_charNameNodes, as it is used there unchecked.
void StoryManager::ShowPortrait(std::size_t pos, Character character, CharacterExpression expression)
{
    const bool opponent = character == Character::Opponent;
    const std::shared_ptr<CardInstance> card = opponent ? OpponentCard() : CaptainCard();
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    engine::Camera* camera = (opponent ? m_opponentRenderCamera : m_renderCamera).Get();
    if (!card || !factory || !camera)
        return;
    // A reference to the member itself, so that both the creation and the reset at the end act on
    // the manager's own field.
    engine::Ref<engine::SceneObject>& held = opponent ? m_opponentAthleteToDisplay : m_athleteToDisplay;
    if (!held)
        held = engine::Ref<engine::SceneObject>(factory->CreateAthlete(card, true));
    engine::SceneObject* athlete = held.Get();
    if (!athlete)
        return;

    // Center is treated like Left: both take the negative turn and the left clips, for example -24
    // degrees for the captain.
    const bool right = pos == static_cast<std::size_t>(CharacterPosition::Right);
    const float turn = opponent ? OPPONENT_TURN_DEGREES : CAPTAIN_TURN_DEGREES;
    athlete->SetActive(true);
    // Only the opponent is moved; the captain stays where the factory put it.
    if (opponent)
        athlete->GetTransform()->SetPosition(OPPONENT_POSITION);
    athlete->GetTransform()->SetEulerAngles({0.0f, right ? turn : -turn, 0.0f});

    camera->SetEnabled(true);
    camera->SetTargetTexture(opponent ? m_opponentTexture : m_captainTexture);
    camera->GetSceneObject()->GetTransform()->SetPosition(opponent ? OPPONENT_CAMERA_POSITION : CAPTAIN_CAMERA_POSITION);
    if (auto* model = athlete->GetComponent<AthleteRenderableComponent>()) {
        model->SetCamera(camera);
        if (opponent)
            model->SetStripColor(false);
        model->UpdateLighthing();
    }
    if (auto* animation = athlete->GetComponent<AthleteAnimationComponent>()) {
        const auto& clips = right ? RIGHT_EXPRESSION_ANIMATIONS : LEFT_EXPRESSION_ANIMATIONS;
        // The modulo wraps an expression number beyond the clip list back into it, so the index
        // stays in range.
        animation->ForcePlay(std::string(clips[static_cast<std::size_t>(expression) % clips.size()]),
                             opponent ? AnimationFlag::AnimationLoop : AnimationFlag::AnimationNormal, false);
    }
    // The picture must be in the texture before the athlete is destroyed below, and pose, lighting
    // and target are all set by now.
    camera->Render();
    camera->SetEnabled(false);
    // Destroyed at once, so no athlete is left when the call returns. The emptied reference makes
    // the next call create a new one from the card of that time.
    engine::Object::DestroyImmediate(athlete);
    held = {};

    if (LocaliseText* name = m_charNameNodes[pos].Get()) {
        // The last name is plain text and not a localisation key, so the localiser is switched off
        // before the name is written to the Text beside it.
        name->SetEnabled(false);
        if (auto* text = name->GetSceneObject()->GetComponent<engine::ui::Text>())
            text->SetText(card->GetCardData().GetLastName());
    }
}
