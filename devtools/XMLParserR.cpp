/*
 * Walks a parsed layout depth first, hanging the UI object of an element under that of its owner
 * and applying leaf elements as parameters to the object of the element around them.
 * LaodAllXMLFiles lists the files and sets m_fileName, LoadXMLFromAssets reads and parses that one
 * layout, RecursiveRead descends through it, and CheckParameters picks the action by the leaf's
 * name. Parameters take effect in document order, so a texture has to come before the repetitions
 * or scissoring bounds that reuse its sprite. The mask state in m_bStartMask and m_newParent
 * carries over from element to element within one layout and is reset before the next.
 */
#include "devtools/XMLParserR.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "app/ui/FontResources.h"
#include "app/ui/LocaliseText.h"
#include "core/game/MetaPropertyExtender.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/io/Files.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The first two names are loaded as fonts, the two stroke names as materials.
constexpr std::string_view PLAIN_FONT = "Fonts/Fishmonger ECB Plain SDF";
constexpr std::string_view ITALIC_FONT = "Fonts/Fishmonger ECB Italic SDF";
constexpr std::string_view PLAIN_OUTLINE = "Fonts/Fishmonger ECB Plain SDF stroke";
constexpr std::string_view ITALIC_OUTLINE = "Fonts/Fishmonger ECB Italic SDF stroke";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Splits at commas and keeps one entry per piece, so callers can check the count. Pieces that hold
// no number still count: an empty text gives one zero, and "1,2," gives 1, 2, 0.
std::vector<float> Numbers(std::string_view text)
{
    std::vector<float> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last piece has no comma after it; the minimum ends it at the end of the text, and
        // start then passes the size and stops the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view part = text.substr(start, comma - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
            part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
            part.remove_suffix(1);
        float value = 0.0f;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole piece has to be a finite number. "5px" and "inf" both become 0 instead of 5 or
        // infinity, and the later numbers keep their places.
        numbers.push_back(error == std::errc() && end == part.data() + part.size() && std::isfinite(value) ? value : 0.0f);
        start = comma + 1;
    }
    return numbers;
}

// Exactly one number is accepted: "3,4" gives 0, not 3.
float Number(std::string_view text)
{
    const std::vector<float> numbers = Numbers(text);
    return numbers.size() == 1 ? numbers[0] : 0.0f;
}

engine::ui::RectTransform* RectOf(SceneObject& object) { return object.GetComponent<engine::ui::RectTransform>(); }

// A null rectangle counts as a zero size, so the result of a failed lookup can be passed straight
// in.
Vector2 SizeOf(const engine::ui::RectTransform* rect)
{
    if (rect == nullptr)
        return {};
    const engine::Rect r = rect->GetRect();
    return {r.width, r.height};
}

// The graphic that colour and alpha parameters reach: text blocks' labels, images' images.
engine::ui::Graphic* ColouredGraphic(SceneObject& object, std::string_view element)
{
    if (element == "KelUITextBlock")
        return object.GetComponent<engine::ui::Text>();
    if (element == "KelUIImage" || element == "KelUINineGrid")
        return object.GetComponent<engine::ui::Image>();
    // For other elements the null makes SetColor and SetAlpha return without a change.
    return nullptr;
}

// Reads the value that CheckParameters stored on the element when it met the "selectable" leaf, so
// that leaf has to come before the texture or repetitions leaf that leads here. Only the exact
// text "0" turns input off; a missing property or one of another type leaves the graphic as it is.
void StopInputWhenNotSelectable(pugi::xml_node owner, engine::ui::Graphic& graphic)
{
    std::any selectable;
    if (MetaPropertyExtender::TryGetMetaProperty(owner.internal_object(), XMLParserR::SELECTABLE_PROPERTY, selectable))
        if (const auto* text = std::any_cast<std::string>(&selectable); text && *text == "0")
            graphic.SetRaycastTarget(false);
}

// Only the presence of the mark counts, not its value. CheckParameters uses it to leave the font,
// width, text and justification of such a field alone.
bool IsEditableTextField(pugi::xml_node owner)
{
    return MetaPropertyExtender::HasMetaProperty(owner.internal_object(), XmlDataDocument::EDITABLE_TEXT_FIELD);
}

// pugixml keeps an element's text as a child node, so a leaf with a value has one of these two
// types as its first child.
bool IsText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

const char* TypeName(pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_element:
        return "Element";
    case pugi::node_pcdata:
        return "Text";
    case pugi::node_cdata:
        return "CDATA";
    case pugi::node_comment:
        return "Comment";
    default:
        return "Other";
    }
}

}  // namespace

// ---- cropping

void CropImageFromTexture::Start()
{
    // Repeats the crop with the fractions set by the time the component starts.
    if (tex)
        CropTex();
}

// The cut is measured on the whole texture each time, so calling this again after a fraction
// changes does not add one crop to another. A 200 by 100 texture with 0.25 cut at the left and
// right, 0.25 at the bottom and 0.5 at the top gives a rectangle at 50,25 that is 100 wide and 25
// high.
void CropImageFromTexture::CropTex()
{
    if (!tex)
        return;
    const float width = static_cast<float>(tex->Width());
    const float height = static_cast<float>(tex->Height());
    initX = scissoringPercentageLeft * width;
    initY = scissoringPercentageBottom * height;
    const float cutWidth = (scissoringPercentageLeft + scissoringPercentageRight) * width;
    const float cutHeight = (scissoringPercentageBottom + scissoringPercentageTop) * height;
    // Fractions that add up to more than the whole leave nothing rather than a negative rectangle.
    finalWidth = std::max(0.0f, width - cutWidth);
    finalHeight = std::max(0.0f, height - cutHeight);
    mySprite = std::make_shared<engine::Sprite>(tex->Name(), tex, engine::Rect{initX, initY, finalWidth, finalHeight},
                                                Vector2{0.5f, 0.5f}, 100.0f);
    // SetTextureToCrop fills in the image beforehand; the lookup serves a component that was set
    // up without it.
    if (!sr)
        sr = GetSceneObject()->GetComponent<engine::ui::Image>();
    // An object without an image still gets its fields and mySprite updated, but nothing shows
    // them.
    if (engine::ui::Image* image = sr.Get())
        image->SetSprite(mySprite);
}

// ---- import

std::filesystem::path XMLParserR::LayoutFolder() { return engine::App::ContentPath() / "Resources" / "XML"; }

void XMLParserR::LaodAllXMLFiles()
{
    // Starting from an empty list keeps a second run from listing the same files twice.
    m_fileInfo.clear();
    const std::filesystem::path folder = LayoutFolder();
    std::error_code error;
    // The error_code forms report trouble without throwing. A missing folder gives an end
    // iterator, so the loop body never runs; an error part way stops the listing, but the files
    // found so far are still imported. The extension test is case-sensitive.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".xml")
            m_fileInfo.push_back(it->path());
    if (error)
        engine::Console::Info("The layouts folder " + folder.string() + " could not be listed: " + error.message());
    // Directory iteration has no set order; sorting makes the layouts load in the same order on
    // each run.
    std::sort(m_fileInfo.begin(), m_fileInfo.end());
    for (const std::filesystem::path& file : m_fileInfo) {
        const std::string name = file.filename().string();
        // Layouts in sub-folders are resources below the same sub-folders.
        const std::filesystem::path relative = file.parent_path().lexically_relative(folder);
        const std::string leaf = name.substr(0, name.find('.'));
        // A file directly in the folder has the relative path "." and keeps its bare name, while
        // menu.xml in Menus becomes "Menus/menu". The generic form uses forward slashes on every
        // platform, as the resource names here do.
        m_fileName = relative.empty() || relative == "." ? leaf : (relative / leaf).generic_string();
        engine::Console::Info("File name: " + leaf);
        LoadXMLFromAssets();
    }
}

void XMLParserR::LoadXMLFromAssets()
{
    const std::string resource = "XML/" + m_fileName;
    // The document stays in the member after the import, so its nodes can still be asked for their
    // objects. The next load replaces it even when that load fails.
    m_xmlDoc = std::make_unique<XmlDataDocument>();
    // A layout that opened a mask without ending it must not pull elements of the next layout
    // under its masking object.
    m_bStartMask = false;
    m_newParent = nullptr;
    // Each layout is read from its own resource; no file in the working folder overrides it.
    std::optional<std::string> text;
    if (const auto asset = engine::Resources::Load<engine::TextAsset>(resource))
        text = asset->Text();
    else  // the content's layout files are not assets of their own
        text = engine::io::ReadAllText(engine::App::ContentPath() / "Resources" / (resource + ".xml"));
    if (!text) {
        engine::Console::Info("No layout resource " + resource);
        return;
    }
    m_textXml = std::move(*text);
    if (!m_xmlDoc->LoadXml(m_textXml)) {
        engine::Console::Info("The layout " + resource + " does not parse");
        return;
    }
    RecursiveRead(m_xmlDoc->document_element());
}

engine::SceneObject* XMLParserR::GetUIObject(pugi::xml_node node) { return XmlDataDocument::UIObjectOf(node); }

// An element whose first child is text, or that has no child at all, is a parameter and goes to
// CheckParameters. Anything else is a container: it is parented first and its children are visited
// afterwards, so a child finds its owner already in place.
void XMLParserR::RecursiveRead(pugi::xml_node node)
{
    if (!node)
        return;
    const pugi::xml_node first = node.first_child();
    if (first)
        engine::Console::Info(std::string("node first child: ") + first.name() + " type: " + TypeName(first));
    // An element written without children takes this path too, so its own object is not parented
    // here.
    if (!first || IsText(first)) {
        CheckParameters(node);
        return;
    }
    SceneObject* object = GetUIObject(node);
    // Object elements sit in a "children" list, so the owner is two levels up: in a layout where
    // Picture is in the list of Root, the parent node is the list and the grandparent is Root.
    const pugi::xml_node grandparent = node.parent().parent();
    // The root element has no owner element, so its object goes under the canvas. Without a canvas
    // it stays where it is.
    if (m_xmlDoc && node == m_xmlDoc->document_element()) {
        engine::ui::Canvas* canvas = m_canvas.Get();
        if (object && canvas)
            object->GetTransform()->SetParent(canvas->GetSceneObject()->GetTransform(), false);
    } else if (std::string_view(node.name()) != "children") {
        if (SceneObject* owner = GetUIObject(grandparent); object && owner)
            object->GetTransform()->SetParent(owner->GetTransform(), false);
    }
    // The block stands in the "children" list of the element it sizes, so the grandparent is the
    // target. That element was parented before the walk came down here, which SetDimensions relies
    // on when it measures the parent.
    if (std::string_view(node.name()) == "KelUIInheritDimensionsParameters") {
        InheritDimensions parameters;
        parameters.Source = node.child("source").child_value();
        parameters.Direction = node.child("direction").child_value();
        // Without this element the factors stay at 1,1,1, which takes the reference size unscaled.
        if (const pugi::xml_node dimensions = node.child("dimensions"))
            parameters.Dimensions = ConvertToVector3(dimensions.child_value(), false);
        if (SceneObject* owner = GetUIObject(grandparent))
            SetDimensions(parameters, *owner);
    }
    for (pugi::xml_node child = first; child; child = child.next_sibling())
        RecursiveRead(child);
}

// The leaf's name picks the action, its text is the value, and the object of the enclosing element
// is the target. Leaves whose owner has no object, and names not listed here, have no effect.
void XMLParserR::CheckParameters(pugi::xml_node node)
{
    const pugi::xml_node owner = node.parent();
    SceneObject* object = GetUIObject(owner);
    if (object == nullptr)
        return;
    const std::string_view parameter = node.name();
    const std::string_view value = node.child_value();
    const bool editable = IsEditableTextField(owner);
    engine::ui::RectTransform* rect = RectOf(*object);
    engine::Transform* transform = object->GetTransform();

    if (parameter == "name") {
        object->SetName(std::string(value));
    } else if (parameter == "position") {
        if (rect) {
            // Only y changes sign: "10,20,0" puts the object at 10,-20.
            const Vector3 at = ConvertToVector3(value, true);
            rect->SetAnchoredPosition({at.x, at.y});
        }
    } else if (parameter == "draw_point") {
        if (rect) {
            const Vector3 point = ConvertToVector3(value, false);
            // The y fraction is counted from the opposite edge: "0.5,0.25,0" becomes the pivot
            // 0.5,0.75. The anchor below is turned round in the same way.
            rect->SetPivot({point.x, 1.0f - point.y});
        }
    } else if (parameter == "anchor") {
        if (rect) {
            const Vector3 anchor = ConvertToVector3(value, false);
            // The position is read before the anchors move and written back after, so "position"
            // and "anchor" may come in either order. Both anchors get the same point, so the
            // rectangle does not stretch with its parent.
            const Vector2 position = rect->AnchoredPosition();
            rect->SetAnchorMin({anchor.x, 1.0f - anchor.y});
            rect->SetAnchorMax({anchor.x, 1.0f - anchor.y});
            rect->SetAnchoredPosition(position);
        }
    } else if (parameter == "dimensions" || parameter == "base_dimensions") {
        if (rect) {
            const Vector3 size = ConvertToVector3(value, false);
            rect->SetSizeDelta({size.x, size.y});
        }
    } else if (parameter == "max_text_width") {
        if (rect && !editable)
            rect->SetSizeDelta({Number(value), rect->SizeDelta().y});
    } else if (parameter == "rotation") {
        transform->SetLocalRotation(ConvertToQuaternion(value));
    } else if (parameter == "scale") {
        transform->SetLocalScale(ConvertToVector3(value, false));
    } else if (parameter == "flip_horizontal") {
        // The flip negates the current scale, so it has to follow "scale", which overwrites the
        // sign. A scale of 2 becomes -2, and a second flip restores it.
        Vector3 scale = transform->LocalScale();
        scale.x = -scale.x;
        transform->SetLocalScale(scale);
    } else if (parameter == "flip_vertical") {
        Vector3 scale = transform->LocalScale();
        scale.y = -scale.y;
        transform->SetLocalScale(scale);
    } else if (parameter == "visible") {
        // Only "0" hides the object; any other text, even an empty one, shows it.
        object->SetActive(value != "0");
    } else if (parameter == "colour") {
        SetColor(node, *object);
    } else if (parameter == "alpha") {
        SetAlpha(node, *object);
    } else if (parameter == "texture_resource") {
        ApplyTexture(owner, *object, value);
    } else if (parameter == "texture_repetitions") {
        SetupRepetitions(node, *object);
    } else if (parameter == "scissoring_bounds_tl") {
        object->AddComponent<CropImageFromTexture>();
        SetTextureToCrop(node, *object, "Top");
    } else if (parameter == "scissoring_bounds_br") {
        // The component added for the top-left bounds is reused, so that all four fractions end up
        // in one crop.
        if (!object->GetComponent<CropImageFromTexture>())
            object->AddComponent<CropImageFromTexture>();
        SetTextureToCrop(node, *object, "Bottom");
    } else if (parameter == "font_resource") {
        if (!editable)
            SetFontToText(node, *object);
    } else if (parameter == "horizontal_justification" || parameter == "vertical_justification") {
        if (auto* text = object->GetComponent<engine::ui::Text>(); text && !editable)
            text->SetAlignment(GetTextAlignment(value));
    } else if (parameter == "text_string") {
        if (!editable)
            SetText(*object, value);
    } else if (parameter == "layout_direction") {
        // The vertical group is destroyed at once, before the horizontal one is added, so the two
        // never arrange the same children together. Other directions leave the object's groups as
        // they are.
        if (value == "LAYOUT_HORIZONTAL") {
            if (auto* vertical = object->GetComponent<engine::ui::VerticalLayoutGroup>())
                engine::Object::DestroyImmediate(vertical);
            object->AddComponent<engine::ui::HorizontalLayoutGroup>();
        }
    } else if (parameter == "mask_mode") {
        SetMaskMode(node, *object);
    } else if (parameter == "selectable") {
        // Nothing changes on the object yet; the stored text is read when a texture or repetitions
        // leaf sets up the graphic.
        MetaPropertyExtender::SetMetaProperty(owner.internal_object(), SELECTABLE_PROPERTY, std::string(value));
    }
}

// An object without an Image is skipped, which includes one whose Image SetupRepetitions has
// already replaced.
void XMLParserR::ApplyTexture(pugi::xml_node owner, engine::SceneObject& object, std::string_view name)
{
    auto* image = object.GetComponent<engine::ui::Image>();
    if (image == nullptr)
        return;
    image->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/MENU/" + std::string(name)));
    StopInputWhenNotSelectable(owner, *image);
}

// Takes the key between the first "[" and the next "]" and drops the text around it: "Menu
// [ID_MENU_ID_TITLE] here" yields ID_MENU_ID_TITLE, and the loop below makes that MENU_TITLE.
// Without a complete pair of brackets the label stays untouched.
void XMLParserR::SetText(engine::SceneObject& object, std::string_view value)
{
    const std::size_t open = value.find('[');
    const std::size_t close = open == std::string_view::npos ? open : value.find(']', open + 1);
    if (close == std::string_view::npos) {
        engine::Console::Info("A text string without a [key]: " + std::string(value));
        return;
    }
    std::string key(value.substr(open + 1, close - open - 1));
    // Every "ID_" goes, not just a leading one. The search resumes where the last one was cut out,
    // since the rest of the key has moved up to that place.
    for (std::size_t at = key.find("ID_"); at != std::string::npos; at = key.find("ID_", at))
        key.erase(at, 3);
    auto* label = object.GetComponent<LocaliseText>();
    if (label == nullptr)
        label = object.AddComponent<LocaliseText>();
    label->SetKey(key);
    // This replaces an alignment set earlier, so a justification leaf counts only if it comes
    // after the text.
    if (auto* text = object.GetComponent<engine::ui::Text>())
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
}

// Sets the size to a reference size times a factor on each chosen axis. With a parent 400 wide,
// direction "width" and factor 0.5, the width becomes 200.
void XMLParserR::SetDimensions(const InheritDimensions& parameters, engine::SceneObject& object)
{
    engine::ui::RectTransform* rect = RectOf(object);
    if (rect == nullptr)
        return;
    const Vector2 size = rect->SizeDelta();
    // A size set explicitly wins over an inherited one. The squared length is compared with 1e-10,
    // so anything shorter than 0.00001 counts as no size. "parentlessbase" is let through because
    // it needs the object's own size.
    if (size.x * size.x + size.y * size.y >= 1e-10f && parameters.Source != "parentlessbase")
        return;
    engine::Console::Info("source: " + parameters.Source);
    engine::Transform* parentTransform = object.GetTransform()->Parent();
    auto* parent = parentTransform ? parentTransform->GetSceneObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    Vector2 reference;
    if (parameters.Source == "screen") {
        if (engine::ui::Canvas* canvas = m_canvas.Get())
            reference = SizeOf(canvas->GetSceneObject()->GetComponent<engine::ui::RectTransform>());
    } else if (parameters.Source == "parent" || parameters.Source == "layoutbox") {
        reference = SizeOf(parent);
    } else if (parameters.Source == "image") {
        // The native size has to be set first, since the rectangle is measured right after it.
        if (auto* image = object.GetComponent<engine::ui::Image>())
            image->SetNativeSize();
        reference = SizeOf(rect);
    } else if (parameters.Source == "parentlessbase") {
        const Vector2 own = SizeOf(rect);
        const Vector2 whole = SizeOf(parent);
        // The space the object leaves free in its parent: 400 by 100 around 100 by 40 gives 300 by
        // 60.
        reference = {whole.x - own.x, whole.y - own.y};
    }
    const Vector3& factor = parameters.Dimensions;
    // Read again here because the "image" source may have just changed it. An axis that the
    // direction does not name keeps this value, and an unknown direction changes neither.
    Vector2 result = rect->SizeDelta();
    if (parameters.Direction == "both")
        result = {reference.x * factor.x, reference.y * factor.y};
    else if (parameters.Direction == "width")
        result.x = reference.x * factor.x;
    else if (parameters.Direction == "height")
        result.y = reference.y * factor.y;
    rect->SetSizeDelta(result);
}

void XMLParserR::SetFontToText(pugi::xml_node node, engine::SceneObject& object)
{
    auto* text = object.GetComponent<engine::ui::Text>();
    if (text == nullptr)
        return;
    const std::string_view value = node.child_value();
    // The first match wins: a name with both "italic" and "outline" gets the italic font and no
    // outline material.
    if (Contains(value, "italic")) {
        text->SetFont(FontResources::LoadFont(ITALIC_FONT));
    } else if (Contains(value, "italstroke")) {
        // Fonts carry no default material here: the outline goes on the label itself.
        text->SetFont(FontResources::LoadFont(ITALIC_FONT));
        text->SetMaterial(FontResources::LoadMaterial(ITALIC_OUTLINE));
    } else if (Contains(value, "strokes") || Contains(value, "outline")) {
        text->SetFont(FontResources::LoadFont(PLAIN_FONT));
        text->SetMaterial(FontResources::LoadMaterial(PLAIN_OUTLINE));
    } else {
        text->SetFont(FontResources::LoadFont(PLAIN_FONT));
    }
}

// Alpha is set to 1 along with the colour, so an "alpha" leaf has to come after "colour" to last.
void XMLParserR::SetColor(pugi::xml_node node, engine::SceneObject& object)
{
    engine::ui::Graphic* graphic = ColouredGraphic(object, node.parent().name());
    if (graphic == nullptr)
        return;
    const Vector3 rgb = ConvertToVector3(node.child_value(), false);
    // 300 becomes 44, 12.9 becomes 12 and -1 becomes 255. The clamp comes before the cast because
    // converting a float outside the range of the integer type is undefined.
    const auto channel = [](float value) {
        // Truncated to an integer, of which the low 8 bits count.
        const auto whole = static_cast<std::int64_t>(std::trunc(std::clamp(value, -1e15f, 1e15f)));
        return static_cast<float>(whole & 0xFF) / 255.0f;
    };
    graphic->SetColor({channel(rgb.x), channel(rgb.y), channel(rgb.z), 1.0f});
}

// Keeps the colour and replaces only the alpha, which is taken as written and not divided by 255
// like the colour channels. A value that is not a single number reads as 0, fully transparent.
void XMLParserR::SetAlpha(pugi::xml_node node, engine::SceneObject& object)
{
    engine::ui::Graphic* graphic = ColouredGraphic(object, node.parent().name());
    if (graphic == nullptr)
        return;
    engine::Color color = graphic->GetColor();
    color.a = Number(node.child_value());
    graphic->SetColor(color);
}

// Horizontal and vertical justification share this one result, so when an element has both, the
// later leaf decides.
engine::ui::TextAnchor XMLParserR::GetTextAlignment(std::string_view name)
{
    if (name == "KEL_TEXT_HORI_JUSTIFY_RIGHT")
        return engine::ui::TextAnchor::MiddleRight;
    // Labels here have no justified setting: text justified on the middle line starts at its left.
    if (name == "KEL_TEXT_VERT_JUSTIFY_CENTER")
        return engine::ui::TextAnchor::MiddleLeft;
    return engine::ui::TextAnchor::MiddleCenter;
}

engine::Vector3 XMLParserR::ConvertToVector3(std::string_view text, bool flipY)
{
    const std::vector<float> numbers = Numbers(text);
    if (numbers.size() != 3)
        return {};
    return {numbers[0], flipY ? -numbers[1] : numbers[1], numbers[2]};
}

engine::Quaternion XMLParserR::ConvertToQuaternion(std::string_view text)
{
    const std::vector<float> numbers = Numbers(text);
    // A malformed rotation would be a zero quaternion, which no transform can hold.
    if (numbers.size() != 4)
        return engine::Quaternion::Identity();
    // Negating w alone describes the same rotation as negating x, y and z, so the turn runs the
    // opposite way.
    return {numbers[0], numbers[1], numbers[2], -numbers[3]};
}

// Replaces the Image with a RawImage, whose UV rectangle can span several copies of the texture:
// "3,2,0" covers three across and two down when the texture wraps.
void XMLParserR::SetupRepetitions(pugi::xml_node node, engine::SceneObject& object)
{
    auto* image = object.GetComponent<engine::ui::Image>();
    if (image == nullptr)
        return;
    // The sprite has to be fetched before the image is destroyed; the shared pointer keeps it
    // alive until its texture has been handed over.
    const std::shared_ptr<engine::Sprite> sprite = image->GetSprite();
    const Vector3 repeats = ConvertToVector3(node.child_value(), false);
    engine::Object::DestroyImmediate(image);
    auto* raw = object.AddComponent<engine::ui::RawImage>();
    if (sprite)
        raw->SetTexture(sprite->Texture());
    raw->SetUvRect({0.0f, 0.0f, repeats.x, repeats.y});
    // The new graphic knows nothing of the input setting made on the old one, so it is applied
    // again.
    StopInputWhenNotSelectable(node.parent(), *raw);
}

// MASK opens a section, MASKING makes its object the mask, MASKED moves an object under it, and
// MASK_END closes the section. RecursiveRead has parented the object before this leaf is read, so
// the parents compared below are the ones from the layout.
void XMLParserR::SetMaskMode(pugi::xml_node node, engine::SceneObject& object)
{
    const std::string_view mode = node.child_value();
    if (mode == "MASK") {
        m_bStartMask = true;
    } else if (mode == "MASKING") {
        // The graphic only shapes the clipping and is not drawn itself.
        if (m_bStartMask && !object.GetComponent<engine::ui::Mask>())
            object.AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
        m_newParent = &object;
    } else if (mode == "MASKED") {
        // The mask applies to siblings of the group that holds it. If Masking is in MaskGroup
        // under Root and Masked is directly under Root, both sides of the test give "Root", and
        // Masked moves under Masking. The test compares names, not objects, and a missing link in
        // either chain leaves the object in place.
        SceneObject* masking = m_newParent.Get();
        engine::Transform* parent = object.GetTransform()->Parent();
        engine::Transform* maskingParent = masking ? masking->GetTransform()->Parent() : nullptr;
        engine::Transform* maskingGrandparent = maskingParent ? maskingParent->Parent() : nullptr;
        if (m_bStartMask && parent && maskingGrandparent &&
            parent->GetSceneObject()->Name() == maskingGrandparent->GetSceneObject()->Name())
            object.GetTransform()->SetParent(masking->GetTransform(), false);
    } else if (mode == "MASK_END") {
        // m_newParent keeps its value; the flag alone stops later MASKED elements from being
        // moved.
        m_bStartMask = false;
    }
}

// Runs once for each pair of bounds and cuts again each time: the first call crops with the other
// two fractions at their current values, the second with all four. A side other than "Top" is
// treated as the bottom right.
void XMLParserR::SetTextureToCrop(pugi::xml_node node, engine::SceneObject& object, std::string_view side)
{
    auto* image = object.GetComponent<engine::ui::Image>();
    auto* crop = object.GetComponent<CropImageFromTexture>();
    if (image == nullptr || crop == nullptr)
        return;
    const std::shared_ptr<engine::Sprite> sprite = image->GetSprite();
    // After a first crop the image holds the cropped sprite, but that sprite still refers to the
    // whole texture, so the fractions keep their meaning. Without a sprite the texture is null and
    // CropTex does nothing.
    crop->tex = sprite ? sprite->Texture() : nullptr;
    crop->sr = image;
    const Vector3 fractions = ConvertToVector3(node.child_value(), false);
    if (side == "Top") {
        crop->scissoringPercentageLeft = fractions.x;
        crop->scissoringPercentageTop = fractions.y;
    } else {
        crop->scissoringPercentageRight = fractions.x;
        crop->scissoringPercentageBottom = fractions.y;
    }
    crop->CropTex();
}
