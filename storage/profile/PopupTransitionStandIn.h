#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/ComponentSingleton.h"
#include "storage/profile/CloudSaveLinks.h"

/// The least of a transition manager that the cloud save needs: a popup stack over additively
/// loaded popup scenes, and the screen last asked for. Replaced by the app shell's transition
/// manager once that exists; nothing else depends on this class.
class PopupTransitionStandIn : public ComponentSingleton, public ICloudSaveTransitions
{
public:
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";

    /// A request for the popup on top, or a second error popup, is dropped. A popup scene is
    /// loaded when one is registered under the name; the name goes on the stack either way.
    void ShowPopup(std::string_view screenName) override;
    bool IsPopupVisible() const override { return !m_popups.empty(); }
    /// Takes the name off the stack and unloads its scene.
    void ClosePopup(std::string_view screenName) override;
    /// Loads the screen's scene when one is registered; remembers the name either way.
    void ChangeToScreen(std::string_view screenName, bool unloadResources, bool hudTabButton) override;
    void SetWaitingForCloudSync(bool waiting) override { m_waitingForCloudSync = waiting; }

    const std::vector<std::string>& Popups() const { return m_popups; }
    /// Every popup ever shown, in order.
    const std::vector<std::string>& PopupsShown() const { return m_popupsShown; }
    const std::string& CurrentScreen() const { return m_currentScreen; }
    bool WaitingForCloudSync() const { return m_waitingForCloudSync; }

private:
    std::vector<std::string> m_popups;
    std::vector<std::string> m_popupsShown;
    std::string m_currentScreen;
    bool m_waitingForCloudSync = false;
};
