#include "platform/localisation/DateFormatter.h"

#include <memory>

#include "core/util/StringUtils.h"
#include "platform/localisation/LocalisationManager.h"

namespace Tarnby::Localisation {

namespace {

std::shared_ptr<const LanguageDetails> RowOrDefault(const LanguageDetails* given)
{
    if (given)
        return std::shared_ptr<const LanguageDetails>(std::shared_ptr<void>{}, given);
    if (LocalisationManager::Exists())
        return LocalisationManager::Instance()->CurrentLanguageDetails();
    return LocalisationManager::GetLanguageDetails("english");
}

const std::string& MonthName(const std::optional<MonthNames>& names, int month)
{
    static const std::string s_none;
    if (!names || month < 1 || month > 12)
        return s_none;
    return (*names)[static_cast<std::size_t>(month - 1)];
}

}  // namespace

std::string DateFormatter::ToFormatedDate(const DateTime& dateTime, FormatStyle style, bool shortMonth,
                                          const LanguageDetails* languageDetails)
{
    const std::shared_ptr<const LanguageDetails> details = RowOrDefault(languageDetails);
    switch (style) {
    case FormatStyle::TimeOnly: return FormatTime(dateTime, *details);
    case FormatStyle::DateOnly: return FormatDate(dateTime, *details, shortMonth);
    case FormatStyle::DateAndTime:
    default:
        return StringUtils::Format("{0} {1}", FormatDate(dateTime, *details, shortMonth), FormatTime(dateTime, *details));
    }
}

std::string DateFormatter::FormatDate(const DateTime& dateTime, const LanguageDetails& languageDetails, bool shortMonth)
{
    const DateTimeFormat& format = languageDetails.DateFormat;
    if (format.UseMonthNames) {
        const std::string& month = MonthName(shortMonth ? format.ShortMonths : format.LongMonths, dateTime.Month());
        return StringUtils::Format(format.DateFormat, dateTime.Day(), month, dateTime.Year());
    }
    return StringUtils::Format(format.DateFormat, dateTime.Day(), dateTime.Month(), dateTime.Year());
}

std::string DateFormatter::FormatTime(const DateTime& dateTime, const LanguageDetails& languageDetails)
{
    const DateTimeFormat& format = languageDetails.DateFormat;
    const int hour = dateTime.Hour();
    if (format.Is24Hour)
        return StringUtils::Format(format.TimeFormat, hour, dateTime.Minute());
    const bool afternoon = hour >= 12;
    const int clockHour = hour % 12 == 0 ? 12 : hour % 12;
    const std::optional<std::string>& marker = afternoon ? format.PM : format.AM;
    return StringUtils::Format(format.TimeFormat, clockHour, dateTime.Minute(), marker ? *marker : std::string());
}

}  // namespace Tarnby::Localisation
