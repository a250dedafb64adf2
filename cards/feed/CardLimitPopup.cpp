/*
 * Builds the card-limit popup in code, shows how full the collection is and sells extra places for
 * premium currency. Register ties the scene name to Build, which creates the parts and hands their
 * references to the component. Start then fills the labels through GAOnCardLimitPopupEnter. A
 * click on the increase button checks funds and services, charges, raises the maximum and ends in
 * OnMaxDeckSizeChanged, which the maximum-changed event also reaches. Both routes share m_closing,
 * so one opening sells at most once and closes once.
 */
#include "cards/feed/CardLimitPopup.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TextAsset.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/GameDataUtils.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

namespace {

constexpr const char* CLIP_ASSET = "UIAnim/CardLimitPopup/CardLimit";
constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(CardLimitPopup::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    // The root stays inactive until the parts and references below are in place, and switching it
    // on is the last step. Start reads those label references, so a new part belongs between the
    // two SetActive calls.
    root->SetActive(false);
    auto* popup = root->AddComponent<CardLimitPopup>();
    SceneObject* count = Part(*root, "CardLimit");
    popup->m_cardLimit = count->AddComponent<engine::ui::Text>();
    auto* blink = count->AddComponent<UIAnimationComp>();
    // A missing clip file is logged and the popup is still built; the purchase does not depend on
    // the blink.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(CLIP_ASSET))
        UIAnimClipLoader::LoadInto(*blink, text->Text(), CLIP_ASSET);
    else
        engine::Console::Error(std::string("CardLimitPopup: the clips '") + CLIP_ASSET + "' could not be loaded");
    popup->m_cardLimitAnimComponent = blink;
    popup->m_deckSizeIncrease = Part(*root, "DeckSizeIncrease")->AddComponent<engine::ui::Text>();
    popup->m_deckSizeIncreaseCost = Part(*root, "DeckSizeIncreaseCost")->AddComponent<engine::ui::Text>();
    SceneObject* increase = Part(*root, "IncreaseButton");
    increase->AddComponent<engine::ui::Image>();
    auto* button = increase->AddComponent<engine::ui::Button>();
    button->OnClick().AddListener(popup, &CardLimitPopup::GACardLimitIncreaseOnClick);
    popup->m_increaseButton = button;
    SceneObject* close = Part(*root, "CloseButton");
    close->AddComponent<engine::ui::Image>();
    auto* closeButton = close->AddComponent<engine::ui::Button>();
    auto* back = close->AddComponent<UIChangeSceneButton>();
    closeButton->OnClick().AddListener(back, &UIChangeSceneButton::DoBack);
    popup->m_uiChangeSceneButton = back;
    root->SetActive(true);
}

}  // namespace

void CardLimitPopup::Register() { engine::SceneManager::RegisterScene(SCENE_NAME, Build); }

// Lists the two clips ShowCardLimit plays; a further clip played there has to be added here to be
// checked.
bool CardLimitPopup::CheckContent() { return UIAnimClipLoader::HasClips(CLIP_ASSET, {BLINK, BLINK_RESET}, "card-limit popup"); }

void CardLimitPopup::ShowCardLimit(engine::ui::Text* text, engine::ui::Image* icon, UIAnimationComp* blink)
{
    const int count = GameDataUtils::GetDeckSize();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // Without a live user state the maximum counts as 0, so a count above zero reads as over the
    // limit. The comparison is strict: 120 of 115 is over, 115 of 115 is not.
    const int max = user ? user->GetMaxDeckSize() : 0;
    const bool over = count > max;
    if (text) {
        text->SetText(std::to_string(count) + "/" + std::to_string(max));
        text->SetColor(over ? RED : WHITE);
    }
    if (icon)
        icon->SetColor(over ? RED : WHITE);
    if (!blink)
        return;
    if (over) {
        // The method can run again while the label is already blinking; the test keeps a running
        // blink from being started anew.
        if (!blink->IsAnimationPlaying(BLINK))
            blink->PlayAnimByName(BLINK);
    } else if (blink->IsAnimationPlaying(BLINK)) {
        // The reset clip follows a blink that was really running, so a label that never blinked
        // gets no reset.
        blink->StopAnim(BLINK);
        blink->PlayAnimByName(BLINK_RESET);
    }
}

void CardLimitPopup::OnEnable()
{
    // The flag pairs each Add with one Remove, however often the component is enabled or disabled.
    if (!m_listening) {
        SetMaxDeckSizeService::MaxDeckSizeChanged.Add(this, &CardLimitPopup::OnMaxDeckSizeChanged);
        m_listening = true;
    }
}

void CardLimitPopup::OnDisable()
{
    if (m_listening) {
        SetMaxDeckSizeService::MaxDeckSizeChanged.Remove(this, &CardLimitPopup::OnMaxDeckSizeChanged);
        m_listening = false;
    }
}

void CardLimitPopup::Start()
{
    GAOnCardLimitPopupEnter();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->RefreshTeamText();
        hud->RefreshVIPText();
    }
}

void CardLimitPopup::GAOnCardLimitPopupEnter()
{
    ShowCardLimit(m_cardLimit.Get(), nullptr, m_cardLimitAnimComponent.Get());
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const int max = user ? user->GetMaxDeckSize() : 0;
    // Shows the maximum after a purchase, not the number of places bought: 245 gives "250".
    SetLabel(m_deckSizeIncrease, std::to_string(max + PLACES_PER_PURCHASE));
    SetLabel(m_deckSizeIncreaseCost, std::to_string(PRICE));
}

void CardLimitPopup::GACardLimitIncreaseOnClick()
{
    if (m_closing)
        return;
    UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return;
    // The popup stays open and m_closing stays false here, so the player can come back from the
    // store and click again.
    if (!Wallet::CanAfford(user, "PREMIUM_CURRENCY", PRICE)) {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(STORE_POPUP);
        return;
    }
    // Both services are looked up before the charge, so a missing one cannot leave the price taken
    // and no places given.
    auto* charge = FindGameService<ModifyPremiumCurrencyTask>();
    auto* places = FindGameService<SetMaxDeckSizeService>();
    if (!charge || !places) {
        engine::Console::Error("CardLimitPopup: the purchase services are missing", this);
        return;
    }
    const int max = user->GetMaxDeckSize();
    // Charged first: the places are only given once the price was really taken.
    if (!charge->ModifyPremiumCurrency(-PRICE, false, 0.0)) {
        engine::Console::Error("CardLimitPopup: the price could not be taken; no places added", this);
        return;
    }
    places->SetMaxDeckSize(max + PLACES_PER_PURCHASE);
    // Closes the popup without relying on the event. If SetMaxDeckSize has already raised it,
    // m_closing is set and this call returns at once.
    OnMaxDeckSizeChanged();
}

void CardLimitPopup::OnMaxDeckSizeChanged()
{
    if (m_closing)
        return;
    m_closing = true;
    if (engine::ui::Button* button = m_increaseButton.Get())
        button->SetInteractable(false);
    // The callback holds its own reference to the button component instead of the popup, so it
    // touches no popup member when the sequence runs it later.
    const engine::Ref<UIChangeSceneButton> back = m_uiChangeSceneButton;
    auto close = [back] {
        if (UIChangeSceneButton* live = back.Get())
            live->DoBack();
    };
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    // With no sequence manager the popup goes back immediately; otherwise the same step runs as a
    // sequence callback.
    if (!sequences) {
        close();
        return;
    }
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "");
    sequence->AddCallbackEvent(close);
    sequence->StartSequence();
}
