#include "match/MatchLayout.h"

#include <set>

#include "app/ui/LayoutFields.h"
#include "app/ui/LocaliseText.h"
#include "core/json/Json.h"
#include "core/json/JsonFields.h"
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

namespace {

using JsonFields::Field;
using LayoutFields::Anchor;
using LayoutFields::Number;
using LayoutFields::Numbers;

std::string ParentPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LeafName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<MatchLayout> MatchLayout::FromText(std::string_view text, std::string& error)
{
    JsonValue root;
    try {
        root = JSON::Deserialise(text);
    } catch (const std::exception&) {
        root = JsonValue();
    }
    const JsonValue* nodes = Field(root, "nodes");
    if (!nodes || !nodes->IsList()) {
        error = "needs a \"nodes\" list";
        return std::nullopt;
    }
    MatchLayout layout;
    std::set<std::string> paths;
    for (std::size_t i = 0; i < nodes->AsList().size(); ++i) {
        const JsonValue& data = nodes->AsList()[i];
        const std::string where = "node " + std::to_string(i);
        const JsonValue* path = Field(data, "path");
        if (!path || !path->IsString() || path->AsString().empty() || path->AsString().front() == '/' ||
            path->AsString().back() == '/') {
            error = where + " needs a \"path\"";
            return std::nullopt;
        }
        Node node;
        node.m_path = path->AsString();
        if (!paths.insert(node.m_path).second) {
            error = where + ": \"" + node.m_path + "\" comes twice";
            return std::nullopt;
        }
        float lo[2] = {0.0f, 0.0f}, hi[2] = {1.0f, 1.0f}, size[2] = {0.0f, 0.0f}, offset[2] = {0.0f, 0.0f};
        float pivot[2] = {0.5f, 0.5f}, colour[4] = {}, textColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const JsonValue* colourValue = Field(data, "colour");
        if (!Numbers(Field(data, "min"), 2, lo) || !Numbers(Field(data, "max"), 2, hi) || !Numbers(Field(data, "size"), 2, size) ||
            !Numbers(Field(data, "offset"), 2, offset) || !Numbers(Field(data, "pivot"), 2, pivot) ||
            !Numbers(colourValue, 4, colour) || !Numbers(Field(data, "textColour"), 4, textColour)) {
            error = where + " (\"" + node.m_path +
                    "\"): \"min\", \"max\", \"size\", \"offset\" and \"pivot\" are [x, y], the colours [r, g, b, a]";
            return std::nullopt;
        }
        node.m_min = {lo[0], lo[1]};
        node.m_max = {hi[0], hi[1]};
        node.m_size = {size[0], size[1]};
        node.m_offset = {offset[0], offset[1]};
        node.m_pivot = {pivot[0], pivot[1]};
        if (colourValue)
            node.m_colour = engine::Color{colour[0], colour[1], colour[2], colour[3]};
        node.m_textColour = engine::Color{textColour[0], textColour[1], textColour[2], textColour[3]};
        bool ok = true;
        node.m_radial = LayoutFields::Flag(Field(data, "radial"), false, ok);
        node.m_behind = LayoutFields::Flag(Field(data, "behind"), false, ok);
        if (const JsonValue* active = Field(data, "active")) {
            ok = ok && active->IsBool();
            node.m_active = !active->IsBool() || active->AsBool();
        }
        if (const JsonValue* textSize = Field(data, "textSize")) {
            const auto value = Number(textSize);
            ok = ok && value && *value > 0.0f;
            node.m_textSize = value.value_or(0.0f);
        }
        if (const JsonValue* align = Field(data, "align")) {
            const auto anchor = align->IsString() ? Anchor(align->AsString()) : std::nullopt;
            ok = ok && anchor;
            node.m_align = anchor.value_or(engine::ui::TextAnchor::MiddleCenter);
        }
        if (const JsonValue* key = Field(data, "key")) {
            ok = ok && key->IsString() && node.m_textSize > 0.0f;
            node.m_key = key->IsString() ? key->AsString() : std::string();
        }
        if (!ok) {
            error = where + " (\"" + node.m_path + "\"): a flag, text size, alignment or key is malformed";
            return std::nullopt;
        }
        layout.m_nodes.push_back(std::move(node));
    }
    return layout;
}

std::optional<MatchLayout> MatchLayout::Load()
{
    const auto text = engine::Resources::Load<engine::TextAsset>(std::string(ASSET_NAME));
    if (!text) {
        engine::Console::Error("Match: no window layout \"" + std::string(ASSET_NAME) + "\"");
        return std::nullopt;
    }
    std::string error;
    auto layout = FromText(text->Text(), error);
    if (!layout)
        engine::Console::Error("Match: the window layout " + error);
    return layout;
}

std::vector<std::string> MatchLayout::Apply(engine::SceneObject& root) const
{
    std::vector<std::string> skipped;
    for (const Node& node : m_nodes) {
        engine::Transform* existing = root.GetTransform()->Find(node.m_path);
        const std::string parentPath = ParentPath(node.m_path);
        engine::Transform* parent = parentPath.empty() ? root.GetTransform() : root.GetTransform()->Find(parentPath);
        if (!existing && !parent) {
            skipped.push_back(node.m_path);
            continue;
        }
        engine::SceneObject* object =
            existing ? existing->GetSceneObject() : engine::ui::CreateUIObject(LeafName(node.m_path), parent);
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform());
        if (!rect) {
            skipped.push_back(node.m_path);
            continue;
        }
        if (node.m_behind)
            rect->SetAsFirstSibling();
        rect->SetAnchorMin(node.m_min);
        rect->SetAnchorMax(node.m_max);
        rect->SetPivot(node.m_pivot);
        rect->SetSizeDelta(node.m_size);
        rect->SetAnchoredPosition(node.m_offset);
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
            text->SetColor(node.m_textColour);
            text->SetAlignment(node.m_align);
            text->SetRaycastTarget(false);
            if (!node.m_key.empty()) {
                auto* localised = object->GetComponent<LocaliseText>();
                (localised ? localised : object->AddComponent<LocaliseText>())->SetKey(node.m_key);
            }
        }
        if (!node.m_active)
            object->SetActive(false);
    }
    return skipped;
}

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
    const std::optional<MatchLayout> layout = Load();
    if (!layout) {
        problems.push_back("the match window layout \"" + std::string(ASSET_NAME) + "\" is missing or malformed");
        return problems;
    }
    std::set<std::string> placed;
    for (const Node& node : layout->m_nodes)
        placed.insert(node.m_path);
    for (const std::string& path : RequiredPaths())
        if (!placed.contains(path))
            problems.push_back("the match window layout does not place \"" + path + "\"");
    return problems;
}

std::vector<std::string> MatchLayout::Keys()
{
    std::vector<std::string> keys;
    if (const std::optional<MatchLayout> layout = Load())
        for (const Node& node : layout->m_nodes)
            if (!node.m_key.empty())
                keys.push_back(node.m_key);
    return keys;
}
