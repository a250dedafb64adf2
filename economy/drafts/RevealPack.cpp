/*
 * Plays the opening of the drawn pack when the reveal reports the end of the trail. Awake
 * subscribes, Start tints the halves, and Open starts a coroutine that moves and fades them over
 * several frames before switching the object off. References are fetched again at each use and
 * checked, so a missing image skips its own step and no more.
 */
#include "economy/drafts/RevealPack.h"

#include <algorithm>
#include <utility>

#include "economy/drafts/CardRevealUi.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void RevealPack::Awake() { m_cutListener = CardRevealUi::OnTrailEnd.Add(this, &RevealPack::Open); }

void RevealPack::OnDestroy() { CardRevealUi::OnTrailEnd.Remove(m_cutListener); }

void RevealPack::Start()
{
    // The reveal has dressed the model for the draft kind by now: it starts first.
    const engine::Renderer* model = m_packModel.Get();
    const engine::Material* material = model ? model->SharedMaterial().get() : nullptr;
    // Without a model or material the halves keep the colour they have.
    if (!material)
        return;
    for (const auto& half : {m_top, m_bottom})
        if (engine::ui::Image* image = half.Get())
            image->SetColor(material->GetMainColor());
}

void RevealPack::Open()
{
    // m_opening is not set back, so later cuts do nothing. An inactive pack returns before setting
    // it and can still open at a later cut.
    if (m_opening || !GetSceneObject()->ActiveInHierarchy())
        return;
    m_opening = true;
    if (engine::SceneObject* hint = m_hint.Get())
        hint->SetActive(false);
    StartCoroutine(OpenRoutine());
}

engine::Routine RevealPack::OpenRoutine()
{
    auto* group = GetSceneObject()->GetComponent<engine::ui::CanvasGroup>();
    if (!group)
        group = GetSceneObject()->AddComponent<engine::ui::CanvasGroup>();
    // Held as a reference because the coroutine spans frames, in which the group may be destroyed.
    const engine::Ref<engine::ui::CanvasGroup> fade(group);
    std::pair<engine::Ref<engine::ui::Image>, engine::Vector2> halves[] = {{m_top, {0.0f, 0.0f}}, {m_bottom, {0.0f, 0.0f}}};
    // Start positions are read once; each frame then sets start plus offset, so rounding does not
    // add up.
    for (auto& [half, start] : halves)
        if (engine::ui::Image* image = half.Get())
            start = static_cast<engine::ui::RectTransform*>(image->GetTransform())->AnchoredPosition();
    for (float elapsed = 0.0f; elapsed < OPEN_SECONDS;) {
        co_yield engine::NextFrame;
        elapsed += engine::Time::DeltaTime();
        // Capped for a long last frame: 0.6 s of 0.5 s would give 1.2 and overshoot.
        const float done = std::min(elapsed / OPEN_SECONDS, 1.0f);
        float direction = 1.0f;
        for (const auto& [half, start] : halves) {
            if (engine::ui::Image* image = half.Get())
                static_cast<engine::ui::RectTransform*>(image->GetTransform())
                    ->SetAnchoredPosition(start + engine::Vector2{0.0f, direction * OPEN_TRAVEL * done});
            // Flipped outside the null check, so the bottom half moves down even without a top.
            // After 0.25 s the offsets are +80 and -80 and the alpha is 0.5.
            direction = -direction;
        }
        if (engine::ui::CanvasGroup* live = fade.Get())
            live->SetAlpha(1.0f - done);
    }
    GetSceneObject()->SetActive(false);
}
