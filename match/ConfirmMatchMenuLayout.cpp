#include "match/ConfirmMatchMenuLayout.h"

#include <cmath>
#include <set>

#include "app/ui/LayoutFields.h"
#include "app/ui/LocaliseText.h"
#include "core/json/Json.h"
#include "core/json/JsonFields.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "economy/ScreenParts.h"

namespace {

using JsonFields::Field;
using LayoutFields::Anchor;
using LayoutFields::Flag;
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

std::optional<ConfirmMatchMenuLayout> ConfirmMatchMenuLayout::FromText(std::string_view text, std::string& error)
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
    ConfirmMatchMenuLayout layout;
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
        float lo[2] = {0.0f, 0.0f}, hi[2] = {1.0f, 1.0f}, size[2] = {0.0f, 0.0f}, pivot[2] = {0.5f, 0.5f}, colour[4] = {};
        const JsonValue* colourValue = Field(data, "colour");
        if (!Numbers(Field(data, "min"), 2, lo) || !Numbers(Field(data, "max"), 2, hi) || !Numbers(Field(data, "size"), 2, size) ||
            !Numbers(Field(data, "pivot"), 2, pivot) || !Numbers(colourValue, 4, colour)) {
            error = where + " (\"" + node.m_path + "\"): \"min\", \"max\", \"size\" and \"pivot\" are [x, y] and \"colour\" [r, g, b, a]";
            return std::nullopt;
        }
        node.m_min = {lo[0], lo[1]};
        node.m_max = {hi[0], hi[1]};
        node.m_size = {size[0], size[1]};
        node.m_pivot = {pivot[0], pivot[1]};
        if (colourValue)
            node.m_colour = engine::Color{colour[0], colour[1], colour[2], colour[3]};
        bool ok = true;
        node.m_button = Flag(Field(data, "button"), false, ok);
        node.m_card = Flag(Field(data, "card"), false, ok);
        node.m_active = Flag(Field(data, "active"), true, ok);
        if (const JsonValue* size = Field(data, "text")) {
            const auto value = Number(size);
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

std::optional<ConfirmMatchMenuLayout> ConfirmMatchMenuLayout::Load()
{
    const auto text = engine::Resources::Load<engine::TextAsset>(std::string(ASSET_NAME));
    if (!text) {
        engine::Console::Error("Confirm match: no layout \"" + std::string(ASSET_NAME) + "\"");
        return std::nullopt;
    }
    std::string error;
    auto layout = FromText(text->Text(), error);
    if (!layout)
        engine::Console::Error("Confirm match: the layout " + error);
    return layout;
}

std::vector<std::string> ConfirmMatchMenuLayout::Build(engine::SceneObject& root) const
{
    std::vector<std::string> skipped;
    for (const Node& node : m_nodes) {
        const std::string parentPath = ParentPath(node.m_path);
        engine::Transform* parent = parentPath.empty() ? root.GetTransform() : root.GetTransform()->Find(parentPath);
        if (!parent) {
            skipped.push_back(node.m_path);
            continue;
        }
        engine::SceneObject* object = engine::ui::CreateUIObject(LeafName(node.m_path), parent);
        auto* rect = static_cast<engine::ui::RectTransform*>(object->GetTransform());
        rect->SetAnchorMin(node.m_min);
        rect->SetAnchorMax(node.m_max);
        rect->SetPivot(node.m_pivot);
        rect->SetSizeDelta(node.m_size);
        rect->SetAnchoredPosition({0.0f, 0.0f});
        engine::ui::Image* image = nullptr;
        if (node.m_colour) {
            image = object->AddComponent<engine::ui::Image>();
            image->SetColor(*node.m_colour);
            image->SetRaycastTarget(node.m_button);
        }
        if (node.m_button) {
            auto* button = object->AddComponent<engine::ui::Button>();
            if (image)
                button->SetTargetGraphic(image);
        }
        if (node.m_textSize > 0.0f) {
            auto* text = object->AddComponent<engine::ui::Text>();
            text->SetFont(engine::ui::Font::Default());
            text->SetFontSize(node.m_textSize);
            text->SetColor(engine::Color::White());
            text->SetAlignment(node.m_align);
            text->SetRaycastTarget(false);
            if (!node.m_key.empty())
                object->AddComponent<LocaliseText>()->SetKey(node.m_key);
        }
        object->SetActive(node.m_active);
    }
    return skipped;
}

const std::vector<std::string>& ConfirmMatchMenuLayout::RequiredPaths()
{
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list = {"Opponent/TeamName", "Opponent/TeamRank", "Player/TeamName", "Player/TeamRank",
                                         "EnergyCost", "ConfirmGold", "ConfirmGray", "ConfirmGray/GrayEnergyCost",
                                         "GetEnergyGold", "GetEnergyGray", "anglebtn_auto_record",
                                         "anglebtn_auto_record/CheckBox/CheckMark", "BackButton", "ShareButton",
                                         "GoogleBadge", "IosBadge"};
        for (const char* team : {"Opponent", "Player"}) {
            const std::string base(team);
            for (const char* ring : {"NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"})
                list.push_back(base + "/Rings/" + ring);
            for (int i = 0; i < 5; ++i)
                list.push_back(base + "/Cards/Card" + std::to_string(i));
            for (const char* part : {"SkillBG", "SkillNode/SkillText", "SkillNode/SkillDescription"})
                list.push_back(base + "/" + part);
        }
        return list;
    }();
    return paths;
}

const std::vector<std::string>& ConfirmMatchMenuLayout::ShareClips()
{
    static const std::vector<std::string> clips = {"confirm_match_menu_share_flash", "confirm_match_menu_share_on_nocode",
                                                   "confirm_match_menu_share_off"};
    return clips;
}

std::vector<std::string> ConfirmMatchMenuLayout::CheckContent()
{
    const std::string table = "error: table \"" + std::string(ASSET_NAME) + "\": ";
    std::vector<std::string> problems = ScreenParts::MissingClips(CLIP_FILE, ShareClips(), "confirm-match screen");
    const auto text = engine::Resources::Load<engine::TextAsset>(std::string(ASSET_NAME));
    if (!text) {
        problems.push_back(table + "the confirm-match screen's layout is missing");
        return problems;
    }
    std::string error;
    const auto layout = FromText(text->Text(), error);
    if (!layout) {
        problems.push_back(table + error);
        return problems;
    }
    engine::SceneObject* root = engine::ui::CreateUIObject("ContentCheckConfirmMatch");
    for (const std::string& path : layout->Build(*root))
        problems.push_back(table + "\"" + path + "\" has no parent before it");
    for (const std::string& path : RequiredPaths())
        if (!root->GetTransform()->Find(path))
            problems.push_back(table + "the screen's part \"" + path + "\" is missing");
    for (const char* path : {"ConfirmGold", "ConfirmGray", "GetEnergyGold", "GetEnergyGray", "BackButton", "ShareButton"})
        if (engine::Transform* part = root->GetTransform()->Find(path); part && !part->GetSceneObject()->GetComponent<engine::ui::Button>())
            problems.push_back(table + "\"" + path + "\" is not a button");
    engine::Object::DestroyImmediate(root);
    return problems;
}

std::vector<std::string> ConfirmMatchMenuLayout::Keys()
{
    std::vector<std::string> keys;
    const auto text = engine::Resources::Load<engine::TextAsset>(std::string(ASSET_NAME));
    std::string error;
    const auto layout = text ? FromText(text->Text(), error) : std::nullopt;
    if (layout)
        for (const Node& node : layout->m_nodes)
            if (!node.m_key.empty())
                keys.push_back(node.m_key);
    return keys;
}
