#pragma once
// A thin RAII layer over one SQLite connection and its prepared statements. Every value goes in through
// a bound parameter, never into the SQL text. Failures throw SqlError; the stand-in's exports catch it
// and answer their failure value.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SqlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SqlStatement;

class SqlDatabase {
  public:
    enum class OpenMode { ExistingOnly, CreateNew };

    // Null when the file cannot be opened (ExistingOnly: also when it does not exist; CreateNew: also when
    // it exists already or its folder is missing).
    static std::unique_ptr<SqlDatabase> Open(const std::string& file, OpenMode mode);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // Runs SQL without parameters (schema, transactions).
    void Execute(const char* sql);
    SqlStatement Prepare(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

  private:
    explicit SqlDatabase(sqlite3* db) : m_db(db) {}
    sqlite3* m_db;
    friend class SqlStatement;
};

// One prepared statement. Bind parameters are numbered from 1, result columns from 0.
class SqlStatement {
  public:
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement& operator=(SqlStatement&&) = delete;

    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& Bind(int index, const std::string& text);

    // Steps once: true while a row is there.
    bool Step();
    // Steps to the end of a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;

    // The first column of the first row, or nothing when there is no row.
    std::optional<std::int64_t> OptionalInt();
    std::optional<std::string> OptionalText();

  private:
    SqlStatement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    friend class SqlDatabase;
};

// All or nothing: kept when Commit is called, undone when it goes out of scope without that. Nests (a
// savepoint inside an outer one).
class SqlTransaction {
  public:
    explicit SqlTransaction(SqlDatabase& db) : m_db(db) { m_db.Execute("SAVEPOINT change"); }
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void Commit();

  private:
    SqlDatabase& m_db;
    bool m_done = false;
};
