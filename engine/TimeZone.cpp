/*
 * Answers with the override, held in a function-local static, while one is set; otherwise tzset
 * fills tzname from the system's settings and entry 0, the standard name, is used.
 */
#include "engine/TimeZone.h"

#include <ctime>

namespace engine {

namespace {

std::optional<std::string>& Override()
{
    static std::optional<std::string> s_override;
    return s_override;
}

}  // namespace

std::string TimeZone::LocalStandardName()
{
    if (Override())
        return *Override();
    ::tzset();
    const char* name = ::tzname[0];
    return name != nullptr && *name != '\0' ? std::string(name) : std::string("UTC");
}

void TimeZone::SetLocalStandardNameOverride(std::optional<std::string> name) { Override() = std::move(name); }

}  // namespace engine
