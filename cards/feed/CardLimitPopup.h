#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIAnimationComp;
class UIChangeSceneButton;

/// The "CardLimitPopup": how full the collection is (owned cards plus inventory units against the
/// maximum deck size) and a purchase of five more places for premium currency. Closes itself
/// when the maximum changes.
class CardLimitPopup : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "CardLimitPopup";
    static constexpr const char* STORE_POPUP = "StorePopupVip";
    static constexpr const char* BLINK = "num_cardlimit_blink";
    static constexpr const char* BLINK_RESET = "num_cardlimit_blink_reset";
    static constexpr int PLACES_PER_PURCHASE = 5;
    static constexpr int PRICE = 40;

    /// Count "/" maximum in red and blinking over the limit, white otherwise; shared with the
    /// feed menu's card count. `icon` may be none.
    static void ShowCardLimit(engine::ui::Text* text, engine::ui::Image* icon, UIAnimationComp* blink);

    void GAOnCardLimitPopupEnter();
    /// Charges the price first and adds the places only when the charge went through.
    void GACardLimitIncreaseOnClick();
    void OnMaxDeckSizeChanged();

    engine::Ref<engine::ui::Text> m_cardLimit;
    engine::Ref<engine::ui::Text> m_deckSizeIncrease;
    engine::Ref<engine::ui::Text> m_deckSizeIncreaseCost;
    engine::Ref<engine::ui::Button> m_increaseButton;
    engine::Ref<UIChangeSceneButton> m_uiChangeSceneButton;
    engine::Ref<UIAnimationComp> m_cardLimitAnimComponent;

    static void Register();
    /// Logs an error for each clip the popup plays that its file lacks; true when none is missing.
    static bool CheckContent();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_listening = false;
    bool m_closing = false;
};
