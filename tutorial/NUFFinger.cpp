/*
 * Draws the pointing hand that shows the player where to tap or swipe, with a dotted line behind
 * it for a swipe. Create builds the object tree; a Setup overload then turns rects, scene objects
 * or match positions into a start and an end in the space of the hand's parent, and StartFinger or
 * StartFingerTap sets the state that Update acts on. Update repeats the show until Stop: pop in,
 * move, fade out, start again. The pop-in runs as an animation sequence whose callback releases
 * the move, so state changes come from both Update and that callback. Pointed, Shown and
 * Highlighted report what is currently on screen.
 */
#include "tutorial/NUFFinger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/animation/UIAnimComponentAnimation.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationTarget.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/GameFlowNode.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/court/DWKGameWorld.h"
#include "tutorial/NUFController.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float PI = 3.14159265358979f;
// Below this length two points count as the same, which keeps Direction from dividing by a length
// near zero.
constexpr float MIN_DISTANCE = 0.00001f;
constexpr float INSTANT_CLIP_END = 0.0001f;
const Vector3 CAMERA_CONVERSION_POSITION{0.0f, 0.0f, -10.0f};

// The unit vector from a to b; zero when they (nearly) coincide.
Vector3 Direction(const Vector3& a, const Vector3& b)
{
    const Vector3 d = b - a;
    const float length = d.Magnitude();
    return length <= MIN_DISTANCE ? Vector3::Zero() : d / length;
}

// Null outside a match and also when the current world is of another type, so callers need only
// this one check.
DWKGameWorld* MatchWorld()
{
    if (!GameFlowNode::Exists())
        return nullptr;
    return dynamic_cast<DWKGameWorld*>(GameFlowNode::Instance()->World());
}

void EndFingerSequences(UIAnimSequenceManager& sequences)
{
    for (int i = 0; i < sequences.GetSequenceCount(); ++i) {
        // The local shared pointer keeps the sequence alive while it is ended and then taken out
        // of the manager.
        const std::shared_ptr<UIAnimSequence> sequence = sequences.GetSequenceByIndex(i);
        if (sequence && !sequence->Deleted && sequence->SequenceName == NUFFinger::SEQUENCE_NAME) {
            sequence->EndSequence();
            sequences.RemoveSequence(sequence.get());
        }
    }
}

// Sets only the size; the anchors stay as CreateUIObject leaves them, and callers change them
// where they need to. The cast relies on UI objects having a RectTransform.
engine::ui::RectTransform* CenteredRect(const std::string& name, engine::Transform* parent, const Vector2& size)
{
    auto* rect = static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject(name, parent)->GetTransform());
    rect->SetSizeDelta(size);
    return rect;
}

// Anchored at one point of the parent, so its anchored position is the offset from that point.
engine::ui::RectTransform* RectAt(const std::string& name, engine::Transform* parent, const Vector2& at, const Vector2& size)
{
    engine::ui::RectTransform* rect = CenteredRect(name, parent, size);
    rect->SetAnchorMin(at);
    rect->SetAnchorMax(at);
    return rect;
}

// Accepts either kind of asset: a sprite is used as it is, while a bare texture is wrapped in a
// sprite covering its full width and height. Anything else, or a missing asset, gives null.
std::shared_ptr<engine::Sprite> LoadSprite(const char* name)
{
    const std::shared_ptr<engine::Asset> asset = engine::Resources::Load(name);
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset))
        return sprite;
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
    if (!texture)
        return nullptr;
    return std::make_shared<engine::Sprite>(
        name, texture, engine::Rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

// A picture that never takes a tap: the hand shows where to tap, the tap goes to what is under it.
void AddPicture(engine::ui::RectTransform& rect, const char* sprite)
{
    auto* image = rect.GetSceneObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(LoadSprite(sprite));
    image->SetRaycastTarget(false);
}

// The template's show clip: the object pops to full size at once and `shown` is switched on.
// Its end lies just before its start, so it finishes in its first update even while the time
// scale is 0 and the loop goes on.
UIAnimationComp* AddPopInClip(engine::ui::RectTransform& rect, engine::ui::RectTransform& shown, const char* clipName)
{
    auto* animations = rect.GetSceneObject()->AddComponent<UIAnimationComp>();
    auto clip = std::make_unique<UIAnimComponentAnimation>();
    clip->AnimationName = clipName;
    clip->m_animContainer = EVDSContainer{false, 0.0f, -INSTANT_CLIP_END};
    auto target = std::make_unique<UIAnimationTarget>();
    target->Target = &rect;
    target->TargetTransfrom = &rect;
    // Each graph holds a single point with value 1, so the scale goes straight to full size with
    // nothing to blend. This also undoes the zero scale that Stop leaves behind.
    for (const AnimationProperty property : {AnimationProperty::ScaleX, AnimationProperty::ScaleY}) {
        auto graph = std::make_unique<EVDSGraph>();
        graph->Property = property;
        graph->Points = {{0.0f, 1.0f, 0.0f, 0.0f}};
        target->Graphs->push_back(std::move(graph));
    }
    clip->m_AnimationTargets.push_back(std::move(target));
    // The second target may be another object than the scaled one: the hand scales as a whole but
    // only its picture is switched on, while the touch mark is both. ShowAnimations turns the
    // hand's children off and relies on this graph to bring them back.
    auto show = std::make_unique<UIAnimationTarget>();
    show->Target = &shown;
    show->TargetTransfrom = &shown;
    auto visible = std::make_unique<EVDSGraph>();
    visible->Property = AnimationProperty::Visible;
    visible->Points = {{0.0f, 1.0f, 0.0f, 0.0f}};
    show->Graphs->push_back(std::move(visible));
    clip->m_AnimationTargets.push_back(std::move(show));
    animations->AddAnimation(std::move(clip));
    return animations;
}

}  // namespace

NUFFinger* NUFFinger::Create(engine::Transform* parent, engine::Camera* camera)
{
    engine::SceneObject* root = engine::ui::CreateUIObject("NUFFinger", parent);
    // Woken only once the template's parts are wired, so the first Init finds the segments.
    root->SetActive(false);
    // The root is stretched over its parent, so the hand's parent rect, in which positions are
    // worked out, is the whole area of that parent.
    auto* rootRect = static_cast<engine::ui::RectTransform*>(root->GetTransform());
    rootRect->SetAnchorMin({0.0f, 0.0f});
    rootRect->SetAnchorMax({1.0f, 1.0f});
    rootRect->SetSizeDelta({0.0f, 0.0f});
    // The root covers everything beneath it, so its group must let taps through.
    root->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);

    // The hand's pivot is the finger's tip, so the tip lies on every point the hand is moved to;
    // its parts are anchored there too.
    engine::ui::RectTransform* hand = CenteredRect("Hand", rootRect, {HAND_SIZE, HAND_SIZE});
    hand->SetPivot(HAND_TIP);
    // The hand draws above every screen, the HUD, stories and popups, whatever canvas it is under.
    auto* canvas = hand->GetSceneObject()->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(TOP_SORTING_ORDER);

    engine::ui::RectTransform* line =
        RectAt("Line", hand, HAND_TIP, {TEMPLATE_SEGMENT_LENGTH, TEMPLATE_SEGMENT_LENGTH * TEMPLATE_SEGMENTS});
    for (int i = 0; i < TEMPLATE_SEGMENTS; ++i) {
        engine::ui::RectTransform* segment =
            CenteredRect("Segment" + std::to_string(i), line, {TEMPLATE_SEGMENT_LENGTH * 0.5f, TEMPLATE_SEGMENT_LENGTH * 0.5f});
        // Each dot fills the first half of its slot and the rest is the gap. In units of the
        // segment length, dot 0 reaches from 0 to 0.5 below the tip and dot 1 from 1 to 1.5, so
        // the line hangs downwards from the finger's tip.
        segment->SetAnchoredPosition({0.0f, -TEMPLATE_SEGMENT_LENGTH * (static_cast<float>(i) + 0.25f)});
        AddPicture(*segment, DOT_SPRITE);
    }
    engine::ui::RectTransform* touch = RectAt("Touch", hand, HAND_TIP, {TOUCH_SIZE, TOUCH_SIZE});
    AddPicture(*touch, TOUCH_SPRITE);
    engine::ui::RectTransform* picture = CenteredRect("Picture", hand, {0.0f, 0.0f});
    // With a size delta of zero and anchors at opposite corners the picture fills the hand
    // exactly.
    picture->SetAnchorMin({0.0f, 0.0f});
    picture->SetAnchorMax({1.0f, 1.0f});
    // Turned about the tip, the hand points down from above a point near the bottom edge.
    picture->SetPivot(HAND_TIP);
    AddPicture(*picture, HAND_SPRITE);

    auto* finger = root->AddComponent<NUFFinger>();
    finger->m_nufFinger = hand;
    finger->m_line = line;
    finger->m_handPicture = picture;
    finger->m_handAnimations = AddPopInClip(*hand, *picture, HAND_IN_ANIM);
    finger->m_touchAnimations = AddPopInClip(*touch, *touch, TOUCH_IN_ANIM);
    // Only the hand is hidden, not the root: the component stays active and Update can react as
    // soon as a start method sets the state.
    hand->GetSceneObject()->SetActive(false);
    root->SetActive(true);
    // Under an active parent, switching the root on has already run Awake with the main camera,
    // and this call puts the requested one in its place. Under an inactive parent it is the first
    // Init, and the later Awake does nothing.
    finger->Init(camera);
    return finger;
}

// Under an inactive parent the wake comes after the creator's Init; it must not drop that camera.
void NUFFinger::Awake()
{
    if (!m_initialized)
        Init(nullptr);
}

// May be called again to change the camera; null selects the main camera. The segments and line
// ends are read on the first call only, so the hierarchy has to be complete by then.
void NUFFinger::Init(engine::Camera* camera)
{
    m_camera = engine::Ref<engine::Camera>(camera ? camera : engine::Camera::Main());
    if (m_initialized)
        return;
    m_nufFingerCanvasGroup = GetSceneObject()->GetComponent<engine::ui::CanvasGroup>();
    m_lineSegments.clear();
    if (engine::ui::RectTransform* line = m_line.Get())
        for (int i = 0; i < line->ChildCount(); ++i)
            if (auto* segment = dynamic_cast<engine::ui::RectTransform*>(line->GetChild(i)))
                m_lineSegments.emplace_back(segment);
    if (!m_lineSegments.empty()) {
        const engine::ui::RectTransform& first = *m_lineSegments.front();
        const engine::ui::RectTransform& last = *m_lineSegments.back();
        // The line is measured from the top edge of the first dot to the bottom edge of the last.
        // SetLineSegementsProgress uses this length to turn a distance into a number of dots.
        m_lineStart = {first.AnchoredPosition().x, first.AnchoredPosition().y + first.GetRect().height * 0.5f, 0.0f};
        m_lineEnd = {last.AnchoredPosition().x, last.AnchoredPosition().y - last.GetRect().height * 0.5f, 0.0f};
    }
    m_initialized = true;
    // The dots start out switched on, so the counter starts at all of them; otherwise the first
    // request for zero would look unchanged and leave them showing.
    m_lastNumSegmentsToShow = static_cast<int>(m_lineSegments.size());
}

// The parent is the common coordinate space: start, end and the hand's anchored position are all
// expressed in it. Null when the hand is gone or its parent has no rect.
engine::ui::RectTransform* NUFFinger::HandParent() const
{
    const engine::ui::RectTransform* hand = m_nufFinger.Get();
    return hand ? dynamic_cast<engine::ui::RectTransform*>(hand->Parent()) : nullptr;
}

void NUFFinger::SetHandPosition(const Vector3& position) const
{
    if (engine::ui::RectTransform* hand = m_nufFinger.Get())
        hand->SetAnchoredPosition({position.x, position.y});
}

// Gives the turn in degrees that makes the downward-hanging line point from start to end. For an
// end 100 to the right at the same height, atan2(100, 0) is 90 degrees and the result is 180 - 90
// = 90, which swings a downward line to the right.
float NUFFinger::LineAngleFor(const Vector3& start, const Vector3& end)
{
    const float dx = end.x - start.x;
    if (dx == 0.0f)
        return 0.0f;
    return (PI - std::atan2(dx, end.y - start.y)) * RAD_TO_DEG;
}

// The swipe form that the other two-ended overloads end in. lengthTime is the duration of the move
// in seconds, and it must be above zero because Update divides by it.
void NUFFinger::Setup(const Vector3& start, const Vector3& end, float lengthTime)
{
    m_fingerStart = start;
    m_fingerEnd = end;
    m_swipeTime = lengthTime;
    m_lineAngle = LineAngleFor(start, end);
    if (engine::ui::RectTransform* line = m_line.Get())
        line->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, m_lineAngle));
    SetHandPosition(start);
    FaceTheHand();
}

void NUFFinger::FaceTheHand() const
{
    engine::ui::RectTransform* picture = m_handPicture.Get();
    const engine::ui::RectTransform* hand = m_nufFinger.Get();
    const engine::ui::RectTransform* parent = HandParent();
    if (!picture || !hand || !parent)
        return;
    // Pointing up, the hand hangs below its tip: too near the bottom it would be cut off.
    const float aboveBottom = parent->GetRect().height * hand->AnchorMin().y + m_fingerStart.y;
    const bool down = aboveBottom < HAND_SIZE;
    picture->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, down ? 180.0f : 0.0f));
}

// The tap form: equal start and end are what mark a tap, and Pointed compares them for that. The
// hand itself is not moved here; ShowAnimations places it on the start when the show begins.
void NUFFinger::Setup(const Vector3& position)
{
    m_fingerStart = position;
    m_fingerEnd = position;
    if (engine::ui::RectTransform* line = m_line.Get())
        line->GetSceneObject()->SetActive(false);
    SetLineSegementsProgress(0.0f);
    FaceTheHand();
}

// The anchor is a fraction of the target's size, measured from its lower left corner.
void NUFFinger::Setup(engine::ui::RectTransform* targetNode, const Vector3& anchor)
{
    const Vector2 local = GetLocalPositionForRect(targetNode, anchor);
    Setup(Vector3{local.x, local.y, 0.0f});
}

void NUFFinger::Setup(engine::ui::RectTransform* startNode, engine::ui::RectTransform* endNode, const Vector3& startAnchor,
                      const Vector3& endAnchor, float lengthTime)
{
    const Vector2 start = GetLocalPositionForRect(startNode, startAnchor);
    const Vector2 end = GetLocalPositionForRect(endNode, endAnchor);
    Setup(Vector3{start.x, start.y, 0.0f}, Vector3{end.x, end.y, 0.0f}, lengthTime);
}

void NUFFinger::Setup(engine::SceneObject* start) { Setup(GetLocalPositionForGameModel(start)); }

// Padding lengthens the swipe at both ends along its own direction. From x = 0 to x = 100 with
// paddings 10 and 20, it runs from -10 to 120; negative values shorten it. If both points coincide
// the direction is zero and padding has no effect.
void NUFFinger::Setup(engine::SceneObject* start, engine::SceneObject* end, float startPadding, float endPadding, float lengthTime)
{
    const Vector3 from = GetLocalPositionForGameModel(start);
    const Vector3 to = GetLocalPositionForGameModel(end);
    const Vector3 d = Direction(from, to);
    Setup(from - d * startPadding, to + d * endPadding, lengthTime);
}

// Does nothing outside a match, so an earlier setup stays in force. A missing rim is passed on as
// null and becomes the zero position.
void NUFFinger::SetupBallToHoop(const Vector2& padding)
{
    DWKGameWorld* world = MatchWorld();
    if (!world)
        return;
    engine::SceneObject* rim = world->m_opponentRimCenter ? world->m_opponentRimCenter->GetSceneObject() : nullptr;
    Setup(world->m_ball.Get(), rim, padding.x, padding.y, MATCH_SWIPE_TIME);
}

// Swipes from the ball to the outermost athlete on the chosen side as seen on screen, not on the
// court. Without any athlete the target stays at the zero position.
void NUFFinger::SetupBallToAthlete(const Vector2& padding, bool left)
{
    DWKGameWorld* world = MatchWorld();
    if (!world)
        return;
    const Vector3 ball = GetLocalPositionForGameModel(world->m_ball.Get());
    Vector3 kept = Vector3::Zero();
    bool found = false;
    if (ICourtAthleteFactory* factory = world->GetAthleteFactory())
        for (engine::SceneObject* athlete : factory->GetActiveAthletes(false, true, false)) {
            if (!athlete)
                continue;
            // The height is added in world space before projecting, so the finger points at the
            // head instead of at the object's origin.
            Vector3 local = GetLocalPositionForWorldPosition(athlete->GetTransform()->Position() + Vector3{0.0f, ATHLETE_HEAD_HEIGHT, 0.0f});
            local.z = 0.0f;
            // The first athlete is taken whatever its position, since the initial zero is no real
            // candidate. With athletes at x = -50 and x = 120, left keeps -50 and right keeps 120;
            // on a tie the earlier one stays.
            if (!found || (left ? local.x < kept.x : local.x > kept.x))
                kept = local;
            found = true;
        }
    const Vector3 d = Direction(ball, kept);
    Setup(ball - d * padding.x, kept + d * padding.y, MATCH_SWIPE_TIME);
}

Vector3 NUFFinger::GetLocalPositionForWorldPosition(const Vector3& worldPosition) const
{
    const engine::ui::RectTransform* parent = HandParent();
    const engine::Camera* camera = m_camera.Get();
    if (!parent || !camera)
        return Vector3::Zero();
    const engine::Rect rect = parent->GetRect();
    const Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
    // Viewport coordinates run from 0 to 1, and the result is measured from the middle of the
    // rect. At a width of 800, a viewport x of 0.75 gives 600 - 400 = 200.
    return {rect.width * viewport.x - rect.width * 0.5f, rect.height * viewport.y - rect.height * 0.5f, 0.0f};
}

// A null model gives the zero position, so callers can pass on a lookup that found nothing.
Vector3 NUFFinger::GetLocalPositionForGameModel(const engine::SceneObject* model) const
{
    if (!model)
        return Vector3::Zero();
    Vector3 local = GetLocalPositionForWorldPosition(model->GetTransform()->Position());
    local.z = 0.0f;
    return local;
}

// Goes from the rect's world corners to the screen and from there into the hand's parent, which
// allows the target to sit on another canvas. Zero is returned when either rect is missing or the
// screen point cannot be converted.
Vector2 NUFFinger::GetLocalPositionForRect(engine::ui::RectTransform* rect, const Vector3& anchor) const
{
    engine::ui::RectTransform* parent = HandParent();
    if (!rect || !parent)
        return Vector2::Zero();
    const auto corners = rect->GetWorldCorners();
    // Corner 0 is the origin, corner 3 gives the x direction and corner 1 the y direction. An
    // anchor of (0.5, 0.5) is therefore the centre, also for a rotated or scaled rect.
    const Vector3 point = corners[0] + (corners[3] - corners[0]) * anchor.x + (corners[1] - corners[0]) * anchor.y;

    engine::Camera* camera = m_camera.Get();
    engine::Transform* cameraTransform = camera ? camera->GetTransform() : nullptr;
    const Vector3 cameraPosition = cameraTransform ? cameraTransform->Position() : Vector3::Zero();
    // A camera on the canvas plane sees nothing of it; the conversion is made from in front.
    if (cameraTransform && cameraPosition.z == 0.0f)
        cameraTransform->SetPosition(CAMERA_CONVERSION_POSITION);
    // A target on a screen-space overlay (the match's pause and resume buttons) is already in screen
    // pixels: seen through the 3D camera it would land far off the screen.
    const Vector2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(UseNullCamera ? nullptr : camera, point);
    const engine::ui::IUICamera* conversionCamera = UseNullCamera ? nullptr : camera;
    const Vector2 local = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, conversionCamera)
                              .value_or(Vector2::Zero());
    // The camera was moved for the calculation alone, so its position is restored before anyone
    // else can use it.
    if (cameraTransform)
        cameraTransform->SetPosition(cameraPosition);
    return local;
}

void NUFFinger::SetLineSegementsProgress(float t)
{
    const int n = static_cast<int>(m_lineSegments.size());
    const float quotient = (m_fingerEnd - m_fingerStart).Magnitude() * t / std::abs(m_lineEnd.y - m_lineStart.y) * static_cast<float>(n);
    int shown = 0;
    // Without segments the division can give infinity or no number at all, and converting that to
    // int is undefined, so it counts as zero dots.
    if (std::isfinite(quotient) && quotient > 0.0f)
        shown = quotient >= static_cast<float>(n) ? n : static_cast<int>(quotient);
    // Called on every frame of the move, so the objects are touched only when the count changes.
    if (shown == m_lastNumSegmentsToShow)
        return;
    m_lastNumSegmentsToShow = shown;
    for (int i = 0; i < n; ++i)
        if (engine::ui::RectTransform* segment = m_lineSegments[static_cast<std::size_t>(i)].Get())
            segment->GetSceneObject()->SetActive(i < shown);
}

float NUFFinger::Alpha() const
{
    const engine::ui::CanvasGroup* group = m_nufFingerCanvasGroup.Get();
    return group ? group->Alpha() : 1.0f;
}

// Only sets the state and makes the hand active; the show itself begins in the next Update. Setup
// should come first, because the show places the hand on the stored start.
void NUFFinger::StartFinger()
{
    m_state = FingerState::FingerIn;
    if (engine::ui::RectTransform* hand = m_nufFinger.Get())
        hand->GetSceneObject()->SetActive(true);
}

void NUFFinger::StartFingerTap()
{
    m_state = FingerState::FingerStartTap;
    if (engine::ui::RectTransform* hand = m_nufFinger.Get())
        hand->GetSceneObject()->SetActive(true);
}

void NUFFinger::StartAnimation() { ShowAnimations(true); }

void NUFFinger::StartTapAnimation() { ShowAnimations(false); }

// Starts one round of the show from a known state: children off, full alpha, hand on the start,
// old clips stopped. The state moves on to FingerMove when the pop-in is over, or at once when no
// sequence manager exists.
void NUFFinger::ShowAnimations(bool swipe)
{
    engine::ui::RectTransform* hand = m_nufFinger.Get();
    if (!hand)
        return;
    for (int i = 0; i < hand->ChildCount(); ++i)
        hand->GetChild(i)->GetSceneObject()->SetActive(false);
    // No clip switches the line on, so it is done here, and only for a swipe.
    if (swipe)
        if (engine::ui::RectTransform* line = m_line.Get())
            line->GetSceneObject()->SetActive(true);
    // The preceding fade left the group at zero alpha, so a repeated round would otherwise be
    // invisible.
    if (engine::ui::CanvasGroup* group = m_nufFingerCanvasGroup.Get())
        group->SetAlpha(1.0f);
    SetHandPosition(m_fingerStart);
    UIAnimationComp* handAnims = m_handAnimations.Get();
    UIAnimationComp* touchAnims = m_touchAnimations.Get();
    if (handAnims)
        handAnims->StopAllAnimations();
    if (touchAnims)
        touchAnims->StopAllAnimations();

    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        if (handAnims)
            handAnims->PlayAnimByName(HAND_IN_ANIM);
        if (touchAnims)
            touchAnims->PlayAnimByName(TOUCH_IN_ANIM);
        m_state = FingerState::FingerMove;
        return;
    }
    // One "nuffinger" at a time: a show restarted before its end replaces the running one.
    EndFingerSequences(*sequences);
    const std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, SEQUENCE_NAME);
    sequence->AddAnimationEvent(handAnims, HAND_IN_ANIM, false, 0.0f, -1.0f);
    sequence->AddAnimationEvent(touchAnims, TOUCH_IN_ANIM, false, 0.0f, -1.0f);
    // The callback may run after the finger has been destroyed, so it holds a Ref and looks the
    // object up again instead of capturing this.
    const engine::Ref<NUFFinger> self(this);
    sequence->AddCallbackEvent([self] {
        // A tap goes to FingerMove as well. With start and end equal the hand rests in place for
        // the swipe time, then fades and pops in again, which makes the tap repeat.
        if (NUFFinger* live = self.Get())
            live->SetState(FingerState::FingerMove);
    });
    sequence->StartSequence();
}

void NUFFinger::Update()
{
    // Unscaled time keeps the finger moving while the game is paused with a time scale of zero.
    const float dt = engine::Time::UnscaledDeltaTime();
    switch (m_state) {
    case FingerState::FingerIn:
        StartAnimation();
        SetLineSegementsProgress(0.0f);
        // The sequence may have moved on already when no sequence manager runs.
        if (m_state == FingerState::FingerIn)
            m_state = FingerState::FingerDoingIn;
        break;
    case FingerState::FingerMove: {
        // Progress is a fraction of the path: with a swipe time of 0.5 seconds, a frame of 0.1
        // seconds adds 0.2. The position is clamped to 1, so a long last frame cannot carry the
        // hand past the end.
        m_fingerT += dt / m_swipeTime;
        const Vector3 position = m_fingerStart + (m_fingerEnd - m_fingerStart) * std::min(m_fingerT, 1.0f);
        SetHandPosition(position);
        if (engine::ui::RectTransform* line = m_line.Get()) {
            // The line is a child of the hand and would travel with it. Shifting it back by the
            // distance covered pins it to the start: when the hand is 30 to the right, the line
            // sits at -30.
            const Vector3 offset = m_fingerStart - position;
            line->SetAnchoredPosition({offset.x, offset.y});
        }
        if (m_fingerT >= 1.0f) {
            m_fingerT = 0.0f;
            // m_fingerT has just been reset for the fade, so the finished line is requested with a
            // literal 1.
            SetLineSegementsProgress(1.0f);
            m_state = FingerState::FingerOut;
        } else {
            SetLineSegementsProgress(m_fingerT);
        }
        break;
    }
    case FingerState::FingerOut:
        // The same counter now measures seconds instead of a fraction, so the fade takes one
        // second whatever the swipe time is.
        m_fingerT += dt;
        if (engine::ui::CanvasGroup* group = m_nufFingerCanvasGroup.Get())
            group->SetAlpha(std::max(0.0f, 1.0f - m_fingerT));
        if (m_fingerT >= 1.0f) {
            m_fingerT = 0.0f;
            m_state = FingerState::FingerIn;
        }
        break;
    case FingerState::FingerStartTap:
        SetLineSegementsProgress(0.0f);
        StartTapAnimation();
        if (m_state == FingerState::FingerStartTap)
            m_state = FingerState::FingerTap;
        break;
    // Nothing is advanced in these states. FingerDoingIn and FingerTap wait for the sequence's
    // callback, and FingerInvisible waits for a start method.
    case FingerState::FingerInvisible:
    case FingerState::FingerDoingIn:
    case FingerState::FingerTouch:
    case FingerState::FingerTap:
        break;
    }
}

// Ends the show at whatever point it has reached and clears the progress, so the next start begins
// a full round.
void NUFFinger::Stop()
{
    m_state = FingerState::FingerInvisible;
    m_fingerT = 0.0f;
    SetLineSegementsProgress(0.0f);
    // A pop-in left running would reach its callback later and set a stopped finger moving again.
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        EndFingerSequences(*sequences);
    // Scaled to zero, neither part can show at full size before the next pop-in clip sets the
    // scale back to 1.
    if (UIAnimationComp* hand = m_handAnimations.Get())
        hand->GetTransform()->SetLocalScale(Vector3::Zero());
    if (UIAnimationComp* touch = m_touchAnimations.Get())
        touch->GetTransform()->SetLocalScale(Vector3::Zero());
    if (engine::ui::RectTransform* hand = m_nufFinger.Get())
        hand->GetSceneObject()->SetActive(false);
}

// Turns a position as stored by Setup into screen coordinates, the reverse of what the
// GetLocalPosition methods do. Empty when the hand or its parent is gone.
std::optional<engine::Vector2> NUFFinger::ScreenPointOf(const Vector3& local) const
{
    const engine::ui::RectTransform* hand = m_nufFinger.Get();
    const engine::ui::RectTransform* parent = HandParent();
    if (!hand || !parent)
        return std::nullopt;
    // Where the hand's pivot sits when moved to `local`: its anchors' point in the parent plus it.
    const engine::Rect rect = parent->GetRect();
    const Vector2 anchor = hand->AnchorMin();
    // For a parent rect from x = -400 with width 800, an anchor of 0.5 and a local x of 200, this
    // is -400 + 400 + 200 = 200 in the parent's own space.
    const Vector3 inParent{rect.x + rect.width * anchor.x + local.x, rect.y + rect.height * anchor.y + local.y, 0.0f};
    const engine::ui::Canvas* canvas = engine::ui::Canvas::CanvasOf(*parent->GetSceneObject());
    return engine::ui::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr,
                                                                parent->TransformPoint(inParent));
}

// Describes the stored start and end, not where the hand is at this moment of its move. Empty
// while stopped and also while the hand or anything above it is inactive, for example behind a
// hidden screen.
std::optional<NUFFinger::Pointing> NUFFinger::Pointed() const
{
    const engine::ui::RectTransform* hand = m_nufFinger.Get();
    if (m_state == FingerState::FingerInvisible || !hand || !hand->GetSceneObject()->ActiveInHierarchy())
        return std::nullopt;
    const std::optional<Vector2> from = ScreenPointOf(m_fingerStart);
    const std::optional<Vector2> to = ScreenPointOf(m_fingerEnd);
    if (!from || !to)
        return std::nullopt;
    return Pointing{*from, *to, m_fingerStart == m_fingerEnd, engine::ui::CanvasGroup::GroupAlpha(*hand->GetSceneObject())};
}

// Goes through the fingers in the order the search returns them and answers with the first one
// that is pointing; the others are not looked at.
std::optional<NUFFinger::Pointing> NUFFinger::Shown()
{
    for (const NUFFinger* finger : engine::Object::FindObjectsOfType<NUFFinger>())
        if (std::optional<Pointing> pointing = finger->Pointed())
            return pointing;
    return std::nullopt;
}

// Highlighted controls are recognised by their canvas alone: it must be active, override its
// sorting and have exactly the highlight order. The list is built afresh on each call and holds
// plain pointers, so it should not be kept across frames.
std::vector<engine::SceneObject*> NUFFinger::Highlighted()
{
    std::vector<engine::SceneObject*> lifted;
    for (engine::ui::Canvas* canvas : engine::Object::FindObjectsOfType<engine::ui::Canvas>())
        if (canvas->IsActiveAndEnabled() && canvas->OverrideSorting() &&
            canvas->SortingOrder() == NUFControllerBase::HIGHLIGHT_SORTING_ORDER)
            lifted.push_back(canvas->GetSceneObject());
    return lifted;
}
