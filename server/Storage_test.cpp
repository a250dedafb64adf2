/*
 * Checks the promises of Storage through the storage a ServerRig provides: bytes survive a
 * restart, a throw undoes everything, and racing transactions lose no update. Expectations are
 * checked in a later transaction than the writes, so they see what was kept. The last test opens
 * PostgreSQL storage directly and needs no database.
 */
#include "server/Storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/testing/ServerRig.h"
#include "server/testing/TestStorage.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

TEST(StorageTest, KeysAndValuesAreBytesKeptWholeAcrossAReopen)
{
    ServerRig rig;
    // Lengths are given because a plain literal would stop at its first zero byte. The value's 11
    // bytes include the literal's closing zero.
    const std::string key("a\0b\xff", 4);
    const std::string value("{\"x\":1}\0\x80\xfe", 11);
    rig.GetStorage().Transact([&](StoreTransaction& store) {
        store.Put("bytes", key, value);
        store.Put("bytes", std::string("a\0a", 3), "before");
        store.Put("bytes", "b", "after");
    });
    rig.Restart();
    rig.GetStorage().Transact([&](StoreTransaction& store) {
        EXPECT_EQ(store.Get("bytes", key), value);
        // The range runs from "a\0" up to "a\x01", so it takes both keys that start with these two
        // bytes and leaves out "b".
        const auto rows = store.List("bytes", std::string("a\0", 2));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].second, "before") << "keys sort bytewise";
        EXPECT_EQ(rows[1].first, key);
        // No upper bound exists for this prefix, so the open-ended range is used. The stored key
        // ends in 0xFF but does not begin with it.
        EXPECT_EQ(store.Count("bytes", "\xff"), 0u);
    });
}

TEST(StorageTest, AThrowUndoesEveryChangeOfItsTransaction)
{
    ServerRig rig;
    rig.GetStorage().Transact([](StoreTransaction& store) { store.Put("k", "kept", "1"); });
    // Overwriting, adding and erasing are all tried before the throw, so each kind of change has
    // to be undone.
    EXPECT_THROW(rig.GetStorage().Transact([](StoreTransaction& store) {
        store.Put("k", "kept", "2");
        store.Put("k", "new", "1");
        store.Erase("k", "kept");
        throw std::runtime_error("half way");
    }),
                 std::runtime_error);
    rig.GetStorage().Transact([](StoreTransaction& store) {
        EXPECT_EQ(store.Get("k", "kept"), "1");
        EXPECT_FALSE(store.Get("k", "new"));
        EXPECT_EQ(store.NextId("seq"), 1);
    });
}

// Many threads read, add one and write back the same row at once: every increment counts, as it
// would if each transaction ran alone, and the sequence never hands out a number twice.
TEST(StorageTest, RacingTransactionsEachCountAsIfTheyRanAlone)
{
    ServerRig rig;
    constexpr int THREADS = 8;
    constexpr int EACH = 40;
    std::vector<std::thread> threads;
    // Sized before the threads start; each thread then touches only its own list, so no lock is
    // needed.
    std::vector<std::vector<std::int64_t>> ids(THREADS);
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i)
                rig.GetStorage().Transact([&](StoreTransaction& store) {
                    const std::optional<std::string> count = store.Get("k", "count");
                    store.Put("k", "count", std::to_string(count ? std::stoi(*count) + 1 : 1));
                    // The id is recorded inside the work, so a rerun of round 5 first cuts the
                    // list back to 5 entries and then appends its own id.
                    const std::int64_t id = store.NextId("seq");
                    // The work may run again after a lost race: only its last run's id stands.
                    if (ids[t].size() > static_cast<std::size_t>(i))
                        ids[t].resize(static_cast<std::size_t>(i));
                    ids[t].push_back(id);
                });
        });
    for (std::thread& thread : threads)
        thread.join();
    rig.GetStorage().Transact([](StoreTransaction& store) {
        // 8 threads of 40 rounds must give 320; a lost update would leave less.
        EXPECT_EQ(store.Get("k", "count"), std::to_string(THREADS * EACH));
    });
    std::vector<std::int64_t> all;
    for (const auto& list : ids)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), static_cast<std::size_t>(THREADS * EACH));
    // Sorting puts equal ids side by side, so one look at neighbours finds a repeat from any
    // thread.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a number was handed out twice";
    EXPECT_GE(all.front(), 1);
}

TEST(StorageTest, APostgresSchemaNameIsCheckedAndAnUnreachableDatabaseIsReported)
{
    EXPECT_THROW(OpenPostgresStorage("host=127.0.0.1 port=1 connect_timeout=2", "a; DROP TABLE rows"), std::runtime_error);
    // This schema name is well formed, so only the failed connection can cause the throw.
    EXPECT_THROW(OpenPostgresStorage("host=127.0.0.1 port=1 connect_timeout=2", "public"), std::runtime_error);
}

}  // namespace
}  // namespace Tarnby::Server
