/*
 * Reads the confirm-match screen's layout, builds its scene objects and checks that the content
 * has the parts the screen needs. A layout comes from given text or from the named asset; Build
 * then walks its nodes in order and creates one object for each node whose parent already exists.
 * CheckContent runs the same Build on a temporary root and looks the required paths up there, so
 * it tests the objects that a build yields and not just the layout's text.
 */
#include "match/ConfirmMatchMenuLayout.h"

#include "app/ui/LayoutFields.h"
#include "app/ui/LocaliseText.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"

using LayoutFields::LeafName;
using LayoutFields::ParentPath;

// Leaves the reporting to the caller through `error`, whereas Load logs a failure itself.
std::optional<ConfirmMatchMenuLayout> ConfirmMatchMenuLayout::FromText(std::string_view text, std::string& error)
{
    std::optional<ScreenLayout> layout = ScreenLayout::FromText(text, error);
    if (!layout)
        return std::nullopt;
    return ConfirmMatchMenuLayout{std::move(*layout)};
}

std::optional<ConfirmMatchMenuLayout> ConfirmMatchMenuLayout::Load()
{
    std::string error;
    std::optional<ScreenLayout> layout = ScreenLayout::Read(ASSET_NAME, error);
    if (!layout) {
        engine::Console::Error("Confirm match: the layout \"" + std::string(ASSET_NAME) + "\" " + error);
        return std::nullopt;
    }
    return ConfirmMatchMenuLayout{std::move(*layout)};
}

// Node order matters, because a parent is looked up by path among what is already under the root:
// "Player/Cards/Card0" needs "Player/Cards" before it. A node without its parent is skipped and
// its path returned, and its own children are then skipped and returned as well.
std::vector<std::string> ConfirmMatchMenuLayout::Build(engine::SceneObject& root) const
{
    std::vector<std::string> skipped;
    for (const ScreenLayout::Node& node : m_layout.m_nodes) {
        const std::string parentPath = ParentPath(node.m_path);
        engine::Transform* parent = parentPath.empty() ? root.GetTransform() : root.GetTransform()->Find(parentPath);
        if (!parent) {
            skipped.push_back(node.m_path);
            continue;
        }
        engine::SceneObject* object = engine::ui::CreateUIObject(LeafName(node.m_path), parent);
        // The cast relies on CreateUIObject giving its objects a RectTransform.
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
            // Only a button's image takes taps, so a plain background does not block what lies
            // behind it.
            image->SetRaycastTarget(node.m_button);
        }
        if (node.m_button) {
            auto* button = object->AddComponent<engine::ui::Button>();
            // A button node without a colour has no image and so gets no target graphic.
            if (image)
                button->SetTargetGraphic(image);
        }
        // A text size of 0 means the node has no label, and its key is then not used.
        if (node.m_textSize > 0.0f) {
            auto* text = object->AddComponent<engine::ui::Text>();
            text->SetFont(engine::ui::Font::Default());
            text->SetFontSize(node.m_textSize);
            text->SetColor(engine::Color::White());
            text->SetAlignment(node.m_align);
            // A label takes no taps, so text drawn over a button leaves them to the button.
            text->SetRaycastTarget(false);
            if (!node.m_key.empty())
                object->AddComponent<LocaliseText>()->SetKey(node.m_key);
        }
        // Done last, when the components are in place; a node that does not say otherwise starts
        // active.
        object->SetActive(node.m_active.value_or(true));
    }
    return skipped;
}

const std::vector<std::string>& ConfirmMatchMenuLayout::RequiredPaths()
{
    // Built once, on the first call: 16 single paths plus 13 for each team (5 rings, 5 cards, 3
    // skill parts) make 42.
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
    // Clips are checked before the layout is read, so their problems are reported even when the
    // layout is unreadable.
    std::vector<std::string> problems = ScreenParts::MissingClips(CLIP_FILE, ShareClips(), "confirm-match screen");
    std::string error;
    const std::optional<ScreenLayout> read = ScreenLayout::Read(ASSET_NAME, error);
    if (!read) {
        problems.push_back(table + "the confirm-match screen's layout " + error);
        return problems;
    }
    const ConfirmMatchMenuLayout layout{*read};
    engine::SceneObject* root = engine::ui::CreateUIObject("ContentCheckConfirmMatch");
    for (const std::string& path : layout.Build(*root))
        problems.push_back(table + "\"" + path + "\" has no parent before it");
    for (const std::string& path : RequiredPaths())
        if (!root->GetTransform()->Find(path))
            problems.push_back(table + "the screen's part \"" + path + "\" is missing");
    // A missing part was already reported by the loop above, so only parts that exist are tested
    // for a button here.
    for (const char* path : {"ConfirmGold", "ConfirmGray", "GetEnergyGold", "GetEnergyGray", "BackButton", "ShareButton"})
        if (engine::Transform* part = root->GetTransform()->Find(path); part && !part->GetSceneObject()->GetComponent<engine::ui::Button>())
            problems.push_back(table + "\"" + path + "\" is not a button");
    // Destroyed at once, so the trial screen is gone when the check returns.
    engine::Object::DestroyImmediate(root);
    return problems;
}

// An unreadable layout gives an empty list and its error text is dropped; CheckContent is where
// that error is reported.
std::vector<std::string> ConfirmMatchMenuLayout::Keys()
{
    std::string error;
    const std::optional<ScreenLayout> layout = ScreenLayout::Read(ASSET_NAME, error);
    return layout ? layout->LabelKeys() : std::vector<std::string>{};
}
