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

    /// The next number of a named sequence, from 1; kept with the rows, so it never repeats.
    std::int64_t NextId(std::string_view sequence);
};

/// Where the server keeps its state. Every change goes through one transaction: its changes are
/// kept together once Transact returns, and none of them when the work throws.
class Storage
{
public:
    virtual ~Storage() = default;
    /// Runs `work` in a transaction of its own; a throw rolls it back and is passed on. Calls from
    /// several threads run one after another.
    virtual void Transact(const std::function<void(StoreTransaction&)>& work) = 0;
};

/// An SQLite file in write-ahead-log mode, synchronised at each commit, made when missing.
/// Throws std::runtime_error when the file cannot be opened or is not such a database.
std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file);

}  // namespace Tarnby::Server
