#include "backend/CloudSaveService.h"

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/UserService.h"
#include "backend/testing/UserStateTestRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::UserStateTestRig;

/// Keeps what the class hands to its hooks.
class RecordingCloudSave : public CloudSaveService
{
public:
    using CloudSaveService::OnCloudDataConflicted;
    using CloudSaveService::WriteToCloud;

    void WriteToCloud(const std::string& jsonData) override { m_written.push_back(jsonData); }
    void OnCloudDataConflicted(const std::shared_ptr<Profile>& profile) override { m_conflicts.push_back(profile); }

    std::vector<std::string> m_written;
    std::vector<std::shared_ptr<Profile>> m_conflicts;
};

class CloudSaveServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_user = m_rig.SignIn(7, "session-7", "fb-token");
        ASSERT_NE(m_user, nullptr);
        m_user->AllAuthServices().push_back(std::make_shared<UserAuthService>("guid", "guest-7", std::nullopt));
        m_rig.Rig().Manager().AddService(m_cloud);
        m_cloud->OnConflict.Add([this](const std::shared_ptr<CloudSaveService::Profile>& profile) {
            m_raised.push_back(profile);
        });
    }

    engine::testing::ConsoleCapture m_console;
    UserStateTestRig m_rig;
    std::shared_ptr<User> m_user;
    std::shared_ptr<RecordingCloudSave> m_cloud = std::make_shared<RecordingCloudSave>();
    std::vector<std::shared_ptr<CloudSaveService::Profile>> m_raised;
};

TEST_F(CloudSaveServiceTest, RecordPackagesThePrivateStateWithTheSignInMethods)
{
    auto* state = m_rig.Rig().Manager().GetService<PrivateUserStateService>();
    state->SetUserStateData("DWK:us", "us-text");
    m_cloud->SetVersion(4);

    m_cloud->WriteToCloud();

    ASSERT_EQ(m_cloud->m_written.size(), 1u);
    EXPECT_EQ(m_cloud->m_written[0],
              R"({"key":"","version":4,"data":{"DWK:us":"us-text"},"auth":[)"
              R"({"type":"facebook","id":"fb-7","token":"fb-token"},{"type":"guid","id":"guest-7","token":null}]})");
}

TEST_F(CloudSaveServiceTest, RecordWithoutACurrentUserHasNoSignInMethods)
{
    m_rig.Rig().Manager().GetService<UserService>()->SetCurrentUser(nullptr);
    m_cloud->WriteToCloud("v2", JSON::Deserialise(R"({"a":1})").AsDictionary());
    ASSERT_EQ(m_cloud->m_written.size(), 1u);
    EXPECT_EQ(m_cloud->m_written[0], R"({"key":"v2","version":0,"data":{"a":1},"auth":[]})");
}

TEST_F(CloudSaveServiceTest, ConflictingProfileIsReadAndOffered)
{
    m_cloud->OnCloudDataConflicted("other", R"({"key":"k","version":3,"data":{}})");
    EXPECT_FALSE(m_cloud->HasConflict());

    m_cloud->OnCloudDataConflicted(CloudSaveService::ProfileKey, R"({"key":"k","version":3,"data":{"DWK:us":"x"}})");

    ASSERT_TRUE(m_cloud->HasConflict());
    const auto profile = m_cloud->ConflictedProfile();
    EXPECT_EQ(profile->Key(), "k");
    EXPECT_EQ(profile->Version(), 3);
    EXPECT_EQ(profile->Data(), JSON::Deserialise(R"({"DWK:us":"x"})").AsDictionary());
    EXPECT_EQ(m_cloud->m_conflicts, std::vector<std::shared_ptr<CloudSaveService::Profile>>{profile});
    EXPECT_EQ(m_raised, std::vector<std::shared_ptr<CloudSaveService::Profile>>{profile});
}

TEST_F(CloudSaveServiceTest, ProfileTextsThatDoNotReadAreIgnored)
{
    m_cloud->OnCloudDataConflicted(CloudSaveService::ProfileKey, R"({"key":"k","version":1,"data":{}})");
    const auto kept = m_cloud->ConflictedProfile();
    for (const char* text : {"", "[1]", R"({"version":3,"data":{}})", R"({"key":"k","version":"3","data":{}})",
                             R"({"key":"k","data":{}})", R"({"key":"k","version":3,"data":[]})", R"({"key":"\u12"})"})
        m_cloud->OnCloudDataConflicted(CloudSaveService::ProfileKey, text);
    EXPECT_EQ(m_cloud->ConflictedProfile(), kept);
    EXPECT_EQ(m_raised.size(), 1u);
}

TEST_F(CloudSaveServiceTest, ResolvingWithTheCloudWritesTheProfileBackOnce)
{
    m_cloud->OnCloudDataConflicted(CloudSaveService::ProfileKey, R"({"key":"k9","version":3,"data":{"a":"b"}})");

    m_cloud->ResolveWithCloud();
    ASSERT_EQ(m_cloud->m_written.size(), 1u);
    EXPECT_EQ(JSON::Deserialise(m_cloud->m_written[0]).AsDictionary().Find("key")->AsString(), "k9");
    EXPECT_EQ(*JSON::Deserialise(m_cloud->m_written[0]).AsDictionary().Find("data"),
              JSON::Deserialise(R"({"a":"b"})"));
    EXPECT_FALSE(m_cloud->HasConflict());
    EXPECT_FALSE(m_console.Contains("No conflicted profile"));

    m_cloud->ResolveWithCloud();
    EXPECT_EQ(m_cloud->m_written.size(), 1u);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "No conflicted profile"));
}

TEST(CloudSaveServiceFactoryTest, NotMadeByTheManagerButByItsOwnFactoryMethod)
{
    UserStateTestRig rig;
    ASSERT_TRUE(rig.Rig().Connect());
    EXPECT_EQ(rig.Rig().Manager().GetService<CloudSaveService>(), nullptr);
    const auto made = CloudSaveService::CreateService();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, CloudSaveService::CreateService());
    EXPECT_FALSE(made->HasConflict());
    EXPECT_EQ(made->Version(), 0);
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
