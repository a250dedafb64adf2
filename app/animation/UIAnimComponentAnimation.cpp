/*
 * Advances one keyframe clip frame by frame and writes the sampled values into its UI elements.
 * PlayAnim sets the play state; each UpdateAnimation then uses up the delay, moves CurAnimTime on,
 * and hands the clamped or mirrored time to UpdateAnimationTragets, which samples each graph with
 * EvalGraph. The end is handled after the pose is written, so the final pose is applied before the
 * clip stops or loops. Listeners are called in the middle of this, so the order in which state is
 * set and events are raised matters.
 */
#include "app/animation/UIAnimComponentAnimation.h"

#include <algorithm>
#include <string>

#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"

// Reverse is left as it was. Looping also restarts through here, so with UseOnStartEvent set
// OnStart is raised again on every lap.
void UIAnimComponentAnimation::PlayAnim(float delay)
{
    CurAnimTime = 0.0f;
    Delay = delay;
    IsPlaying = true;
    IsPause = false;
    for (auto& target : m_AnimationTargets)
        if (target)
            target->SetIsplaying(true);
    // Raised last, so a listener that stops the clip is not overwritten by the assignments above.
    if (UseOnStartEvent)
        OnStart.Raise();
}

// OnEnd is raised for a stop by hand as well as for a clip that ran out, and before the clip
// leaves the play list. Parent is read after the event, since a listener may have destroyed the
// component.
void UIAnimComponentAnimation::StopAnim(bool animplaying)
{
    CurAnimTime = 0.0f;
    IsPlaying = false;
    IsPause = false;
    if (UseOnEndEvent)
        OnEnd.Raise();
    if (UIAnimationComp* parent = Parent.Get())
        parent->RemoveFromPlayList(this, animplaying);
    else if (animplaying)
        if (UIAnimationManager* manager = FindUIAnimationManager())
            manager->RemoveAniamtion(this);
}

// The play flags are untouched. A clip reset while it plays is dropped by UpdateAnimation once its
// delay is over, because it has no timing, and OnEnd is not raised for it.
void UIAnimComponentAnimation::Reset()
{
    m_animContainer.reset();
    for (auto& target : m_AnimationTargets)
        if (target)
            target->Graphs.reset();
    m_AnimationTargets.clear();
}

bool UIAnimComponentAnimation::UpdateAnimation(float deltaTime)
{
    // A stopped clip returns true and is dropped from the list; a paused one returns false and
    // keeps its place and its time.
    if (!IsPlaying || IsPause)
        return !IsPlaying;
    // The overshoot is not carried over: with a delay of 0.3 and frames of 0.2, the second frame
    // ends the delay and the third sets CurAnimTime to 0.2.
    if (Delay > 0.0f) {
        // The frame that uses up the delay does not advance the clip.
        Delay -= deltaTime;
        return false;
    }
    CurAnimTime += deltaTime;
    if (!m_animContainer)
        return true;
    // A copy, so End and Loop stay usable below even if m_animContainer is reset while the pose is
    // applied.
    const EVDSContainer timing = *m_animContainer;
    // Clamping makes the last frame land on the end pose: at time 1.1 with End 1, t is 1, or 0 in
    // reverse.
    float t = std::min(CurAnimTime, timing.End);
    if (Reverse)
        t = timing.End - t;

    // Index-based: a listener may play or stop clips, but the targets are data and stay put.
    for (std::size_t i = 0; i < m_AnimationTargets.size(); ++i) {
        UIAnimationTarget* target = m_AnimationTargets[i].get();
        if (!target) {
            engine::Console::Error("Nuf NMA: anim target object was null");
            continue;
        }
        if (target->IsPlaying)
            UpdateAnimationTragets(*target, t);
    }

    // Tests the unclamped time, and strictly, so a clip standing exactly at End stays listed for
    // one more frame.
    if (CurAnimTime > timing.End) {
        if (!timing.Loop) {
            // With false the manager's list is not changed here; the true returned next makes the
            // manager drop the clip.
            StopAnim(false);
            return true;
        }
        if (UseOnLoopEvent)
            OnLoop.Raise();
        // Time past the end is discarded: a lap of 2 seconds reached at 2.1 restarts at 0, not at
        // 0.1.
        PlayAnim(0.0f);
    }
    return false;
}

namespace {

// Changes one channel of a copy, so graphs for other channels of the same graphic keep their
// values. Alpha takes the default branch.
engine::Color ChannelSet(engine::Color color, AnimationProperty property, float value)
{
    switch (property) {
    case AnimationProperty::ColorR: color.r = value; break;
    case AnimationProperty::ColorG: color.g = value; break;
    case AnimationProperty::ColorB: color.b = value; break;
    default: color.a = value; break;
    }
    return color;
}

template <class G>
void SetChannel(G& graphic, AnimationProperty property, float value)
{
    graphic.SetColor(ChannelSet(graphic.GetColor(), property, value));
}

}  // namespace

// Graphs are applied in list order, so a later one for the same property wins. Null data is logged
// each frame, while an element the target lacks is skipped silently.
void UIAnimComponentAnimation::UpdateAnimationTragets(UIAnimationTarget& anim, float t)
{
    if (!anim.Graphs) {
        engine::Console::Error("Nuf NMA: anim Graphs list was null");
        return;
    }
    engine::ui::RectTransform* rect = anim.Target.Get();
    for (std::size_t index = 0; index < anim.Graphs->size(); ++index) {
        const EVDSGraph* graph = (*anim.Graphs)[index].get();
        if (!graph) {
            engine::Console::Error("Nuf NMA: graph in " + std::to_string(index) + " was null");
            continue;
        }
        if (!graph->Points) {
            engine::Console::Error("Nuf NMA: graph points were null");
            continue;
        }
        const float v = EvalGraph(*graph->Points, t);
        switch (graph->Property) {
        case AnimationProperty::Visible: {
            engine::Transform* transform = rect ? rect : anim.TargetTransfrom.Get();
            if (!transform)
                break;
            engine::SceneObject* object = transform->GetSceneObject();
            // A threshold, not a blend: on a ramp from 0 to 1 the object turns active only at 0.9.
            const bool wanted = v >= 0.9f;
            if (object && object->ActiveInHierarchy() != wanted)
                object->SetActive(wanted);
            break;
        }
        case AnimationProperty::PositionX:
            if (rect)
                rect->SetAnchoredPosition({v + graph->PositionOffset.x, rect->AnchoredPosition().y});
            break;
        case AnimationProperty::PositionY:
            if (rect)
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, v + graph->PositionOffset.y});
            break;
        case AnimationProperty::ScaleX:
        case AnimationProperty::ScaleY:
            if (rect) {
                engine::Vector3 scale = rect->LocalScale();
                (graph->Property == AnimationProperty::ScaleX ? scale.x : scale.y) = v;
                rect->SetLocalScale(scale);
            }
            break;
        case AnimationProperty::RotationZ:
            if (rect) {
                engine::Vector3 angles = rect->EulerAngles();
                angles.z = graph->ReverseZRotation ? -v : v;
                rect->SetEulerAngles(angles);
            }
            break;
        case AnimationProperty::ColorR:
        case AnimationProperty::ColorG:
        case AnimationProperty::ColorB: {
            // Colour keys run from 0 to 255, so 127.5 becomes 0.5. Alpha keys below are used as
            // they are, from 0 to 1.
            const float channel = v / 255.0f;
            // The first graphic found takes the colour: image, then raw image, then text. Text is
            // left alone when the graph is for its outline.
            if (auto* img = anim.Img.Get())
                SetChannel(*img, graph->Property, channel);
            else if (auto* raw = anim.ImgRaw.Get())
                SetChannel(*raw, graph->Property, channel);
            else if (auto* text = anim.TextPro.Get(); text && !graph->AnimateOutline)
                SetChannel(*text, graph->Property, channel);
            break;
        }
        case AnimationProperty::Alpha:
            if (anim.IsFadeGroup)
                if (auto* group = anim.FadeGroup.Get())
                    group->SetAlpha(v);
            if (auto* img = anim.Img.Get())
                SetChannel(*img, graph->Property, v);
            else if (auto* raw = anim.ImgRaw.Get())
                SetChannel(*raw, graph->Property, v);
            else if (auto* text = anim.TextPro.Get())
                SetChannel(*text, graph->Property, v);
            else if (anim.MeshMat) {
                engine::Color color = anim.MeshMat->GetColor("_BaseColor");
                color.a = v;
                anim.MeshMat->SetColor("_BaseColor", color);
            }
            break;
        case AnimationProperty::TextureTranslationX:
        case AnimationProperty::TextureTranslationY:
        case AnimationProperty::TextureRepetitionsX:
            if (auto* raw = anim.ImgRaw.Get()) {
                engine::Rect uv = raw->UvRect();
                if (graph->Property == AnimationProperty::TextureTranslationX)
                    uv.x = v;
                else if (graph->Property == AnimationProperty::TextureTranslationY)
                    uv.y = v;
                else
                    uv.width = v;
                raw->SetUvRect(uv);
            }
            break;
        case AnimationProperty::AnchorX:
        case AnimationProperty::AnchorY:
            if (rect) {
                // Writing the anchored position back makes the element move with its anchors.
                const engine::Vector2 position = rect->AnchoredPosition();
                engine::Vector2 min = rect->AnchorMin();
                engine::Vector2 max = rect->AnchorMax();
                // Both anchors get the same value, so the element no longer stretches along that
                // axis.
                if (graph->Property == AnimationProperty::AnchorX)
                    min.x = max.x = v + graph->PositionOffset.x;
                else
                    min.y = max.y = v + graph->PositionOffset.y;
                rect->SetAnchorMin(min);
                rect->SetAnchorMax(max);
                rect->SetAnchoredPosition(position);
            }
            break;
        default:
            break;
        }
    }
}

// A key holds time in x, value in y, incoming slope in z and outgoing slope in w. Keys must be in
// rising time order; an empty list gives 0.
float UIAnimComponentAnimation::EvalGraph(std::span<const engine::Vector4> points, float time)
{
    const std::size_t n = points.size();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return points[0].y;
    if (time <= points[0].x)
        return points[0].y;
    if (time >= points[n - 1].x)
        return points[n - 1].y;
    std::size_t i = 0;
    // Stops at the last key not later than time, so of two inner keys at the same time the later
    // one starts the span, which allows a jump.
    while (i + 1 < n && !(points[i + 1].x > time))
        ++i;
    // With ordered keys this is reached by a time that is not a number: it fails both range checks
    // and runs the search to the end.
    if (i + 1 >= n)
        return 0.0f;
    const engine::Vector4& k0 = points[i];
    const engine::Vector4& k1 = points[i + 1];
    const float dx = k1.x - k0.x;
    if (dx <= 0.0f)
        return k0.y;
    const float s = (time - k0.x) / dx;
    // Slopes are per second and are scaled to the length of the span. From 0 to 10 over 2 seconds
    // with slopes of 5, both become 10, a and b are 0, and the curve is a straight line.
    const float m0 = dx * k0.w;
    const float m1 = dx * k1.z;
    const float a = (k1.y - k0.y) - m0;
    const float b = m1 - m0;
    return k0.y + m0 * s + (3.0f * a - b) * s * s + (b - 2.0f * a) * s * s * s;
}
