/*
 * Gives each SystemLanguage value its English name through a table indexed by the enum's number.
 */
#include "engine/SystemLanguage.h"

#include <array>

namespace engine {

const char* ToString(SystemLanguage language)
{
    // The order must match the enum's numbering: 0 gives "Afrikaans", 10 "English" and 43
    // "Unknown". A new language needs its name at the same position and a larger array size.
    static constexpr std::array<const char*, 44> NAMES = {
        "Afrikaans", "Arabic",     "Basque",        "Belarusian", "Bulgarian",  "Catalan",    "Chinese",
        "Czech",     "Danish",     "Dutch",         "English",    "Estonian",   "Faroese",    "Finnish",
        "French",    "German",     "Greek",         "Hebrew",     "Hungarian",  "Icelandic",  "Indonesian",
        "Italian",   "Japanese",   "Korean",        "Latvian",    "Lithuanian", "Norwegian",  "Polish",
        "Portuguese", "Romanian",  "Russian",       "SerboCroatian", "Slovak",  "Slovenian",  "Spanish",
        "Swedish",   "Thai",       "Turkish",       "Ukrainian",  "Vietnamese", "ChineseSimplified",
        "ChineseTraditional", "Hindi", "Unknown"};
    const auto index = static_cast<int>(language);
    // Catches numbers cast to the enum from outside its range before they index the table.
    if (index < 0 || index >= static_cast<int>(NAMES.size()))
        return "Unknown";
    return NAMES[static_cast<std::size_t>(index)];
}

}  // namespace engine
