// The key-value store next to SQLite (one table of key and text, WAL mode, synchronous=NORMAL,
// one transaction per save) on the store's two hot paths: a save and a start-up.
//
// What each side does, so that like is timed against like:
// - A save: ours appends 28 records and hands them to the OS (no fsync); every 256 saves it
//   compacts as on a pause (rewrite, fsync, rotation). SQLite commits one transaction per save
//   (no fsync in WAL mode with synchronous=NORMAL) and checkpoints the WAL into the database
//   (with fsync) every 1000 pages, which is always timed; ours is timed without and with the
//   compaction.
// - Opening and replaying: ours opens the file, reads it in 256 KB chunks, checks the HMAC of
//   every record and decodes it, and keeps each key's value in a map. SQLite opens the database
//   (setting the journal mode, creating the table if missing), reads every row into a map and
//   closes. SQLite checks nothing per row.
// - A start-up of the store is that replay into the store's own entries, then the compaction with
//   its fsync and reopening for appending; SQLite has nothing like it, so its side is the open.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"
#include "store/Journal.h"
#include "store/KeyValueStorage.h"

namespace {

using Tarnby::Core::Storage::Command;
using Tarnby::Core::Storage::Journal;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::KeyValueStorageSettings;
using Tarnby::Core::Storage::Value;

constexpr int SAVE_RECORDS = 28;
constexpr std::size_t START_UP_BYTES = 2 * 1024 * 1024;

class Folder
{
public:
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dwk-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        m_path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Texts of 1 to 8 KB, like the save records' JSON.
std::vector<std::pair<std::string, std::string>> Records(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> size(1024, 8192);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(size(random)), ' ');
        for (char& c : text)
            c = static_cast<char>(letter(random));
        records.emplace_back("DWK:r" + std::to_string(i), std::move(text));
    }
    return records;
}

// Enough records for about 2 MB of live data.
std::vector<std::pair<std::string, std::string>> StartUpRecords()
{
    std::vector<std::pair<std::string, std::string>> records;
    std::size_t total = 0;
    for (unsigned seed = 1; total < START_UP_BYTES; ++seed) {
        for (auto& record : Records(SAVE_RECORDS, seed)) {
            record.first += "-" + std::to_string(seed);
            total += record.second.size();
            records.push_back(std::move(record));
        }
    }
    return records;
}

void UseStoreIn(const std::filesystem::path& folder)
{
    KeyValueStorage::Dispose();
    KeyValueStorageSettings settings;
    settings.m_folder = folder;
    KeyValueStorage::SetSettings(settings);
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3* OpenSqlite(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db), db);
    Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr, nullptr, nullptr), db);
    return db;
}

void SqliteSave(sqlite3* db, sqlite3_stmt* insert, const std::vector<std::pair<std::string, std::string>>& records)
{
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    for (const auto& [key, text] : records) {
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

void BM_Save_KeyValueStorage(benchmark::State& state)
{
    Folder folder;
    UseStoreIn(folder.Path());
    const auto records = Records(SAVE_RECORDS, 7);
    std::int64_t saves = 0;
    // The game compacts when it pauses, not per save: argument 0 times the saves alone, N > 0 also
    // a pause's compaction after every N saves, timed as SQLite's checkpoints are.
    const std::int64_t pauseEvery = state.range(0);
    for (auto _ : state) {
        for (const auto& [key, text] : records)
            KeyValueStorage::SetValue(key, Value(text));
        KeyValueStorage::Flush();
        if (pauseEvery > 0 && ++saves % pauseEvery == 0)
            KeyValueStorage::ApplicationPaused(true);
    }
    KeyValueStorage::Dispose();
    state.SetItemsProcessed(state.iterations() * SAVE_RECORDS);
}
BENCHMARK(BM_Save_KeyValueStorage)->Arg(0)->Arg(256);

void BM_Save_Sqlite(benchmark::State& state)
{
    Folder folder;
    sqlite3* db = OpenSqlite(folder.Path() / "kv.db");
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &insert, nullptr), db);
    const auto records = Records(SAVE_RECORDS, 7);
    for (auto _ : state)
        SqliteSave(db, insert, records);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * SAVE_RECORDS);
}
BENCHMARK(BM_Save_Sqlite);

// A start-up: open the 2 MB store and have all of it in memory; the store also compacts.
void BM_StartUp_KeyValueStorage(benchmark::State& state)
{
    Folder folder;
    UseStoreIn(folder.Path());
    for (const auto& [key, text] : StartUpRecords())
        KeyValueStorage::SetValue(key, Value(text));
    KeyValueStorage::Dispose();
    const auto size = std::filesystem::file_size(folder.Path() / std::string(KeyValueStorage::FILE_NAME));
    for (auto _ : state) {
        KeyValueStorage::Dispose();
        benchmark::DoNotOptimize(KeyValueStorage::GetKeySpace().Count());
    }
    KeyValueStorage::Dispose();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_StartUp_KeyValueStorage)->Unit(benchmark::kMillisecond);

// Opening and replaying the 2 MB journal (read, verify, decode every record into a map), without
// the compaction: the work SQLite does in BM_StartUp_Sqlite.
void BM_Replay_Journal(benchmark::State& state)
{
    Folder folder;
    UseStoreIn(folder.Path());
    for (const auto& [key, text] : StartUpRecords())
        KeyValueStorage::SetValue(key, Value(text));
    KeyValueStorage::Dispose();
    const auto path = folder.Path() / std::string(KeyValueStorage::FILE_NAME);
    const auto size = std::filesystem::file_size(path);
    for (auto _ : state) {
        Journal journal(path, KeyValueStorage::Settings().m_journalKey);
        journal.SetReportsDiagnostics(false);
        std::map<std::string, Value, std::less<>> memory;
        journal.ReadCommands([&memory](Command& command) {
            if (!command.Arguments().empty())
                memory[command.Key()] = std::move(command.Arguments()[0]);
        });
        benchmark::DoNotOptimize(memory.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_Replay_Journal)->Unit(benchmark::kMillisecond);

// The least any replay of this file format does: the HMAC-SHA1 of every record and its running
// number, over bytes already in memory. Nothing is read, decoded or kept.
void BM_Replay_HashesOnly(benchmark::State& state)
{
    Folder folder;
    UseStoreIn(folder.Path());
    for (const auto& [key, text] : StartUpRecords())
        KeyValueStorage::SetValue(key, Value(text));
    KeyValueStorage::Dispose();
    const auto path = folder.Path() / std::string(KeyValueStorage::FILE_NAME);
    const std::vector<std::uint8_t> file = engine::io::ReadAllBytes(path).value_or(std::vector<std::uint8_t>{});
    // Where each record's hashed bytes end: before "#", the hash and the line feed.
    std::vector<std::pair<std::size_t, std::size_t>> records;
    {
        Journal journal(path, KeyValueStorage::Settings().m_journalKey);
        journal.SetReportsDiagnostics(false);
        std::size_t begin = 4;
        journal.ReadEveryRecord([&](Command&) {
            records.emplace_back(begin, static_cast<std::size_t>(journal.ValidLength()) - 22);
            begin = static_cast<std::size_t>(journal.ValidLength());
        });
    }
    engine::crypto::HmacSha1Stream hmac(KeyValueStorage::Settings().m_journalKey);
    for (auto _ : state) {
        std::int32_t number = 0;
        for (const auto& [begin, end] : records) {
            hmac.Update(std::span(file).subspan(begin, end - begin));
            std::uint8_t bytes[4];
            std::memcpy(bytes, &number, sizeof bytes);
            hmac.Update(bytes);
            benchmark::DoNotOptimize(hmac.Finish());
            ++number;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_Replay_HashesOnly)->Unit(benchmark::kMillisecond);

// SQLite's side of both the replay and the start-up.
void BM_StartUp_Sqlite(benchmark::State& state)
{
    Folder folder;
    const auto file = folder.Path() / "kv.db";
    {
        sqlite3* db = OpenSqlite(file);
        sqlite3_stmt* insert = nullptr;
        Check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &insert, nullptr), db);
        SqliteSave(db, insert, StartUpRecords());
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    for (auto _ : state) {
        sqlite3* db = OpenSqlite(file);
        sqlite3_stmt* select = nullptr;
        Check(sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr), db);
        std::map<std::string, std::string, std::less<>> memory;
        while (sqlite3_step(select) == SQLITE_ROW) {
            memory.emplace(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(select, 0))),
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        benchmark::DoNotOptimize(memory.size());
    }
}
BENCHMARK(BM_StartUp_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
