/*
 * Cuts comma-separated text into integers or strings, counts float timers down and draws weighted
 * indices. No function keeps state of its own: lists and timers belong to the caller, while the
 * draw advances the engine's shared random generator.
 */
#include "gamedata/ZUNUtilities.h"

#include <cmath>

#include "engine/Random.h"
#include "gamedata/tables/DataNumberParser.h"

bool ZUNUtilities::ParseCommaSeperatedList(std::string_view text, std::vector<int>& list)
{
    list.clear();
    if (text.empty())
        return true;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const auto value = DataNumberParser::TryParseInt(piece);
        if (!value)
            return false;
        list.push_back(*value);
        if (comma == std::string_view::npos)
            return true;
        // After a trailing comma start equals the text's length, which substr still accepts, so
        // one last empty piece is read.
        start = comma + 1;
    }
}

void ZUNUtilities::ParseCommaSeperatedList(std::string_view text, std::vector<std::string>& container)
{
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
        {
            container.emplace_back(text.substr(start));
            return;
        }
        container.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

bool ZUNUtilities::UpdateTimer(float& timer, float elapsed)
{
    if (!IsTimerRunning(timer))
        return false;
    timer -= elapsed;
    if (timer <= 0.0f)
    {
        // Set to exactly -1, since a leftover such as -0.1 would count as running and expire
        // again.
        timer = -1.0f;
        return true;
    }
    return false;
}

std::optional<int> ZUNUtilities::SelectRandomWeightedIndex(std::span<const float> weights)
{
    float total = 0.0f;
    for (const float weight : weights)
        total += weight;
    // Written as a negation so that a NaN total is turned down as well.
    if (!(total > 0.0f) || !std::isfinite(total))
        return std::nullopt;
    // The engine's float range includes its top; the top is drawn again so that a draw of the
    // total can never fall past the last positive weight.
    float r = 0.0f;
    do
        r = engine::Random::Range(0.0f, total);
    while (r >= total);
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        running += weights[i];
        // Strict: with weights 1, 0, 3 and r = 1 the sums 1 and 1 fail and index 2 wins, not the
        // zero weight.
        if (running > r)
            return static_cast<int>(i);
    }
    return std::nullopt;
}
