#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class DailyCupManager;
class DailyCupManagerSave;
class PostMatchInterstitial;
class StripColors;
class UICard;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

/// One match of the cup on the select screen; every widget may be absent.
struct DailyCupNode
{
    engine::Ref<engine::SceneObject> m_btnCurrentObj, m_btnCompletedObj, m_btnLockedObj;
    engine::Ref<engine::ui::Button> m_nodeBtn;
    engine::Ref<engine::SceneObject> m_cardHolder;
    engine::Ref<UICard> m_uiCard;
    std::vector<engine::Ref<engine::ui::Text>> m_teamNameTexts;
    std::vector<engine::Ref<engine::ui::Text>> m_currencyAmountTexts;
    std::vector<engine::Ref<engine::SceneObject>> m_arrowNextCup;
};

/// "DailyCupMatchSelectMenu": the cup's four matches, each with its opponent's team and captain
/// (in the opponent's colours) or "???", its reward and its state (completed, current, locked),
/// only the current one playable; the time left follows every frame. After a match it offers the
/// interstitial on high-category devices. Main thread only.
class DailyCupLuaFunctions : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "DailyCupMatchSelectMenu";
    static constexpr const char* UNKNOWN_TEAM = "???";

    /// The screen's scene: the component over named widgets.
    static void Register();

    // Set up with the scene; the manager's record and the data controller's colours when not set.
    std::shared_ptr<DailyCupManagerSave> m_dailyCupManagerSave;
    std::array<DailyCupNode, 4> m_dailyCupNodes;
    engine::Ref<engine::ui::Text> m_timerText;
    std::shared_ptr<const StripColors> m_teamColors;
    engine::Ref<PostMatchInterstitial> m_interstitial;

    void InitialiseDailyCupMatchSelectUI();
    void GAOnDailyCupMatchSelectMatchClick(int index);
    void HideBackgroundStadium();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    DailyCupManager* Manager();
    void ShowNode(int index, int nextIndex, const DailyCupManagerSave& save, const StripColors* colours);

    engine::Ref<DailyCupManager> m_dailyCupManager;
};
