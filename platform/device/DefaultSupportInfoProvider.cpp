#include "platform/device/DefaultSupportInfoProvider.h"

#include "core/util/DateTime.h"
#include "core/util/StringUtils.h"
#include "platform/device/Parameters.h"

void DefaultSupportInfoProvider::AppendSupportArgs(SupportArgs& args)
{
    args.Set("os", Parameters::OS());
    args.Set("osversion", Parameters::OsVersion());
    args.Set("device", Parameters::DeviceName());
    args.Set("locale", Parameters::Locale());
    args.Set("appname", Parameters::AppShortName());
    args.Set("bundleversion", Parameters::AppVersion());
    args.Set("datetime", StringUtils::ToString(DateTime::Now(), "dd-MM-yyyy HH:mm"));
}
