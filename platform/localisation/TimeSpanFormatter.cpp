/*
 * Turns a time span into words of a language, showing the largest unit above zero and at most the
 * unit right below it. Both public forms split their span into days, hours, minutes and seconds
 * and pass these to ToString, which picks the short or long words of the language row.
 */
#include "platform/localisation/TimeSpanFormatter.h"

#include <memory>

#include "core/util/StringUtils.h"
#include "platform/localisation/LocalisationManager.h"

namespace Tarnby::Localisation {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;

// A row passed in wins, then the manager's current language, then English when no manager exists.
std::shared_ptr<const LanguageDetails> RowOrDefault(const LanguageDetails* given)
{
    // Shares no ownership: the pointer merely refers to the caller's row, which must stay alive
    // during the call.
    if (given)
        return std::shared_ptr<const LanguageDetails>(std::shared_ptr<void>{}, given);
    if (LocalisationManager::Exists())
        return LocalisationManager::Instance()->CurrentLanguageDetails();
    return LocalisationManager::GetLanguageDetails("english");
}

}  // namespace

// For example, 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, of which ToString
// shows the day and the hours.
std::string TimeSpanFormatter::UnixTimeSpanToFormattedString(std::int64_t time, bool useShort, bool keepZeros,
                                                             const LanguageDetails* languageDetails)
{
    // The counts are narrowed as the game narrows them: a span too long for 32 bits wraps.
    const int days = static_cast<int>(time / SECONDS_PER_DAY);
    const int hours = static_cast<int>(time % SECONDS_PER_DAY / SECONDS_PER_HOUR);
    const int minutes = static_cast<int>(time % SECONDS_PER_HOUR / SECONDS_PER_MINUTE);
    const int seconds = static_cast<int>(time % SECONDS_PER_MINUTE);
    return ToString(days, hours, minutes, seconds, useShort, keepZeros, languageDetails);
}

std::string TimeSpanFormatter::ToFormattedString(const TimeSpan& timeSpan, bool useShort, bool keepZeros,
                                                 const LanguageDetails* languageDetails)
{
    return ToString(timeSpan.Days(), timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds(), useShort, keepZeros,
                    languageDetails);
}

std::string TimeSpanFormatter::ToString(int days, int hours, int minutes, int seconds, bool useShort, bool keepZeros,
                                        const LanguageDetails* languageDetails)
{
    // Held until the function returns, because words refers into this row.
    const std::shared_ptr<const LanguageDetails> details = RowOrDefault(languageDetails);
    const TimeSpanFormat& words = useShort ? details->TimeSpanFormatShort : details->TimeSpanFormatLong;

    const auto one = [](const std::string& word, int count) { return StringUtils::Format(word, count); };
    const auto two = [&](const std::string& word, int count, const std::string& nextWord, int next) {
        std::string text = one(word, count);
        // 7200 seconds give the hours alone, or the hours and zero minutes with keepZeros. Smaller
        // units are not consulted: 1 day and 3 minutes shows just the day, since its hours are
        // zero.
        if (keepZeros || next != 0)
            text += details->TimeSpanDelimeter + one(nextWord, next);
        return text;
    };

    if (days > 0)
        return two(words.Days, days, words.Hours, hours);
    if (hours > 0)
        return two(words.Hours, hours, words.Minutes, minutes);
    if (minutes > 0)
        return two(words.Minutes, minutes, words.Seconds, seconds);
    // A span of zero gives empty text unless keepZeros asks for the zero seconds.
    if (keepZeros || seconds != 0)
        return one(words.Seconds, seconds);
    return {};
}

}  // namespace Tarnby::Localisation
