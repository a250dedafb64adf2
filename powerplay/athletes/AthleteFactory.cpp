/*
 * Builds a scene model for each card of both teams, then moves those models on and off the court
 * during a match. CreateTeamAthletes fills the two line-up lists, which the Add methods search by
 * card id, so it has to run before them. Role placements pass through PlaceForRole, which
 * activates the model, scales it and hands it to AthleteRoles; DeactivateAthlete takes it off
 * again but leaves it in its line-up for the next use. Who is on the court is decided by
 * m_activeAthletes alone, and its order settles which athlete the "first one" lookups return.
 */
#include "powerplay/athletes/AthleteFactory.h"

#include <algorithm>
#include <stdexcept>

#include "core/singletons/SingletonsManager.h"
#include "core/util/ListUtils.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Material.h"
#include "engine/Template.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteComponentBase.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "powerplay/athletes/OppositionTipoffComponent.h"
#include "powerplay/athletes/PlayerAthleteComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr const char* NUMBER_TEXTURE = "_NumberTexture";
constexpr const char* NUMBER_ALPHA = "_NumberAlpha";
constexpr const char* TILE_POS = "_TilePos";
constexpr const char* TATTOOS_SHEET = "_TattoosSheet";
// A name's index here is also the index of its texture in m_textureTattoo, so both must keep the
// same order.
constexpr const char* TATTOO_SHEET_NAMES[AthleteFactory::NUM_TATTOO_SHEETS] = {"TAT_SHEET_A", "TAT_SHEET_B", "TAT_SHEET_C",
                                                                              "TAT_SHEET_D", "TAT_SHEET_E", "TAT_SHEET_F"};

// Null for a null athlete as well as for one without a model, so callers need a single test.
IAthleteModel* ModelOf(const SceneObject* athlete)
{
    return athlete ? athlete->GetComponent<IAthleteModel>() : nullptr;
}

// Gives null for an index outside the list; with an empty list that is every index.
template <class T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// The id is the card instance's, not the GetID value that CreateAthlete puts in its error texts.
// -1 covers a null athlete, one made without a data component and one whose component holds no
// card.
int CardIdOf(const SceneObject* athlete)
{
    const AthleteDataComponent* data = athlete ? athlete->GetComponent<AthleteDataComponent>() : nullptr;
    const CardInstance* card = data ? data->GetCardInstance() : nullptr;
    return card ? card->GetInstanceID() : -1;
}

}  // namespace

// Also throws for a null card and for a position whose template is not set. Every check comes
// before Instantiate, so a refused card leaves no half-made model in the scene.
SceneObject* AthleteFactory::CreateAthlete(const std::shared_ptr<CardInstance>& cardInstance, bool addAthleteData)
{
    if (!cardInstance)
        throw std::invalid_argument("AthleteFactory: no card to make an athlete of");
    std::shared_ptr<engine::Template> athleteTemplate;
    switch (cardInstance->GetCardData().GetAthletePosition()) {
    case PositionData::EAthletePosition::AthletePositionForward: athleteTemplate = m_forwardAthleteTemplate; break;
    case PositionData::EAthletePosition::AthletePositionGuard: athleteTemplate = m_guardAthleteTemplate; break;
    case PositionData::EAthletePosition::AthletePositionCenter: athleteTemplate = m_centerAthleteTemplate; break;
    default:
        throw std::invalid_argument("AthleteFactory: card " + std::to_string(cardInstance->GetID()) + " has no athlete position");
    }
    if (!athleteTemplate)
        throw std::invalid_argument("AthleteFactory: no athlete template for the position of card " +
                                    std::to_string(cardInstance->GetID()));
    // Only the card's head is made: the others would go at once in Load.
    const int head = cardInstance->GetCardData().GetBodyData().HeadVariant;
    SceneObject* athlete = engine::Object::Instantiate(AthleteTemplates::WithHead(athleteTemplate, head), GetTransform());
    // Stays off until ActivateAthlete switches it on; line-up models wait in this state between
    // placements.
    athlete->SetActive(false);
    if (IAthleteModel* model = ModelOf(athlete))
        model->Load(cardInstance->GetCardData().GetBodyData(), *cardInstance, true);
    // Without this component the athlete cannot be found by its card id and adds nothing to
    // GetTeamTotalStat.
    if (addAthleteData)
        athlete->AddComponent<AthleteDataComponent>()->Initialise(cardInstance);
    return athlete;
}

// Appends to the line-ups without clearing them, so CleanUpModels has to come before a second
// call, or each card gets a second model. An exception from CreateAthlete passes through and ends
// the loop, with the athletes made so far already listed.
void AthleteFactory::CreateTeamAthletes()
{
    TeamManager* teams = FindSingleton<TeamManager>();
    if (!teams) {
        engine::Console::Error("AthleteFactory: no team manager; no athletes are made", this);
        return;
    }
    for (const bool playersTeam : {true, false}) {
        TeamManager::CardList cards;
        teams->GetAllCardInstancesInTeam(cards, playersTeam);
        for (const TeamManager::CardPtr& card : cards) {
            SceneObject* athlete = CreateAthlete(card, true);
            if (IAthleteModel* model = ModelOf(athlete))
                model->SetCamera(engine::Camera::Main());
            (playersTeam ? m_friendlyAthletes : m_oppositionAthletes).emplace_back(athlete);
        }
    }
    // Strips go on after both line-ups are complete, because SetTeamStrip works through a whole
    // list at once.
    SetTeamStrip(true);
    SetTeamStrip(false);
}

// Reaches the whole line-up, on the court or not, so an athlete brought on later already wears the
// strip.
void AthleteFactory::SetTeamStrip(bool playersTeam)
{
    for (SceneObject* athlete : Live(playersTeam ? m_friendlyAthletes : m_oppositionAthletes)) {
        if (IAthleteModel* model = ModelOf(athlete))
            model->SetStripColor(playersTeam);
    }
}

void AthleteFactory::CleanUpModels()
{
    // Has to come before the models are destroyed: DeactivateAthlete works on the components of a
    // model that still exists.
    RemoveAllAthletes();
    for (AthleteList* list : {&m_friendlyAthletes, &m_oppositionAthletes}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            // A Ref whose model was destroyed elsewhere gives null here and is passed over.
            if (SceneObject* athlete = it->Get())
                engine::Object::Destroy(athlete);
        }
        list->clear();
    }
    m_activeAthletes.clear();
}

// Resets the court state and keeps the line-ups. The active list is only emptied: switching models
// off and removing their behaviours is the work of RemoveAllAthletes.
void AthleteFactory::Initialise()
{
    m_playerAthlete = {};
    m_gameWorld = engine::Ref<DWKGameWorld>(FindSingleton<DWKGameWorld>());
    m_activeAthletes.clear();
}

// Chooses a texture page, then a cell in a grid of four columns and six rows. Number 30 gives page
// 1 and n = 7, so column 3, row 1 and an offset of (0.75, -1/6). A page serves 23 numbers, so n
// ends at 22 and the 24th cell stays unused.
void AthleteFactory::SetPlayerNumberInMat(engine::Material& mat, int stripNumber)
{
    int page = stripNumber / NUMBERS_PER_PAGE;
    // The remainder of a negative number is negative in C++, hence the second step: -5 % 23 is -5,
    // and adding 23 gives 18. Its page is still 0, as integer division truncates toward zero; from
    // -23 downward the page is negative and the check below catches it.
    const int n = ((stripNumber % NUMBERS_PER_PAGE) + NUMBERS_PER_PAGE) % NUMBERS_PER_PAGE;
    // A number past the atlas would leave the slot without a texture; the first page still draws.
    if (page < 0 || page >= static_cast<int>(m_textureNumbers.size())) {
        engine::Console::Error("AthleteFactory: jersey number " + std::to_string(stripNumber) + " is past the " +
                                   std::to_string(m_textureNumbers.size()) + " number pages; page 0 is used",
                               this);
        // Only the page changes, n is kept: with two pages, number 50 would need page 2 and is
        // drawn from cell 4 of page 0.
        page = 0;
    }
    mat.SetTexture(NUMBER_TEXTURE, At(m_textureNumbers, page));
    // The alpha list must run parallel to m_textureNumbers, page for page. The range check above
    // looks at the first list only; At gives null if this one is shorter.
    mat.SetTexture(NUMBER_ALPHA, At(m_textureNumbersAlpha, page));
    // n / 4 is divided as an integer before the cast, so cell 7 lies in row 1, not 1.75.
    mat.SetVector(TILE_POS, engine::Vector4(numbersPixelSizeX * static_cast<float>(n % 4),
                                            -static_cast<float>(n / 4) * numbersPixelSizeY, 0.0f, 0.0f));
}

// The name must match exactly, case included. "TAT_SHEET_C" selects index 2, and a name not in the
// table falls back to sheet 0.
void AthleteFactory::SetTattooSheet(engine::Material& mat, const std::string& sheetName)
{
    int sheet = 0;
    for (int i = 0; i < NUM_TATTOO_SHEETS; ++i) {
        if (sheetName == TATTOO_SHEET_NAMES[i])
            sheet = i;
    }
    mat.SetTexture(TATTOOS_SHEET, At(m_textureTattoo, sheet));
}

// Also serves to move an athlete who is on the court already. Switched on and visible are separate
// states: AddPlayerAthlete passes false for setVisible, which leaves its model active but hidden.
void AthleteFactory::ActivateAthlete(SceneObject* athlete, const Vector3& position, float rotation, bool setVisible)
{
    if (!athlete)
        return;
    if (IsActive(athlete)) {
        // The player's athlete keeps its place; any other goes to the end, afresh.
        const AthleteComponentBase* behaviour = GetAthleteComponent<AthleteComponentBase>(athlete);
        // Either sign is enough: a behaviour found for the Player role, or a live base component
        // that reports the type "player".
        const bool player = AthleteRoles::Find(EAthleteRole::Player, athlete) || (behaviour && behaviour->GetAthleteType() == "player");
        if (!player) {
            // This clears what the old role left on the athlete and removes its list entry, so
            // appending below cannot list it twice. The new place at the end matters to lookups
            // such as GetBallHolder, which take the first match.
            DeactivateAthlete(athlete);
            m_activeAthletes.emplace_back(athlete);
        }
    } else {
        m_activeAthletes.emplace_back(athlete);
    }
    athlete->GetTransform()->SetPosition(Vector3(position.x, 0.0f, position.z));
    athlete->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, rotation, 0.0f));
    athlete->SetActive(true);
    if (IAthleteModel* model = ModelOf(athlete))
        model->SetVisible(setVisible);
}

// Makes an athlete ready for another placement, perhaps in another role. For one that is not on
// the court the erase finds nothing, but the remaining steps are still carried out.
void AthleteFactory::DeactivateAthlete(SceneObject* athlete)
{
    if (!athlete)
        return;
    // Otherwise GetPlayerAthlete would go on returning an athlete who has left the court.
    if (m_playerAthlete.Get() == athlete)
        m_playerAthlete = {};
    std::erase_if(m_activeAthletes, [athlete](const engine::Ref<SceneObject>& active) { return active.Get() == athlete; });
    if (IAthleteModel* model = ModelOf(athlete))
        model->SetVisible(false);
    athlete->SetActive(false);
    if (AthleteAnimationComponent* anim = athlete->GetComponent<AthleteAnimationComponent>()) {
        anim->StopAnimation();
        // The queue goes along with the running clip, so nothing lined up for the old role carries
        // over.
        anim->ClearAnimationQueue();
    }
    // AthleteDataComponent derives from engine::Behaviour directly and is not among these, so the
    // athlete keeps its card, and with it its id and stats, for the next placement.
    for (AthleteComponent* component : athlete->GetComponents<AthleteComponent>())
        component->Destroy();
}

void AthleteFactory::RemoveAllAthletes()
{
    // Dead Refs must go first. One at the front would give null, DeactivateAthlete would return at
    // once without erasing it, and the loop below would never end.
    std::erase_if(m_activeAthletes, [](const engine::Ref<SceneObject>& active) { return !active; });
    // Each call erases the front entry, so the loop takes the front afresh instead of holding an
    // iterator.
    while (!m_activeAthletes.empty())
        DeactivateAthlete(m_activeAthletes.front().Get());
}

// Sets the scale outright instead of multiplying the current one, so a guard placed twice is still
// at 0.913. A model of any other position keeps the scale it has.
void AthleteFactory::SetAthleteHeightInPowerPlay(SceneObject* athlete)
{
    const IAthleteModel* model = ModelOf(athlete);
    if (!model)
        return;
    float scale = 0.0f;
    switch (model->GetAthleteType()) {
    case PositionData::EAthletePosition::AthletePositionCenter: scale = CENTER_HEIGHT_SCALE; break;
    case PositionData::EAthletePosition::AthletePositionGuard: scale = GUARD_HEIGHT_SCALE; break;
    case PositionData::EAthletePosition::AthletePositionForward: scale = FORWARD_HEIGHT_SCALE; break;
    default: return;
    }
    athlete->GetTransform()->SetLocalScale(Vector3(scale, scale, scale));
}

// Activation comes first because, for an athlete already on the court, it may run
// DeactivateAthlete, which destroys athlete components; a behaviour attached earlier could be
// lost. A null athlete, from an id that was not found, passes straight through as null.
SceneObject* AthleteFactory::PlaceForRole(SceneObject* athlete, EAthleteRole role, const AthleteRolePlacement& placement,
                                          bool visible, bool holdsBall)
{
    if (!athlete)
        return nullptr;
    ActivateAthlete(athlete, placement.m_position, placement.m_rotation, visible);
    SetAthleteHeightInPowerPlay(athlete);
    AthleteRoles::Add(role, *athlete, placement);
    if (holdsBall)
        HoldBall(athlete);
    return athlete;
}

// GetBallHolder recognises a holder by this component. The athlete's position is read here, so it
// must already stand in its place.
void AthleteFactory::HoldBall(SceneObject* athlete)
{
    athlete->AddComponent<AthleteHoldingBallComponent>()->Initialise(athlete->GetTransform()->Position(), 0.0f);
}

namespace {

// The values are passed on by position. The last three are all floats, so swapping two of them
// would still compile.
AthleteRolePlacement Placement(AthleteFactory::EAthletePreThrowMovement movement, const Vector3& position, float speedScalar,
                               const Vector3& destination, float rotation, float destinationRotation, float startT)
{
    return {movement, position, speedScalar, destination, rotation, destinationRotation, startT};
}

}  // namespace

// The one placement that starts hidden, and the one that logs an id it cannot find. Id -1 takes
// the first idle athlete of the player's line-up.
SceneObject* AthleteFactory::AddPlayerAthlete(int athleteId, EAthletePreThrowMovement prethrowMovement, const Vector3& position,
                                              float prethrowMovementSpeedScalar, const Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT)
{
    SceneObject* athlete = PlaceForRole(GetFriendlyAthleteById(athleteId), EAthleteRole::Player, Placement(prethrowMovement, position, prethrowMovementSpeedScalar, destination, rotation,
                                  destinationRotation, prethrowMovementStartT), false, false);
    if (athlete) {
        // Set after PlaceForRole, since a reactivation in there can run DeactivateAthlete, which
        // clears m_playerAthlete when it names this athlete.
        SetPlayerAthlete(athlete);
        // Comes in addition to whatever behaviour is registered for the Player role.
        athlete->AddComponent<PlayerAthleteComponent>()->Initialise(prethrowMovement, prethrowMovementSpeedScalar, destination,
                                                                   destinationRotation, prethrowMovementStartT);
    } else
        engine::Console::Error("AthleteFactory: no athlete of the player's line-up with id " + std::to_string(athleteId), this);
    return athlete;
}

// Placed visible and without the ball. An id that is not found gives null with no log entry.
SceneObject* AthleteFactory::AddReceiver(int athleteId, EAthletePreThrowMovement prethrowMovement, const Vector3& position,
                                              float prethrowMovementSpeedScalar, const Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT)
{
    return PlaceForRole(GetFriendlyAthleteById(athleteId), EAthleteRole::Receiver, Placement(prethrowMovement, position, prethrowMovementSpeedScalar, destination, rotation,
                                  destinationRotation, prethrowMovementStartT), true, false);
}

// Draws on the opponent's line-up, where id -1 means a random idle athlete.
SceneObject* AthleteFactory::AddOppositionBlocker(int athleteId, EAthletePreThrowMovement prethrowMovement, const Vector3& position,
                                              float prethrowMovementSpeedScalar, const Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT)
{
    return PlaceForRole(GetOppositionAthleteById(athleteId), EAthleteRole::Blocker, Placement(prethrowMovement, position, prethrowMovementSpeedScalar, destination, rotation,
                                  destinationRotation, prethrowMovementStartT), true, false);
}

// Starts with the ball, so GetBallHolder can return this athlete as soon as it is placed.
SceneObject* AthleteFactory::AddOppositionAttacker(int athleteId, EAthletePreThrowMovement prethrowMovement, const Vector3& position,
                                              float prethrowMovementSpeedScalar, const Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT)
{
    return PlaceForRole(GetOppositionAthleteById(athleteId), EAthleteRole::Attacker, Placement(prethrowMovement, position, prethrowMovementSpeedScalar, destination, rotation,
                                  destinationRotation, prethrowMovementStartT), true, true);
}

// Holds the ball as the attacker does. If a layout places both, GetBallHolder returns whichever
// comes first in the active list.
SceneObject* AthleteFactory::AddOppositionPasser(int athleteId, EAthletePreThrowMovement prethrowMovement, const Vector3& position,
                                              float prethrowMovementSpeedScalar, const Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT)
{
    return PlaceForRole(GetOppositionAthleteById(athleteId), EAthleteRole::Passer, Placement(prethrowMovement, position, prethrowMovementSpeedScalar, destination, rotation,
                                  destinationRotation, prethrowMovementStartT), true, true);
}

// Still activated and scaled like the others, so IsActive is true for it and GetActiveAthletes can
// list it.
SceneObject* AthleteFactory::AddOppositionShooter(int athleteId, EAthletePreThrowMovement prethrowMovement, const Vector3& position,
                                              float prethrowMovementSpeedScalar, const Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT)
{
    // A layout's shooter only stands there: it gets no behaviour.
    return PlaceForRole(GetOppositionAthleteById(athleteId), EAthleteRole::Count, Placement(prethrowMovement, position, prethrowMovementSpeedScalar, destination, rotation,
                                  destinationRotation, prethrowMovementStartT), true, false);
}

// Passes EAthleteRole::Count, as the opposition shooter does, so no named role is asked for.
SceneObject* AthleteFactory::AddFriendlyPasser(int athleteId, EAthletePreThrowMovement prethrowMovement, const Vector3& position,
                                              float prethrowMovementSpeedScalar, const Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT)
{
    return PlaceForRole(GetFriendlyAthleteById(athleteId), EAthleteRole::Count, Placement(prethrowMovement, position, prethrowMovementSpeedScalar, destination, rotation,
                                  destinationRotation, prethrowMovementStartT), true, false);
}

// Goes around PlaceForRole: no role is added and the height scale is not touched, so the model
// keeps the scale of its last placement. It always faces 0 degrees.
SceneObject* AthleteFactory::AddCutsceneAthlete(int athleteId, bool friendly, const Vector3& position, const std::string& animName,
                                                bool attachBall)
{
    SceneObject* athlete = friendly ? GetFriendlyAthleteById(athleteId) : GetOppositionAthleteById(athleteId);
    if (!athlete)
        return nullptr;
    ActivateAthlete(athlete, position, 0.0f, true);
    if (AthleteAnimationComponent* anim = athlete->GetComponent<AthleteAnimationComponent>())
        anim->PlayAnimation(animName, AnimationFlag::AnimationNormal, false, AthleteAnimationComponent::CROSS_FADE_TIME);
    // Done after ActivateAthlete, so that HoldBall reads the cutscene position and not the
    // previous one.
    if (attachBall)
        HoldBall(athlete);
    return athlete;
}

void AthleteFactory::UpdateAllAthleteTransforms()
{
    const DWKGameWorld* world = m_gameWorld.Get();
    const BallPhysicsComponent* ball = world ? world->GetBall() : nullptr;
    Vector3 target = ball ? ball->GetPosition() : Vector3::Zero();
    // A holder without a behaviour has no destination to give, so the target then remains the
    // ball's own position.
    if (SceneObject* holder = GetBallHolder()) {
        if (const AthleteComponentBase* behaviour = GetAthleteBaseComponent(holder))
            target = behaviour->GetDestination();
    }
    for (SceneObject* athlete : Live(m_activeAthletes)) {
        for (const EAthleteRole role : {EAthleteRole::Receiver, EAthleteRole::Blocker}) {
            // Find returns the common base type, hence the cast; a behaviour without the turning
            // interface is skipped, as is a role the athlete does not have.
            if (auto* moving = dynamic_cast<IAthleteTurnToBall*>(AthleteRoles::Find(role, athlete)))
                moving->InitializeRotateToFaceFlags(target);
        }
    }
}

// The court is centred on the origin, its edges count as inside and y is not looked at. At z = 0,
// x = 7.6 passes and x = 7.7 does not.
bool AthleteFactory::IsAthletePositionValid(const Vector3& position)
{
    return position.x >= -COURT_HALF_WIDTH && position.x <= COURT_HALF_WIDTH && position.z >= -COURT_HALF_LENGTH &&
           position.z <= COURT_HALF_LENGTH;
}

// -1 asks for any idle athlete. Any other id must match a card instance, and that athlete is
// returned even if it is on the court already.
SceneObject* AthleteFactory::GetFriendlyAthleteById(int athleteId)
{
    return athleteId == -1 ? GetInactiveFriendlyAthlete() : FindById(m_friendlyAthletes, athleteId);
}

SceneObject* AthleteFactory::GetOppositionAthleteById(int athleteId)
{
    return athleteId == -1 ? GetInactiveOppositionAthlete() : FindById(m_oppositionAthletes, athleteId);
}

// Takes the first idle one in line-up order, so repeated calls give the same athlete until it is
// activated. Null when the whole line-up is on the court.
SceneObject* AthleteFactory::GetInactiveFriendlyAthlete() const
{
    for (SceneObject* athlete : Live(m_friendlyAthletes)) {
        if (!IsActive(athlete))
            return athlete;
    }
    return nullptr;
}

// Shuffling first makes the pick random. It reorders the stored list, so GetAthletes and
// GetTeamAthletes return the opponents in a new order afterwards; an index into those results must
// not be kept across this call.
SceneObject* AthleteFactory::GetInactiveOppositionAthlete()
{
    ListUtils::Shuffle(m_oppositionAthletes);
    for (SceneObject* athlete : Live(m_oppositionAthletes)) {
        if (!IsActive(athlete))
            return athlete;
    }
    return nullptr;
}

std::vector<SceneObject*> AthleteFactory::GetAthletes() const
{
    std::vector<SceneObject*> athletes = Live(m_friendlyAthletes);
    for (SceneObject* athlete : Live(m_oppositionAthletes))
        athletes.push_back(athlete);
    return athletes;
}

// Includes athletes waiting off the court; GetActiveAthletes gives those on it.
std::vector<SceneObject*> AthleteFactory::GetTeamAthletes(bool playersTeam) const
{
    return Live(playersTeam ? m_friendlyAthletes : m_oppositionAthletes);
}

// playersTeam has no effect when bothTeams is true.
std::vector<SceneObject*> AthleteFactory::GetActiveAthletes(bool bothTeams, bool playersTeam, bool includePlayerAthlete)
{
    SceneObject* player = m_playerAthlete.Get();
    // The player belongs to the player's side, so a request for opponents alone leaves that
    // athlete out even when includePlayerAthlete is true.
    const bool withPlayer = includePlayerAthlete && (bothTeams || playersTeam);
    std::vector<SceneObject*> athletes;
    for (SceneObject* athlete : Live(m_activeAthletes)) {
        if (athlete == player && !withPlayer)
            continue;
        // Sides are told apart by the friendly line-up alone: an active athlete who is not in it
        // counts as an opponent.
        if (bothTeams || Contains(m_friendlyAthletes, athlete) == playersTeam)
            athletes.push_back(athlete);
    }
    // SetPlayerAthlete does not put anyone in the active list, so the player may be missing from
    // the loop above. The search prevents a second entry when it was there.
    if (withPlayer && player && std::find(athletes.begin(), athletes.end(), player) == athletes.end())
        athletes.push_back(player);
    return athletes;
}

ICourtAthlete* AthleteFactory::GetAthleteBase(SceneObject* athlete)
{
    return GetAthleteBaseComponent(athlete);
}

// Roles are tried in the listed order, so an athlete with both a Player and a Receiver behaviour
// yields the Player one.
AthleteComponentBase* AthleteFactory::GetAthleteBaseComponent(SceneObject* athlete) const
{
    for (const EAthleteRole role : {EAthleteRole::Player, EAthleteRole::Receiver, EAthleteRole::Blocker, EAthleteRole::Attacker,
                                    EAthleteRole::Shooter, EAthleteRole::Passer})
        if (AthleteComponentBase* behaviour = AthleteRoles::Find(role, athlete))
            return behaviour;
    // Reached when none of these roles has a behaviour on the athlete; any live base component
    // then serves, or null if there is none.
    return GetAthleteComponent<AthleteComponentBase>(athlete);
}

// All three roles are tried on one athlete before the next is looked at, so a passer earlier in
// the active list wins over an attacker further on.
SceneObject* AthleteFactory::GetOppositionAttacker() const
{
    for (SceneObject* athlete : Live(m_activeAthletes)) {
        for (const EAthleteRole role : {EAthleteRole::Attacker, EAthleteRole::Shooter, EAthleteRole::Passer})
            if (AthleteRoles::Find(role, athlete))
                return athlete;
        // The tip-off jumper carries a bare marker, not a placed behaviour.
        if (GetAthleteComponent<OppositionTipoffComponent>(athlete))
            return athlete;
    }
    return nullptr;
}

// A holding component already marked destroyed does not count, so an athlete whose ball was taken
// away is passed over.
SceneObject* AthleteFactory::GetBallHolder() const
{
    for (SceneObject* athlete : Live(m_activeAthletes))
        if (GetAthleteComponent<AthleteHoldingBallComponent>(athlete))
            return athlete;
    return nullptr;
}

// Counts behaviours, not calls to AddReceiver, so the result is 0 while no behaviour is registered
// for the role.
int AthleteFactory::GetReceiverCount() const
{
    int count = 0;
    for (SceneObject* athlete : Live(m_activeAthletes))
        if (AthleteRoles::Find(EAthleteRole::Receiver, athlete))
            ++count;
    return count;
}

// Sums the whole line-up, on the court or off it, from the cards' current stats: attacks of 70 and
// 80 give 150. Athletes without a data component add nothing.
int AthleteFactory::GetTeamTotalStat(bool defense, bool playersTeam) const
{
    int total = 0;
    for (SceneObject* athlete : Live(playersTeam ? m_friendlyAthletes : m_oppositionAthletes)) {
        if (const AthleteDataComponent* data = athlete->GetComponent<AthleteDataComponent>())
            total += defense ? data->GetDefense() : data->GetAttack();
    }
    return total;
}

// Asks the active list, not the scene object's own switched-on state.
bool AthleteFactory::IsActive(const SceneObject* athlete) const
{
    return Contains(m_activeAthletes, athlete);
}

// The first match in list order wins if two athletes share an id.
SceneObject* AthleteFactory::FindById(const AthleteList& list, int athleteId)
{
    for (SceneObject* athlete : Live(list)) {
        if (CardIdOf(athlete) == athleteId)
            return athlete;
    }
    return nullptr;
}

// The null test matters: a dead Ref also gives null, so without it a null athlete would seem to be
// in the list.
bool AthleteFactory::Contains(const AthleteList& list, const SceneObject* athlete)
{
    for (const engine::Ref<SceneObject>& entry : list) {
        if (athlete && entry.Get() == athlete)
            return true;
    }
    return false;
}

// Returns a copy in list order, so callers can change the list while looping over the result. The
// pointers are plain ones and do not notice a model destroyed later.
std::vector<SceneObject*> AthleteFactory::Live(const AthleteList& list)
{
    std::vector<SceneObject*> live;
    for (const engine::Ref<SceneObject>& entry : list) {
        if (SceneObject* athlete = entry.Get())
            live.push_back(athlete);
    }
    return live;
}
