/*
 * Turns the layout text into a node list and lays it over the match HUD. Load fetches and parses
 * the asset through FromText, and keeps the result for later calls; Apply then walks the nodes in
 * list order, finding or making each object before placing and styling it. CheckContent and Keys
 * go through the same Load, so they describe the layout that the scenes get. The kept layout is
 * shared static state, and Load hands out a pointer into it.
 */
#include "match/MatchLayout.h"

#include <set>

#include "app/ui/LayoutFields.h"
#include "app/ui/LocaliseText.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using LayoutFields::LeafName;
using LayoutFields::ParentPath;

// The parsing and its checks are ScreenLayout's; `error` is filled there and passed through
// untouched.
std::optional<MatchLayout> MatchLayout::FromText(std::string_view text, std::string& error)
{
    std::optional<ScreenLayout> layout = ScreenLayout::FromText(text, error);
    if (!layout)
        return std::nullopt;
    return MatchLayout{std::move(*layout)};
}

const MatchLayout* MatchLayout::Load()
{
    const auto text = engine::Resources::Load<engine::TextAsset>(std::string(ASSET_NAME));
    if (!text) {
        engine::Console::Error("Match: the window layout \"" + std::string(ASSET_NAME) + "\" is missing");
        return nullptr;
    }
    // Every match scene reads the same text: the last one read is kept with what it gave.
    static std::string s_readText;
    // The pointer returned by Load points into this variable, so a later call that reads a changed
    // text replaces what an earlier caller still holds.
    static std::optional<MatchLayout> s_read;
    if (s_read && s_readText == text->Text())
        return &*s_read;
    std::string error;
    std::optional<MatchLayout> layout = FromText(text->Text(), error);
    // A text that fails to parse is not remembered: the last good layout stays stored but is not
    // returned, and the next call parses and logs again.
    if (!layout) {
        engine::Console::Error("Match: the window layout \"" + std::string(ASSET_NAME) + "\" " + error);
        return nullptr;
    }
    s_readText = text->Text();
    s_read = std::move(layout);
    return &*s_read;
}

std::vector<std::string> MatchLayout::Apply(engine::SceneObject& root) const
{
    std::vector<std::string> skipped;
    for (const ScreenLayout::Node& node : m_layout.m_nodes) {
        // Paths are resolved while the list is being worked through, so a node made here can be
        // the parent of a later one. A new child listed before its new parent finds no parent and
        // is skipped.
        engine::Transform* existing = root.GetTransform()->Find(node.m_path);
        const std::string parentPath = ParentPath(node.m_path);
        // A path without a slash has no parent path and goes directly under the root.
        engine::Transform* parent = parentPath.empty() ? root.GetTransform() : root.GetTransform()->Find(parentPath);
        if (!existing && !parent) {
            skipped.push_back(node.m_path);
            continue;
        }
        engine::SceneObject* object =
            existing ? existing->GetSceneObject() : engine::ui::CreateUIObject(LeafName(node.m_path), parent);
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform());
        // An existing object may have a plain transform, which has no anchors to set; it is left
        // as it was and reported with the skipped nodes.
        if (!rect) {
            skipped.push_back(node.m_path);
            continue;
        }
        // Each such node goes to the very front of its siblings, so of two under one parent the
        // later in the list is drawn further back.
        if (node.m_behind)
            rect->SetAsFirstSibling();
        rect->SetPlacement(node.m_min, node.m_max, node.m_pivot, node.m_size, node.m_pos);
        // Fetched before the image is styled, because having a button decides whether the image
        // takes presses.
        auto* button = object->GetComponent<engine::ui::Button>();
        if (node.m_colour) {
            auto* image = object->GetComponent<engine::ui::Image>();
            if (!image)
                image = object->AddComponent<engine::ui::Image>();
            image->SetColor(*node.m_colour);
            if (node.m_radial) {
                image->SetType(engine::ui::Image::Type::Filled);
                image->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
            }
            // Only what a finger can press takes presses; decoration lets them through.
            image->SetRaycastTarget(button != nullptr);
            // A button that already has a target graphic keeps it, along with its own colours.
            if (button && !button->TargetGraphic()) {
                button->SetTargetGraphic(image);
                // What cannot be pressed now is dimmed, not see-through: a card waiting for its
                // turn stays a card.
                engine::ui::ColorBlock colours = button->Colors();
                colours.m_disabledColor = engine::Color{0.62f, 0.62f, 0.62f, 1.0f};
                button->SetColors(colours);
            }
        }
        if (node.m_textSize > 0.0f) {
            auto* text = object->GetComponent<engine::ui::Text>();
            if (!text)
                text = object->AddComponent<engine::ui::Text>();
            text->SetFont(engine::ui::Font::Default());
            text->SetFontSize(node.m_textSize);
            text->SetColor(node.m_ink);
            text->SetAlignment(node.m_align);
            // A label lying over a button must not take the press meant for it.
            text->SetRaycastTarget(false);
            // Without a key the label's text is left to the code that fills it, such as a score.
            if (!node.m_key.empty()) {
                auto* localised = object->GetComponent<LocaliseText>();
                (localised ? localised : object->AddComponent<LocaliseText>())->SetKey(node.m_key);
            }
        }
        // A node that does not give the flag counts as active, and nothing here switches an
        // inactive object on; the flag can only hide.
        if (!node.m_active.value_or(true))
            object->SetActive(false);
    }
    return skipped;
}

// Built once, on the first call: 9 window parts, 21 for each of the two sides (a team name and
// five holders of four paths) and 8 pause parts, 59 in all. One of them is
// "CardGameWindow/TeamContainer/Holder0/AthleteName".
const std::vector<std::string>& MatchLayout::RequiredPaths()
{
    static const std::vector<std::string> s_paths = [] {
        std::vector<std::string> paths;
        const std::string window = "CardGameWindow/";
        for (const char* part : {"ScoreNode/PlayerScore/Score", "ScoreNode/OpponentScore/Score", "TimerNode/QuarterNum",
                                 "TimerNode/TimeRoundel", "ClutchOffer/PlayButton", "ClutchOffer/AutoButton",
                                 "ClutchOffer/RetryButton", "anglebtn_pause", "SpeedText"})
            paths.push_back(window + part);
        for (const char* side : {"TeamContainer", "OpponentContainer"}) {
            paths.push_back(window + side + "/TeamName");
            for (int i = 0; i < 5; ++i) {
                const std::string holder = window + side + "/Holder" + std::to_string(i);
                paths.push_back(holder);
                paths.push_back(holder + "/Card");
                paths.push_back(holder + "/AthleteName");
                paths.push_back(holder + "/AthleteScore");
            }
        }
        const std::string pause = "CardGameWindowPause/card_game_window_pause/";
        for (const char* part : {"ResumeButton", "PlayerTeam/TeamName", "OpponentTeam/TeamName", "PlayerTeam/Score",
                                 "OpponentTeam/Score", "TimerNode/QuarterNum", "TimerNode/TimeRoundel",
                                 "TimerNode/TimeRoundelRed"})
            paths.push_back(pause + part);
        return paths;
    }();
    return s_paths;
}

std::vector<std::string> MatchLayout::CheckContent()
{
    std::vector<std::string> problems;
    const MatchLayout* layout = Load();
    // Without a layout every required path would be missing, so one line stands for them all.
    if (!layout) {
        problems.push_back("the match window layout \"" + std::string(ASSET_NAME) + "\" is missing or malformed");
        return problems;
    }
    std::set<std::string> placed;
    for (const ScreenLayout::Node& node : layout->m_layout.m_nodes)
        placed.insert(node.m_path);
    for (const std::string& path : RequiredPaths())
        if (!placed.contains(path))
            problems.push_back("the match window layout does not place \"" + path + "\"");
    return problems;
}

std::vector<std::string> MatchLayout::Keys()
{
    const MatchLayout* layout = Load();
    return layout ? layout->m_layout.LabelKeys() : std::vector<std::string>{};
}
