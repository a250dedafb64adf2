/*
 * Keeps rows in one SQLite connection that all callers share. Transact takes the mutex, begins a
 * transaction and hands the object itself to the caller's work as its StoreTransaction, so the row
 * methods run with the lock held. A row method binds its values to a statement prepared once in
 * the constructor, steps it, and lets a Use guard reset it on the way out. A failed step or
 * command is thrown as std::runtime_error, which makes Transact roll back.
 */
#include "server/Storage.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace Tarnby::Server {

namespace {

// Owns one prepared statement and finalizes it at the end. Parameters count from 1 and result
// columns from 0, as in SQLite.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql) : m_db(db)
    {
        // A throwing constructor skips the destructor, but SQLite leaves the statement null when
        // preparing fails, so there is nothing to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("storage: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
        // The explicit length keeps zero bytes inside the text.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t number)
    {
        sqlite3_bind_int64(m_statement, index, number);
        return *this;
    }
    /// True while a row is ready.
    bool Step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("storage: ") + sqlite3_errmsg(m_db));
        return false;
    }
    void Reset()
    {
        // A reset alone keeps the bound values, so they are cleared as well; a parameter left
        // unbound next time is then NULL, not the last caller's text.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    std::string Text(int column) const
    {
        // SQLite owns this pointer and drops it at the next step or reset, hence the copy. The
        // size is asked for after the text, because fetching the text may convert the value.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : std::string();
    }
    std::int64_t Number(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

class SqliteStorage final : public Storage, private StoreTransaction
{
public:
    explicit SqliteStorage(const std::filesystem::path& file)
    {
        // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use
        // it at once; m_mutex sees to that.
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
        {
            // A failed open usually still gives a handle, which carries the message and has to be
            // closed. It is null only when SQLite could not allocate one.
            const std::string error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw std::runtime_error("storage: cannot open " + file.string() + ": " + error);
        }
        // The destructor does not run when the constructor throws, so the statements made so far
        // and the connection are released by hand.
        try
        {
            Execute("PRAGMA journal_mode=WAL");
            // A commit is on disk before the reply that acknowledges it leaves.
            Execute("PRAGMA synchronous=FULL");
            Execute("PRAGMA busy_timeout=5000");
            // WITHOUT ROWID stores the rows in primary key order, so a prefix is one contiguous
            // stretch of a kind, already sorted.
            Execute("CREATE TABLE IF NOT EXISTS rows (kind TEXT NOT NULL, key BLOB NOT NULL, value BLOB NOT NULL, "
                    "PRIMARY KEY (kind, key)) WITHOUT ROWID");
            m_get = std::make_unique<Statement>(m_db, "SELECT value FROM rows WHERE kind = ?1 AND key = ?2");
            m_put = std::make_unique<Statement>(m_db, "INSERT OR REPLACE INTO rows (kind, key, value) VALUES (?1, ?2, ?3)");
            m_erase = std::make_unique<Statement>(m_db, "DELETE FROM rows WHERE kind = ?1 AND key = ?2");
            m_listFrom = std::make_unique<Statement>(
                m_db, "SELECT key, value FROM rows WHERE kind = ?1 AND key >= ?2 ORDER BY key LIMIT ?3");
            m_listRange = std::make_unique<Statement>(
                m_db, "SELECT key, value FROM rows WHERE kind = ?1 AND key >= ?2 AND key < ?3 ORDER BY key LIMIT ?4");
            m_countFrom = std::make_unique<Statement>(m_db, "SELECT COUNT(*) FROM rows WHERE kind = ?1 AND key >= ?2");
            m_countRange =
                std::make_unique<Statement>(m_db, "SELECT COUNT(*) FROM rows WHERE kind = ?1 AND key >= ?2 AND key < ?3");
        }
        catch (...)
        {
            Close();
            throw;
        }
    }
    ~SqliteStorage() override { Close(); }

    void Transact(const std::function<void(StoreTransaction&)>& work) override
    {
        std::lock_guard lock(m_mutex);
        // IMMEDIATE takes the write lock before the first read, so a read followed by a write
        // cannot fail because another connection wrote in between. It stands before the try: if it
        // fails, there is no transaction to roll back.
        Execute("BEGIN IMMEDIATE");
        try
        {
            work(*this);
            Execute("COMMIT");
        }
        catch (...)
        {
            // Called directly rather than through Execute, whose throw would replace the exception
            // being passed on. A failed COMMIT ends here too.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    std::optional<std::string> Get(std::string_view kind, std::string_view key) override
    {
        Use use(*m_get);
        m_get->Bind(1, kind).Bind(2, key);
        if (!m_get->Step())
            return std::nullopt;
        // The text is copied into the result before the guard resets the statement. An empty value
        // is returned as an empty string, distinct from the nullopt of a missing row.
        return m_get->Text(0);
    }
    void Put(std::string_view kind, std::string_view key, std::string_view value) override
    {
        Use use(*m_put);
        m_put->Bind(1, kind).Bind(2, key).Bind(3, value);
        m_put->Step();
    }
    bool Erase(std::string_view kind, std::string_view key) override
    {
        Use use(*m_erase);
        m_erase->Bind(1, kind).Bind(2, key);
        m_erase->Step();
        // The count belongs to the DELETE just stepped: 1 when the row existed, otherwise 0, since
        // kind and key name at most one row.
        return sqlite3_changes(m_db) > 0;
    }
    std::vector<Row> List(std::string_view kind, std::string_view prefix, std::size_t limit) override
    {
        const std::string end = PrefixEnd(prefix);
        // NO_LIMIT does not fit a signed 64-bit number where size_t has 64 bits, so larger limits
        // are capped.
        const auto sqlLimit = static_cast<std::int64_t>(std::min<std::size_t>(limit, INT64_MAX));
        // An empty end means no key bounds the range from above, so the statement without an upper
        // bound is used. Prefix "ab" takes the other one, with keys from "ab" up to but not
        // including "ac".
        Statement& statement = end.empty() ? *m_listFrom : *m_listRange;
        Use use(statement);
        statement.Bind(1, kind).Bind(2, prefix);
        if (end.empty())
            statement.Bind(3, sqlLimit);
        else
            statement.Bind(3, end).Bind(4, sqlLimit);
        std::vector<Row> rows;
        while (statement.Step())
            rows.emplace_back(statement.Text(0), statement.Text(1));
        return rows;
    }
    std::size_t Count(std::string_view kind, std::string_view prefix) override
    {
        const std::string end = PrefixEnd(prefix);
        Statement& statement = end.empty() ? *m_countFrom : *m_countRange;
        Use use(statement);
        statement.Bind(1, kind).Bind(2, prefix);
        if (!end.empty())
            statement.Bind(3, end);
        // COUNT(*) yields exactly one row, even when nothing matches.
        statement.Step();
        return static_cast<std::size_t>(statement.Number(0));
    }

    // Leaves a prepared statement ready for its next use, also when a step throws.
    struct Use
    {
        explicit Use(Statement& statement) : m_statement(statement) {}
        ~Use() { m_statement.Reset(); }
        Statement& m_statement;
    };

    void Execute(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(std::string("storage: ") + message);
        }
    }
    void Close()
    {
        // Statements go before the connection: sqlite3_close refuses to close one that still has
        // unfinalized statements. Pointers not yet filled are null and reset harmlessly.
        m_get.reset();
        m_put.reset();
        m_erase.reset();
        m_listFrom.reset();
        m_listRange.reset();
        m_countFrom.reset();
        m_countRange.reset();
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statement> m_get, m_put, m_erase, m_listFrom, m_listRange, m_countFrom, m_countRange;
};

}  // namespace

std::unique_ptr<Storage> OpenSqliteStorage(const std::filesystem::path& file)
{
    return std::make_unique<SqliteStorage>(file);
}

}  // namespace Tarnby::Server
