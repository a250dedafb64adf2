#pragma once

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

// What navigation asks of managers that land later or live in other folders. Each is implemented
// by its owner's component and found through the singleton registry by interface; while none is
// live, the call is skipped.

/// The HUD trays' depth changes around popups and screen changes.
class INavigationHUD
{
public:
    virtual ~INavigationHUD() = default;
    virtual void BringEnergyToBarDefaultZDepth() = 0;
    virtual void BringTopFrameToFront() = 0;
    virtual void BringEnergyBarToFront() = 0;
    virtual void BringTopFrameToDefaultZDepth() = 0;
};

/// The app manager's loading screens and background stadium.
class INavigationAppManager
{
public:
    virtual ~INavigationAppManager() = default;
    /// The loading overlay's object; null when there is none. Valid for the current frame.
    virtual engine::SceneObject* LoadingScreen() = 0;
    virtual void ShowGameLoadingInScreen(bool show) = 0;
    virtual void ShowGameLoadingOutScreen(bool show) = 0;
    virtual void ShowGenericLoadingScreen(bool show) = 0;
    /// Null when there is none.
    virtual engine::SceneObject* BackgroundStadiumChild() = 0;
    /// The stadium's camera component; null when there is none.
    virtual engine::Behaviour* BackgroundStadiumCamera() = 0;
};

/// The athlete factory: animated card portraits stop before a screen change.
class INavigationAthleteFactory
{
public:
    virtual ~INavigationAthleteFactory() = default;
    virtual void DisableAnimRenderByForce() = 0;
};

/// The match setup's cup: -1 for a multiplayer matchup, -2 for the daily cup, else a campaign cup.
class INavigationMatchSetup
{
public:
    virtual ~INavigationMatchSetup() = default;
    virtual int CurrentCupIndex() const = 0;
};
