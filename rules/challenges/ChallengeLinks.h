#pragma once

// What the challenges ask of the challenges popup, which is built after them. The popup's
// component implements it on the popup's root object, named POPUP_ROOT.
class IChallengePopup
{
public:
    static constexpr const char* POPUP_ROOT = "challenges";

    virtual ~IChallengePopup() = default;
    /// Redraws the four slots.
    virtual void UpdateUI() = 0;
};
