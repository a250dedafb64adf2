#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"

class CardInstance;
class DeckData;
class FlexibleUIData;
class StripColors;
class Strips;
class UIAnimationComp;
class UITeamColorButton;
class UITeamStripButton;
struct StripColor;

namespace engine {
class Camera;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

/// The team customisation screen: the team's name, a paged grid of strips and one of colour sets
/// on two tabs, and the 3D athlete wearing the current choice. A colour set applies and saves at
/// once; a strip is only previewed until it is equipped or bought.
class CustomiseMenu : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "CustomiseMenu";
    static constexpr const char* INTRO_ANIM = "customise_menu_in";
    static constexpr const char* ATHLETE_IDLE = "player_idle01_customiseSource";
    static constexpr float ATHLETE_CROSSFADE = 0.2f;
    /// Premium strips are listed above this fame level.
    static constexpr int PREMIUM_STRIPS_FAME_LEVEL = 4;

    enum class Tabs : int { Strips = 0, Colors = 1 };
    enum class BuyButtonKind : int { Buy = 0, Equip = 1 };

    /// Raised when the screen's intro animation has ended.
    static inline engine::Event<> WindowIntroAnimFinished;

    void ChangeTab(int tabIndex);
    void NextPageOnClick();
    void PrevPageOnClick();
    void OnBuyButtonClicked(int kindOfClickedButton);
    void TeamColorChanged(int id);
    void TeamStripChanged(int id);
    void OnUpdateInputBoxText();
    void SetTeamName();

    int IdColorSelected() const { return m_idColorSelected; }
    int IdStripSelected() const { return m_idStripSelected; }
    /// None when the id is not a row of the colour table.
    const StripColor* ColorSelected() const;
    /// The price as "{0:n0}" shows it: whole, with the current culture's group separators.
    static std::string FormatPrice(int cost);

    // Set by the scene.
    engine::Ref<engine::SceneObject> m_stripsNode, m_colorsNode;
    engine::Ref<engine::ui::InputField> m_txtTeamName;
    engine::Ref<engine::SceneObject> m_tabStripsOn, m_tabStripsOff, m_tabColorsOn, m_tabColorsOff;
    engine::Ref<engine::ui::Text> m_pageNum;
    engine::Ref<engine::SceneObject> m_buyButton, m_equipButton, m_equippedButton;
    engine::Ref<engine::ui::Text> m_buyText, m_buyTextOutline;
    std::shared_ptr<const engine::Template> m_colorButtonTemplate, m_stripButtonTemplate;
    std::shared_ptr<Strips> m_strips;
    std::shared_ptr<StripColors> m_teamColors;
    std::shared_ptr<FlexibleUIData> m_skinData;
    engine::Ref<engine::Camera> m_renderCamera;
    engine::Ref<engine::SceneObject> m_athlete;
    engine::Ref<UIAnimationComp> m_animComponent;

    // State.
    DeckData* m_playerDeck = nullptr;
    std::vector<std::shared_ptr<CardInstance>> m_playerTeam;
    std::vector<engine::Ref<UITeamStripButton>> m_stripButtons;
    std::vector<engine::Ref<UITeamColorButton>> m_colorButtons;
    Tabs m_currentTab = Tabs::Strips;
    int m_totalPages = 0;
    int m_currentPage = 0;
    int m_idColorSelected = 0;
    int m_idStripSelected = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateStripButtons();
    void CreateColorButtons();
    void RefreshStripButtons();
    void RefreshColorButtons();
    void UpdateBuyButtonState(int selected, int equipped);
    void UpdatePageText();
    void ShowAthlete();
    void ReskinAthlete();
    void DestroyAthlete();
    bool StripIsOwned(int id) const;
    int StripCost(int id) const;
    void EquipSelectedStrip();
    static void SaveAll();
};
