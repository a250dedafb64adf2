/*
 * Checks the poll service against a fake backend, and the poll models on their own. The fixture
 * serves canned replies by path and pumps the rig until an operation completes; the tests then
 * look at the operation, the service's kept lists, the console or the request body. The model
 * tests need no backend and feed parsed JSON straight to CreateFromDataTree.
 */
#include "backend/PollService.h"

#include <gtest/gtest.h>

#include "backend/testing/SignedInBackendRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services {
namespace {

using PollServiceModel::Poll;
using PollServiceModel::PollAndEvent;
using PollServiceModel::Question;
using PollServiceModel::QuestionAndResult;
using Testing::FakeBackendReply;
using Testing::SignedInBackendRig;

// Returned by value, since the parsed JSON is a temporary that ends with the statement.
JsonDictionary Tree(std::string_view text) { return JSON::Deserialise(text).AsDictionary(); }

// The two dates are written in different forms and `data` is null, so one good event covers
// several conversions.
constexpr std::string_view EVENT =
    R"({"id":3,"name":"Finals","start_time":"2024-03-01T10:00:00","end_time":"03/08/2024 18:30","data":null,"meta":"m"})";
// The id is a text that has to convert to the number 12, and the null completion date has to stay
// unset.
constexpr std::string_view POLL =
    R"({"id":"12","name":"Best","data":[{"language":"en","name":"Who?","responses":["A","B"]}],"completion_date":null})";

class PollServiceTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use m_polls without
    // checking it.
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Ready());
        m_polls = m_rig.Service<PollService>();
        ASSERT_NE(m_polls, nullptr);
    }

    // Read an operation's data only after this has returned true.
    template <class Op>
    bool Finish(const std::shared_ptr<Op>& operation)
    {
        return m_rig.PumpUntil([&] { return operation->IsComplete(); });
    }

    void Serve(const std::string& path, std::string_view reply)
    {
        m_rig.Backend().Respond(path, FakeBackendReply::Raw(std::string(reply)), SignedInBackendRig::SessionEndpoint());
    }

    // Declared ahead of the rig, so it is built first and destroyed last and spans the rig's whole
    // life.
    engine::testing::ConsoleCapture m_console;
    SignedInBackendRig m_rig;
    PollService* m_polls = nullptr;
};

TEST_F(PollServiceTest, AllPollsKeepAnEmptyEntryForOneThatDoesNotRead)
{
    // The second entry has an event but no poll, which makes that entry alone fail.
    Serve("/poll/v1.2/all", R"({"polls":[{"event":)" + std::string(EVENT) + R"(,"poll":)" + std::string(POLL) +
                                R"(},{"event":)" + std::string(EVENT) + "}]}");
    std::size_t calledWith = 0;
    const auto operation = m_polls->GetAll([&](const PollService::PollList& list) { calledWith = list.size(); });
    ASSERT_TRUE(Finish(operation));
    EXPECT_EQ(calledWith, 2u);
    ASSERT_EQ(operation->Data().size(), 2u);
    ASSERT_NE(operation->Data()[0], nullptr);
    // The unreadable entry stays as null at index 1, and the callback, the operation and the
    // service all count two.
    EXPECT_EQ(operation->Data()[1], nullptr);
    EXPECT_EQ(m_polls->AllPolls().size(), 2u);

    const PollAndEvent& first = *operation->Data()[0];
    EXPECT_EQ(first.Event()->Id(), 3);
    EXPECT_EQ(first.Event()->StartTime(), DateTime(2024, 3, 1, 10, 0, 0));
    // 03/08/2024 reads month first, as 8 March.
    EXPECT_EQ(first.Event()->EndTime(), DateTime(2024, 3, 8, 18, 30, 0));
    EXPECT_EQ(first.Event()->Data(), "");
    EXPECT_EQ(first.Poll()->Id(), 12);
    EXPECT_FALSE(first.Poll()->CompletionDate().has_value());
    ASSERT_EQ(first.Poll()->Questions().size(), 1u);
    EXPECT_EQ(first.Poll()->Questions()[0]->ResonsesString(), "A, B");

    EXPECT_TRUE(m_console.Contains("Poll initiation failed."));
    // The log also holds the JSON of the entry that failed, beginning with its event.
    EXPECT_TRUE(m_console.Contains(R"({"event":{"id":3,)"));
}

TEST_F(PollServiceTest, FailedRequestGivesTheEmptyList)
{
    // A good reply fills the kept list first; otherwise the empty list at the end would prove
    // nothing.
    Serve("/poll/v1.2/all", R"({"polls":[{"event":)" + std::string(EVENT) + R"(,"poll":)" + std::string(POLL) + "}]}");
    ASSERT_TRUE(Finish(m_polls->GetAll()));
    ASSERT_EQ(m_polls->AllPolls().size(), 1u);
    m_rig.Backend().Respond("/poll/v1.2/all", FakeBackendReply::Error(130001, "no event"),
                            SignedInBackendRig::SessionEndpoint());
    bool called = false;
    // `called` turns true only if the callback runs and gets an empty list.
    const auto operation = m_polls->GetAll([&](const PollService::PollList& list) { called = list.empty(); });
    ASSERT_TRUE(Finish(operation));
    EXPECT_TRUE(called);
    EXPECT_FALSE(operation->IsSuccessful());
    EXPECT_TRUE(operation->Data().empty());
    EXPECT_TRUE(m_polls->AllPolls().empty());
}

TEST_F(PollServiceTest, VoteReadsEveryReplyMemberInOrder)
{
    // `q2` stands before `q1`, so a result sorted by key would fail the checks on order. `note`
    // holds no list and adds no entry.
    Serve("/poll/v1.2/user/vote", R"({
        "q2": [{"language":"en","name":"Second","responses":["x"],"results":[4]}],
        "q1": [{"language":"en","name":"First","responses":["y","z"],"results":[1, 2.5]}],
        "note": "ignored"})");
    const auto operation = m_polls->Vote(3, {{"Who?", 1}});
    ASSERT_TRUE(Finish(operation));
    ASSERT_EQ(operation->Data().size(), 2u);
    EXPECT_EQ(operation->Data()[0]->Name(), "Second");
    EXPECT_EQ(operation->Data()[1]->Name(), "First");
    // 2.5 lies halfway between 2 and 3 and rounds to the even 2.
    EXPECT_EQ(operation->Data()[1]->Results(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(operation->Data()[1]->ToString(),
              "[QuestionAndResult: Language=en, Name=First, Responses=[y, z], Results=[1, 2]]");
    EXPECT_EQ(m_polls->VoteResults().size(), 2u);
    const JsonDictionary body = m_rig.LastMessage("/poll/v1.2/user/vote");
    // Comparing JSON text also checks the type, since a string would come out in quotes.
    EXPECT_EQ(JSON::Serialise(body.At("event_id"), false, true), "3");
    EXPECT_EQ(JSON::Serialise(body.At("response"), false, true), R"({"Who?":1})");
}

TEST_F(PollServiceTest, UserResponseAsksForTheCurrentUserUnlessGivenOne)
{
    Serve("/poll/v1.2/user/status", R"({"answers":[]})");
    Serve("/poll/v1.2/results", R"({"answers":[{"language":"en","name":"Q","responses":[],"results":[]}]})");
    struct Case
    {
        std::int32_t m_userId;
        std::string m_sent;
    };
    // 0 and -4 both have to send the signed-in user's id, while 5 is sent as it is.
    for (const Case& c : {Case{0, std::to_string(SignedInBackendRig::ORVANE_ID)},
                          Case{-4, std::to_string(SignedInBackendRig::ORVANE_ID)}, Case{5, "5"}})
    {
        ASSERT_TRUE(Finish(m_polls->GetUserResponse(8, c.m_userId)));
        const JsonDictionary body = m_rig.LastMessage("/poll/v1.2/user/status");
        EXPECT_EQ(JSON::Serialise(body.At("user_id"), false, true), c.m_sent) << c.m_userId;
        EXPECT_EQ(JSON::Serialise(body.At("event_id"), false, true), "8");
    }
    // GetResult has its own path and its own kept list.
    const auto results = m_polls->GetResult(8);
    ASSERT_TRUE(Finish(results));
    EXPECT_EQ(m_polls->PollResults().size(), 1u);
    EXPECT_EQ(JSON::Serialise(m_rig.LastMessage("/poll/v1.2/results").At("event_id"), false, true), "8");
}

TEST(PollServiceModelTest, ResponsesJoinWithoutATrailingSeparator)
{
    struct Case
    {
        const char* m_responses;
        const char* m_joined;
    };
    // The last case joins to "One, 2, , " before stripping, because null reads as an empty text.
    const Case cases[] = {
        {R"(["Yes","No"])", "Yes, No"},
        {R"(["Yes","No,"])", "Yes, No"},
        {R"(["Yes","No "])", "Yes, No"},
        {R"([])", ""},
        {R"(["One",2,null])", "One, 2"},
    };
    for (const Case& c : cases)
    {
        const JsonDictionary tree =
            Tree(std::string(R"({"language":"en","name":"Q","responses":)") + c.m_responses + "}");
        const auto question = Question::CreateFromDataTree(&tree);
        ASSERT_NE(question, nullptr) << c.m_responses;
        EXPECT_EQ(question->ResonsesString(), c.m_joined) << c.m_responses;
    }
}

TEST(PollServiceModelTest, EveryMemberIsRequired)
{
    engine::testing::ConsoleCapture console;
    JsonDictionary poll = Tree(POLL);
    const auto read = Poll::CreateFromDataTree(&poll);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToString(),
              "[Poll: Id=12, Name=Best, Questions=[Question: Language=en, Name=Who?, Responses=[A, B]], CompletionDate=]");
    poll.Set("completion_date", "2024-05-01");
    EXPECT_EQ(*Poll::CreateFromDataTree(&poll)->CompletionDate(), DateTime(2024, 5, 1));
    // A missing key differs from a null one: the same poll was read with null above and now gives
    // none.
    poll.Remove("completion_date");
    EXPECT_EQ(Poll::CreateFromDataTree(&poll), nullptr);
    // The key is gone from the logged JSON, so this match has to come from the error message,
    // which names the missing key.
    EXPECT_TRUE(console.Contains("completion_date"));

    JsonDictionary badQuestion = Tree(POLL);
    // 3 is not an object, so the question gets a null tree and fails, and the poll fails with it.
    badQuestion.Set("data", JsonList{JsonValue(3)});
    EXPECT_EQ(Poll::CreateFromDataTree(&badQuestion), nullptr);
    EXPECT_TRUE(console.Contains("Question initiation failed."));

    for (const char* member : {"id", "name", "start_time", "end_time", "data", "meta"})
    {
        // Each pass starts from a fresh event, so exactly one member is missing at a time.
        JsonDictionary event = Tree(EVENT);
        event.Remove(member);
        EXPECT_EQ(PollServiceModel::Event::CreateFromDataTree(&event), nullptr) << member;
    }
    JsonDictionary badDate = Tree(EVENT);
    badDate.Set("start_time", "someday");
    EXPECT_EQ(PollServiceModel::Event::CreateFromDataTree(&badDate), nullptr);
    EXPECT_EQ(PollAndEvent::CreateFromDataTree(nullptr), nullptr);
    EXPECT_TRUE(console.Contains("Data not given."));
    // This would read as a Question; the missing `results` is what makes it fail.
    const JsonDictionary noResults = Tree(R"({"language":"en","name":"Q","responses":[]})");
    EXPECT_EQ(QuestionAndResult::CreateFromDataTree(&noResults), nullptr);
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
