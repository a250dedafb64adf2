#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarnby::Server {

/// The rows one transaction sees and changes: texts filed by kind and key. Valid only inside the
/// Storage::Transact call that hands it out.
class StoreTransaction
{
public:
    using Row = std::pair<std::string, std::string>;
    static constexpr std::size_t NO_LIMIT = std::numeric_limits<std::size_t>::max();

    virtual ~StoreTransaction() = default;

    virtual std::optional<std::string> Get(std::string_view kind, std::string_view key) = 0;
    virtual void Put(std::string_view kind, std::string_view key, std::string_view value) = 0;
    /// Whether a row was there.
    virtual bool Erase(std::string_view kind, std::string_view key) = 0;
    /// The rows of a kind whose key begins with `prefix`, in key order (bytewise), at most `limit`.
    virtual std::vector<Row> List(std::string_view kind, std::string_view prefix, std::size_t limit = NO_LIMIT) = 0;
    /// How many rows of a kind have a key beginning with `prefix`.
    virtual std::size_t Count(std::string_view kind, std::string_view prefix) = 0;

    /// The next number of a named sequence (its name [a-z0-9_]+), from 1, rising; it never
    /// repeats, but numbers taken by a transaction that was undone may be skipped.
    virtual std::int64_t NextId(std::string_view sequence);
};

/// Where the server keeps its state. Every change goes through one transaction: its changes are
/// kept together once Transact returns, and none of them when the work throws.
class Storage
{
public:
    virtual ~Storage() = default;
    /// Runs `work` in a transaction of its own; a throw rolls it back and is passed on. A
    /// transaction sees the rows as they were when it began, with its own changes. One that
    /// changes a row another changed meanwhile is rolled back and run again, so no change to a row
    /// is lost or made twice; `work` may therefore run more than once and must start from scratch
    /// each time. A rule that spans rows (once per player, at most so many) keeps its claim in one
    /// row that every transaction taking it writes.
    virtual void Transact(const std::function<void(StoreTransaction&)>& work) = 0;
};

/// The end of the key range of a prefix: every key k with prefix <= k < PrefixEnd(prefix); empty
/// when no key ends it (the prefix is empty or all 0xFF).
std::string PrefixEnd(std::string_view prefix);

/// An SQLite file in write-ahead-log mode, synchronised at each commit, made when missing; its
/// transactions run one after another. Throws std::runtime_error when the file cannot be opened
/// or is not such a database.
std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file);

/// A PostgreSQL database that several server processes may share: the rows in the table "rows" of
/// `schema` (both made when missing), at snapshot isolation (PostgreSQL's repeatable read), the
/// sequences its own. `connection` is a libpq
/// connection string; a password comes from libpq's own PGPASSWORD or password file, never from
/// the string. At most `connections` transactions run at once. Throws std::runtime_error when the
/// database cannot be reached or the schema name is not [a-z0-9_]+.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& connection, const std::string& schema = "public",
                                             std::size_t connections = 16);

}  // namespace Tarnby::Server
