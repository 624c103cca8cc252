#include "SqlDatabase.h"

#include <sqlite3.h>

namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    throw SqlError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// SQLite here takes "file:" names as URIs; a relative folder of that spelling must stay a plain path.
std::string PlainFileName(const std::string& file) {
    if (file.rfind("file:", 0) == 0) return "./" + file;
    return file;
}

} // namespace

std::unique_ptr<SqlDatabase> SqlDatabase::Open(const std::string& file, OpenMode mode) {
    if (file.empty() || file.find('\0') != std::string::npos) return nullptr;
    const std::string name = PlainFileName(file);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::CreateNew) {
        // Never take over a file that is there already: probe without the create flag first.
        sqlite3* probe = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_close(probe);
        if (rc == SQLITE_OK) return nullptr;
        flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // Every change reaches the file before its call returns, so a crashing process loses nothing; only
    // an operating-system crash could lose the last changes, which a stand-in can afford. Waiting for
    // the disk on every change would slow the test suites down several times.
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqlDatabase>(new SqlDatabase(db));
}

SqlDatabase::~SqlDatabase() {
    sqlite3_close(m_db);
}

void SqlDatabase::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "error";
        sqlite3_free(message);
        throw SqlError(text);
    }
}

SqlStatement SqlDatabase::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(m_db, "prepare");
    return SqlStatement(m_db, stmt);
}

std::int64_t SqlDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int SqlDatabase::Changes() const {
    return sqlite3_changes(m_db);
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(m_stmt);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt) {
    other.m_stmt = nullptr;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) Fail(m_db, "bind");
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, const std::string& text) {
    if (sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail(m_db, "bind");
    return *this;
}

bool SqlStatement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(m_db, "step");
}

void SqlStatement::Run() {
    while (Step()) {
    }
}

std::int64_t SqlStatement::Int(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string SqlStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::string();
}

std::optional<std::int64_t> SqlStatement::OptionalInt() {
    if (!Step()) return std::nullopt;
    return Int(0);
}

std::optional<std::string> SqlStatement::OptionalText() {
    if (!Step()) return std::nullopt;
    return Text(0);
}

SqlTransaction::~SqlTransaction() {
    if (m_done) return;
    try {
        m_db.Execute("ROLLBACK TO change; RELEASE change");
    } catch (const SqlError&) {
        // Nothing more to undo: SQLite has rolled back already when the statement failed hard.
    }
}

void SqlTransaction::Commit() {
    m_db.Execute("RELEASE change");
    m_done = true;
}
