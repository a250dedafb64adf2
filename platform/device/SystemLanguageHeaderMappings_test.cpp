#include "platform/device/SystemLanguageHeaderMappings.h"

#include <gtest/gtest.h>

namespace {

using engine::SystemLanguage;

struct HeaderCase
{
    SystemLanguage m_language;
    const char* m_header;
    const char* m_code;
};

class SystemLanguageHeaderTest : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(SystemLanguageHeaderTest, GivesTheHeaderAndItsLanguageTag)
{
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(GetParam().m_language),
              GetParam().m_header);
    EXPECT_EQ(SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(GetParam().m_language), GetParam().m_code);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SystemLanguageHeaderTest,
    ::testing::Values(HeaderCase{SystemLanguage::German, "de,en;q=0.7,*;q=0.5", "de"},
                      HeaderCase{SystemLanguage::English, "en,*;q=0.5", "en"},
                      HeaderCase{SystemLanguage::Unknown, "en,*;q=0.5", "en"},
                      HeaderCase{SystemLanguage::Hindi, "en,*;q=0.5", "en"},
                      HeaderCase{SystemLanguage::ChineseTraditional, "zh-TW,en;q=0.7,*;q=0.5", "zh-TW"},
                      HeaderCase{SystemLanguage::Chinese, "zh-CN,en;q=0.7,*;q=0.5", "zh-CN"},
                      HeaderCase{SystemLanguage::SerboCroatian, "sh,en;q=0.7,*;q=0.5", "sh"},
                      HeaderCase{SystemLanguage::Vietnamese, "vi,en;q=0.7,*;q=0.5", "vi"}));

TEST(SystemLanguageHeaderMappingsTest, EveryOtherLanguageAddsEnglishAsSecondChoice)
{
    for (int number = 0; number <= 43; ++number) {
        const auto language = static_cast<SystemLanguage>(number);
        if (language == SystemLanguage::English || language == SystemLanguage::Hindi ||
            language == SystemLanguage::Unknown)
            continue;
        const std::string header = SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(language);
        EXPECT_TRUE(header.ends_with(",en;q=0.7,*;q=0.5")) << engine::ToString(language) << ": " << header;
    }
}

TEST(SystemLanguageHeaderMappingsTest, HeaderNamesTheLanguageThenEnglish)
{
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::German),
              "de,en;q=0.7,*;q=0.5");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::ChineseTraditional),
              "zh-TW,en;q=0.7,*;q=0.5");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::English), "en,*;q=0.5");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::Hindi), "en,*;q=0.5");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(SystemLanguage::English), "en");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(SystemLanguage::ChineseSimplified), "zh-CN");
}

}  // namespace
