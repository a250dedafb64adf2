/*
 * Keeps the server's rows in one PostgreSQL table, addressed by kind and key, and runs each piece
 * of work as a transaction on a connection borrowed from a bounded pool. Transact takes a
 * connection, begins, and hands that same connection to the work as its StoreTransaction; reads
 * and writes then go through statements prepared when the connection was opened. A lost race shows
 * as RaceLost or as false from Command, and leads to a rollback, a short random wait and another
 * run, so work has to bear being repeated. Other failures roll back and reach the caller as
 * exceptions.
 */
#include "server/Storage.h"

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

namespace Tarnby::Server {

namespace {

// Type ids of the parameters, fixed by PostgreSQL.
constexpr Oid TEXT_OID = 25;
constexpr Oid BYTEA_OID = 17;
constexpr Oid INT8_OID = 20;

// A transaction that loses a race is run again this many times before the call fails.
constexpr int MAX_ATTEMPTS = 64;

// SQLSTATEs of a transaction that lost a race with another (a row changed since it began, a
// deadlock, a key another transaction took meanwhile): run it again.
bool LostRace(const PGresult* result)
{
    // An error libpq raises itself carries no SQLSTATE, so it gives null here and does not count
    // as a lost race.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // 23505 can come from CREATE SEQUENCE as well: two transactions making the same one collide on
    // a unique index of the catalog.
    return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 || std::strcmp(state, "23505") == 0);
}

// Such a name can be joined into SQL unquoted: it has no quotes, spaces or capitals, which
// PostgreSQL would fold. With "seq_" in front, 48 characters become 52, below PostgreSQL's limit
// of 63 bytes, so two long names are not cut down to the same one.
bool NamedPlainly(std::string_view name)
{
    return !name.empty() && name.size() <= 48 && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
}

// Thrown inside a transaction that lost a race; Transact catches it and runs the work again. Not
// a std::exception, so that no handler takes it for one of its own failures.
struct RaceLost
{
};

// Sole owner of a PGresult. A moved-from Result holds null, which PQclear ignores, so the result
// is freed once.
struct Result
{
    explicit Result(PGresult* result) : m_result(result) {}
    ~Result() { PQclear(m_result); }
    Result(Result&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    // The length is passed explicitly because keys and values may hold zero bytes.
    std::string Bytes(int row, int column) const
    {
        return std::string(PQgetvalue(m_result, row, column), static_cast<std::size_t>(PQgetlength(m_result, row, column)));
    }
    // Reads a bigint column fetched in binary, most significant byte first: bytes 0,0,0,0,0,0,1,2
    // give 1 * 256 + 2 = 258. The column must be 8 bytes wide, as COUNT(*) and nextval are.
    std::int64_t Int8(int row, int column) const
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(PQgetvalue(m_result, row, column));
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | bytes[i];
        return static_cast<std::int64_t>(value);
    }

    PGresult* m_result;
};

// One parameter, sent in binary: texts and keys as their bytes, numbers as 8 big-endian bytes.
struct Parameter
{
    // Points at the caller's bytes without copying them, so they must outlive the call to Run. The
    // conversion is implicit so that views can be listed directly in braces.
    Parameter(std::string_view bytes) : m_data(bytes.data()), m_length(static_cast<int>(bytes.size())) {}
    explicit Parameter(std::int64_t number) : m_data(m_number), m_length(8)
    {
        auto value = static_cast<std::uint64_t>(number);
        // Filled from the last byte backwards: 258 puts 2 in byte 7, 1 in byte 6 and 0 in the
        // others.
        for (int i = 7; i >= 0; --i, value >>= 8)
            m_number[i] = static_cast<char>(value & 0xFF);
    }
    // Putting a Parameter in an initializer list copies it. A number's pointer leads into its own
    // object, so the copy must point at its own buffer; a text's pointer is taken over as it is.
    Parameter(const Parameter& other) : m_data(other.m_data), m_length(other.m_length)
    {
        std::memcpy(m_number, other.m_number, sizeof m_number);
        if (other.m_data == other.m_number)
            m_data = m_number;
    }
    Parameter& operator=(const Parameter&) = delete;

    const char* m_data;
    int m_length;
    char m_number[8] = {};
};

// The server's notices (a schema already there, no transaction to roll back) are not news.
void Quiet(PGconn* connection)
{
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
}

std::string ErrorText(PGconn* connection)
{
    // Copied into a string because libpq owns the message and PQfinish frees it. The trailing
    // newline is cut so the text can end an exception's message.
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The statements every connection prepares, by name; "%s" is the schema.
struct Prepared
{
    const char* m_name;
    const char* m_sql;
    int m_count;
    // Only the first m_count entries are read. Run's arrays hold four entries too, so a statement
    // with a fifth parameter needs both enlarged.
    Oid m_types[4];
};

// The "_range" statements cover keys from the prefix up to, but not including, its end; the
// "_from" ones have no upper bound. ORDER BY key makes a limited list return the lowest keys.
constexpr Prepared STATEMENTS[] = {
    {"get", "SELECT value FROM %s.rows WHERE kind = $1 AND key = $2", 2, {TEXT_OID, BYTEA_OID}},
    {"put",
     "INSERT INTO %s.rows (kind, key, value) VALUES ($1, $2, $3) ON CONFLICT (kind, key) DO UPDATE SET value = "
     "EXCLUDED.value",
     3,
     {TEXT_OID, BYTEA_OID, BYTEA_OID}},
    {"erase", "DELETE FROM %s.rows WHERE kind = $1 AND key = $2", 2, {TEXT_OID, BYTEA_OID}},
    {"list_from", "SELECT key, value FROM %s.rows WHERE kind = $1 AND key >= $2 ORDER BY key LIMIT $3", 3,
     {TEXT_OID, BYTEA_OID, INT8_OID}},
    {"list_range", "SELECT key, value FROM %s.rows WHERE kind = $1 AND key >= $2 AND key < $3 ORDER BY key LIMIT $4", 4,
     {TEXT_OID, BYTEA_OID, BYTEA_OID, INT8_OID}},
    {"count_from", "SELECT COUNT(*) FROM %s.rows WHERE kind = $1 AND key >= $2", 2, {TEXT_OID, BYTEA_OID}},
    {"count_range", "SELECT COUNT(*) FROM %s.rows WHERE kind = $1 AND key >= $2 AND key < $3", 3,
     {TEXT_OID, BYTEA_OID, BYTEA_OID}},
};

// Replaces the first "%s" alone, so each statement names the schema once; without one, replace
// throws std::out_of_range. The schema goes in unquoted and relies on the check in
// PostgresStorage's constructor.
std::string WithSchema(const char* sql, const std::string& schema)
{
    std::string text(sql);
    const std::size_t at = text.find("%s");
    return text.replace(at, 2, schema);
}

// One connection of the pool, with its statements prepared; also the transaction it runs.
class Connection final : public StoreTransaction
{
public:
    Connection(const std::string& settings, const std::string& schema)
        : m_connection(PQconnectdb(settings.c_str())), m_schema(schema)
    {
        // PQconnectdb reports failure through the status. The destructor does not run when a
        // constructor throws, so both failure paths here close the connection themselves.
        if (PQstatus(m_connection) != CONNECTION_OK)
        {
            const std::string error = ErrorText(m_connection);
            PQfinish(m_connection);
            throw std::runtime_error("storage: cannot reach the database: " + error);
        }
        Quiet(m_connection);
        // Prepared statements belong to one database session, so every new connection prepares
        // them again. PostgreSQL resolves the table while preparing, so it must exist by now.
        for (const Prepared& statement : STATEMENTS)
        {
            const Result prepared(PQprepare(m_connection, statement.m_name, WithSchema(statement.m_sql, schema).c_str(),
                                            statement.m_count, statement.m_types));
            if (PQresultStatus(prepared.m_result) != PGRES_COMMAND_OK)
            {
                const std::string error = ErrorText(m_connection);
                PQfinish(m_connection);
                throw std::runtime_error("storage: " + error);
            }
        }
    }
    ~Connection() override { PQfinish(m_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Reads libpq's own record without asking the server, so a lost connection shows only after a
    // command has failed on it.
    bool Broken() const { return PQstatus(m_connection) != CONNECTION_OK; }

    /// Ends whatever transaction is open; nothing when none is.
    void Rollback()
    {
        if (!Broken())
            PQclear(PQexec(m_connection, "ROLLBACK"));
    }

    /// Runs a plain command; false when the transaction lost a race.
    bool Command(const char* sql)
    {
        const Result result(PQexec(m_connection, sql));
        if (PQresultStatus(result.m_result) == PGRES_COMMAND_OK)
            return true;
        if (LostRace(result.m_result))
            return false;
        throw std::runtime_error(std::string("storage: ") + ErrorText(m_connection));
    }

    std::optional<std::string> Get(std::string_view kind, std::string_view key) override
    {
        const Result result = Run("get", {kind, key}, PGRES_TUPLES_OK);
        // Kind and key are the primary key, so there is at most one row. An absent row gives
        // nullopt, a stored empty value an empty string.
        if (PQntuples(result.m_result) == 0)
            return std::nullopt;
        return result.Bytes(0, 0);
    }
    void Put(std::string_view kind, std::string_view key, std::string_view value) override
    {
        Run("put", {kind, key, value}, PGRES_COMMAND_OK);
    }
    bool Erase(std::string_view kind, std::string_view key) override
    {
        const Result result = Run("erase", {kind, key}, PGRES_COMMAND_OK);
        // PQcmdTuples gives the number of deleted rows as text: "1" when the row was there, "0"
        // when not.
        return std::strcmp(PQcmdTuples(result.m_result), "0") != 0;
    }
    std::vector<Row> List(std::string_view kind, std::string_view prefix, std::size_t limit) override
    {
        const std::string end = PrefixEnd(prefix);
        // LIMIT takes a signed 64-bit number. Without the cap, the largest size_t would turn into
        // -1, which PostgreSQL rejects.
        const Parameter most(static_cast<std::int64_t>(std::min<std::size_t>(limit, INT64_MAX)));
        // An empty end means the prefix has no upper bound. The end is kept in a named string
        // because the parameter only points at its bytes.
        const Result result = end.empty() ? Run("list_from", {kind, prefix, most}, PGRES_TUPLES_OK)
                                          : Run("list_range", {kind, prefix, std::string_view(end), most}, PGRES_TUPLES_OK);
        std::vector<Row> rows;
        rows.reserve(static_cast<std::size_t>(PQntuples(result.m_result)));
        for (int row = 0; row < PQntuples(result.m_result); ++row)
            rows.emplace_back(result.Bytes(row, 0), result.Bytes(row, 1));
        return rows;
    }
    // A sequence of the database's own, made at its first use: numbers taken from it are never
    // handed out again, and transactions do not wait on one another for them.
    std::int64_t NextId(std::string_view sequence) override
    {
        if (!NamedPlainly(sequence))
            throw std::runtime_error("storage: a sequence name is made of a-z, 0-9 and _");
        // Schema "game" and sequence "mail" give "game.seq_mail". Tables and sequences share one
        // namespace in a schema, so the "seq_" part keeps a sequence called "rows" apart from the
        // table.
        const std::string name = m_schema + ".seq_" + std::string(sequence);
        // Only sequences from committed transactions are found here. A second call in the
        // transaction that made one runs the CREATE again, which IF NOT EXISTS turns into nothing.
        if (!m_sequences.contains(name))
        {
            // Two transactions making the same sequence at once: the later one runs again and
            // finds it made.
            const Result made(PQexec(m_connection, ("CREATE SEQUENCE IF NOT EXISTS " + name).c_str()));
            if (PQresultStatus(made.m_result) != PGRES_COMMAND_OK)
            {
                // 42P07 means the relation exists already: another transaction made it after the
                // IF NOT EXISTS check. Running again finds it there.
                const char* state = PQresultErrorField(made.m_result, PG_DIAG_SQLSTATE);
                if (LostRace(made.m_result) || (state && std::strcmp(state, "42P07") == 0))
                    throw RaceLost{};
                throw std::runtime_error(std::string("storage: ") + ErrorText(m_connection));
            }
            m_madeSequences.insert(name);
        }
        // The last argument asks for a binary result, which Int8 needs. The name can stand between
        // quotes because neither of its parts may contain one.
        const Result result(PQexecParams(m_connection, ("SELECT nextval('" + name + "')").c_str(), 0, nullptr, nullptr,
                                         nullptr, nullptr, 1));
        if (PQresultStatus(result.m_result) != PGRES_TUPLES_OK)
        {
            if (LostRace(result.m_result))
                throw RaceLost{};
            throw std::runtime_error(std::string("storage: ") + ErrorText(m_connection));
        }
        return result.Int8(0, 0);
    }

    /// The transaction has ended: what it made stays only when it was committed.
    void Ended(bool committed)
    {
        // A rollback also removes the sequences it made. Remembering one would let a later NextId
        // skip the CREATE and fail at nextval.
        if (committed)
            m_sequences.insert(m_madeSequences.begin(), m_madeSequences.end());
        m_madeSequences.clear();
    }

    std::size_t Count(std::string_view kind, std::string_view prefix) override
    {
        const std::string end = PrefixEnd(prefix);
        const Result result = end.empty() ? Run("count_from", {kind, prefix}, PGRES_TUPLES_OK)
                                          : Run("count_range", {kind, prefix, std::string_view(end)}, PGRES_TUPLES_OK);
        // COUNT(*) returns one row even when nothing matches, so row 0 can be read without a
        // check.
        return static_cast<std::size_t>(result.Int8(0, 0));
    }

private:
    // Runs a prepared statement with at most four parameters and returns its result if the status
    // is the expected one. The arrays only point into the parameters, which the caller's braces
    // keep alive until the call returns.
    Result Run(const char* name, std::initializer_list<Parameter> parameters, ExecStatusType expected)
    {
        const char* values[4];
        int lengths[4];
        int formats[4];
        int count = 0;
        for (const Parameter& parameter : parameters)
        {
            values[count] = parameter.m_data;
            lengths[count] = parameter.m_length;
            // Format 1 is binary, for each parameter here and for the result columns asked for
            // below.
            formats[count] = 1;
            ++count;
        }
        Result result(PQexecPrepared(m_connection, name, count, values, lengths, formats, 1));
        if (PQresultStatus(result.m_result) == expected)
            return result;
        // After an error PostgreSQL refuses further statements until a rollback, so work must let
        // this exception pass through to Transact.
        if (LostRace(result.m_result))
            throw RaceLost{};
        throw std::runtime_error(std::string("storage: ") + ErrorText(m_connection));
    }

    PGconn* m_connection;
    std::string m_schema;
    // The sequences known to exist, and those this transaction made.
    std::set<std::string> m_sequences;
    std::set<std::string> m_madeSequences;
};

// A pool of at most m_most connections, opened when first needed and reused. Work must not call
// Transact on the same storage again: that needs a second connection, and in a pool of one it
// would wait forever.
class PostgresStorage final : public Storage
{
public:
    // Zero connections counts as one; otherwise Take would wait for a connection that can never be
    // opened.
    PostgresStorage(std::string settings, std::string schema, std::size_t connections)
        : m_settings(std::move(settings)), m_schema(std::move(schema)), m_most(connections == 0 ? 1 : connections)
    {
        if (m_schema.empty() || m_schema.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            throw std::runtime_error("storage: a schema name is made of a-z, 0-9 and _");
        // Comes before any pooled connection is opened, since those prepare statements against the
        // table.
        MakeTable();
    }

    void Transact(const std::function<void(StoreTransaction&)>& work) override
    {
        std::unique_ptr<Connection> connection = Take();
        // Declared after the connection, so it is destroyed first, while the pointer is still
        // valid, on every way out. If Take throws, it does not exist yet, and Take has given the
        // slot back itself.
        Give give{*this, connection};
        // Seeded by thread, so that threads racing each other tend to draw different waits.
        std::minstd_rand jitter(static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
        for (int attempt = 1;; ++attempt)
        {
            bool committed = false;
            try
            {
                // An attempt reads from one snapshot, and writing a row that another transaction
                // changed since then fails with 40001. A Get followed by a Put therefore cannot
                // silently overwrite a newer value.
                connection->Command("BEGIN ISOLATION LEVEL REPEATABLE READ");
                work(*connection);
                committed = connection->Command("COMMIT");
            }
            catch (const RaceLost&)
            {
            }
            catch (...)
            {
                // Work may throw on purpose to drop its changes, as Router::Post does with Undo.
                // The exception goes on unchanged after the rollback and is not retried.
                connection->Rollback();
                connection->Ended(false);
                throw;
            }
            connection->Ended(committed);
            if (committed)
                return;
            if (std::getenv("DWK_STORAGE_TRACE"))
                std::fprintf(stderr, "storage: race lost, attempt %d\n", attempt);
            // Done before the attempt limit is checked, so the connection does not go back to the
            // pool with a transaction open.
            connection->Rollback();
            if (attempt == MAX_ATTEMPTS)
                throw std::runtime_error("storage: a transaction lost its race " + std::to_string(MAX_ATTEMPTS) + " times");
            // A little wait, longer each time, so racing transactions do not meet again at once.
            const int most = std::min(attempt, 10) * 200;
            // The first wait is 50 to 249 microseconds; from the tenth attempt on, the range stays
            // at 50 to 2049.
            std::this_thread::sleep_for(std::chrono::microseconds(jitter() % static_cast<unsigned>(most) + 50));
        }
    }

private:
    // Hands the connection back to the pool, or drops it when it broke.
    struct Give
    {
        ~Give()
        {
            // A broken connection is not returned: its slot is freed so that Take may open a new
            // one, and Transact's pointer then closes it.
            if (m_connection && !m_connection->Broken())
                m_owner.Return(std::move(m_connection));
            else
                m_owner.Forget();
        }
        PostgresStorage& m_owner;
        std::unique_ptr<Connection>& m_connection;
    };

    void MakeTable()
    {
        // Uses a plain connection of its own, because a Connection would prepare statements
        // against a table that may not exist yet.
        PGconn* connection = PQconnectdb(m_settings.c_str());
        if (PQstatus(connection) != CONNECTION_OK)
        {
            const std::string error = ErrorText(connection);
            PQfinish(connection);
            throw std::runtime_error("storage: cannot reach the database: " + error);
        }
        Quiet(connection);
        // Keys are bytes and sort bytewise, as in the other engine.
        const std::string sql = "CREATE SCHEMA IF NOT EXISTS " + m_schema + "; CREATE TABLE IF NOT EXISTS " + m_schema +
                                ".rows (kind TEXT NOT NULL, key BYTEA NOT NULL, value BYTEA NOT NULL, "
                                "PRIMARY KEY (kind, key))";
        // Several processes starting at once may race to make them; the loser finds them made.
        std::string error;
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            // Both statements go in one PQexec, which PostgreSQL runs as a single transaction, so
            // a failure leaves neither half behind.
            const Result result(PQexec(connection, sql.c_str()));
            if (PQresultStatus(result.m_result) == PGRES_COMMAND_OK)
            {
                // Text left in error after the loop means all five attempts failed, so an earlier
                // attempt's message must be cleared.
                error.clear();
                break;
            }
            error = ErrorText(connection);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        PQfinish(connection);
        if (!error.empty())
            throw std::runtime_error("storage: " + error);
    }

    std::unique_ptr<Connection> Take()
    {
        std::unique_lock lock(m_mutex);
        // Waits until a connection is free or there is room to open another.
        m_changed.wait(lock, [this] { return !m_free.empty() || m_open < m_most; });
        if (!m_free.empty())
        {
            std::unique_ptr<Connection> connection = std::move(m_free.back());
            m_free.pop_back();
            return connection;
        }
        // The slot is taken under the lock, but connecting happens outside it, so a slow connect
        // does not hold up other threads. If it fails, Forget gives the slot back.
        ++m_open;
        lock.unlock();
        try
        {
            return std::make_unique<Connection>(m_settings, m_schema);
        }
        catch (...)
        {
            Forget();
            throw;
        }
    }
    void Return(std::unique_ptr<Connection> connection)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_free.push_back(std::move(connection));
        }
        m_changed.notify_one();
    }
    void Forget()
    {
        {
            const std::lock_guard lock(m_mutex);
            --m_open;
        }
        // A freed slot lets one waiting thread open a connection, just as a returned connection
        // serves one waiter.
        m_changed.notify_one();
    }

    const std::string m_settings;
    const std::string m_schema;
    const std::size_t m_most;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Connection>> m_free;
    // Counts connections that are free, borrowed or being opened, and stays at or below m_most. It
    // is guarded by m_mutex, as m_free is.
    std::size_t m_open = 0;
};

}  // namespace

// Connects at once to make the schema and table, so an unreachable database or a bad schema name
// throws here and not at the first transaction.
std::unique_ptr<Storage> OpenPostgresStorage(const std::string& connection, const std::string& schema, std::size_t connections)
{
    return std::make_unique<PostgresStorage>(connection, schema, connections);
}

}  // namespace Tarnby::Server
