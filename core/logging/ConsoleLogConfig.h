/*
 * Carries the settings a console logger works from, with a palette of named colours. Values are
 * set on construction and read through getters; there are no setters, so a change means assigning
 * or building another configuration.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/logging/ILogConfig.h"
#include "engine/math/Color.h"

// The values index s_colourMap, so a new colour needs an entry at the same place there.
enum class ColourEnum { Black = 0, Blue = 1, Cyan = 2, Green = 3, Grey = 4, Magenta = 5, Red = 6, White = 7, Yellow = 8 };

/// The configuration of a console logger: category, levels, timestamp and colour.
class ConsoleLogConfig final : public ILogConfig
{
public:
    static constexpr engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr engine::Color CYAN{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
    static constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    // Not pure yellow: green is 235/255 and blue 4/255.
    static constexpr engine::Color YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    /// Indexed by ColourEnum.
    static constexpr std::array<engine::Color, 9> s_colourMap{BLACK, BLUE, CYAN, GREEN, GREY, MAGENTA, RED, WHITE, YELLOW};

    ConsoleLogConfig() = default;
    ConsoleLogConfig(std::string categoryName, bool includeTimestamp, LogLevel enabledLogLevels, bool placeHolder);
    ConsoleLogConfig(std::string categoryName, bool includeTimestamp, LogLevel enabledLogLevels, bool placeHolder, engine::Color color);
    ConsoleLogConfig(std::string categoryName, bool includeTimestamp, LogLevel enabledLogLevels, bool placeHolder, ColourEnum colour);
    // Declaring the copy operations suppresses the implicit moves, so std::move on a configuration
    // still copies.
    ConsoleLogConfig(const ConsoleLogConfig&) = default;
    ConsoleLogConfig& operator=(const ConsoleLogConfig&) = default;

    const std::string& CategoryName() const override { return m_categoryName; }
    bool IncludeTimestamp() const { return m_includeTimestamp; }
    LogLevel EnabledLogLevels() const override { return m_enabledLogLevels; }
    const engine::Color& RenderColor() const { return m_color; }
    bool PlaceHolder() const override { return m_placeHolder; }

    // Lets code that holds only an ILogConfig take an independent copy without losing the colour
    // and timestamp.
    std::unique_ptr<ILogConfig> Clone() const override { return std::make_unique<ConsoleLogConfig>(*this); }

private:
    std::string m_categoryName;
    bool m_includeTimestamp = true;
    LogLevel m_enabledLogLevels = LogLevel::NoVerbose;
    engine::Color m_color = WHITE;
    // ConsoleLog passes true here, whereas a default-constructed configuration is not a
    // placeholder.
    bool m_placeHolder = false;
};
