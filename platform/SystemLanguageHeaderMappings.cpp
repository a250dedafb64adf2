/*
 * Turns a device language into Accept-Language text through a table built once, on first use. The
 * short code is cut from that same text, so the two can't disagree.
 */
#include "platform/SystemLanguageHeaderMappings.h"

#include <map>
#include <string_view>

namespace {

const std::map<engine::SystemLanguage, std::string>& Mappings()
{
    using L = engine::SystemLanguage;
    static const std::map<L, std::string> s_mappings = [] {
        const std::pair<L, std::string_view> tags[] = {
            {L::Afrikaans, "af"},   {L::Arabic, "ar"},     {L::Basque, "eu"},        {L::Belarusian, "be"},
            {L::Bulgarian, "bg"},   {L::Catalan, "ca"},    {L::Chinese, "zh-CN"},    {L::ChineseSimplified, "zh-CN"},
            {L::ChineseTraditional, "zh-TW"}, {L::Czech, "cs"}, {L::Danish, "da"},    {L::Dutch, "nl"},
            {L::Estonian, "et"},    {L::Faroese, "fo"},    {L::Finnish, "fi"},       {L::French, "fr"},
            {L::German, "de"},      {L::Greek, "el"},      {L::Hebrew, "he"},        {L::Hungarian, "hu"},
            {L::Icelandic, "is"},   {L::Indonesian, "id"}, {L::Italian, "it"},       {L::Japanese, "ja"},
            {L::Korean, "ko"},      {L::Latvian, "lv"},    {L::Lithuanian, "lt"},    {L::Norwegian, "no"},
            {L::Polish, "pl"},      {L::Portuguese, "pt"}, {L::Romanian, "ro"},      {L::Russian, "ru"},
            {L::SerboCroatian, "sh"}, {L::Slovak, "sk"},   {L::Slovenian, "sl"},     {L::Spanish, "es"},
            {L::Swedish, "sv"},     {L::Thai, "th"},       {L::Turkish, "tr"},       {L::Ukrainian, "uk"},
            {L::Vietnamese, "vi"},
        };
        std::map<L, std::string> mappings;
        for (const auto& [language, tag] : tags)
            mappings[language] = std::string(tag) + ",en;q=0.7,*;q=0.5";
        // English gets its own text, as the shared ending would name "en" twice. Unknown uses the
        // same text and serves as the fallback.
        mappings[L::English] = "en,*;q=0.5";
        mappings[L::Unknown] = "en,*;q=0.5";
        return mappings;
    }();
    return s_mappings;
}

}  // namespace

std::string SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(engine::SystemLanguage lang)
{
    const auto& mappings = Mappings();
    const auto found = mappings.find(lang);
    // The Unknown entry must stay in the table: `at` throws when its key is missing.
    return found != mappings.end() ? found->second : mappings.at(engine::SystemLanguage::Unknown);
}

std::string SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(engine::SystemLanguage lang)
{
    const std::string header = GetHeaderStringFromSystemLanguage(lang);
    // "zh-CN,en;q=0.7,*;q=0.5" has its first comma at index 5, which gives "zh-CN". A language
    // without an entry gives "en".
    return header.substr(0, header.find(','));
}
