#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/TempFolder.h"
#include "store/KeyValueStorage.h"
#include "store/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::StoreFixture;
using KVS = KeyValueStorage;
namespace fs = std::filesystem;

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

// A forked writer, which acknowledges flushed writes through a pipe. The parent's store is
// disposed first, so that the child builds its own from the files.
class ForkedWriter
{
public:
    template <class Run>
    explicit ForkedWriter(Run run)
    {
        KVS::Dispose();
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            run(fds[1]);
        }
        ::close(fds[1]);
        m_acks = fds[0];
    }
    ~ForkedWriter()
    {
        if (m_pid > 0)
            Kill();
        if (m_acks >= 0)
            ::close(m_acks);
    }
    ForkedWriter(const ForkedWriter&) = delete;
    ForkedWriter& operator=(const ForkedWriter&) = delete;

    bool Started() const { return m_pid > 0 && m_acks >= 0; }

    /// Waits until `count` more acknowledgements came, or a time-out; `last` gets the latest.
    void Await(int count, std::int32_t& last)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int received = 0; received < count && std::chrono::steady_clock::now() < deadline;) {
            pollfd pending{m_acks, POLLIN, 0};
            if (::poll(&pending, 1, 100) <= 0)
                continue;
            std::int32_t done;
            if (::read(m_acks, &done, sizeof done) != sizeof done)
                break;
            last = done;
            ++received;
        }
    }

    /// SIGKILL; acknowledgements sent before it are flushed writes too. True when the kill ended
    /// the child (not its own exit).
    bool Kill(std::int32_t* last = nullptr)
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        std::int32_t done;
        while (::read(m_acks, &done, sizeof done) == sizeof done)
            if (last)
                *last = done;
        return WIFSIGNALED(status);
    }

private:
    pid_t m_pid = -1;
    int m_acks = -1;
};

class KeyValueStorageCrashTest : public StoreFixture {};

TEST_F(KeyValueStorageCrashTest, EveryFlushedWriteSurvivesAKill)
{
    std::mt19937 random(20240601);
    std::vector<int> flushed(ROUNDS, -1);
    for (int round = 0; round < ROUNDS; ++round) {
        ForkedWriter child([round](int acks) { RunWriter(round, acks); });
        ASSERT_TRUE(child.Started());

        // Let it get going, then kill it at a random moment.
        std::int32_t last = -1;
        child.Await(std::uniform_int_distribution<int>(1, 120)(random), last);
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        child.Kill(&last);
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

constexpr int KILLS = 200;
constexpr int KEYS = 8;

std::string KeyOf(int write) { return "k" + std::to_string(write % KEYS); }

// Mostly save-record sized texts; every seventh is large enough that a kill often lands while
// the OS takes it, leaving the record cut. Those are all "&", so that the replay's hunt for the
// next record runs into the cut.
std::string PayloadOf(int write)
{
    const bool large = write % 7 == 3;
    const std::size_t size = large ? 8000 + static_cast<std::size_t>(write) * 7919 % 16000
                                   : 40 + static_cast<std::size_t>(write) * 131 % 2000;
    std::string text = std::to_string(write) + ":";
    text.resize(size, large ? '&' : static_cast<char>('a' + write % 26));
    return text;
}

// Writes and flushes from `first` on, never pausing, and acknowledges each flushed write.
[[noreturn]] void RunUnpausedWriter(int first, int pipeOut)
{
    try {
        for (int i = first;; ++i) {
            KVS::SetValue(KeyOf(i), Value(PayloadOf(i)));
            KVS::Flush();
            if (::write(pipeOut, &i, sizeof i) != sizeof i)
                ::_exit(2);
        }
    } catch (...) {
        ::_exit(3);
    }
}

class UnpausedKillTest : public StoreFixture
{
protected:
    bool EndsInACutRecord() const
    {
        Journal journal(MainPath(), KVS::Settings().m_journalKey);
        journal.SetReportsDiagnostics(false);
        try {
            journal.ReadCommands([](Command&) {});
        } catch (const JournalReadError&) {
        }
        return journal.ValidLength() < journal.ReadFileLength();
    }

    // Opens a copy of the folder, so that the next child meets the files exactly as the kill left
    // them, and checks that every key holds its last acknowledged write or the one after it.
    void ExpectAcknowledgedWrites(int acknowledged, int round)
    {
        engine::testing::TempFolder copy;
        for (const auto& entry : fs::directory_iterator(m_folder.Path()))
            fs::copy_file(entry.path(), copy / entry.path().filename());
        KeyValueStorageSettings settings;
        settings.m_folder = copy.Path();
        KVS::SetSettings(settings);
        for (int key = 0; key < KEYS && key <= acknowledged; ++key) {
            const int last = acknowledged - (acknowledged - key) % KEYS;
            const Value stored = KVS::GetValue(KeyOf(key));
            const bool next = (acknowledged + 1) % KEYS == key && stored == Value(PayloadOf(acknowledged + 1));
            if (!next && stored != Value(PayloadOf(last))) {
                ADD_FAILURE() << "round " << round << ": write " << last << " of " << KeyOf(key) << " was lost";
                break;
            }
        }
        KVS::Dispose();
        settings.m_folder = m_folder.Path();
        KVS::SetSettings(settings);
    }
};

TEST_F(UnpausedKillTest, NoAcknowledgedFlushIsLostOverManyKills)
{
    std::mt19937 random(20250117);
    std::int32_t acknowledged = -1;
    int cutRecords = 0;
    for (int round = 0; round < KILLS && !HasFailure(); ++round) {
        ForkedWriter child([first = acknowledged + 1](int acks) { RunUnpausedWriter(first, acks); });
        ASSERT_TRUE(child.Started());

        // Now and then during the child's start-up (its replay and compaction), mostly while
        // it writes.
        const int wanted = std::uniform_int_distribution<int>(0, 8)(random);
        child.Await(wanted, acknowledged);
        ::usleep(std::uniform_int_distribution<int>(0, wanted == 0 ? 3000 : 200)(random));
        ASSERT_TRUE(child.Kill(&acknowledged)) << "round " << round << ": the child stopped by itself";

        if (EndsInACutRecord())
            ++cutRecords;
        ExpectAcknowledgedWrites(acknowledged, round);
    }
    EXPECT_GT(acknowledged, KILLS);
    // The kills must also have landed inside appends, or the test proved less than it claims.
    EXPECT_GT(cutRecords, 0);
    ::testing::Test::RecordProperty("cut_records", cutRecords);
}

}  // namespace
}  // namespace Tarnby::Core::Storage
