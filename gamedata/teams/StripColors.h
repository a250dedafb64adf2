#pragma once

#include <optional>
#include <vector>

#include "engine/Asset.h"
#include "engine/math/Color.h"

/// One colour set of the strip colours table: kit and stadium colours, and the strip numbers it
/// may not be worn with (none when it has no exclusions).
struct StripColor
{
    int id = 0;
    engine::Color m_primary;
    engine::Color m_secondary;
    engine::Color m_stadiumPrimary;
    engine::Color m_stadiumSecondary;
    std::optional<std::vector<int>> m_excludePatterns;
};

/// The shared colour table that the team rules and the skinning read; created empty.
class StripColors : public engine::Asset
{
public:
    using engine::Asset::Asset;

    std::vector<StripColor>& StripsColorsList() { return m_stripColors; }
    const std::vector<StripColor>& StripsColorsList() const { return m_stripColors; }

    std::vector<StripColor> m_stripColors;
};
