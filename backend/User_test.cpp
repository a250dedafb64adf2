/*
 * Checks how a user is read from the backend's JSON, which identity becomes primary and what a
 * failed load leaves behind. Tests parse literals through Tree and load them into a fresh user. A
 * false result from Load covers two outcomes: a malformed object changes nothing, while a sound
 * object without a primary identity is stored and still reported as a failure. Callers must
 * therefore not take false to mean that the user is untouched.
 */
#include "backend/User.h"

#include <gtest/gtest.h>

#include "backend/AuthType.h"
#include "core/json/Json.h"

namespace Tarnby::Orvane {
namespace {

// The text must be a JSON object, since it is read as a dictionary.
JsonDictionary Tree(std::string_view json) { return JSON::Deserialise(json).AsDictionary(); }

TEST(UserTest, LoadsACompleteUserWithItsPrimaryIdentity)
{
    User user;
    // The session id is not part of the loaded object, and loading must not clear it.
    user.SetSessionID("kept");
    // The id 12.0 is accepted as the whole number 12, and the 7 among the services is skipped,
    // which leaves two identities.
    ASSERT_TRUE(user.Load(Tree(R"({"id":12.0,"name":"N","alias":"A","hasapp":true,"services":[
        {"type":"facebook","id":"fb1"},
        7,
        {"type":"guid","id":"g1","token":"tok","primary":true}]})")));
    EXPECT_EQ(user.OrvaneID(), 12);
    EXPECT_EQ(user.Name(), "N");
    EXPECT_EQ(user.Alias(), "A");
    EXPECT_TRUE(user.HasApp());
    ASSERT_EQ(user.AllAuthServices().size(), 2u);
    ASSERT_NE(user.PrimaryAuthService(), nullptr);
    EXPECT_EQ(user.PrimaryAuthService()->Type(), "guid");
    EXPECT_EQ(user.PrimaryAuthService()->Token(), "tok");
    EXPECT_FALSE(user.AllAuthServices()[0]->Token().has_value());
    // A guid primary makes the user anonymous even with a facebook identity beside it.
    EXPECT_TRUE(user.IsAnonymous());
    EXPECT_TRUE(user.HasAuthService(AuthType::Facebook));
    // Type names are matched with their case.
    EXPECT_FALSE(user.HasAuthService("Facebook"));
    EXPECT_EQ(user.SessionID(), "kept");
}

TEST(UserTest, OnlyAPrimaryMarkThatIsNotFalseMarksThePrimary)
{
    // Both identities may claim to be primary, and the later claim wins. So 1 or true on the
    // second gives "guid", while false, null or 0 leaves "facebook".
    const struct
    {
        const char* m_mark;
        const char* m_primary;
    } cases[] = {{"false", "facebook"}, {"null", "facebook"}, {"0", "facebook"}, {"true", "guid"}, {"1", "guid"}};
    for (const auto& c : cases)
    {
        User user;
        ASSERT_TRUE(user.Load(Tree(std::string(R"({"id":1,"name":"N","alias":"A","services":[)") +
                                   R"({"type":"facebook","id":"fb1","primary":true},)" +
                                   R"({"type":"guid","id":"g1","primary":)" + c.m_mark + "}]}")))
            << c.m_mark;
        EXPECT_EQ(user.PrimaryAuthService()->Type(), c.m_primary) << c.m_mark;
    }
    User user;
    EXPECT_FALSE(user.Load(Tree(R"({"id":1,"name":"N","alias":"A","services":[{"type":"guid","id":"g","primary":false}]})")));
    EXPECT_EQ(user.PrimaryAuthService(), nullptr);
}

TEST(UserTest, UserWithoutServicesLoadsButHasNoPrimary)
{
    User user;
    // Load reports failure for want of a primary identity, yet the fields below are filled in. A
    // hasapp of 1 does not count as true, although a primary mark of 1 does.
    EXPECT_FALSE(user.Load(Tree(R"({"id":3,"name":"N","alias":"A","hasapp":1})")));
    EXPECT_EQ(user.OrvaneID(), 3);
    EXPECT_EQ(user.Name(), "N");
    EXPECT_FALSE(user.HasApp());
    EXPECT_EQ(user.PrimaryAuthService(), nullptr);
    EXPECT_FALSE(user.IsAnonymous());
}

TEST(UserTest, BadObjectsLeaveTheUserUnchanged)
{
    // The defects in turn: an identity without an id, a user id given as text, a missing name and
    // a name that is not text.
    const char* bad[] = {
        R"({"id":3,"name":"N2","alias":"A2","services":[{"type":"guid"}]})",
        R"({"id":"3","name":"N2","alias":"A2"})",
        R"({"id":3,"alias":"A2"})",
        R"({"id":3,"name":5,"alias":"A2"})",
    };
    for (const char* json : bad)
    {
        User user;
        // Loads good values first, so that a rejected object applied only in part would show up as
        // a changed field.
        ASSERT_TRUE(user.Load(Tree(R"({"id":1,"name":"N","alias":"A","services":[{"type":"guid","id":"g","primary":1}]})")));
        EXPECT_FALSE(user.Load(Tree(json))) << json;
        EXPECT_EQ(user.OrvaneID(), 1) << json;
        EXPECT_EQ(user.Name(), "N") << json;
        EXPECT_EQ(user.Alias(), "A") << json;
        EXPECT_EQ(user.AllAuthServices().size(), 1u) << json;
        EXPECT_NE(user.PrimaryAuthService(), nullptr) << json;
    }
}

TEST(UserTest, IdentityWithNullMembersCountsAsPresent)
{
    UserAuthService service;
    // Only the presence of both keys is required; a value that is not text reads as none.
    EXPECT_TRUE(service.LoadFromDictionary(Tree(R"({"type":null,"id":5})")));
    EXPECT_FALSE(service.Type().has_value());
    EXPECT_FALSE(service.ID().has_value());
    EXPECT_FALSE(service.LoadFromDictionary(Tree(R"({"type":"guid"})")));
}

TEST(UserTest, UserFromStoredCredentialsIsAnonymousUntilItHasASession)
{
    User user(std::string(AuthType::Guid), "device", "secret");
    EXPECT_TRUE(user.IsAnonymous());
    EXPECT_FALSE(user.IsAuthenticated());
    ASSERT_EQ(user.AllAuthServices().size(), 1u);
    // The list entry and the primary are one shared object, not two copies.
    EXPECT_EQ(user.AllAuthServices()[0], user.PrimaryAuthService());
    user.SetSessionID("sid");
    EXPECT_TRUE(user.IsAuthenticated());
}

}  // namespace
}  // namespace Tarnby::Orvane
