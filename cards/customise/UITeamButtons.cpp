/*
 * Implements the colour-set and strip buttons of the customise menu, whose marks are scene objects
 * switched on and off. A tap raises a static event with the button's id; the started buttons of
 * that kind drop their selected mark, then the tapped one sets its own. Clash marks come from
 * outside calls that pass in the selected strip or the worn colour set. Selected and excluded
 * states are not stored but read back from whether the mark is active.
 */
#include "cards/customise/UITeamButtons.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gamedata/teams/StripColors.h"

namespace {

// Does nothing when the node is unset or gone, so a button may lack some of its marks.
void Show(const engine::Ref<engine::SceneObject>& node, bool visible)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(visible);
}

bool Shown(const engine::Ref<engine::SceneObject>& node)
{
    const engine::SceneObject* live = node.Get();
    return live && live->ActiveSelf();
}

void Tappable(const engine::Ref<engine::ui::Button>& button, bool tappable)
{
    if (engine::ui::Button* live = button.Get())
        live->SetInteractable(tappable);
}

}  // namespace

// Subscribes only once the button has started; until then a tap elsewhere does not clear its mark.
void UITeamColorButton::Start() { OnTeamColorChanged.Add(this, &UITeamColorButton::DisableOnBtn); }

// The event is static and outlives the button, so the listener has to be removed here.
void UITeamColorButton::OnDestroy() { OnTeamColorChanged.Remove(this, &UITeamColorButton::DisableOnBtn); }

void UITeamColorButton::PrimaryColor(const engine::Color& colour)
{
    m_primaryColor = colour;
    SetPrimaryColor();
}

void UITeamColorButton::SecondaryColor(const engine::Color& colour)
{
    m_secondaryColor = colour;
    SetSecondaryColor();
}

void UITeamColorButton::SetPrimaryColor()
{
    if (engine::ui::Image* image = m_primaryImage.Get())
        image->SetColor(m_primaryColor);
}

void UITeamColorButton::SetSecondaryColor()
{
    if (engine::ui::Image* image = m_secondaryImage.Get())
        image->SetColor(m_secondaryColor);
}

void UITeamColorButton::OnButtonClick()
{
    // Raising comes first because this button listens too: the event clears its mark, and the next
    // call sets it again. The other order would leave nothing selected.
    OnTeamColorChanged.Raise(m_id);
    SetButtonSelected();
}

void UITeamColorButton::CheckIfExcluded(int stripId)
{
    // Resets to the allowed state first, so a clash with an earlier strip does not linger.
    Show(m_invalidCombo, false);
    Tappable(m_button, true);
    if (std::find(m_excludedByStrips.begin(), m_excludedByStrips.end(), stripId) != m_excludedByStrips.end()) {
        Show(m_invalidCombo, true);
        Tappable(m_button, false);
    }
}

void UITeamColorButton::SetButtonSelected() { Show(m_btnOn, true); }

void UITeamColorButton::DisableOnBtn(int) { Show(m_btnOn, false); }

bool UITeamColorButton::IsSelected() const { return Shown(m_btnOn); }

bool UITeamColorButton::IsExcluded() const { return Shown(m_invalidCombo); }

void UITeamStripButton::Start() { OnTeamStripChanged.Add(this, &UITeamStripButton::DisableOnBtn); }

void UITeamStripButton::OnDestroy() { OnTeamStripChanged.Remove(this, &UITeamStripButton::DisableOnBtn); }

void UITeamStripButton::SetStripIcon(std::shared_ptr<engine::Sprite> sprite)
{
    if (engine::ui::Image* icon = m_iconStrip.Get())
        icon->SetSprite(std::move(sprite));
}

void UITeamStripButton::SetupFreeButton()
{
    Show(m_unlockedIcon, true);
    Show(m_goldLockedIcon, false);
}

void UITeamStripButton::SetupPremiumButton()
{
    Show(m_unlockedIcon, false);
    Show(m_goldLockedIcon, true);
    SetPremiumColor();
}

void UITeamStripButton::SetPremiumColor()
{
    for (const auto& image : {m_btnOffColor, m_btnOnColor})
        if (engine::ui::Image* live = image.Get())
            live->SetColor(PremiumColor);
}

// Without a colour set, the clash mark and tappability stay as they were. The selected mark is set
// for an equipped strip but never cleared here; that is left to the event.
void UITeamStripButton::Refresh(const StripColor* colours, bool unlocked, bool equipped)
{
    bool clashes = false;
    if (colours) {
        const auto& excluded = colours->m_excludePatterns;
        // An absent list means no clash; with a list of {2}, only the button with id 2 clashes.
        clashes = excluded && std::find(excluded->begin(), excluded->end(), m_id) != excluded->end();
        Show(m_invalidCombo, clashes);
        Tappable(m_button, !clashes);
    }
    if (equipped) {
        Show(m_equippedIcon, true);
        Show(m_unlockedIcon, true);
        Show(m_btnOn, true);
        Show(m_goldLockedIcon, false);
    } else {
        Show(m_equippedIcon, false);
        Show(m_unlockedIcon, unlocked);
        Show(m_goldLockedIcon, !unlocked);
    }
    // Has to come last, since it overrides the icons chosen above: a clashing strip shows no
    // status icon, even when equipped.
    if (clashes) {
        Show(m_equippedIcon, false);
        Show(m_unlockedIcon, false);
        Show(m_goldLockedIcon, false);
    }
}

void UITeamStripButton::OnButtonClick()
{
    OnTeamStripChanged.Raise(m_id);
    SetButtonSelected();
}

void UITeamStripButton::SetButtonSelected() { Show(m_btnOn, true); }

void UITeamStripButton::DisableOnBtn(int) { Show(m_btnOn, false); }

bool UITeamStripButton::IsSelected() const { return Shown(m_btnOn); }

bool UITeamStripButton::IsExcluded() const { return Shown(m_invalidCombo); }
