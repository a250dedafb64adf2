#include "backend/CredentialMask.h"

#include <gtest/gtest.h>

namespace Tarnby::Orvane {
namespace {

TEST(CredentialMaskTest, MasksCredentialValuesAtAnyDepth)
{
    EXPECT_EQ(MaskCredentials(R"({"msg":{"a":1,"session_id":"abc"},"token" : "t","x":"session_id"})"),
              R"({"msg":{"a":1,"session_id":"****"},"token" : "****","x":"session_id"})");
    EXPECT_EQ(MaskCredentials(R"({"token":12345,"n":1})"), R"({"token":****,"n":1})");
    EXPECT_EQ(MaskCredentials(R"({"token":{"k":"v"},"n":1})"), R"({"token":****,"n":1})");
}

TEST(CredentialMaskTest, TruncatedTextLeaksNothing)
{
    EXPECT_EQ(MaskCredentials(R"({"session_id":"abc)"), R"({"session_id":"****")");
    EXPECT_EQ(MaskCredentials(R"({"a":"b\"c","token")"), R"({"a":"b\"c","token")");
}

TEST(CredentialMaskTest, ExtraKeysCanBeMasked)
{
    constexpr std::array<std::string_view, 2> keys{"hash", "key"};
    EXPECT_EQ(MaskCredentials(R"({"key":"app","hash":"abcd","msg":{}})", keys), R"({"key":"****","hash":"****","msg":{}})");
}

}  // namespace
}  // namespace Tarnby::Orvane
