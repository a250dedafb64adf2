/*
 * Runs the look and the action of a screenshot share, with callbacks linking the steps. Flash
 * comes first, its callback is expected to call On, and the end of sharing leads to Off. When the
 * animation, the sequence or the share service is absent, that step is skipped and the callback
 * still runs, so the chain is not left hanging.
 */
#include "match/PopupShare.h"

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "economy/ResultsLinks.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

}  // namespace

// `then` must not be empty, because the path without a sequence calls it unchecked.
void PopupShare::Flash(const std::string& sequenceName, std::function<void()> then) const
{
    UIAnimSequenceManager* manager = FindUIAnimSequenceManager();
    const std::shared_ptr<UIAnimSequence> sequence = manager ? manager->CreateSequence(false, sequenceName) : nullptr;
    if (!sequence) {
        then();
        return;
    }
    if (UIAnimationComp* live = m_anim.Get())
        sequence->AddAnimationEvent(live, std::string(m_prefix) + "_share_flash", false, 0.0f, -1.0f);
    // Added after the flash event, so the callback is queued behind the clip. Without an animation
    // it is the sequence's only event.
    sequence->AddCallbackEvent(std::move(then));
    sequence->StartSequence();
}

void PopupShare::On(std::function<void()> finished) const
{
    if (UIAnimationComp* live = m_anim.Get())
        live->PlayAnim(std::string(m_prefix) + "_share_on_nocode", false);
    ShowBadges();
    ShareScreen(std::move(finished));
}

// Unlike `then` in Flash, `finished` may be empty when nothing shares screenshots.
void PopupShare::ShareScreen(std::function<void()> finished, bool rotate)
{
    if (IResultsScreenshot* screenshots = FindSingleton<IResultsScreenshot>())
        screenshots->GAShareScreenshotOnClick(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, std::move(finished), rotate);
    else if (finished)
        finished();
}

void PopupShare::Off() const
{
    if (UIAnimationComp* live = m_anim.Get())
        live->PlayAnim(std::string(m_prefix) + "_share_off", false);
    HideBadges();
}

void PopupShare::ShowBadges() const
{
    // This build stands in for the Android one: its store badge shows.
    Show(m_googleBadge, true);
    Show(m_iosBadge, false);
}

void PopupShare::HideBadges() const
{
    Show(m_googleBadge, false);
    Show(m_iosBadge, false);
}
