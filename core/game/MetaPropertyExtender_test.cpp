/*
 * Exercises named values attached to host objects: setting, replacing, listing, removing and
 * releasing them, the error texts, and the collector that disposes the values of gone hosts.
 * Holders, the tracking list and the collector's timer are static state shared by the tests, so
 * hosts on the stack that received a holder are released before they leave scope, and tracked
 * counts are compared with a baseline. Disposal is observed through two kinds of value: one counts
 * in a shared pointer's deleter, the other in its Dispose() method.
 */
#include "core/game/MetaPropertyExtender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/SharedObject.h"

namespace {

// A plain class that is no engine object. Passed by raw address its end cannot be probed, so a
// test that attaches to one on the stack must call ReleaseHost itself; passed as a shared pointer
// it can be collected.
struct Host
{
    int m_unused = 0;
};

// Turns the outcome of a call into text. A call that fails to throw yields "no error", which
// matches none of the expected messages, so a missing exception shows up as a failed comparison.
std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// A value whose disposal is counted.
std::shared_ptr<int> Counted(int& disposals)
{
    // The deleter runs when the last copy of the pointer goes, so the count also proves that
    // nothing still holds the value. The counter is captured by reference and must outlive every
    // copy.
    return std::shared_ptr<int>(new int(0), [&disposals](int* p) {
        ++disposals;
        delete p;
    });
}

TEST(MetaPropertyExtenderTest, SetThenGetAndReplace)
{
    Host host;
    MetaPropertyExtender::SetMetaProperty(&host, "UIObject", std::string("first"));
    MetaPropertyExtender::SetMetaProperty(&host, "other", 5);
    // The same name again replaces the first entry and must leave "other" alone.
    MetaPropertyExtender::SetMetaProperty(&host, "UIObject", std::string("second"));

    EXPECT_EQ(std::any_cast<std::string>(MetaPropertyExtender::GetMetaProperty(&host, "UIObject")), "second");
    EXPECT_EQ(std::any_cast<int>(MetaPropertyExtender::GetMetaProperty(&host, "other")), 5);
    std::any found;
    EXPECT_TRUE(MetaPropertyExtender::TryGetMetaProperty(&host, "other", found));
    EXPECT_EQ(std::any_cast<int>(found), 5);
    // `found` still holds 5 here, so the check after this one proves that a failed lookup empties
    // it.
    EXPECT_FALSE(MetaPropertyExtender::TryGetMetaProperty(&host, "missing", found));
    EXPECT_FALSE(found.has_value());
    // This host never gets a holder, which is a different way to fail than a holder lacking the
    // entry.
    Host bare;
    EXPECT_FALSE(MetaPropertyExtender::TryGetMetaProperty(&bare, "other", found));
    MetaPropertyExtender::ReleaseHost(&host);
}

TEST(MetaPropertyExtenderTest, ReplacedAndReleasedValuesAreDisposed)
{
    Host host;
    int disposals = 0;
    MetaPropertyExtender::SetMetaProperty(&host, "value", Counted(disposals));
    // Replacing drops the only reference to the first value, giving 1; the second stays attached
    // until the release makes it 2.
    MetaPropertyExtender::SetMetaProperty(&host, "value", Counted(disposals));
    EXPECT_EQ(disposals, 1);

    MetaPropertyExtender::ReleaseHost(&host);
    EXPECT_EQ(disposals, 2);
    // The release detached the holder itself, so the error speaks of the holder and not of the
    // property.
    EXPECT_EQ(ErrorOf([&] { MetaPropertyExtender::GetMetaProperty(&host, "value"); }),
              "This host does not carry a meta-properties holder.");
    MetaPropertyExtender::ReleaseHost(&host);  // releasing twice is harmless
}

TEST(MetaPropertyExtenderTest, FailuresCarryTheirMessages)
{
    Host host;
    Host other;
    const int plainValue = 3;
    // Gives `other` a holder, so that looking up "b" gets past the holder check and fails on the
    // entry.
    MetaPropertyExtender::SetMetaProperty(&other, "a", 1);

    // The calls are stored and run later inside ErrorOf; they capture the hosts by reference,
    // which works because both live to the end of the test.
    struct Case { const char* m_label; std::function<void()> m_call; std::string m_message; };
    const Case cases[] = {
        {"no holder", [&] { MetaPropertyExtender::GetMetaProperty(&host, "a"); },
         "This host does not carry a meta-properties holder."},
        {"missing name", [&] { MetaPropertyExtender::GetMetaProperty(&other, "b"); },
         "This host does not carry the meta-property: b"},
        {"null host set", [&] { MetaPropertyExtender::SetMetaProperty(static_cast<const Host*>(nullptr), "a", 1); },
         "Host object to extend cannot be null."},
        {"null host get", [&] { MetaPropertyExtender::GetMetaProperty(static_cast<const Host*>(nullptr), "a"); },
         "Host object to extend cannot be null."},
        {"plain value", [&] { MetaPropertyExtender::SetMetaProperty(&plainValue, "a", 1); },
         "Only classes can be extended."},
        {"empty name set", [&] { MetaPropertyExtender::SetMetaProperty(&host, "", 1); },
         "Property name cannot be empty."},
        {"empty name get", [&] { MetaPropertyExtender::GetMetaProperty(&other, ""); },
         "Property name cannot be empty."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.m_call), c.m_message) << c.m_label;
    EXPECT_EQ(ErrorOf([&] { MetaPropertyExtender::GetMetaProperty(&host, "a"); }),
              "This host does not carry a meta-properties holder.")
        << "a refused set leaves no holder behind";
    MetaPropertyExtender::ReleaseHost(&other);
}

// A value whose Dispose() calls are counted.
struct Disposable
{
    // Keeps the counter's address, so the counter must outlive the value. It is atomic because the
    // collector's thread may dispose values while a test reads the count.
    explicit Disposable(std::atomic<int>& disposals) : m_disposals(&disposals) {}
    // Counts explicit disposal only: destroying the object leaves the count unchanged, so a value
    // dropped without Dispose() can be told apart from a disposed one.
    void Dispose() { ++*m_disposals; }
    std::atomic<int>* m_disposals;
};

// A host whose going the utility can see.
struct EngineHost : engine::SharedObject
{
    // The name given here is what the holder's text shows as its host.
    EngineHost() : engine::SharedObject("engine host") {}
};

using Names = std::vector<std::string>;

TEST(MetaPropertyExtenderTest, AHolderStartsWithItsAttachHandleAndListsEntriesInOrder)
{
    Host host;
    // Neither asking for the holder nor listing may create one; the first set does.
    EXPECT_EQ(MetaPropertyExtender::GetMetaPropertiesHolder(&host), nullptr);
    EXPECT_EQ(MetaPropertyExtender::ListMetaProperties(&host), Names{});
    MetaPropertyExtender::SetMetaProperty(&host, "b", 2);
    MetaPropertyExtender::SetMetaProperty(&host, "a", std::string("x"));
    // The attach handle is the first entry of a new holder, so two sets give three names, with "b"
    // before "a" by order of adding.
    EXPECT_EQ(MetaPropertyExtender::ListMetaProperties(&host), (Names{"TypeDescriptionProvider", "b", "a"}));
    EXPECT_TRUE(MetaPropertyExtender::HasMetaProperty(&host, "a"));
    EXPECT_FALSE(MetaPropertyExtender::HasMetaProperty(&host, "A")) << "names are case-sensitive";

    const auto holder = std::dynamic_pointer_cast<MetaPropertiesHolder>(MetaPropertyExtender::GetMetaPropertiesHolder(&host));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->MetaProperties().size(), 3u);
    // Index 0 is the attach handle, so the first entry set by the test is at 1.
    EXPECT_EQ(holder->MetaProperties()[1]->ToString(), "b=2");
    EXPECT_NE(holder->ToString().find(", Alive:True>"), std::string::npos);
    EXPECT_NE(holder->ToStringExtended().find("b:2, a:x}"), std::string::npos);

    // Clearing empties the holder but leaves it attached: the later get complains about the
    // property, not about a missing holder.
    MetaPropertyExtender::ClearMetaProperties(&host);
    EXPECT_EQ(MetaPropertyExtender::ListMetaProperties(&host), Names{}) << "the handle entry goes too";
    EXPECT_EQ(ErrorOf([&] { MetaPropertyExtender::GetMetaProperty(&host, "b"); }),
              "This host does not carry the meta-property: b");
    MetaPropertyExtender::ReleaseHost(&host);
    // The local shared pointer keeps the released holder's object alive, so its disposed state can
    // still be read.
    EXPECT_EQ(holder->ToString(), "<WeakReference:null>");
}

TEST(MetaPropertyExtenderTest, ReplacingDisposesTheOldValueOnlyWhenItsEntryHadAutoDisposeOn)
{
    Host host;
    std::atomic<int> disposals = 0;
    const auto first = std::make_shared<Disposable>(disposals);
    MetaPropertyExtender::SetMetaProperty(&host, "v", first);
    // Sets the same object again with auto-dispose off. The entry had it on until now, so only the
    // identity of the object prevents a disposal.
    MetaPropertyExtender::SetMetaProperty(&host, "v", first, false);
    EXPECT_EQ(disposals, 0) << "the object set again is kept, so it is not disposed";
    // The setting of the entry being replaced decides, and that was off. The new entry takes the
    // default, on, so the next replacement does dispose.
    MetaPropertyExtender::SetMetaProperty(&host, "v", std::make_shared<Disposable>(disposals));
    EXPECT_EQ(disposals, 0) << "auto-dispose was off";
    MetaPropertyExtender::SetMetaProperty(&host, "v", std::make_shared<Disposable>(disposals));
    EXPECT_EQ(disposals, 1) << "another object replaces it";

    const std::shared_ptr<IMetaProperty> removed = MetaPropertyExtender::RemoveMetaProperty(&host, "v");
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(disposals, 1) << "a removed entry is handed back undisposed";
    EXPECT_FALSE(MetaPropertyExtender::HasMetaProperty(&host, "v"));
    EXPECT_EQ(MetaPropertyExtender::RemoveMetaProperty(&host, "v"), nullptr);
    // Ownership passed to the caller with the removal, so disposing the entry by hand brings the
    // count from 1 to 2 and clears its name and value.
    removed->Dispose();
    EXPECT_EQ(disposals, 2);
    EXPECT_EQ(removed->ToString(), "<null>=<null>");

    MetaPropertyExtender::SetMetaProperty(&host, "w", std::make_shared<Disposable>(disposals));
    MetaPropertyExtender::ClearMetaProperties(&host);
    EXPECT_EQ(disposals, 3);
    MetaPropertyExtender::ReleaseHost(&host);
}

TEST(MetaPropertyExtenderTest, ArgumentChecksNameTheirArgument)
{
    Host host;
    // Like the table of messages above, but also holds the name of the argument the error must
    // report.
    struct Case { const char* m_label; std::function<void()> m_call; std::string m_message; std::string m_argument; };
    const Case cases[] = {
        {"null name", [&] { MetaPropertyExtender::SetMetaProperty(&host, nullptr, 1); }, "Property name cannot be null.", "propertyName"},
        {"null name has", [&] { MetaPropertyExtender::HasMetaProperty(&host, static_cast<const char*>(nullptr)); },
         "Property name cannot be null.", "propertyName"},
        {"empty name remove", [&] { MetaPropertyExtender::RemoveMetaProperty(&host, ""); }, "Property name cannot be empty.", "propertyName"},
        {"null host clear", [&] { MetaPropertyExtender::ClearMetaProperties(nullptr); }, "Host object to extend cannot be null.", "host"},
        {"null host list", [&] { MetaPropertyExtender::ListMetaProperties(nullptr); }, "Host object to extend cannot be null.", "host"},
        {"property without name", [&] { MetaProperty property(nullptr, 1, true); }, "Meta Property name cannot be null.", "name"},
        {"property with empty name", [&] { MetaProperty property("", 1, true); }, "Meta Property name cannot be empty.", "name"},
        {"holder without host", [&] { MetaPropertiesHolder holder(nullptr); }, "Host to extend cannot be null.", "host"},
    };
    for (const auto& c : cases) {
        // Only MetaArgumentError is caught; an exception of an unrelated type escapes and fails
        // the test, so the error's type is checked as well.
        try {
            c.m_call();
            ADD_FAILURE() << c.m_label << ": no error";
        } catch (const MetaArgumentError& e) {
            EXPECT_EQ(e.what(), c.m_message) << c.m_label;
            EXPECT_EQ(e.Argument(), c.m_argument) << c.m_label;
        }
    }
    // The holder lookup is the exception: a null host gives a null holder and no error.
    EXPECT_EQ(MetaPropertyExtender::GetMetaPropertiesHolder(nullptr), nullptr);
}

TEST(MetaPropertyExtenderTest, APassDisposesTheHoldersOfGoneHostsAndKeepsTheLiveOnes)
{
    // Holders left by earlier tests may still be listed. This pass drops the finished ones first,
    // so that they cannot lower the count in the middle of the test.
    MetaPropertyWorker::_TryCollectHolders();
    const std::size_t before = MetaPropertyWorker::TrackedCount();
    std::atomic<int> disposals = 0;
    auto gone = std::make_shared<EngineHost>();
    auto live = std::make_shared<EngineHost>();
    auto sharedGone = std::make_shared<Host>();
    MetaPropertyExtender::SetMetaProperty(gone.get(), "auto", std::make_shared<Disposable>(disposals));
    // With auto-dispose off this value must not be counted when its host goes.
    MetaPropertyExtender::SetMetaProperty(gone.get(), "kept", std::make_shared<Disposable>(disposals), false);
    MetaPropertyExtender::SetMetaProperty(live.get(), "auto", std::make_shared<Disposable>(disposals));
    // Passing the shared pointer, not its raw address, is what lets the collector notice the end
    // of a plain host.
    MetaPropertyExtender::SetMetaProperty(sharedGone, "auto", std::make_shared<Disposable>(disposals));
    EXPECT_EQ(MetaPropertyWorker::TrackedCount(), before + 3);
    const auto goneHolder = std::dynamic_pointer_cast<MetaPropertiesHolder>(MetaPropertyExtender::GetMetaPropertiesHolder(gone.get()));
    EXPECT_EQ(goneHolder->ToString(), "<Host:engine host, Alive:True>");

    // Ends the engine object while `gone` still owns its memory, so the address remains usable for
    // the lookups below.
    engine::Object::DestroyImmediate(gone.get());
    sharedGone.reset();
    // The host is already seen as dead, but the holder is not yet disposed; that takes a pass,
    // after which the text changes.
    EXPECT_EQ(goneHolder->ToString(), "<Host:null, Alive:False>");
    MetaPropertyWorker::_TryCollectHolders();
    EXPECT_EQ(disposals, 2) << "the auto-dispose values of both gone hosts";
    // Three holders joined and two were collected, leaving the one of the live host.
    EXPECT_EQ(MetaPropertyWorker::TrackedCount(), before + 1);
    EXPECT_EQ(goneHolder->ToString(), "<WeakReference:null>");
    EXPECT_EQ(MetaPropertyExtender::ListMetaProperties(live.get()), (Names{"TypeDescriptionProvider", "auto"}));
    EXPECT_EQ(MetaPropertyExtender::GetMetaPropertiesHolder(gone.get()), nullptr);

    // Untracked holders are left out of the list; the previous setting is answered.
    EXPECT_TRUE(MetaPropertyExtender::TrackDisposableHosts(false));
    Host untracked;
    // The value is attached as usual; only the entry in the tracking list is left out.
    MetaPropertyExtender::SetMetaProperty(&untracked, "a", 1);
    EXPECT_EQ(MetaPropertyWorker::TrackedCount(), before + 1);
    // Restores the setting, which is shared by all hosts and would otherwise stay off for later
    // tests.
    EXPECT_FALSE(MetaPropertyExtender::TrackDisposableHosts(true));
    MetaPropertyExtender::ReleaseHost(&untracked);
    MetaPropertyExtender::ReleaseHost(live.get());
    MetaPropertyWorker::_TryCollectHolders();
    EXPECT_EQ(MetaPropertyWorker::TrackedCount(), before) << "a released holder is dropped as disposed";
}

// Polls until the condition holds, for at least 4 seconds (400 sleeps of 10 ms) before giving up.
// The condition is evaluated once more for the result, so it should be one that stays true once
// reached, such as a growing count.
bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 400 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

TEST(MetaPropertyExtenderTest, TheCollectorRunsOnItsTimerAtLeastEveryTenthOfASecond)
{
    // 50 is below the minimum, so the interval is raised to 100.
    MetaPropertyExtender::StartCollector(50);
    EXPECT_TRUE(MetaPropertyWorker::CollectorRunning());
    EXPECT_EQ(MetaPropertyWorker::CollectorInterval(), 100);
    std::atomic<int> disposals = 0;
    {
        // The only reference to the host ends with this block. No pass is run by hand afterwards,
        // so the disposal can only come from the timer.
        auto host = std::make_shared<Host>();
        MetaPropertyExtender::SetMetaProperty(host, "auto", std::make_shared<Disposable>(disposals));
    }
    EXPECT_TRUE(WaitFor([&] { return disposals == 1; })) << "a timed pass disposed the gone host's value";
    EXPECT_TRUE(WaitFor([&] { return MetaPropertyWorker::TimerPasses() >= 2; }));
    // Starting again while the timer runs changes its interval; no stop is needed in between.
    MetaPropertyExtender::StartCollector();
    EXPECT_EQ(MetaPropertyWorker::CollectorInterval(), MetaPropertyExtender::DefaultCollectorInterval);
    MetaPropertyExtender::StopCollector();
    EXPECT_FALSE(MetaPropertyWorker::CollectorRunning());
    MetaPropertyExtender::StopCollector();  // stopping twice is harmless
}

TEST(MetaPropertyExtenderTest, ManyThreadsSetAndGetWhileTheCollectorRuns)
{
    MetaPropertyExtender::StartCollector(MetaPropertyExtender::MinimalCollectorInterval);
    std::atomic<int> disposals = 0;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own slot and the vector never
    // reallocates under them.
    std::vector<std::shared_ptr<Host>> kept(8);
    for (int t = 0; t < 8; ++t) {
        // The thread number is copied because the loop variable moves on; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            kept[static_cast<std::size_t>(t)] = std::make_shared<Host>();
            const auto& mine = kept[static_cast<std::size_t>(t)];
            for (int i = 0; i < 400; ++i) {
                // This host dies at the end of the iteration, leaving its holder for the
                // collector, while `mine` lives on and must keep its values.
                auto passing = std::make_shared<Host>();
                MetaPropertyExtender::SetMetaProperty(passing, "v", std::make_shared<Disposable>(disposals));
                MetaPropertyExtender::SetMetaProperty(mine, "count", i);
                MetaPropertyExtender::SetMetaProperty(mine, "thread", t);
                // The three names are the attach handle, "count" and "thread"; any other number
                // means entries were lost or mixed up between hosts.
                if (std::any_cast<int>(MetaPropertyExtender::GetMetaProperty(mine, "count")) != i ||
                    MetaPropertyExtender::ListMetaProperties(mine).size() != 3)
                    ++wrong;
                // Pauses at i = 0, 50, up to 350, eight times per thread, which stretches the run
                // and gives the timer more chance to overlap it.
                if (i % 50 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Stopping waits for the timer's thread, so the manual pass that follows runs alone and picks
    // up what the timer had not reached.
    MetaPropertyExtender::StopCollector();
    MetaPropertyWorker::_TryCollectHolders();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(disposals, 8 * 400) << "every passing host's value, by the timer or the last pass";
    for (const auto& host : kept) {
        // 399 is the last value of the loop, so no pass took a live host's entries.
        EXPECT_EQ(std::any_cast<int>(MetaPropertyExtender::GetMetaProperty(host, "count")), 399);
        MetaPropertyExtender::ReleaseHost(host);
    }
}

}  // namespace
