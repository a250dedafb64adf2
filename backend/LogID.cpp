/*
 * Registers the log category once, thread-safely, at the first conversion to int and reuses its
 * number.
 */
#include "backend/LogID.h"

#include "core/logging/ConsoleLog.h"

namespace Tarnby::Orvane {

LogID::Category::operator int() const
{
    static const int s_category = ConsoleLog::CreateCategory("Orvane", engine::Color{0.0f, 1.0f, 0.5f, 1.0f});
    return s_category;
}

}  // namespace Tarnby::Orvane
