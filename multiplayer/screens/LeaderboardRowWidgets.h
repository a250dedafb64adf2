#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"

class UIAnimationComp;
class UICard;
namespace engine {
class SceneObject;
class Template;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

/// The widget steps both leaderboard screens take on their rows. Absent widgets are skipped.
class LeaderboardRowWidgets
{
public:
    static void Show(const engine::Ref<engine::SceneObject>& object, bool shown);
    static void Show(const engine::Ref<engine::ui::Text>& label, bool shown);
    static void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text);
    static void Play(const engine::Ref<UIAnimationComp>& animation, const std::string& clip);
    /// The screen was opened from a menu: a previous screen is set and is none of those a
    /// match leads through.
    static bool CameFromMenu();
    /// One badge of five by the ring level; the group is hidden when a badge is missing or the
    /// team has no rings.
    static void ShowRings(const engine::Ref<engine::SceneObject>& group,
                          const std::array<engine::Ref<engine::SceneObject>, 5>& badges, int rings);
    /// The card id of the captain of the player's default deck; none without that deck, -1 for
    /// a deck without a captain.
    static std::optional<int> PlayerCaptainCardId();
    /// A new card widget at the holder's origin, after the widgets of earlier fills are
    /// destroyed, so a row keeps one card; its card component, or none without a holder or template.
    static UICard* PlaceCardWidget(const engine::Ref<engine::SceneObject>& holder,
                                   const std::shared_ptr<const engine::Template>& widget);

    // The share: the opening clips on the screen, the capture, the closing clip. Each step's
    // `then` follows its clips' end, at once without clips or an animation sequence manager.
    static void PlayShareOpening(const engine::Ref<UIAnimationComp>& screen, std::function<void()> then);
    static void PlayShareClosing(const engine::Ref<UIAnimationComp>& screen, std::function<void()> then);
    /// The whole screen to the share sheet; `done` follows the capture (at once without a sheet).
    static void ShareScreen(std::function<void()> done);
    /// The store badge a screenshot carries: the Google one, or neither.
    static void ShowPlatformBadges(const engine::Ref<engine::SceneObject>& google, const engine::Ref<engine::SceneObject>& ios,
                                   bool shown);

    /// The back button: the mode select while the event runs, else the no-tournament screen.
    static void Back();
    /// After the screen's outro: the results outro leads to the mode select, the menu outro
    /// goes back; any other clip does nothing.
    static void AfterOutro(const std::string& outroClip);
};
