/*
 * Pins two results for a system language: the weighted language preference string and the bare
 * language code.
 */
#include "platform/SystemLanguageHeaderMappings.h"

#include <gtest/gtest.h>

namespace {

using engine::SystemLanguage;

TEST(SystemLanguageHeaderMappingsTest, HeaderNamesTheLanguageThenEnglish)
{
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::German),
              "de,en;q=0.7,*;q=0.5");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::ChineseTraditional),
              "zh-TW,en;q=0.7,*;q=0.5");
    // English is already the first entry, so no second "en" with a lower weight follows it.
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::English), "en,*;q=0.5");
    // Hindi is expected to give exactly the English string, with no tag of its own.
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::Hindi), "en,*;q=0.5");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(SystemLanguage::English), "en");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(SystemLanguage::ChineseSimplified), "zh-CN");
}

}  // namespace
