/*
 * Turns a category constant into its registered id. The array order must match the indices given
 * to the constants in LogID.h, because the index alone picks the entry.
 */
#include "core/logging/LogID.h"

#include <array>

#include "core/logging/ConsoleLog.h"

LogID::Category::operator int() const
{
    static const std::array<int, 5> s_ids{
        ConsoleLog::CreateCategory("Core", engine::Color{0.0f, 0.5f, 1.0f, 1.0f}),
        ConsoleLog::CreateCategory("ScenePool", engine::Color{0.7173107f, 0.3820755f, 1.0f, 1.0f}),
        ConsoleLog::CreateCategory("Platform", engine::Color{0.0f, 0.4f, 1.0f, 1.0f}),
        ConsoleLog::CreateCategory("Analytics"),
        ConsoleLog::CreateCategory("Consent"),
    };
    return s_ids[static_cast<std::size_t>(m_index)];
}
