#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"

class UIAnimationComp;

namespace engine {
class SceneObject;
}

/// The screenshot share of a popup: a flash clip, then the share-on clip and the platform badge
/// while the share runs, then the off clip with the badges hidden. The clips are the popup's
/// prefix + "_share_flash", "_share_on_nocode" and "_share_off" on its share animation.
struct PopupShare
{
    std::string_view m_prefix;
    engine::Ref<UIAnimationComp> m_anim;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;

    /// Plays the flash in a sequence of that name and calls `then` after it (at once without a
    /// sequence manager). `then` must check that its popup still lives.
    void Flash(const std::string& sequenceName, std::function<void()> then) const;
    /// The share-on look, then the share itself; `finished` runs when sharing has ended (at once
    /// when nothing shares screenshots).
    void On(std::function<void()> finished) const;
    void Off() const;
    void ShowBadges() const;
    void HideBadges() const;

    /// The one share path of every screen: captures the whole screen and offers it to share;
    /// `finished` runs when sharing has ended (at once when nothing shares screenshots).
    static void ShareScreen(std::function<void()> finished, bool rotate = false);
};

/// The share handlers of a popup, bound to its buttons: `Popup` gives its PopupShare through
/// Share() and names the flash's sequence in SHARE_SEQUENCE.
template <class Popup>
class PopupShareHandlers
{
public:
    void GAShareScreenshotOnClick()
    {
        Self().Share().Flash(std::string(Popup::SHARE_SEQUENCE), [self = engine::Ref<Popup>(&Self())] {
            if (Popup* live = self.Get())
                live->OnScreenshotOn();
        });
    }
    void OnScreenshotOn()
    {
        Self().Share().On([self = engine::Ref<Popup>(&Self())] {
            if (Popup* live = self.Get())
                live->EndScreenshotAnimation();
        });
    }
    void EndScreenshotAnimation() { Self().Share().Off(); }
    void ShowPlatformBadges() { Self().Share().ShowBadges(); }
    void HidePlatformBadges() { Self().Share().HideBadges(); }

private:
    Popup& Self() { return static_cast<Popup&>(*this); }
};
