#pragma once

#include <functional>
#include <vector>

#include "cards/feed/FeedMenuTutorial.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFInteractablesInfo.h"

class FeedMenu;
class GridLayoutPages;
class NUFFinger;
class UIAnimationComp;
class UIChangeSceneAnimated;
namespace engine {
class Camera;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

/// The new-user flow's script of the feed screen: the player drags a base card and two
/// variable-XP cards into their slots and feeds; the silver is topped up when short, and the
/// finished feed moves the main path on to multiplayer with a gift in the inbox. Main thread only.
class NUFFeedMenuScene : public NUFController<NUFFeedMenuScene>, public IFeedMenuTutorial
{
public:
    using FeedState = NUFSinglePlayerPathContext::SPPFeedState;

    static constexpr const char* OBJECT_NAME = "NUFFeedMenuScene";
    static constexpr const char* NEWEST_CARD_MARK = " <<Gold>>";
    /// The grid must show more than this many cards for the lesson to run.
    static constexpr int MIN_GRID_CHILDREN = 7;
    static constexpr float FEED_BUTTON_SAFETY_SECONDS = 1.0f;
    static constexpr int GIFT_PREMIUM_CURRENCY = 250;
    static constexpr const char* GIFT_TITLE = "[ID_INSTALL_GIFT_TITLE]";
    static constexpr const char* GIFT_BODY = "[ID_INSTALL_GIFT_BODY]";

    /// The script under the feed screen's root, pointed at its slots, feed button and grid, the
    /// page buttons as the controls it switches off; call from the scene's builder.
    static NUFFeedMenuScene* AddToFeedMenu(engine::SceneObject& root, FeedMenu& screen);

    static bool ShouldPerformFeedStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Feed; }

    void Initialise(FeedMenu& screen) override;
    void Initialise() override { NUFController<NUFFeedMenuScene>::Initialise(); }
    void OnFeedFinished() override;
    void OnWindowIntroAnimFinished();
    void OnFeedCardSelected();
    void OnFeedButtonClicked();
    void ForceSelectBaseCard();
    void ForceSelectFeedCard();
    void ForceFeed();
    void SetAllDragInteractable(bool value);

    NUFFinger* Finger() const { return m_finger.Get(); }
    bool AthleteWasFed() const { return m_athleteWasFed; }

    // Set up with the screen.
    engine::Ref<engine::SceneObject> m_fingerCanvasParent;
    engine::Ref<engine::Camera> m_fingerCamera;
    engine::Ref<FeedMenu> m_feedMenu;
    engine::Ref<engine::SceneObject> m_baseCard;
    std::vector<engine::Ref<engine::SceneObject>> m_feedNodes = std::vector<engine::Ref<engine::SceneObject>>(2);
    engine::Ref<UIChangeSceneAnimated> m_windowTransitions;
    engine::Ref<engine::ui::Button> m_feedButton;
    engine::Ref<UIAnimationComp> m_ConfirmButtonAnimation;
    engine::Ref<GridLayoutPages> m_gridLayout;
    NUFInteractablesInfo m_feedMenuInteractables;

protected:
    void Awake() override;
    void OnStoryWindowClosed() override;
    void RemoveListeners() override;

private:
    void DisableAll();
    void LockScreen();
    /// The lesson cannot go on: the main path moves on and the screen is the player's again.
    void SkipLesson();
    std::vector<engine::SceneObject*> ActiveChildren() const;
    /// The first active widget of the grid that `accept` takes, turning the pages when the current one has none.
    engine::SceneObject* FindOnPages(const std::function<bool(engine::SceneObject&)>& accept);
    engine::Routine FeedBtnInteractivitySafetyCheck();

    engine::Ref<NUFFinger> m_finger;
    bool m_shouldSelectFirstXpCard = true;
    bool m_athleteWasFed = false;
    bool m_listeningToFeedButton = false;
};
