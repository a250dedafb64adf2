/*
 * Tracks open popups by name and loads or unloads their scenes; a second list records each popup
 * shown and is not shortened by closing.
 */
#include "storage/profile/PopupTransitionStandIn.h"

#include <algorithm>

#include "engine/SceneManager.h"

void PopupTransitionStandIn::ShowPopup(std::string_view screenName)
{
    if (!m_popups.empty() && m_popups.back() == screenName)
        return;
    // Catches an error popup buried under another one, which the check of the top entry misses.
    if (screenName == ERROR_POPUP && std::find(m_popups.begin(), m_popups.end(), screenName) != m_popups.end())
        return;
    m_popups.emplace_back(screenName);
    m_popupsShown.emplace_back(screenName);
    if (engine::SceneManager::IsSceneRegistered(screenName))
        engine::SceneManager::LoadScene(screenName, engine::LoadSceneMode::Additive);
}

void PopupTransitionStandIn::ClosePopup(std::string_view screenName)
{
    // Searches from the bottom of the stack, so the entry removed need not be the top one.
    const auto found = std::find(m_popups.begin(), m_popups.end(), screenName);
    if (found == m_popups.end())
        return;
    m_popups.erase(found);
    (void)engine::SceneManager::UnloadScene(screenName);
}

void PopupTransitionStandIn::ChangeToScreen(std::string_view screenName, bool unloadResources, bool hudTabButton)
{
    (void)unloadResources;
    (void)hudTabButton;
    m_currentScreen = std::string(screenName);
    if (engine::SceneManager::IsSceneRegistered(screenName))
        engine::SceneManager::LoadScene(screenName);
}
