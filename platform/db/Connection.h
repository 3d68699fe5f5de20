// The program's connection to its embedded database file, with the SQL
// functions and collations the system's statements rely on.
#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failed statement or connection; what() is the text shown to the operator.
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

// Compares two texts as the database orders them: ASCII ignoring case,
// Chinese by GBK code (pinyin order for common characters).
int CollateText(const QString& a, const QString& b);

// Named parameters of a statement: ":name" -> value.
using Params = std::vector<std::pair<QString, QVariant>>;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database file; never creates one. Throws DbError.
  void Open(const QString& path);
  // Creates a new, empty database file (used only by the setup tool and tests).
  void Create(const QString& path);
  void Close();
  bool Connected() const { return db_ != nullptr; }
  QString Path() const { return path_; }
  sqlite3* Handle() const { return db_; }

  // Runs a statement that returns no rows; returns the number of rows changed.
  int Execute(const QString& sql, const Params& params = {});
  // Runs a select and returns the first column of the first row (null when none).
  QVariant Scalar(const QString& sql, const Params& params = {});
  qint64 LastInsertId() const;

  // A compiled statement from the cache, reset and with its bindings cleared.
  sqlite3_stmt* Prepare(const QString& sql);
  void Bind(sqlite3_stmt* stmt, const Params& params);
  QString LastError() const;

  // Nested scopes are savepoints; only the outermost commit reaches the file.
  void Begin();
  void Commit();
  void Rollback();
  int TransactionDepth() const { return depth_; }

  // Bound and stored form of a value: dates as "yyyy-MM-dd" text, booleans as 0/1.
  static QVariant StorageValue(const QVariant& value);

 private:
  void Configure();
  void ClearCache();

  sqlite3* db_ = nullptr;
  QString path_;
  std::map<QString, sqlite3_stmt*> cache_;
  int depth_ = 0;
};

// Rolls back everything done in its scope unless Commit() was called.
class Transaction {
 public:
  explicit Transaction(Connection& conn);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Connection& conn_;
  bool done_ = false;
};
