/*
 * Reads JSON lists of UI nodes and applies them to scene objects. The text is first checked in
 * full and turned into node records, stopping at the first error; applying the records then
 * collects problems and carries on with the next node. Scenes and single templates share the same
 * applying code and differ in how a path is looked up. Parsed layouts are cached by asset name,
 * and Install ties the whole path to the scene-built hook. Nodes are handled in list order, so a
 * parent the layout makes has to come before its children.
 */
#include "app/ui/ScreenLayout.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "app/navigation/UITransitionManager.h"
#include "app/ui/LayoutFields.h"
#include "app/ui/LocaliseText.h"
#include "core/json/Json.h"
#include "core/json/JsonFields.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using JsonFields::Field;
using LayoutFields::Anchor;
using LayoutFields::Flag;
using LayoutFields::LeafName;
using LayoutFields::Numbers;
using LayoutFields::ParentPath;


// An unknown name gives none, which FromText treats as a malformed node.
std::optional<ScreenLayout::Action> ActionNamed(std::string_view name)
{
    if (name == "back")
        return ScreenLayout::Action::Back;
    if (name == "close")
        return ScreenLayout::Action::Close;
    return std::nullopt;
}

// None has two meanings, told apart by `ok`: an absent colour leaves it alone, a malformed one
// clears it.
std::optional<engine::Color> Colour(const JsonValue* value, bool& ok)
{
    float rgba[4] = {};
    if (!value)
        return std::nullopt;
    if (!Numbers(value, 4, rgba)) {
        ok = false;
        return std::nullopt;
    }
    return engine::Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

// For "Canvas/Panel/Title" the root must be named "Canvas", and "Panel/Title" is looked up below
// it. The search goes on after a failed lookup, because several roots may share a name. Without a
// slash the whole path is the root's name.
engine::Transform* Find(const std::vector<engine::SceneObject*>& roots, const std::string& path)
{
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::SceneObject* root : roots) {
        if (!root || root->Name() != rootName)
            continue;
        if (slash == std::string::npos)
            return root->GetTransform();
        if (engine::Transform* found = root->GetTransform()->Find(path.substr(slash + 1)))
            return found;
    }
    // A root the builder keeps across loads has left the scene's roots by now.
    engine::SceneObject* kept = engine::SceneObject::Find(rootName);
    // The lookup by name may hit an object deeper in a tree; one with a parent is no root and is
    // refused.
    if (!kept || kept->GetTransform()->Parent())
        return nullptr;
    return slash == std::string::npos ? kept->GetTransform() : kept->GetTransform()->Find(path.substr(slash + 1));
}

// A plain texture is wrapped in a new sprite that covers all of it: a 256 by 128 texture gets the
// rectangle 0, 0, 256, 128. A missing asset, or one of another type, gives null.
std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name)
{
    const std::shared_ptr<engine::Asset> asset = engine::Resources::Load(name);
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset))
        return sprite;
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
    if (!texture)
        return nullptr;
    return std::make_shared<engine::Sprite>(
        name, texture, engine::Rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

// Another graphic than an image on the object: a node cannot give it an image as well.
engine::ui::Graphic* OtherGraphic(engine::SceneObject& object)
{
    for (engine::ui::Graphic* graphic : object.GetComponents<engine::ui::Graphic>())
        if (!dynamic_cast<engine::ui::Image*>(graphic))
            return graphic;
    return nullptr;
}

void Go(ScreenLayout::Action action, const std::string& scene)
{
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!transitions)
        return;
    // A close request for a scene that is not on the popup stack falls through to a back press, so
    // the button still does something.
    if (action == ScreenLayout::Action::Close && transitions->PopupStackContains(scene))
        transitions->ClosePopup(scene);
    else
        transitions->BackPressed();
}

// Parsed layouts by scene; a layout is read again when its asset was replaced.
struct CachedLayout
{
    // Weak, so the cache does not keep a replaced asset alive. An expired entry locks to null and
    // cannot equal the asset just loaded.
    std::weak_ptr<engine::TextAsset> m_asset;
    // Null for a layout that failed to parse, which is remembered as well.
    std::shared_ptr<const ScreenLayout> m_layout;
};

std::map<std::string, CachedLayout, std::less<>>& Cache()
{
    static std::map<std::string, CachedLayout, std::less<>> cache;
    return cache;
}

}  // namespace

std::optional<ScreenLayout> ScreenLayout::FromText(std::string_view text, std::string& error)
{
    JsonValue root;
    try {
        root = JSON::Deserialise(text);
    } catch (const std::exception&) {
        // Text that cannot be parsed becomes an empty value and so ends in the "nodes" error below
        // instead of an exception.
        root = JsonValue();
    }
    const JsonValue* nodes = Field(root, "nodes");
    if (!nodes || !nodes->IsList()) {
        error = "needs a \"nodes\" list";
        return std::nullopt;
    }
    ScreenLayout layout;
    std::set<std::string> paths;
    for (std::size_t i = 0; i < nodes->AsList().size(); ++i) {
        const JsonValue& data = nodes->AsList()[i];
        const std::string where = "node " + std::to_string(i);
        const JsonValue* path = Field(data, "path");
        // Refuses "/A", "A/" and "A//B", because the path functions split at slashes and would
        // meet an empty name.
        if (!path || !path->IsString() || path->AsString().empty() || path->AsString().front() == '/' ||
            path->AsString().back() == '/' || path->AsString().find("//") != std::string::npos) {
            error = where + " needs a \"path\"";
            return std::nullopt;
        }
        Node node;
        node.m_path = path->AsString();
        const std::string named = where + " (\"" + node.m_path + "\")";
        if (!paths.insert(node.m_path).second) {
            error = named + " comes twice";
            return std::nullopt;
        }
        // The defaults fill the parent with a central pivot, and Numbers leaves them alone for
        // absent fields. A "min" of [0.5, 0] with no "max" therefore covers the right half of the
        // parent.
        float lo[2] = {0.0f, 0.0f}, hi[2] = {1.0f, 1.0f}, size[2] = {0.0f, 0.0f}, pos[2] = {0.0f, 0.0f}, pivot[2] = {0.5f, 0.5f};
        if (!Numbers(Field(data, "min"), 2, lo) || !Numbers(Field(data, "max"), 2, hi) || !Numbers(Field(data, "size"), 2, size) ||
            !Numbers(Field(data, "pos"), 2, pos) || !Numbers(Field(data, "pivot"), 2, pivot)) {
            error = named + ": \"min\", \"max\", \"size\", \"pos\" and \"pivot\" are [x, y]";
            return std::nullopt;
        }
        // One of the two anchors is enough. Without either, ApplyWith leaves the rectangle
        // untouched, so a size, offset or pivot given alone would have no effect and is refused
        // here.
        node.m_placed = Field(data, "min") || Field(data, "max");
        if (!node.m_placed && (Field(data, "size") || Field(data, "pos") || Field(data, "pivot"))) {
            error = named + ": a size, offset or pivot needs its anchors";
            return std::nullopt;
        }
        node.m_min = {lo[0], lo[1]};
        node.m_max = {hi[0], hi[1]};
        node.m_size = {size[0], size[1]};
        node.m_pos = {pos[0], pos[1]};
        node.m_pivot = {pivot[0], pivot[1]};
        bool ok = true;
        node.m_colour = Colour(Field(data, "colour"), ok);
        node.m_ink = Colour(Field(data, "ink"), ok).value_or(engine::Color::White());
        if (!ok) {
            error = named + ": a colour is malformed: \"colour\" and \"ink\" are [r, g, b, a]";
            return std::nullopt;
        }
        // The four numbers are x, y, width and height, in the order of engine::Rect.
        if (const JsonValue* uv = Field(data, "uv")) {
            float rect[4] = {};
            ok = ok && Numbers(uv, 4, rect);
            node.m_uv = engine::Rect{rect[0], rect[1], rect[2], rect[3]};
        }
        // From here on, failed checks gather in `ok` and share one message after the last field.
        // Values read from a malformed field may be stored meanwhile, but such a node never
        // reaches the layout.
        node.m_make = Flag(Field(data, "make"), false, ok);
        node.m_optional = Flag(Field(data, "optional"), false, ok);
        node.m_behind = Flag(Field(data, "behind"), false, ok);
        node.m_clip = Flag(Field(data, "clip"), false, ok);
        node.m_radial = Flag(Field(data, "radial"), false, ok);
        node.m_button = Flag(Field(data, "button"), false, ok);
        node.m_wrap = Flag(Field(data, "wrap"), true, ok);
        if (Flag(Field(data, "bold"), false, ok))
            node.m_style = engine::ui::FontStyles::Bold;
        // Stays unset when the field is absent, so that applying the layout keeps the object's own
        // state.
        if (const JsonValue* active = Field(data, "active"))
            node.m_active = Flag(active, true, ok);
        if (const JsonValue* sprite = Field(data, "sprite")) {
            ok = ok && sprite->IsString() && !sprite->AsString().empty();
            node.m_sprite = sprite->IsString() ? sprite->AsString() : std::string();
        }
        // An action makes the node a button even when "button" is absent or false.
        if (const JsonValue* action = Field(data, "action")) {
            const auto named = action->IsString() ? ActionNamed(action->AsString()) : std::nullopt;
            ok = ok && named;
            node.m_action = named.value_or(Action::None);
            node.m_button = true;
        }
        if (const JsonValue* textSize = Field(data, "text")) {
            const auto value = LayoutFields::Number(textSize);
            // Zero is refused because a text size of zero is how a node says that it has no label.
            ok = ok && value && *value > 0.0f;
            node.m_textSize = value.value_or(0.0f);
        }
        // Read after "text", as it is valid only on a node that has a text size; "key" and "say"
        // depend on the same order.
        if (const JsonValue* least = Field(data, "least")) {
            const auto value = LayoutFields::Number(least);
            ok = ok && value && *value > 0.0f && node.m_textSize > 0.0f;
            node.m_minText = value.value_or(0.0f);
        }
        if (const JsonValue* align = Field(data, "align")) {
            const auto anchor = align->IsString() ? Anchor(align->AsString()) : std::nullopt;
            ok = ok && anchor;
            node.m_align = anchor.value_or(engine::ui::TextAnchor::MiddleCenter);
        }
        if (const JsonValue* key = Field(data, "key")) {
            ok = ok && key->IsString() && !key->AsString().empty() && node.m_textSize > 0.0f;
            node.m_key = key->IsString() ? key->AsString() : std::string();
        }
        if (const JsonValue* say = Field(data, "say")) {
            // Fixed text and a translation key exclude each other, since both would write the same
            // label.
            ok = ok && say->IsString() && node.m_textSize > 0.0f && node.m_key.empty();
            node.m_say = say->IsString() ? say->AsString() : std::string();
        }
        if (!ok) {
            error = named + ": a flag, sprite, crop, action, text size, alignment, key or text is malformed";
            return std::nullopt;
        }
        // This sees the layout's own fields only; ApplyWith checks again for an image that the
        // object already has.
        if (node.m_textSize > 0.0f && (node.m_colour || !node.m_sprite.empty())) {
            error = named + ": a label and an image need a node each";
            return std::nullopt;
        }
        layout.m_nodes.push_back(std::move(node));
    }
    return layout;
}

std::optional<ScreenLayout> ScreenLayout::Read(std::string_view asset, std::string& error)
{
    const auto text = engine::Resources::Load<engine::TextAsset>(std::string(asset));
    if (!text) {
        error = "is missing";
        return std::nullopt;
    }
    return FromText(text->Text(), error);
}

// In node order and with repeats; Keys removes those.
std::vector<std::string> ScreenLayout::LabelKeys() const
{
    std::vector<std::string> keys;
    for (const Node& node : m_nodes)
        if (!node.m_key.empty())
            keys.push_back(node.m_key);
    return keys;
}

std::shared_ptr<const ScreenLayout> ScreenLayout::ForScene(std::string_view scene)
{
    const std::string name = AssetName(scene);
    const auto text = engine::Resources::Load<engine::TextAsset>(name);
    // A scene without a layout is normal, so nothing is logged.
    if (!text)
        return nullptr;
    auto& cache = Cache();
    const auto found = cache.find(name);
    if (found != cache.end() && found->second.m_asset.lock() == text)
        return found->second.m_layout;
    std::string error;
    std::optional<ScreenLayout> layout = FromText(text->Text(), error);
    // Logged once per loaded asset: the null result is cached below, and later calls return it
    // without parsing again.
    if (!layout)
        engine::Console::Error("Layout \"" + name + "\": " + error);
    auto shared = layout ? std::make_shared<const ScreenLayout>(std::move(*layout)) : nullptr;
    cache[name] = {text, shared};
    return shared;
}

std::vector<std::string> ScreenLayout::Apply(const std::vector<engine::SceneObject*>& roots, std::string_view scene) const
{
    // The lambda holds the roots by reference, which is enough because it is used only during this
    // call.
    return ApplyWith([&roots](const std::string& path) { return Find(roots, path); }, scene);
}

std::vector<std::string> ScreenLayout::ApplyUnder(engine::SceneObject& root) const
{
    return ApplyWith(
        [&root](const std::string& path) {
            // The empty path stands for the root so that a top node can be made:
            // ParentPath("Title") is empty. The root's name is passed on as the scene, so a
            // "close" action looks for a popup of that name.
            return path.empty() || path == "." ? root.GetTransform() : root.GetTransform()->Find(path);
        },
        root.Name());
}

void ScreenLayout::DressTemplate(engine::SceneObject& root, std::string_view name)
{
    const std::shared_ptr<const ScreenLayout> layout = ForScene(name);
    if (!layout)
        return;
    for (const std::string& problem : layout->ApplyUnder(root))
        engine::Console::Warning("Layout \"" + AssetName(name) + "\": " + problem);
}

// A `continue` below drops the remaining fields of that node, its "active" included, while the
// fields already applied stay. Problems that end without one are reported and the node goes on.
std::vector<std::string> ScreenLayout::ApplyWith(const Finder& find, std::string_view scene) const
{
    std::vector<std::string> problems;
    const std::string sceneName(scene);
    for (const Node& node : m_nodes) {
        engine::Transform* transform = find(node.m_path);
        // An existing object is always preferred, so applying a layout again finds the node it
        // made before. Just the last part of the path is created; a missing parent is not.
        if (!transform && node.m_make) {
            engine::Transform* parent = find(ParentPath(node.m_path));
            if (parent)
                transform = engine::ui::CreateUIObject(LeafName(node.m_path), parent)->GetTransform();
        }
        if (!transform) {
            if (!node.m_optional)
                problems.push_back("\"" + node.m_path + "\" is not there");
            continue;
        }
        engine::SceneObject& object = *transform->GetSceneObject();
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform);
        if (node.m_placed) {
            if (!rect) {
                problems.push_back("\"" + node.m_path + "\" is not a UI object");
                continue;
            }
            // Anchors and pivot go first, as the size and position are given relative to them.
            rect->SetAnchorMin(node.m_min);
            rect->SetAnchorMax(node.m_max);
            rect->SetPivot(node.m_pivot);
            rect->SetSizeDelta(node.m_size);
            rect->SetAnchoredPosition(node.m_pos);
        }
        // With several such nodes under one parent, the last in the list ends up first among the
        // siblings.
        if (node.m_behind)
            transform->SetAsFirstSibling();
        if (node.m_clip && !object.GetComponent<engine::ui::RectMask2D>())
            object.AddComponent<engine::ui::RectMask2D>();
        if (node.m_uv) {
            if (auto* raw = object.GetComponent<engine::ui::RawImage>())
                raw->SetUvRect(*node.m_uv);
            else
                problems.push_back("\"" + node.m_path + "\" has no raw image to crop");
        }
        // Kept up to date through the steps below: null after them means that the object has no
        // image, which the button and label steps rely on.
        engine::ui::Image* image = object.GetComponent<engine::ui::Image>();
        const bool painted = node.m_colour || !node.m_sprite.empty();
        if (painted || node.m_button) {
            engine::ui::Graphic* other = OtherGraphic(object);
            // Paint needs an image, so another graphic rules it out; an unpainted button can use
            // whatever graphic is there.
            if (!image && other && painted) {
                problems.push_back("\"" + node.m_path + "\" draws something else than an image");
                continue;
            }
            // A button with nothing drawn on it gets an image too, since it needs a graphic to
            // take the pointer.
            if (!image && !other)
                image = object.AddComponent<engine::ui::Image>();
            if (image) {
                if (!node.m_sprite.empty()) {
                    auto sprite = SpriteNamed(node.m_sprite);
                    if (!sprite)
                        problems.push_back("\"" + node.m_path + "\": no sprite \"" + node.m_sprite + "\"");
                    // A missing sprite is reported but still set as null, and the colour is
                    // applied all the same.
                    image->SetSprite(std::move(sprite));
                    // White leaves the sprite's own colours unchanged and replaces an earlier tint
                    // of the object.
                    image->SetColor(node.m_colour.value_or(engine::Color::White()));
                } else if (node.m_colour) {
                    image->SetColor(*node.m_colour);
                }
                if (node.m_radial) {
                    image->SetType(engine::ui::Image::Type::Filled);
                    image->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
                }
                // A drop target takes the pointer as a button does, or nothing can be dropped on it.
                image->SetRaycastTarget(node.m_button || engine::ui::ExecuteEvents::CanHandle<engine::ui::IDropHandler>(&object));
            } else {
                // `other` cannot be null here: with neither graphic present, an image was added
                // above.
                other->SetRaycastTarget(true);
            }
        }
        if (node.m_button) {
            auto* selectable = object.GetComponent<engine::ui::Selectable>();
            // A selectable of any kind is kept, and one is added just for an action. A node with
            // "button" alone gets its graphic ready and leaves the component to other code.
            if (!selectable && node.m_action != Action::None)
                selectable = object.AddComponent<engine::ui::Button>();
            // A target that is already set is kept.
            if (selectable && !selectable->TargetGraphic())
                selectable->SetTargetGraphic(image ? static_cast<engine::ui::Graphic*>(image) : OtherGraphic(object));
            // The cast gives null for a missing selectable or one that is no Button, and then no
            // action is attached. The scene name is copied into the listener, which outlives this
            // call.
            if (auto* button = dynamic_cast<engine::ui::Button*>(selectable); button && node.m_action != Action::None)
                button->OnClick().AddListener([action = node.m_action, sceneName] { Go(action, sceneName); });
        }
        if (node.m_textSize > 0.0f) {
            // The image may come from the scene or from the button step above. An object that
            // already has a Text passes.
            if (image && !object.GetComponent<engine::ui::Text>()) {
                problems.push_back("\"" + node.m_path + "\" has an image, so it cannot have a label");
                continue;
            }
            auto* text = object.GetComponent<engine::ui::Text>();
            if (!text)
                text = object.AddComponent<engine::ui::Text>();
            text->SetFont(engine::ui::Font::Default());
            text->SetFontSize(node.m_textSize);
            text->SetFontSizeMax(node.m_textSize);
            // The lower bound never exceeds the size itself: "text" 30 with "least" 20 shrinks to
            // 20 at most, while "least" 40 gives min(30, 40) = 30. Without "least" the bound is
            // MIN_TEXT.
            text->SetFontSizeMin(std::min(node.m_textSize, node.m_minText > 0.0f ? node.m_minText : MIN_TEXT));
            text->SetAutoSizing(true);
            text->SetColor(node.m_ink);
            text->SetFontStyle(node.m_style);
            text->SetAlignment(node.m_align);
            text->SetWordWrapping(node.m_wrap);
            text->SetRaycastTarget(false);
            if (node.m_say)
                text->SetText(*node.m_say);
            // Comes after the Text exists, because LocaliseText looks it up on the same object.
            if (!node.m_key.empty()) {
                auto* label = object.GetComponent<LocaliseText>();
                if (!label)
                    label = object.AddComponent<LocaliseText>();
                label->SetKey(node.m_key);
            }
        }
        if (node.m_active)
            object.SetActive(*node.m_active);
    }
    return problems;
}

namespace {

// The layout files of the folder, by asset name, sorted.
std::vector<std::string> LayoutNames(const std::filesystem::path& resources)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(resources / "Layouts", error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(std::string(ScreenLayout::FOLDER) + entry.path().stem().string());
    // Directory order is unspecified; sorting keeps reports the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Starts from the files on disk and loads each through the resources, which shows a file that was
// never listed there. It parses afresh instead of using ForScene, as it needs the error text, and
// goes on after a bad layout to report them all.
std::vector<std::string> ScreenLayout::CheckContent(const std::filesystem::path& resources)
{
    std::vector<std::string> problems;
    for (const std::string& name : LayoutNames(resources)) {
        const auto text = engine::Resources::Load<engine::TextAsset>(name);
        if (!text) {
            problems.push_back("error: the layout \"" + name + "\" is not in the built-in resources' manifest");
            continue;
        }
        std::string error;
        const auto layout = FromText(text->Text(), error);
        if (!layout) {
            problems.push_back("error: the layout \"" + name + "\" " + error);
            continue;
        }
        // Parsing checks only that a sprite name is well formed; whether the sprite exists is
        // found out here.
        for (const Node& node : layout->m_nodes)
            if (!node.m_sprite.empty() && !SpriteNamed(node.m_sprite))
                problems.push_back("error: the layout \"" + name + "\" shows \"" + node.m_sprite + "\", which is not there");
    }
    return problems;
}

// Sorted and without repeats, thanks to the set. Layouts that are missing or malformed are passed
// over silently, since CheckContent reports them.
std::vector<std::string> ScreenLayout::Keys(const std::filesystem::path& resources)
{
    std::set<std::string> keys;
    for (const std::string& name : LayoutNames(resources))
        if (const auto text = engine::Resources::Load<engine::TextAsset>(name)) {
            std::string error;
            if (const auto layout = FromText(text->Text(), error))
                for (std::string& key : layout->LabelKeys())
                    keys.insert(std::move(key));
        }
    return {keys.begin(), keys.end()};
}

// The layout is looked up when a scene has been built, not at installation, so a replaced asset
// takes effect at the next build. Problems are logged as warnings and do not stop the scene.
void ScreenLayout::Install()
{
    engine::SceneManager::SetSceneBuiltHook([](engine::Scene scene) {
        const std::shared_ptr<const ScreenLayout> layout = ForScene(scene.Name());
        if (!layout)
            return;
        for (const std::string& problem : layout->Apply(scene.GetRootSceneObjects(), scene.Name()))
            engine::Console::Warning("Layout \"" + AssetName(scene.Name()) + "\": " + problem);
    });
}
