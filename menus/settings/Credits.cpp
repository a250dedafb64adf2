/*
 * Turns the credits XML into a column of text lines and scrolls that column over the screen in a
 * loop. CreateCreadits makes one copy of the template line per entry and then overrides size,
 * colour, scale and height with the entry's own values. CheckCreditsText runs the same parsers
 * without building anything, so a text can be checked ahead of use. The Credits behaviour works
 * apart from that: Start places the column and fills the support lines, and Update moves the
 * column by elapsed time.
 */
#include "menus/settings/Credits.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "app/hud/UIHUDManager.h"
#include "core/game/XmlDataDocument.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/device/InvariantText.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKServerManager.h"
#include "store/KeyValueStorage.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

namespace {

// Drops the attribute names and keeps the order, so callers depend on position: 0 is the label, 2
// the style, 3 the colour, 4 the scale and 7 the height. Reordering attributes in the XML changes
// their meaning.
std::vector<std::string> Attributes(const pugi::xml_node& entry)
{
    std::vector<std::string> values;
    for (const pugi::xml_attribute& attribute : entry.attributes())
        values.emplace_back(attribute.value());
    return values;
}

// The point size is what follows the style name's last "_", without "pt" (e.g. "heading_24pt").
std::optional<float> PointSize(std::string style)
{
    const std::size_t underscore = style.rfind('_');
    // Cutting at the last underscore copes with names that contain several:
    // "fishmonger_italstroke_36pt" leaves "36pt", then "36". A style without any underscore is
    // parsed whole.
    if (underscore != std::string::npos)
        style = style.substr(underscore + 1);
    StringUtils::ReplaceAll(style, "pt", "");
    return InvariantText::ParseSingle(style);
}

// Strips spaces and tabs at both ends; " 0.5 " has first = 1 and last = 3, which gives three
// characters. A blank text has no first character and returns empty, before substr could be called
// with npos.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Needs exactly four numbers, in the order red, green, blue, alpha. "1,1,1" is rejected, and so is
// a list with one unreadable channel, so a colour is never half applied. The values are passed on
// as written, with no range check.
std::optional<engine::Color> ParseColour(const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
        parts.push_back(Trimmed(part));
    if (parts.size() != 4)
        return std::nullopt;
    float channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<float> value = InvariantText::ParseSingle(parts[i]);
        if (!value)
            return std::nullopt;
        channels[i] = *value;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

// Copies the look of the template field by field onto a new child of the holder. Whatever an entry
// doesn't override later, and for headings that is everything but the text, comes from here. A new
// visual property of the template has to be added to this list to reach the lines. Without a
// template the line keeps the defaults of a new text component.
engine::ui::Text* LoadCredits::CopyBaseText() const
{
    const engine::ui::Text* base = m_baseText.Get();
    engine::SceneObject* line = engine::ui::CreateUIObject("CreditLine", m_creditsHolder.Get());
    auto* text = line->AddComponent<engine::ui::Text>();
    if (base) {
        text->SetFont(base->GetFont());
        text->SetFontSize(base->FontSize());
        text->SetColor(base->GetColor());
        text->SetMaterial(base->GetMaterial());
        text->SetAlignment(base->Alignment());
        text->SetWordWrapping(base->WordWrapping());
        line->GetTransform()->SetLocalScale(base->GetSceneObject()->GetTransform()->LocalScale());
        const auto* baseRect = base->GetSceneObject()->GetComponent<engine::ui::RectTransform>();
        if (auto* rect = line->GetComponent<engine::ui::RectTransform>(); rect && baseRect)
            rect->SetSizeDelta(baseRect->SizeDelta());
    }
    return text;
}

// Meant to run once per holder: nothing clears earlier lines, so a second call would append the
// whole list again. If the text is absent or doesn't parse, an error is logged and no line is
// made.
void LoadCredits::CreateCreadits()
{
    if (!m_textXml) {
        engine::Console::Error("LoadCredits: no credits text for " + m_fileName);
        return;
    }
    XmlDataDocument document;
    if (!document.LoadXml(m_textXml->Text())) {
        engine::Console::Error("LoadCredits: the credits text " + m_fileName + " does not parse");
        return;
    }
    // The path is a string_view, which doesn't promise a terminating zero, so it is copied into a
    // string before c_str() is passed on.
    for (const pugi::xpath_node& selected : document.select_nodes(std::string(ENTRIES_PATH).c_str())) {
        const std::vector<std::string> attributes = Attributes(selected.node());
        // The conditional yields a temporary string, and the const reference keeps it alive for
        // the whole pass. An entry with no attributes gets an empty label.
        const std::string& label = attributes.empty() ? std::string() : attributes[0];
        engine::ui::Text* text = CopyBaseText();
        // The tag is replaced only when it is the entire label; version 1.4.0 then shows as
        // "V1.4.0".
        text->SetText(label == VERSION_TAG ? "V" + engine::App::Version() : label);
        // Headings stop here and keep the template's size, colour and scale, even if the entry
        // carries numbers of its own.
        if (label == HEADING)
            continue;
        // Numbers are read culture-invariant: the table is written with "." decimals everywhere.
        const auto attribute = [&attributes](std::size_t index) {
            // A short entry reads as if its missing attributes were empty, so it takes the same
            // fallbacks as one with unreadable values.
            return index < attributes.size() ? attributes[index] : std::string();
        };
        // The size on screen is half the point size in the style name: 36pt gives 18.
        if (const std::optional<float> size = PointSize(attribute(2)))
            text->SetFontSize(*size * 0.5f);
        else
            engine::Console::Warning("LoadCredits: no point size in \"" + attribute(2) + "\" for \"" + label + "\"");
        if (const std::optional<engine::Color> colour = ParseColour(attribute(3)))
            text->SetColor(*colour);
        else
            engine::Console::Warning("LoadCredits: bad colour \"" + attribute(3) + "\" for \"" + label + "\"");
        if (const std::optional<float> scale = InvariantText::ParseSingle(attribute(4)))
            text->GetSceneObject()->GetTransform()->SetLocalScale({*scale, *scale, *scale});
        // The height is tripled: 12.5 gives 37.5. A missing or unreadable height becomes 0, and 0
        // selects the fixed height of an empty line, so such a line still takes up room in the
        // column.
        const float height = InvariantText::ParseSingle(attribute(7)).value_or(0.0f) * 3.0f;
        if (auto* rect = text->GetSceneObject()->GetComponent<engine::ui::RectTransform>())
            rect->SetSizeDelta({LINE_WIDTH, height == 0.0f ? EMPTY_LINE_HEIGHT : height});
    }
}

// Gives at most one problem per entry, in the order the entries are read. A text that doesn't
// parse returns at once, since there are no entries to look at.
std::vector<std::string> LoadCredits::CheckCreditsText(std::string_view xml)
{
    std::vector<std::string> problems;
    XmlDataDocument document;
    if (!document.LoadXml(xml))
        return {"the credits text does not parse"};
    const pugi::xpath_node_set entries = document.select_nodes(std::string(ENTRIES_PATH).c_str());
    if (entries.empty())
        problems.emplace_back("the credits text has no entries at " + std::string(ENTRIES_PATH));
    int index = 0;
    for (const pugi::xpath_node& selected : entries) {
        const std::vector<std::string> attributes = Attributes(selected.node());
        // The number counts from 0 and includes headings. It goes up before either continue below,
        // so it stays in step with the entries.
        const std::string where = "credits entry " + std::to_string(index++);
        // Eight, because 7 is the highest index read below. The check comes first, so a heading
        // with too few attributes is reported too, and no later index can run past the end.
        if (attributes.size() < 8) {
            problems.emplace_back(where + " has " + std::to_string(attributes.size()) + " of 8 attributes");
            continue;
        }
        if (attributes[0] == HEADING)
            continue;
        // Tests whether each value could be read, not what it is: an optional holding 0 counts as
        // present, so a height of 0 is accepted.
        if (!PointSize(attributes[2]) || !ParseColour(attributes[3]) || !InvariantText::ParseSingle(attributes[4]) ||
            !InvariantText::ParseSingle(attributes[7]))
            problems.emplace_back(where + " (\"" + attributes[0] + "\") has a size, colour, scale or height that does not parse");
    }
    return problems;
}

// Names have to match exactly. "fishmonger_italstrokept" gives the plain font, not the stroke one.
// An unknown name returns before either the font or the material is touched.
void LoadCredits::SetTextFont(engine::ui::Text& text, std::string_view fontName) const
{
    std::shared_ptr<engine::ui::Font> font;
    if (fontName == "fishmonger_italstroke")
        font = fishmonger_italstroke;
    else if (fontName == "fishmonger_italic")
        font = fishmonger_italic;
    else if (fontName == "fishmonger" || fontName == "fishmonger_italstrokept")
        font = fishmonger;
    else {
        engine::Console::Warning("LoadCredits: unknown font " + std::string(fontName));
        return;
    }
    text.SetFont(font);
    text.SetMaterial(m_italStrokeMaterial);
}

engine::Vector3 Credits::StartPosition() const
{
    return {static_cast<float>(engine::Screen::Width()) * 0.5f, START_Y, 0.0f};
}

// Position and time go back together; resetting the position alone would be undone by the next
// Update, which works the position out from the time.
void Credits::ResetScroll()
{
    if (engine::Transform* column = m_credits.Get())
        column->SetLocalPosition(StartPosition());
    m_time = 0.0f;
}

void Credits::Start()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowEnergyBar(false);
        hud->ShowNavigationHUD(false);
        hud->ShowTopHUD(false);
    }
    ResetScroll();
    m_destination = {static_cast<float>(engine::Screen::Width()) * 0.5f, DESTINATION_Y, 0.0f};

    const std::string stored = KeyValueStorage::GetValue(STORED_ID_KEY, Value(std::string())).ToText();
    // An id that was never stored, or that isn't a number, shows as 0.
    m_serverOrvaneID = InvariantText::ParseInt64(stored).value_or(0);
    if (m_txtOrvaneId)
        m_txtOrvaneId->SetText("TarnbyPlus ID: " + std::to_string(m_serverOrvaneID));

    const auto* localisation = Tarnby::Localisation::LocalisationManager::Instance();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (m_txtStatus)
        m_txtStatus->SetText((localisation ? localisation->Translate("ORVANE_STATUS") : std::string()) + " " +
                             (server ? server->GetServerStatus() : std::string()));
    if (m_txtPayloadGuid)
        m_txtPayloadGuid->SetText(server ? server->GetPayLoadGuid() : std::string());
    if (m_txtSDK) {
        // The label's own text is the pattern: only the placeholder in it is replaced, and the
        // words around it stay.
        std::string platform = m_txtSDK->GetText();
        StringUtils::ReplaceAll(platform, "[PLT_GetString(PLATFORM_TITLE)]",
                                localisation ? localisation->Translate("PLATFORM_TITLE_ANDROID") : std::string());
        m_txtSDK->SetText(platform);
    }
}

void Credits::Update()
{
    engine::Transform* column = m_credits.Get();
    if (column == nullptr)
        return;
    m_time += engine::Time::DeltaTime();
    // The position comes from the total time, not from adding up steps, so the frame rate doesn't
    // change the speed. The clamp keeps one very long frame from carrying the column past its
    // destination.
    const float a = std::clamp(m_time / m_duration, 0.0f, 1.0f);
    const engine::Vector3 start = StartPosition();
    column->SetLocalPosition(start + (m_destination - start) * a);
    // With the default 280 seconds, y = -100 + 22650 * t / 280 passes 19000 after about 236.1
    // seconds. The destination therefore sets the speed, about 81 units a second, and the loop
    // restarts well before reaching it.
    if (column->LocalPosition().y > RESET_Y)
        ResetScroll();
}
