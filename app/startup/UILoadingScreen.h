#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class IntVariable;
class OpponentManager;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// The loading overlay the app manager holds: three mutually exclusive panels (a generic spinner,
/// the panel while a match loads, the panel while the results load) and the team names on the
/// match panels. Main thread only.
class UILoadingScreen : public engine::Behaviour
{
public:
    /// Only when the generic panel is not already in that state: it takes `value`, both match
    /// panels the opposite.
    void ShowGenericLoading(bool value);
    /// Generic panel on, both match panels off, whatever their state.
    void ShowGenericLoading();
    void HideGenericLoading();
    /// As ShowGenericLoading for the match-in panel; the names are refreshed either way.
    void ShowGameLoadingIn(bool value);
    void ShowGameLoadingOut(bool value);
    /// The team names of the team manager on both match panels. The final scores stay as they are
    /// until the match results record exists.
    void UpdateScreenData();

    // Set up with the overlay.
    engine::Ref<engine::SceneObject> m_genericLoading;
    engine::Ref<engine::SceneObject> m_gameLoadingIn;
    engine::Ref<engine::SceneObject> m_gameLoadingOut;
    engine::Ref<engine::ui::Text> m_opponentTeamNameIn;
    engine::Ref<engine::ui::Text> m_playerTeamNameIn;
    engine::Ref<engine::ui::Text> m_opponentTeamNameOut;
    engine::Ref<engine::ui::Text> m_playerTeamNameOut;
    engine::Ref<engine::ui::Text> m_opponentScore;
    engine::Ref<engine::ui::Text> m_playerScore;
    std::shared_ptr<IntVariable> m_selectedMatchID;

private:
    engine::Ref<OpponentManager> m_opponentManager;
};
