#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class TextAsset;
class Transform;
namespace ui {
class Font;
class Text;
}  // namespace ui
}  // namespace engine

/// Builds the credits column from the credits XML: one copy of the template line per entry.
/// Main thread only.
class LoadCredits : public engine::Behaviour
{
public:
    static constexpr std::string_view ENTRIES_PATH = "KelStream/credits_text_data_entries/xds_text_data_entries/entry";
    static constexpr std::string_view HEADING = "department_heading";
    static constexpr std::string_view VERSION_TAG = "V[PLT_GetAppVersion()]";
    static constexpr float LINE_WIDTH = 600.0f;
    static constexpr float EMPTY_LINE_HEIGHT = 30.0f;

    /// Called by the credits scene. Lines whose numbers do not parse keep the template's values
    /// for them (logged).
    void CreateCreadits();
    /// "fishmonger_italstroke", "fishmonger_italic", "fishmonger" and "fishmonger_italstrokept";
    /// any other name is logged and leaves the text as it is.
    void SetTextFont(engine::ui::Text& text, std::string_view fontName) const;
    /// What the content check reports of a credits text: no entries, or an entry whose numbers
    /// do not parse. Empty when it is sound.
    static std::vector<std::string> CheckCreditsText(std::string_view xml);

    std::shared_ptr<const engine::TextAsset> m_textXml;
    std::string m_fileName = "pc_english_credits_data";
    engine::Ref<engine::Transform> m_creditsHolder;
    engine::Ref<engine::ui::Text> m_baseText;
    std::shared_ptr<engine::ui::Font> fishmonger_italstroke;
    std::shared_ptr<engine::ui::Font> fishmonger_italic;
    std::shared_ptr<engine::ui::Font> fishmonger;
    /// The material every credit font uses.
    std::shared_ptr<engine::Material> m_italStrokeMaterial;

private:
    engine::ui::Text* CopyBaseText() const;
};

/// The "Credits" screen: scrolls the column up in a loop and shows the support lines.
class Credits : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "Credits";
    static constexpr std::string_view STORED_ID_KEY = "stored_orvane_id";
    static constexpr float START_Y = -100.0f;
    static constexpr float DESTINATION_Y = 22550.0f;
    static constexpr float RESET_Y = 19000.0f;

    float m_time = 0.0f;
    float m_duration = 280.0f;
    engine::Vector3 m_destination;
    std::int64_t m_serverOrvaneID = 0;
    engine::Ref<engine::Transform> m_credits;
    engine::Ref<engine::ui::Text> m_txtOrvaneId;
    engine::Ref<engine::ui::Text> m_txtStatus;
    engine::Ref<engine::ui::Text> m_txtPayloadGuid;
    engine::Ref<engine::ui::Text> m_txtSDK;

protected:
    void Start() override;
    void Update() override;

private:
    void ResetScroll();
    engine::Vector3 StartPosition() const;
};
