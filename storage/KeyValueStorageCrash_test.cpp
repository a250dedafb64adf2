#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "storage/KeyValueStorage.h"
#include "storage/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::StoreFixture;
using KVS = KeyValueStorage;

constexpr int ROUNDS = 12;
constexpr int WRITES_PER_CHILD = 100000;

// The child writes and flushes in a loop and tells the parent, after each flush, which write is
// safe; now and then it pauses, so that kills also land inside compactions.
[[noreturn]] void RunWriter(int round, int pipeOut)
{
    for (int i = 0; i < WRITES_PER_CHILD; ++i) {
        KVS::SetValue("r" + std::to_string(round) + ":" + std::to_string(i), Value(std::string(i % 97, 'v') + std::to_string(i)));
        KVS::Flush();
        const std::int32_t done = i;
        if (::write(pipeOut, &done, sizeof done) != sizeof done)
            ::_exit(2);
        if (i % 25 == 24)
            KVS::ApplicationPaused(true);
    }
    ::_exit(0);
}

class KeyValueStorageCrashTest : public StoreFixture {};

TEST_F(KeyValueStorageCrashTest, EveryFlushedWriteSurvivesAKill)
{
    std::mt19937 random(20240601);
    std::vector<int> flushed(ROUNDS, -1);
    for (int round = 0; round < ROUNDS; ++round) {
        KVS::Dispose();  // the child builds its own store from the files
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(round, fds[1]);
        }
        ::close(fds[1]);

        // Let it get going, then kill it at a random moment.
        const int wanted = std::uniform_int_distribution<int>(1, 120)(random);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::int32_t last = -1;
        while (last + 1 < wanted && std::chrono::steady_clock::now() < deadline) {
            pollfd pending{fds[0], POLLIN, 0};
            if (::poll(&pending, 1, 100) <= 0)
                continue;
            std::int32_t done;
            if (::read(fds[0], &done, sizeof done) != sizeof done)
                break;
            last = done;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Acknowledgements sent before the kill are flushed writes too.
        std::int32_t done;
        while (::read(fds[0], &done, sizeof done) == sizeof done)
            last = done;
        ::close(fds[0]);
        flushed[round] = last;
        ASSERT_GE(last, 0) << "round " << round << ": the child never wrote";

        KVS::Instance();
        for (int r = 0; r <= round; ++r) {
            for (int i = 0; i <= flushed[r]; ++i) {
                const std::string key = "r" + std::to_string(r) + ":" + std::to_string(i);
                ASSERT_EQ(KVS::GetValue(key), Value(std::string(i % 97, 'v') + std::to_string(i)))
                    << key << " lost after round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace Tarnby::Core::Storage
