/*
 * Exercises a Request on its own, without sending it: initial values, retry timing, completion,
 * run time, logging and the order of arguments. Tests that measure time create an engine and move
 * its clock with Step between Begin and Complete. The request is never handed that engine, yet its
 * times follow it, so the engine has to exist before Begin is called.
 */
#include "backend/Request.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane {
namespace {

TEST(RequestTest, NewRequestHasItsInitialValues)
{
    const Request request("/time");
    EXPECT_TRUE(request.VerifyMessage());
    EXPECT_TRUE(request.RequiresSession());
    EXPECT_EQ(request.RetryAttemptsMade(), 0);
    EXPECT_FLOAT_EQ(request.RetryTimer(), 1.0f);
    EXPECT_EQ(request.URL(), "/time");
    EXPECT_FALSE(request.IsComplete());
    EXPECT_FALSE(request.Status().has_value());
    EXPECT_EQ(request.GetUser(), nullptr);
    // LOWEST_TIME marks "not sent" and "not finished"; RunTime turns it into 0 instead of
    // subtracting it.
    EXPECT_EQ(request.StartTime(), Request::LOWEST_TIME);
    EXPECT_EQ(request.EndTime(), Request::LOWEST_TIME);
    EXPECT_FLOAT_EQ(request.RunTime(), 0.0f);
}

TEST(RequestTest, RetryAttemptsSetTheRetryTimer)
{
    // 0 attempts give 2^0 = 1 second and 1 attempt gives 2^1 = 2 seconds. From 2 attempts on the
    // timer is -1, which stops further sends.
    const std::pair<int, float> table[] = {{0, 1.0f}, {1, 2.0f}, {2, -1.0f}, {5, -1.0f}};
    for (const auto& [attempts, timer] : table)
    {
        Request request("/x");
        request.SetRetryAttemptsMade(attempts);
        EXPECT_FLOAT_EQ(request.RetryTimer(), timer) << attempts;
    }
}

// Covers both halves of the rule: an incomplete request is not successful even without a status,
// and a completed one fails only through an error other than None.
TEST(RequestTest, SuccessNeedsCompletionAndNoErrorStatus)
{
    Request noStatus("/x");
    EXPECT_FALSE(noStatus.IsSuccessful());
    noStatus.Complete(std::nullopt, std::nullopt, false);
    EXPECT_TRUE(noStatus.IsSuccessful());

    Request ok("/x");
    ok.Complete(RequestStatus(Error::None, "", 200), JsonDictionary(), false);
    EXPECT_TRUE(ok.IsSuccessful());

    Request failed("/x");
    failed.Complete(RequestStatus(Error::InvalidSession, "", 200), JsonDictionary(), false);
    EXPECT_FALSE(failed.IsSuccessful());
}

TEST(RequestTest, CompletesOnceAndMeasuresRealTime)
{
    engine::Engine engine;
    // Moves the clock off zero, so a run time taken from the engine's start would show as 52.5
    // instead of 2.5.
    engine.Step(50.0f);
    int calls = 0;
    Request request("/x", [&calls](Request&) { ++calls; });
    request.Begin();
    engine.Step(2.5f);
    EXPECT_FLOAT_EQ(request.RunTime(), 2.5f);
    request.Complete(RequestStatus(Error::None, "", 200), std::nullopt, false);
    // This late outcome must neither replace the first status nor call the callback again.
    request.Complete(RequestStatus(Error::Unknown, "late", 500), std::nullopt, false);
    // Time passing after completion must not count, since the run time is then fixed by the end
    // time.
    engine.Step(10.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request.Status()->OrvaneError(), Error::None);
    EXPECT_FLOAT_EQ(request.RunTime(), 2.5f);
}

TEST(RequestTest, LogsItsFinalStatusWhenAsked)
{
    engine::Engine engine;
    engine.Step(4.0f);
    engine::testing::ConsoleCapture capture;
    auto user = std::make_shared<User>();
    user->SetOrvaneID(42);
    Request request("/user/alias", user);
    request.Begin();
    engine.Step(1.0f);
    request.Complete(RequestStatus(Error::None, "", 200), std::nullopt, true);
    // Begin at 4 and completion at 5 give RunTime=1. The user appears by its id, and the status
    // text is nested inside that of the request.
    EXPECT_TRUE(capture.Contains("Final request: [Request: VerifyMessage=True, RequiresSession=True, URL=/user/alias, "
                                 "Status=[RequestStatus: HttpStatusCode=200, OrvaneError=None, Description=], "
                                 "IsComplete=True, IsSuccessful=True, User=42, StartTime=4, EndTime=5, RunTime=1]"));
}

// Zero is a valid start time. Were it read as "never sent", RunTime would stay 0 and a wait
// measured by it would never run out.
TEST(RequestTest, SentAtTimeZeroStillTimesOut)
{
    engine::Engine engine;
    Request request("/x");
    request.Begin();
    engine.Step(3.0f);
    EXPECT_FLOAT_EQ(request.RunTime(), 3.0f);
}

TEST(RequestTest, ArgumentsKeepTheirFirstOrder)
{
    Request request("/x");
    request.SetArgument("b", 1);
    request.SetArgument("a", "text");
    // Setting "b" again replaces 1 with 2 in its old place, so the count stays 2 and "b" still
    // comes before "a".
    request.SetArgument("b", 2);
    ASSERT_EQ(request.RequestData().Count(), 2u);
    EXPECT_EQ(request.RequestData().begin()->first, "b");
    EXPECT_EQ(request.RequestData().At("b").AsInt64(), 2);
}

}  // namespace
}  // namespace Tarnby::Orvane
