/*
 * Builds the evolve popup's scene in code and registers it with the card template it uses.
 * Registration only stores the two builder functions under their names; the scene builder later
 * creates the node tree, hands its parts to the popup component and activates the root last. The
 * template has to be registered before the scene is built, because the builder loads it by name.
 */
#include <memory>
#include <string>

#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/LocaliseText.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/evolve/EvolveMenuScene.h"
#include "cards/evolve/EvolvePopup.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

constexpr const char* CARD_TEMPLATE = "EvolvePopupCard";

// The cast is used unchecked: it relies on CreateUIObject giving the node a RectTransform.
SceneObject* Part(SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position)
{
    SceneObject* node = engine::ui::CreateUIObject(name, parent.GetTransform());
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(node->GetTransform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
}

void BuildCard(SceneObject& card)
{
    auto* rect = card.AddComponent<engine::ui::RectTransform>();
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)))
        layout->Build(card);
    // Set after the layout has been built, so this size wins over one the layout may have set.
    rect->SetSizeDelta({180.0f, 240.0f});
    card.AddComponent<CardButtonProperties>();
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(EvolvePopup::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    // Kept inactive while the fields are filled, because the popup's Start refreshes from them at
    // once.
    root->SetActive(false);
    auto* popup = root->AddComponent<EvolvePopup>();
    // The refresh uses the shared instance, so one is made here only when none exists yet.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*Part(*root, "CardUITools", {}, {})->AddComponent<CardUITools>());
    // The refresh looks this holder up by type and creates no material cards without it.
    Part(*root, "CardHolder", {}, {})->AddComponent<UICardHolder>();
    popup->m_CardMed = engine::Resources::Load<engine::Template>(CARD_TEMPLATE);
    popup->m_evoCardID = EvolveMenuScene::EvoCardId();
    popup->m_athleteNode = Part(*root, "Athlete", {180.0f, 240.0f}, {-360.0f, 60.0f});
    popup->m_textCardName = Part(*root, "Name", {300.0f, 40.0f}, {-360.0f, -100.0f})->AddComponent<engine::ui::Text>();
    SceneObject* materials = Part(*root, "Materials", {720.0f, 200.0f}, {120.0f, 80.0f});
    // Slot centres run from -300 for the first to -300 + 120 * 5 = 300 for the sixth; slots 110
    // wide in steps of 120 leave gaps of 10.
    for (int i = 0; i < EvolvePopup::MAX_EVO_ITEMS_REQUIRED; ++i) {
        SceneObject* slot = Part(*materials, "Material" + std::to_string(i), {110.0f, 150.0f}, {-300.0f + 120.0f * static_cast<float>(i), 0.0f});
        slot->SetActive(false);
        popup->m_evoPopupCardNodes.emplace_back(slot);
        // A child of its slot, so it is hidden along with it. Slot and text are added in the same
        // pass because the refresh addresses both lists with one index.
        SceneObject* missing = Part(*slot, "Missing", {110.0f, 30.0f}, {0.0f, -90.0f});
        missing->AddComponent<engine::ui::Text>();
        missing->AddComponent<LocaliseText>()->SetKey("EVO_MATERIAL_MISSING");
        missing->SetActive(false);
        popup->m_txtMaterialCondition.emplace_back(missing);
    }
    popup->m_evoCostText = Part(*root, "Cost", {200.0f, 40.0f}, {120.0f, -60.0f})->AddComponent<engine::ui::Text>();
    SceneObject* ready = Part(*root, "Readiness", {500.0f, 40.0f}, {120.0f, -110.0f});
    ready->AddComponent<engine::ui::Text>();
    popup->m_textCardReady = ready->AddComponent<LocaliseText>();
    SceneObject* confirm = Part(*root, "ConfirmButton", {220.0f, 70.0f}, {120.0f, -190.0f});
    confirm->AddComponent<engine::ui::Image>();
    auto* button = confirm->AddComponent<engine::ui::Button>();
    button->OnClick().AddListener(popup, &EvolvePopup::EvolveConfirmOnClick);
    popup->m_confirmButton = button;
    root->SetActive(true);
}

}  // namespace

void EvolvePopup::Register()
{
    engine::Resources::AddTemplate(CARD_TEMPLATE, BuildCard);
    engine::SceneManager::RegisterScene(SCENE_NAME, Build);
}
