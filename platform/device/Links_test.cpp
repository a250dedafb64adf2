#include "platform/device/Links.h"

#include <gtest/gtest.h>

namespace {

class FixedProvider : public ISupportInfoProvider
{
public:
    FixedProvider(std::string key, std::string value) : m_key(std::move(key)), m_value(std::move(value)) {}
    void AppendSupportArgs(SupportArgs& args) override { args.Set(m_key, m_value); }

private:
    std::string m_key;
    std::string m_value;
};

TEST(LinksTest, ProvidersAreAskedInRegistrationOrder)
{
    const std::size_t before = Links::SupportInfoProviders().size();
    Links::RegisterSupportInfoProvider(std::make_shared<FixedProvider>("os", "first"));
    Links::RegisterSupportInfoProvider(std::make_shared<FixedProvider>("id", "7"));
    Links::RegisterSupportInfoProvider(std::make_shared<FixedProvider>("os", "second"));
    EXPECT_EQ(Links::SupportInfoProviders().size(), before + 3);

    const SupportArgs args = Links::CollectSupportArgs();
    ASSERT_NE(args.Find("os"), nullptr);
    EXPECT_EQ(*args.Find("os"), "second");
    EXPECT_EQ(args.begin()->first, "os");
    EXPECT_EQ(args.Count(), 2u);
}

}  // namespace
