/*
 * Checks when an operation counts as successful and when its Wait routine ends. Success needs
 * completion plus the success of every bound request, whatever the data says. The routines are
 * stepped by hand with MoveNext, so no engine is needed.
 */
#include "backend/AsyncOrvaneOperation.h"

#include <gtest/gtest.h>

namespace Tarnby::Orvane {
namespace {

// A request that is already answered. The code is 200 in each case, so only the error decides
// whether it succeeded.
std::shared_ptr<Request> Finished(Error error)
{
    auto request = std::make_shared<Request>("/x");
    request->Complete(RequestStatus(error, "", 200), std::nullopt, false);
    return request;
}

TEST(AsyncOrvaneOperationTest, SuccessFollowsTheRequestNotTheData)
{
    // With no request bound, completion alone decides, and even the data value false counts as
    // success.
    AsyncOrvaneOperation<bool> noRequest(nullptr);
    EXPECT_FALSE(noRequest.IsSuccessful());
    noRequest.Complete(false);
    EXPECT_TRUE(noRequest.IsSuccessful());

    // The reverse case: the data says true, but the request failed.
    AsyncOrvaneOperation<bool> failed(Finished(Error::InvalidSession));
    failed.Complete(true);
    EXPECT_FALSE(failed.IsSuccessful());
    EXPECT_TRUE(failed.Data());

    AsyncOrvaneOperation<int> replaced(Finished(Error::None));
    replaced.Complete(1);
    replaced.Complete(2);
    EXPECT_EQ(replaced.Data(), 2);
    EXPECT_TRUE(replaced.IsSuccessful());
}

TEST(AsyncOrvaneOperationTest, MultiPartNeedsEveryRequestAndCompletion)
{
    MultiPartAsyncOrvaneOperation<int> failedSecond(Finished(Error::None));
    failedSecond.AddRequest(Finished(Error::EventNotFound));
    failedSecond.Complete(3);
    EXPECT_FALSE(failedSecond.IsSuccessful());

    MultiPartAsyncOrvaneOperation<int> unfinished(Finished(Error::None));
    // This request is never completed, so it holds back success although the operation itself is
    // complete.
    unfinished.AddRequest(std::make_shared<Request>("/pending"));
    unfinished.Complete(3);
    EXPECT_FALSE(unfinished.IsSuccessful());

    auto first = Finished(Error::None);
    MultiPartAsyncOrvaneOperation<int> all(first);
    all.AddRequest(Finished(Error::None));
    // Both requests have succeeded, yet the operation is not complete, so it is not successful
    // either.
    EXPECT_FALSE(all.IsSuccessful());
    all.Complete(1);
    EXPECT_TRUE(all.IsSuccessful());
    EXPECT_EQ(all.GetRequest(), first);
}

TEST(AsyncOrvaneOperationTest, WaitEndsInTheStepThatFindsItComplete)
{
    auto operation = std::make_shared<AsyncOrvaneOperation<int>>(nullptr);
    engine::Routine wait = operation->Wait();
    // Each MoveNext checks for completion once and yields one frame if it is missing.
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_EQ(wait.Current().Kind(), engine::WaitKind::NextFrame);
    EXPECT_TRUE(wait.MoveNext());
    operation->Complete(5);
    // The completion made between two steps is noticed in the very next one, without another
    // yield.
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_THROW(wait.Reset(), std::logic_error);

    // The check comes before the first yield, so a complete handle costs no frame.
    engine::Routine already = operation->Wait();
    EXPECT_FALSE(already.MoveNext());
}

TEST(AsyncOrvaneOperationTest, WaitKeepsASharedHandleAlive)
{
    engine::Routine wait;
    std::weak_ptr<AsyncOrvaneOperation<int>> watch;
    {
        auto operation = std::make_shared<AsyncOrvaneOperation<int>>(nullptr);
        watch = operation;
        wait = operation->Wait();
    }
    // The local pointer is gone by now. The routine's own copy is what keeps the operation alive
    // for the weak pointer to find.
    EXPECT_TRUE(wait.MoveNext());
    ASSERT_FALSE(watch.expired());
    watch.lock()->Complete(1);
    EXPECT_FALSE(wait.MoveNext());
}

}  // namespace
}  // namespace Tarnby::Orvane
