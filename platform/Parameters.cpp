/*
 * Keeps the version text in a function-local static, created on first use and empty until set.
 */
#include "platform/Parameters.h"

namespace {

std::string& AppVersionValue()
{
    static std::string s_version;
    return s_version;
}

}  // namespace

const std::string& Parameters::AppVersion() { return AppVersionValue(); }

void Parameters::SetAppVersion(std::string version) { AppVersionValue() = std::move(version); }
