#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"

class NUFFinger;
namespace engine {
class SceneObject;
}

/// Walks a new player's main paths in the running game as a player would: it finds a button by
/// its object name or its label, checks that it is on screen and the topmost thing under its
/// centre, and taps there through the engine's input queue, the way the window's mouse does
/// (press one frame, release the next). After each tap it waits for what a player would see
/// change (a screen, a number) and fails naming the screen and the button when nothing does.
/// It stops at the end of the path or, given one, once that scene has loaded. Main thread only;
/// the walker's object is kept across scene loads.
class PlayerPath : public engine::Behaviour
{
public:
    enum class Outcome { Walking, Passed, Failed };

    /// The walker on a kept object of its own, started at once.
    static PlayerPath& Start(std::string untilScene = {}, std::string walk = {});
    /// The walks "--play-path NAME" takes besides the first start: "returning-save" leaves a save
    /// past the new-user flow, "vip-save" adds to such a save the VIP points of the second level;
    /// the others start from such a save at the main menu ("settings-kept" after "settings", in a
    /// new start).
    static const std::vector<std::string>& Walks();
    /// The screens the path reaches, in order.
    static const std::vector<std::string>& Scenes();

    Outcome Result() const { return m_outcome; }
    const std::string& Failure() const { return m_failure; }

    /// Tappable buttons (and toggles) now on screen whose object name or label is `nameOrLabel`
    /// (labels compared without case); the topmost first.
    static std::vector<engine::SceneObject*> FindButtons(const std::string& nameOrLabel);
    /// Where a tap lands on the object: the centre of its rectangle, when it is on screen.
    static std::optional<engine::Vector2> ScreenPoint(const engine::SceneObject& object);
    /// The object a tap at the point reaches (the handler of the topmost hit), or none.
    static engine::SceneObject* TapTarget(const engine::Vector2& point);
    /// The topmost raycast target under the point, or none.
    static engine::SceneObject* TopHit(const engine::Vector2& point);
    /// The text of the shown label whose object is named `path` ("Gold/Value": by its path's last parts).
    static std::optional<std::string> ShownText(const std::string& path);
    /// That label's digits as a number ("1,250" is 1250), when it shows any.
    static std::optional<long long> ShownNumber(const std::string& path);
    /// Whether a picture whose object is named `path` is shown.
    static bool Showing(const std::string& path);
    /// Whether a player can see the tutorial finger: shown, not faded out, a picture of it drawn.
    static bool FingerDrawn(const NUFFinger& finger);
    /// Where a drawn tutorial finger taps and what a tap there presses, while one shows a tap.
    static std::optional<std::pair<engine::Vector2, engine::SceneObject*>> FingerTap();
    /// The control a lesson lifts above its dimmer for the player to press, when it can be tapped.
    static engine::SceneObject* Highlighted();
    /// What is on screen to tap, for failure messages: "name 'label'" items.
    static std::string Tappables();
    /// The buttons on screen that cannot be tapped, each with the reason.
    static std::string Untappables();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Walk();
    engine::Routine FirstStart();
    /// From where the first start leaves a new player, follows each lesson of the new-user flow
    /// by what it draws (the story's Continue, the finger, the highlighted control) until the
    /// flow lets the player go; fails naming the lesson that waits with none of them on screen,
    /// or the hub screen that shows no tabs.
    engine::Routine FollowFlow();
    /// Then on as the same player, by the screens' own buttons: a campaign match, the draft menu,
    /// the store, the team hub, the feed and evolve screens.
    engine::Routine AfterFlow();
    /// Reads and closes the stories a screen shows as it opens.
    engine::Routine ReadStories();
    /// One step of a lesson: does what the lesson shows; false when it shows nothing to do.
    engine::Routine FollowCue(bool* acted);
    /// A picture of the next drawn frame into the walk's picture folder (DWK_PATH_SHOTS), if set.
    void Shot(const std::string& name);
    engine::Routine Store();
    engine::Routine Draft();
    /// On the card reveal, swipes the pack open once it has come in.
    engine::Routine OpenPack();
    /// Draws a card, then sells it on the sell screen.
    engine::Routine Sell();
    engine::Routine CampaignMatch();
    engine::Routine InboxTeamSettings();
    engine::Routine Inbox();
    engine::Routine Settings();
    engine::Routine Multiplayer();
    /// "multiplayer-lesson", online from the save the new-user flow's walk leaves: campaign matches
    /// by the screens' own buttons until the flow's multiplayer lesson starts, then the lesson as it
    /// shows itself, the first match against a rival to its results, and the hubs by their tabs.
    engine::Routine MultiplayerLesson();
    /// The multiplayer screens from where the lesson leaves the player to a rival's match played
    /// to the results.
    engine::Routine FirstRivalMatch();
    /// Each hub by its tab: reached, no lesson over it, its tabs shown.
    engine::Routine HubsByTabs();
    /// "returning-save" and "vip-save": what they write into the save.
    engine::Routine WriteSave();
    engine::Routine Named();
    /// From the team hub, the line-up editor by its button.
    engine::Routine OpenLineUp();
    engine::Routine LineupSwap();
    /// On the line-up editor, taps the first line-up card and reads it on the full-screen card.
    engine::Routine FullScreenCard();
    /// Picks up `from`, and once the drop target named `target` shows, drags it there and lets go.
    engine::Routine DragOnto(std::string screen, engine::SceneObject* from, std::string target);
    /// Presses on `from`, moves the pointer over a few frames to `to` and releases there.
    engine::Routine Drag(std::string screen, engine::SceneObject* from, engine::SceneObject* to);

    /// Taps the button on `screen` (one of the names or labels, tried in order).
    /// Taps the first of the buttons found; with `unlessScene`, does nothing once that scene has
    /// loaded (a screen that moves on by itself takes its buttons away).
    engine::Routine Tap(std::string screen, std::vector<std::string> button, std::string unlessScene = {});
    /// Waits until the scene is loaded; the failure names the screen and the last tapped button.
    engine::Routine Reach(std::string scene, int frames = 1800);
    /// Taps buttons from the list as they appear until the scene is loaded.
    engine::Routine TapUntil(std::string scene, std::vector<std::string> buttons, int frames);
    /// Plays a match to its end by taps and swipes (MatchPlayPath); with `lessons`, a lesson's
    /// power play only as its finger shows it.
    engine::Routine PlayMatch(std::string after, bool lessons = false);

    /// Online, the game asks for consent over the main menu once it has signed in, whenever that
    /// is: a player reads it and taps Accept, then taps again what the popup came over.
    engine::Routine AnswerConsent();
    /// Fails unless the popup keeps taps from the main menu under it.
    bool BehindPopupCovered(const std::string& popup);
    bool Done() const { return m_outcome != Outcome::Walking; }
    void Fail(const std::string& why);
    void Reached(const std::string& scene);

    std::string m_untilScene;
    std::string m_walk;
    Outcome m_outcome = Outcome::Walking;
    std::string m_failure;
    std::string m_lastTap;
    // Where the last tap was and what it looked for, to tap again after a popup swallowed it.
    std::string m_lastTapScreen;
    std::vector<std::string> m_lastTapButtons;
    // The cards the last draft drew.
    std::size_t m_cardsDrawn = 0;
    // Where the lesson pictures go, and how many were taken.
    std::string m_shotDir;
    int m_shots = 0;
    // Set once the string tables are in.
    bool m_stringsIn = false;
    engine::ListenerId m_stringsListener = 0;
};
