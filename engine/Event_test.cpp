/*
 * Event listeners write into a string log, and the tests compare that log with the exact order
 * they expect. The cases cover changes made to the list while it is being raised, removal by
 * object and method, and an event that has no listeners.
 */
#include "engine/Event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Listener
{
    std::vector<std::string>* m_log;
    std::string m_name;
    void OnRaised(int value) { m_log->push_back(m_name + std::to_string(value)); }
    void OnOther(int) { m_log->push_back(m_name + "other"); }
};

TEST(EventTest, ListenersRunInAdditionOrderOverASnapshot)
{
    Event<int> event;
    std::vector<std::string> log;
    ListenerId second = 0;
    event.Add([&](int v) {
        log.push_back("a" + std::to_string(v));
        // Runs while the first raise is under way: "b1" is still logged, and the listener added on
        // the next line waits for the second raise.
        event.Remove(second);
        event.Add([&](int) { log.push_back("late"); });
    });
    second = event.Add([&](int v) { log.push_back("b" + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    event.Raise(2);
    // This raise adds a second "late" listener too, but only the one from the first raise runs.
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "late"}));
}

TEST(EventTest, RemovingAMethodTakesAwayTheLastMatchingListener)
{
    std::vector<std::string> log;
    Listener x{&log, "x"};
    Listener y{&log, "y"};
    Event<int> event;
    event.Add(&x, &Listener::OnRaised);
    event.Add(&y, &Listener::OnRaised);
    event.Add(&x, &Listener::OnOther);
    event.Add(&x, &Listener::OnRaised);

    // Takes out the fourth entry, not the first, so x0 still comes before y0.
    EXPECT_TRUE(event.Remove(&x, &Listener::OnRaised));
    event.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"x0", "y0", "xother"}));
    EXPECT_TRUE(event.Remove(&x, &Listener::OnRaised));
    EXPECT_FALSE(event.Remove(&x, &Listener::OnRaised));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, RaisingWithoutListenersDoesNothing)
{
    Event<> event;
    event.Raise();
    EXPECT_TRUE(event.Empty());
    EXPECT_FALSE(event.RemoveOwner(nullptr));
}

}  // namespace
}  // namespace engine
