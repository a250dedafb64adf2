/*
 * Builds and runs a popup that shows one launch record's message above a button that closes it.
 * LaunchPopup puts the record into a static slot and asks the transition manager for the scene,
 * whose builder Register has handed to the scene manager. Start reads the slot to fill the label
 * that BuildPopup created, and OnDestroy empties it. The slot holds one record at a time, shared
 * by all instances.
 */
#include "match/SalaryCapReachedPopUp.h"

#include <vector>

#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"

namespace {

// Cuts the message at each blank line: "a\n\nb" gives "a" and "b", and a message without a
// separator, even an empty one, gives a single part. The parts are views into the caller's
// characters and must not outlive them.
std::vector<std::string_view> SplitKeys(std::string_view message)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = message.find("\n\n"); at != std::string_view::npos; at = message.find("\n\n")) {
        parts.push_back(message.substr(0, at));
        message.remove_prefix(at + 2);
    }
    parts.push_back(message);
    return parts;
}

// Makes the node fill the part of its parent between the two anchors; the zero offsets put its
// edges exactly on them. Anchors {0.1, 0.35} and {0.9, 0.65} cover 80% of the width and 30% of the
// height. The cast is unchecked, so the node must have a RectTransform.
engine::ui::RectTransform& Stretch(engine::SceneObject& node, engine::Vector2 anchorMin, engine::Vector2 anchorMax)
{
    auto& rect = static_cast<engine::ui::RectTransform&>(*node.GetTransform());
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin({});
    rect.SetOffsetMax({});
    return rect;
}

engine::ui::Text& Label(engine::SceneObject& node)
{
    auto* text = node.AddComponent<engine::ui::Text>();
    text->SetFont(engine::ui::Font::Default());
    text->SetFontSize(48.0f);
    text->SetColor(engine::Color::White());
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // Keeps text out of raycasts, so a tap on the button's caption reaches the button behind it.
    text->SetRaycastTarget(false);
    return *text;
}

// A dimmed screen that takes the taps, the message on a panel and the button that closes it.
void BuildPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(SalaryCapReachedPopUp::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    root->AddComponent<engine::ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto* popup = root->AddComponent<SalaryCapReachedPopUp>();
    engine::SceneObject* panel = engine::ui::CreateUIObject("Panel", root->GetTransform());
    Stretch(*panel, {0.1f, 0.35f}, {0.9f, 0.65f});
    panel->AddComponent<engine::ui::Image>()->SetColor({0.16f, 0.22f, 0.4f, 1.0f});
    engine::SceneObject* message = engine::ui::CreateUIObject("PopUpText", panel->GetTransform());
    Stretch(*message, {0.05f, 0.35f}, {0.95f, 0.95f});
    // Start writes the message through this reference.
    popup->m_popUpText = engine::Ref<engine::ui::Text>(&Label(*message));
    engine::SceneObject* close = engine::ui::CreateUIObject(SalaryCapReachedPopUp::CLOSE_BUTTON, panel->GetTransform());
    Stretch(*close, {0.3f, 0.06f}, {0.7f, 0.28f});
    auto* image = close->AddComponent<engine::ui::Image>();
    image->SetColor({0.96f, 0.55f, 0.1f, 1.0f});
    auto* button = close->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    button->OnClick().AddListener([] {
        // Looked up at the tap rather than captured, so the listener holds no pointer to the
        // manager and does nothing when there is none.
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ClosePopup(SalaryCapReachedPopUp::SCENE_NAME);
    });
    engine::SceneObject* label = engine::ui::CreateUIObject("Text", close->GetTransform());
    Stretch(*label, {0.0f, 0.0f}, {1.0f, 1.0f});
    Label(*label);
    label->AddComponent<LocaliseText>()->m_key = SalaryCapReachedPopUp::CLOSE_KEY;
}

}  // namespace

// Drops the first and last characters whatever they are, then removes "ID_" wherever it stands, so
// "[ID_GRID_A]" becomes "GRA". Text shorter than two characters gives an empty key.
std::string SalaryCapReachedPopUp::StripKey(std::string_view text)
{
    std::string key = text.size() >= 2 ? std::string(text.substr(1, text.size() - 2)) : std::string();
    StringUtils::ReplaceAll(key, "ID_", "");
    return key;
}

std::optional<SalaryCapReachedPopUp::SalaryCapReachedPopUpData>& SalaryCapReachedPopUp::Slot()
{
    static std::optional<SalaryCapReachedPopUpData> s_data;
    return s_data;
}

void SalaryCapReachedPopUp::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildPopup);
}

void SalaryCapReachedPopUp::LaunchPopup(SalaryCapReachedPopUpData launchData)
{
    // Stored before the popup is requested, because Start finds its message only here. A later
    // launch overwrites the record.
    Slot() = std::move(launchData);
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(SCENE_NAME);
}

std::string SalaryCapReachedPopUp::BuildMessage(const SalaryCapReachedPopUpData& data,
                                                const std::function<std::string(std::string_view)>& translate)
{
    // One valid limit leaves at most one complaint, so the whole message is treated as a single
    // key.
    if (data.IsDeckSizeValid || data.IsTeamValueValid)
        return translate(StripKey(data.Message));
    std::string text = TWO_KEY_TEMPLATE;
    const std::vector<std::string_view> parts = SplitKeys(data.Message);
    // The first part replaces "%i" and later parts "%s", which keeps the order of the message
    // whatever the keys are.
    for (std::size_t i = 0; i < parts.size(); ++i)
        StringUtils::ReplaceAll(text, i == 0 ? "%i" : "%s", translate(StripKey(parts[i])));
    return text;
}

void SalaryCapReachedPopUp::Start()
{
    // A popup opened without a launch record keeps its label as built.
    if (!Slot())
        return;
    m_textKey = TWO_KEY_TEMPLATE;
    const std::string text = BuildMessage(*Slot(), [](std::string_view key) {
        using Tarnby::Localisation::LocalisationManager;
        return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : std::string(key);
    });
    if (engine::ui::Text* label = m_popUpText.Get())
        label->SetText(text);
}

void SalaryCapReachedPopUp::OnDestroy()
{
    // Forgets the record, so a popup opened later without a launch does not show an old message.
    Slot().reset();
}
