/*
 * Creates the console category on the first conversion to int and returns the same number from
 * then on.
 */
#include "platform/localisation/LogID.h"

#include "core/logging/ConsoleLog.h"

namespace Tarnby::Localisation {

LogID::Category::operator int() const
{
    static const int s_category =
        ConsoleLog::CreateCategory("Localisation", engine::Color{0.6902f, 0.8549f, 1.0f, 1.0f});
    return s_category;
}

}  // namespace Tarnby::Localisation
