#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"

struct StripColor;

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

/// A colour-set button of the customise menu: the set's two colours, its selected mark and the
/// clash mark shown when the selected strip cannot be worn with it.
class UITeamColorButton : public engine::Behaviour
{
public:
    /// A tap raises this with the button's id; every colour button then drops its selected mark.
    static inline engine::Event<int> OnTeamColorChanged;

    int Id() const { return m_id; }
    void Id(int id) { m_id = id; }
    const engine::Color& PrimaryColor() const { return m_primaryColor; }
    void PrimaryColor(const engine::Color& colour);
    const engine::Color& SecondaryColor() const { return m_secondaryColor; }
    void SecondaryColor(const engine::Color& colour);
    void SetPrimaryColor();
    void SetSecondaryColor();
    void SetExcludedStrips(std::vector<int> strips) { m_excludedByStrips = std::move(strips); }

    void OnButtonClick();
    /// Clash mark on and the button untappable when the strip is one the set cannot be worn with.
    void CheckIfExcluded(int stripId);
    void SetButtonSelected();
    void DisableOnBtn(int id);
    bool IsSelected() const;
    bool IsExcluded() const;

    int m_id = 0;
    std::vector<int> m_excludedByStrips;
    engine::Ref<engine::ui::Image> m_primaryImage, m_secondaryImage;
    engine::Ref<engine::SceneObject> m_btnOn, m_invalidCombo;
    engine::Ref<engine::ui::Button> m_button;
    engine::Color m_primaryColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_secondaryColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void Start() override;
    void OnDestroy() override;
};

/// A strip button of the customise menu: its icon, the free or premium look, and the equipped,
/// unlocked, gold-lock, selected and clash marks.
class UITeamStripButton : public engine::Behaviour
{
public:
    static inline engine::Event<int> OnTeamStripChanged;

    int Id() const { return m_id; }
    void Id(int id) { m_id = id; }
    void SetStripIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetupFreeButton();
    void SetupPremiumButton();
    void SetPremiumColor();
    /// The clash check against the colour set (none: nothing is tested), then the marks.
    void Refresh(const StripColor* colours, bool unlocked, bool equipped);
    void OnButtonClick();
    void SetButtonSelected();
    void DisableOnBtn(int id);
    bool IsSelected() const;
    bool IsExcluded() const;

    int m_id = 0;
    engine::Ref<engine::ui::Image> m_iconStrip, m_btnOffColor, m_btnOnColor;
    engine::Ref<engine::SceneObject> m_unlockedIcon, m_equippedIcon, m_goldLockedIcon, m_btnOn, m_invalidCombo;
    engine::Ref<engine::ui::Button> m_button;
    engine::Color PremiumColor{1.0f, 0.84f, 0.3f, 1.0f};

protected:
    void Start() override;
    void OnDestroy() override;
};
