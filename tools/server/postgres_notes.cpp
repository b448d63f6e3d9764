#include "postgres_notes.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace velora::server {
namespace {

// Type numbers of the PostgreSQL catalog; libpq's headers leave them out.
constexpr Oid kBytea = 17;
constexpr Oid kBigint = 20;

// Players' text is kept as the bytes they sent: a game's notes may be in a
// Windows code page, which a text column of a UTF-8 database would refuse.
// The counts row of a category is locked by each save until it commits, so
// the notes of a category are numbered in the order they were saved.
// Servers starting together would each find a table missing and make it at
// the same moment, and all but one fail: they take turns under a lock of the
// database's own, held until the end of the statements' one transaction.
constexpr const char* kSchema =
    "SET client_min_messages = warning;"
    "SELECT pg_advisory_xact_lock(7626017);"
    "CREATE TABLE IF NOT EXISTS note_counts ("
    " prefix bytea NOT NULL, category bytea NOT NULL, saved bigint NOT NULL,"
    " PRIMARY KEY (prefix, category));"
    "CREATE TABLE IF NOT EXISTS notes ("
    " prefix bytea NOT NULL, category bytea NOT NULL, number bigint NOT NULL,"
    " author bytea NOT NULL, player_code bytea NOT NULL, text bytea NOT NULL,"
    " saved_at timestamptz NOT NULL DEFAULT now(), PRIMARY KEY (prefix, category, number));";

constexpr const char* kSave =
    "WITH next AS ("
    " INSERT INTO note_counts (prefix, category, saved) VALUES ($1, $2, 1)"
    " ON CONFLICT (prefix, category) DO UPDATE SET saved = note_counts.saved + 1"
    " RETURNING saved)"
    " INSERT INTO notes (prefix, category, number, author, player_code, text)"
    " SELECT $1, $2, saved, $3, $4, $5 FROM next";

constexpr const char* kCount = "SELECT saved FROM note_counts WHERE prefix = $1 AND category = $2";

constexpr const char* kLoad =
    "SELECT text FROM notes WHERE prefix = $1 AND category = $2 AND number = $3";

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// A value sent beside the SQL, never inside it: bytes go as they are, a
// number as its decimal text.
struct Param {
  std::string value;
  Oid type;
};
Param Bytes(const std::string& bytes) {
  return {bytes, kBytea};
}
Param Number(long number) {
  return {std::to_string(number), kBigint};
}

enum class Reply { kText, kBytes };

// libpq's message without the line end it closes with.
std::string Message(const PGconn* connection) {
  if (!connection) return "out of memory";
  std::string message = PQerrorMessage(connection);
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())))
    message.pop_back();
  return message;
}

[[noreturn]] void Fail(PGconn* connection) {
  throw std::runtime_error("notes database: " + Message(connection));
}

// The next result of the query under way, or null once there are no more.
// A database that takes the query and never answers is given up at
// `deadline`; its connection is then in the middle of a query and is not
// lent again.
PGresult* NextResult(PGconn* connection, std::chrono::steady_clock::time_point deadline) {
  while (PQisBusy(connection)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd socket{PQsocket(connection), POLLIN, 0};
    const int ready = left.count() > 0 ? poll(&socket, 1, static_cast<int>(left.count())) : 0;
    if (ready == 0) throw std::runtime_error("notes database: no answer in time");
    if (ready < 0 && errno != EINTR) throw std::runtime_error("notes database: cannot wait");
    if (ready > 0 && !PQconsumeInput(connection)) Fail(connection);
  }
  return PQgetResult(connection);
}

bool Succeeded(const PGresult* result) {
  const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The first result of what was sent; every statement of it must succeed.
Result Await(PGconn* connection, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  Result first(NextResult(connection, deadline));
  bool succeeded = Succeeded(first.get());
  while (Result rest{NextResult(connection, deadline)}) succeeded &= Succeeded(rest.get());
  if (!succeeded) Fail(connection);
  return first;
}

Result Run(PGconn* connection, const char* sql, const std::vector<Param>& params, Reply reply,
           std::chrono::milliseconds patience) {
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  std::vector<Oid> types;
  for (const auto& param : params) {
    values.push_back(param.value.data());
    lengths.push_back(static_cast<int>(param.value.size()));
    formats.push_back(param.type == kBytea ? 1 : 0);
    types.push_back(param.type);
  }
  if (!PQsendQueryParams(connection, sql, static_cast<int>(params.size()), types.data(),
                         values.data(), lengths.data(), formats.data(),
                         reply == Reply::kBytes ? 1 : 0))
    Fail(connection);
  return Await(connection, patience);
}

PGconn* Connect(const std::string& url) {
  // A database host that takes connections and never answers would hold a
  // server thread for good; the URL's own connect_timeout, read after this
  // one, wins.
  const char* keys[] = {"connect_timeout", "dbname", nullptr};
  const char* values[] = {"5", url.c_str(), nullptr};
  PGconn* connection = PQconnectdbParams(keys, values, /*expand_dbname=*/1);
  if (PQstatus(connection) != CONNECTION_OK) {
    const std::string message = Message(connection);
    PQfinish(connection);
    throw std::runtime_error("cannot connect to the notes database: " + message);
  }
  return connection;
}

// A connection that lost its server, or was left inside a transaction, is
// not lent again.
bool IsReusable(PGconn* connection) {
  return PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

// An idle connection has nothing to read but notices, or its end: the
// database restarted, or closed it, while it was idle. One found closed is
// dropped before it fails a request.
bool IsStillOpen(PGconn* connection) {
  pollfd socket{PQsocket(connection), POLLIN, 0};
  while (poll(&socket, 1, 0) > 0) {
    if (!PQconsumeInput(connection)) return false;
  }
  return PQstatus(connection) == CONNECTION_OK;
}

}  // namespace

class PostgresNotes::Lease {
 public:
  explicit Lease(PostgresNotes& store) : store_(store), connection_(store.Borrow()) {}
  ~Lease() { store_.GiveBack(connection_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PGconn* get() const { return connection_; }

 private:
  PostgresNotes& store_;
  PGconn* connection_;
};

PostgresNotes::PostgresNotes(std::string url, size_t connections,
                             std::chrono::milliseconds patience)
    : url_(std::move(url)),
      most_connections_(connections < 1 ? 1 : connections),
      patience_(patience) {}

PostgresNotes::~PostgresNotes() {
  for (PGconn* connection : idle_) PQfinish(connection);
}

PGconn* PostgresNotes::Borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty() || open_ < most_connections_; });
  while (!idle_.empty()) {
    PGconn* connection = idle_.back();
    idle_.pop_back();
    if (IsStillOpen(connection)) return connection;
    PQfinish(connection);
    --open_;
  }
  ++open_;
  lock.unlock();
  try {
    return Open();
  } catch (...) {
    lock.lock();
    --open_;
    returned_.notify_one();
    throw;
  }
}

// The tables are made, when missing, by the first connection that reaches
// the database: the server may start before its database does.
PGconn* PostgresNotes::Open() {
  PGconn* connection = Connect(url_);
  if (has_tables_) return connection;
  try {
    if (!PQsendQuery(connection, kSchema)) Fail(connection);
    Await(connection, patience_);
  } catch (...) {
    PQfinish(connection);
    throw;
  }
  has_tables_ = true;
  return connection;
}

void PostgresNotes::GiveBack(PGconn* connection) {
  const bool reusable = IsReusable(connection);
  if (!reusable) PQfinish(connection);
  {
    std::lock_guard lock(mutex_);
    if (reusable) {
      idle_.push_back(connection);
    } else {
      --open_;
    }
  }
  returned_.notify_one();
}

void PostgresNotes::Save(const Note& note) {
  Lease lease(*this);
  Run(lease.get(), kSave,
      {Bytes(note.prefix), Bytes(note.category), Bytes(note.author), Bytes(note.player_code),
       Bytes(note.text)},
      Reply::kText, patience_);
}

long PostgresNotes::Count(const std::string& prefix, const std::string& category) {
  Lease lease(*this);
  const auto result =
      Run(lease.get(), kCount, {Bytes(prefix), Bytes(category)}, Reply::kText, patience_);
  if (PQntuples(result.get()) == 0) return 0;
  const char* text = PQgetvalue(result.get(), 0, 0);
  long count = 0;
  std::from_chars(text, text + PQgetlength(result.get(), 0, 0), count);
  return count;
}

std::optional<std::string> PostgresNotes::Load(const std::string& prefix,
                                               const std::string& category, long number) {
  if (number < 1) return std::nullopt;
  Lease lease(*this);
  const auto result = Run(lease.get(), kLoad, {Bytes(prefix), Bytes(category), Number(number)},
                          Reply::kBytes, patience_);
  if (PQntuples(result.get()) == 0) return std::nullopt;
  return std::string(PQgetvalue(result.get(), 0, 0),
                     static_cast<size_t>(PQgetlength(result.get(), 0, 0)));
}

}  // namespace velora::server
