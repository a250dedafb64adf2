/*
 * Looks up the Accept-Language value for a device language in a table built once. The short
 * language code is cut from that same value, so both methods share one table and one fallback: a
 * language without an entry is treated as Unknown, which gives English.
 */
#include "platform/device/SystemLanguageHeaderMappings.h"

#include <map>

namespace {

using engine::SystemLanguage;

// The table is built on the first call, and C++ guarantees that this happens once even when
// threads race. The returned reference stays valid until static destruction.
const std::map<SystemLanguage, std::string>& Mappings()
{
    static const std::map<SystemLanguage, std::string> s_mappings = [] {
        // A tag without a q value has weight 1, so the device language comes first, then English
        // at 0.7, then any other language at 0.5.
        const std::string others = ",en;q=0.7,*;q=0.5";
        const std::pair<SystemLanguage, const char*> tags[] = {
            {SystemLanguage::Afrikaans, "af"},      {SystemLanguage::Arabic, "ar"},
            {SystemLanguage::Basque, "eu"},         {SystemLanguage::Belarusian, "be"},
            {SystemLanguage::Bulgarian, "bg"},      {SystemLanguage::Catalan, "ca"},
            {SystemLanguage::Chinese, "zh-CN"},     {SystemLanguage::ChineseSimplified, "zh-CN"},
            {SystemLanguage::ChineseTraditional, "zh-TW"}, {SystemLanguage::Czech, "cs"},
            {SystemLanguage::Danish, "da"},         {SystemLanguage::Dutch, "nl"},
            {SystemLanguage::Estonian, "et"},       {SystemLanguage::Faroese, "fo"},
            {SystemLanguage::Finnish, "fi"},        {SystemLanguage::French, "fr"},
            {SystemLanguage::German, "de"},         {SystemLanguage::Greek, "el"},
            {SystemLanguage::Hebrew, "he"},         {SystemLanguage::Hungarian, "hu"},
            {SystemLanguage::Icelandic, "is"},      {SystemLanguage::Indonesian, "id"},
            {SystemLanguage::Italian, "it"},        {SystemLanguage::Japanese, "ja"},
            {SystemLanguage::Korean, "ko"},         {SystemLanguage::Latvian, "lv"},
            {SystemLanguage::Lithuanian, "lt"},     {SystemLanguage::Norwegian, "no"},
            {SystemLanguage::Polish, "pl"},         {SystemLanguage::Portuguese, "pt"},
            {SystemLanguage::Romanian, "ro"},       {SystemLanguage::Russian, "ru"},
            {SystemLanguage::SerboCroatian, "sh"},  {SystemLanguage::Slovak, "sk"},
            {SystemLanguage::Slovenian, "sl"},      {SystemLanguage::Spanish, "es"},
            {SystemLanguage::Swedish, "sv"},        {SystemLanguage::Thai, "th"},
            {SystemLanguage::Turkish, "tr"},        {SystemLanguage::Ukrainian, "uk"},
            {SystemLanguage::Vietnamese, "vi"},
        };
        std::map<SystemLanguage, std::string> mappings;
        // French, for example, becomes "fr,en;q=0.7,*;q=0.5". emplace keeps an existing entry, so
        // a language listed twice would keep its first tag.
        for (const auto& [language, tag] : tags)
            mappings.emplace(language, tag + others);
        // English is added apart from the loop, as the common ending would name "en" a second
        // time.
        mappings.emplace(SystemLanguage::English, "en,*;q=0.5");
        // This entry must exist: the lookup falls back to it with at(), which throws when the key
        // is absent.
        mappings.emplace(SystemLanguage::Unknown, "en,*;q=0.5");
        return mappings;
    }();
    return s_mappings;
}

}  // namespace

std::string SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage lang)
{
    const auto& mappings = Mappings();
    const auto found = mappings.find(lang);
    return found != mappings.end() ? found->second : mappings.at(SystemLanguage::Unknown);
}

std::string SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(SystemLanguage lang)
{
    const std::string header = GetHeaderStringFromSystemLanguage(lang);
    // "en,*;q=0.5" gives "en", which is therefore also the code for an unmapped language. Each
    // value in the table has a comma; without one, find would return npos and substr the whole
    // text.
    return header.substr(0, header.find(','));
}
