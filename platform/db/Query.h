// A named query over the connection: SQL text with named parameters, opened
// into buffered rows that windows walk, show in grids and edit. Edited rows
// are written back to their table by key (iid).
#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/OrderSeek.h"
#include "platform/db/Progress.h"

class OrderMarks;

class Query : public QObject {
  Q_OBJECT

 public:
  enum class State { Inactive, Browse, Edit, Insert };

  explicit Query(Connection* conn = nullptr, QObject* parent = nullptr);

  void SetConnection(Connection* conn) { conn_ = conn; }
  Connection* GetConnection() const { return conn_; }

  // --- statement -----------------------------------------------------------
  void Close();
  void ClearSQL();
  void AddSQL(const QString& line);  // lines are joined with a blank
  void SetSQL(const QString& sql);
  QString SQL() const { return sql_; }
  // Sets a named parameter (":name" or "name"); QDate values bind as "yyyy-MM-dd".
  Query& SetParam(const QString& name, const QVariant& value);
  Query& SetParams(const Params& params);
  const Params& ParamValues() const { return params_; }
  void ClearParams() { params_.clear(); }
  ~Query() override;
  void Open();     // runs a select and buffers its rows; the cursor is on the first row
  int ExecSQL();   // runs a statement without rows; returns the rows changed
  void Refresh();  // runs the same select again, keeping the cursor's row index where possible
  bool Active() const { return state_ != State::Inactive; }
  State GetState() const { return state_; }

  // Rows read as they are needed (lists over long periods): Open reads the
  // first rows only, and moving on, ValueAt, Locate and RecordCount read on.
  // A sort then runs the select again in the new order.
  void SetFetchOnDemand(bool on) { onDemand_ = on; }
  bool FetchOnDemand() const { return onDemand_; }
  // An on-demand select of one table's rows in its own order (a period's
  // lines by number) reads its first screen alone, as a sort does: the
  // database keeps only those rows while it reads the period, where the whole
  // order would be sorted before the first row shows. The key column breaks
  // the order's ties, so the first screen and the rows after it are one order.
  void SetFirstScreenAlone(bool on) { firstScreenAlone_ = on; }
  // An on-demand set whose rows each cost much to make (a summary's groups,
  // each summing its lines): a row among the first mostRows, and the count,
  // read on to it and keep every row read, so no part of the list is made
  // twice (a page by its position would group every line before it again).
  // Past mostRows the rows are read by pages, as any set's.
  void SetReadsOn(int mostRows) { readsOnMost_ = mostRows; }
  int FetchedCount() const { return static_cast<int>(rows_.size()); }
  // The fields that order the rows such a sort leaves tied, so that its first
  // screen and the rows after it come in one order: by default the key
  // column; a grouped select without one names its grouped fields.
  void SetTieFields(const QStringList& fields) { tieFields_ = fields; }
  // Whether rows remain to be read: never once the connection closed or
  // had another file restored into it since the set was read (its far pages
  // and marks are then of no use either), until it is opened again.
  bool CanFetchMore() const;
  // Reads up to count further rows; returns how many arrived (RowsFetched).
  int FetchMore(int count);
  // The same, with progress stepped at the rows read while the read's
  // statement runs (one that sorts the whole list before its first row): a
  // sink that throws ends the read with its exception, the rows that came kept.
  int FetchMore(int count, ProgressSink& progress);
  // The number of the first row from first on (first at least the rows read)
  // that hit takes, -1 when none: the rows are looked at through
  // statements of their own, one at a time, and none is kept, so a search of
  // years of rows leaves the set as it was (the caller moves to the hit).
  // progress steps with the rows looked at (its total unknown); a sink that
  // throws ends the search with its exception. nullopt when it cannot be
  // asked so (calculated fields, an order sorted in memory): the caller reads on.
  std::optional<int> FindAfterRead(int first, const std::function<bool(const StepRow&)>& hit,
                                   ProgressSink& progress) const;
  std::optional<int> FindAfterRead(const std::function<bool(const StepRow&)>& hit,
                                   ProgressSink& progress) const {
    return FindAfterRead(FetchedCount(), hit, progress);
  }

  // The whole list of an on-demand set within reach: once its count is known
  // (given by the window's totals, or asked of the database), a row far past
  // the rows read is read with the part of the list around it, not with every
  // row before it: a page from the statement at its position, or near the end
  // of an order that ends with the key from the order reversed, so the last
  // rows are a read of the last rows alone. A few such pages are kept.
  // The rows the select returns where known: every row read, or a count.
  std::optional<int> KnownCount() const;
  // A count of the select's rows made elsewhere over the same rows (the
  // totals the window counts beside the list).
  void TakeCount(qint64 rows);
  // The rows the select returns, asked of the database at once where unknown
  // (nothing is read into the set), or taken from a count under way.
  int CountRows() const;
  // A count of the select's rows under way elsewhere (beside the window's
  // totals): CountRows waits for it rather than counting again; finish gives
  // its figure, nullopt when it has none. Kept until the set is opened again.
  void AwaitCount(std::function<std::optional<qint64>()> finish) {
    countUnderWay_ = std::move(finish);
  }
  // The statement that counts the select's rows (with ParamValues()).
  QString CountSql() const;
  // Whether the row is read already (among the rows read, or on a far page
  // kept): showing it reads nothing.
  bool RowAtHand(int row) const;
  // Rows read for far parts of the list are read again when next wanted (a
  // statement of the caller's changed them).
  void DropFarRows() { pages_.clear(); }
  // Whether a far page is now read from the marks a walk of the list took
  // (OrderMarks.h) rather than at its place (a long list in an order that
  // leaves no ties, marked once its count is known; marks a write made of
  // no more use are taken again).
  bool FarRowsMarked() const;
  // Whether a walk marks the list, under way or ended.
  bool MarkingFarRows() const { return marks_ != nullptr; }
  // Sets field to value on every row the select returns, in one statement on
  // the update table, then reads the rows again with the cursor on the same
  // row number (the ticks of "全选").
  void SetAllRows(const QString& field, const QVariant& value);
  // A value the database now holds for a row read before (written by a
  // statement of the caller's), shown without reading the rows again.
  void SetReadValue(int row, const QString& field, const QVariant& value);

  // --- rows ------------------------------------------------------------------
  // Every row: the count of an on-demand set (asked of the database where it
  // is not known; a set with calculated fields reads the rest).
  int RecordCount() const;
  // The number of rows RecordCount would give, or most + 1 where there are
  // more, without reading them: the rows read when none remain, else the
  // database's count over the statement, which stops one row past most.
  int CountUpTo(int most) const;
  // The same, with counted stepped with each row counted (its total most +
  // 1): a count that groups years of lines moves a bar.
  int CountUpTo(int most, ProgressSink& counted) const;
  bool IsEmpty() const;
  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  int RecNo() const { return current_; }  // 0-based; -1 when empty
  void MoveTo(int row);

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  QString FieldName(int col) const { return fields_[col]; }
  const QStringList& FieldNames() const { return fields_; }
  int FieldIndex(const QString& name) const;  // -1 when missing (case-insensitive)
  bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
  // True for a column declared as a number (real, integer, ...); for an
  // expression column, when its first non-null value is a number.
  bool IsNumericField(int col) const;

  QVariant Value(const QString& field) const;  // current row; throws on unknown field
  QVariant ValueAt(int row, int col) const;
  QVariant ValueAt(int row, const QString& field) const;
  QString AsString(const QString& field) const;  // numbers as plain number text
  double AsFloat(const QString& field) const;
  qint64 AsInteger(const QString& field) const;
  QDate AsDate(const QString& field) const;
  bool IsNull(const QString& field) const { return Value(field).isNull(); }

  // Moves to the first row whose field equals value (texts ignoring case;
  // with partial, the field's text begins with the value). False leaves the cursor.
  // On an on-demand set, a text of a table's text column that the statement
  // does not list is found missing by the database without reading the rest.
  bool Locate(const QString& field, const QVariant& value, bool partial = false);

  // --- editing ---------------------------------------------------------------
  // The table and key column edits are written to; by default the one table the
  // selected columns come from (found again whenever the query opens, so a new
  // statement writes to its own table), keyed by "iid". An edited column the
  // update table does not hold is refused at Post, never silently dropped.
  void SetUpdateTable(const QString& table, const QString& key = QStringLiteral("iid"));
  void Edit();
  void Append();
  void SetValue(const QString& field, const QVariant& value);
  void Post();
  void Cancel();
  void Delete();

  // A calculated field: present in every row, filled by OnCalcFields, never written.
  void AddCalcField(const QString& name);

  // Reorders the rows by a column (the grid's header click), or by several,
  // the first deciding; the cursor stays on its row (on-demand sets: when it
  // is among the rows read again).
  struct SortKey {
    int col;
    bool ascending;
  };
  void SortBy(int col, bool ascending);
  void SortBy(const std::vector<SortKey>& keys);
  // The statement that gives the rows in their present order (with
  // ParamValues()): the select, under a sort's order where the sort ran in
  // the statement; empty when the rows were reordered in memory, an order no
  // statement repeats.
  QString OrderedSql() const;

  std::function<void(Query&)> BeforePost;
  std::function<void(Query&)> OnCalcFields;

 signals:
  void DataReset();                       // opened, closed, sorted, rows added or removed
  void RowUpdated(int row);               // one row's values changed
  void CurrentChanged(int row);           // the cursor moved
  void RowsFetched(int first, int last);  // rows read on demand were added at the end
  void CountKnown(int rows);              // the count of an on-demand set became known

 private:
  Connection& Conn() const;
  void Fetch();
  void OpenRows(bool sameRows = false);
  bool SortInQuery(const std::vector<SortKey>& keys);
  QString EffectiveSql() const;
  bool FirstScreenAlone() const;
  // The fields no two rows share: the tie fields, else the key column.
  QStringList UniqueFields() const;
  // True when the rows are read in an order that leaves no ties.
  bool InTotalOrder() const;
  // The seek that reads on past a row of the list, where its order allows.
  const OrderSeek* Seek() const;
  // The columns the select gives (the calculated fields follow them).
  int SelectedCount() const { return static_cast<int>(fields_.size() - calcFields_.size()); }
  // Reads on until at least count rows are buffered or none remain.
  void EnsureFetched(int count) const;
  // The row at position row (read on, or a far page read), null past the end.
  const std::vector<QVariant>* RowPtr(int row) const;
  std::vector<QVariant>* MutableRow(int row);
  // True when rows far past those read are read by pages (see KnownCount).
  bool Paged() const;
  const std::vector<QVariant>& FarRow(int row) const;
  // Reads the page of rows [first, first + rows) from the statement.
  std::vector<std::vector<QVariant>> ReadPage(int first, int rows) const;
  // Begins a walk that marks the list where it is long and none holds.
  void MarkFarRows() const;
  int ReadRows(int count);
  // Reads up to rows rows of a statement into the set after stepping past
  // skip; returns how many came. Throws the list's failure.
  // The rows of the list before the row whose order values are terms, as
  // the file holds them now.
  int RowsBefore(const OrderSeek& seek, const OrderSeek::Row& terms) const;
  int StepRows(const QString& sql, const Params& params, int skip, int rows);
  int StepRows(sqlite3_stmt* stmt, int skip, int rows);
  // After a read from row first on: whether rows remain, and where the next
  // read begins.
  void ReadRowsEnd(int first, bool more);
  void CalcRow(int row);
  void WriteBack();
  void ReloadRow(int row, const QVariant& key);
  int RequireField(const QString& name) const;
  // True when no row of the statement holds in col a text Locate would
  // match to wanted; false also when that cannot be asked of the database.
  bool RowsLack(int col, const QString& wanted) const;
  // The most spellings of a text RowsLack asks for at once.
  static constexpr int kLocateForms = 32;

  Connection* conn_;
  QString sql_;
  Params params_;
  State state_ = State::Inactive;
  QStringList fields_;
  QStringList originColumns_;      // column in the update table, empty when not writable
  std::vector<bool> numericDecl_;  // declared as a number
  std::vector<bool> textDecl_;     // a table's column declared as text
  QStringList calcFields_;
  std::vector<std::vector<QVariant>> rows_;
  // Far pages, most recently used first: their first row and their rows.
  struct Page {
    int first;
    std::vector<std::vector<QVariant>> rows;
  };
  mutable std::list<Page> pages_;
  mutable std::unique_ptr<OrderMarks> marks_;             // MarkFarRows
  mutable std::optional<int> count_;                      // the select's rows, where known
  std::function<std::optional<qint64>()> countUnderWay_;  // AwaitCount
  bool onDemand_ = false;
  int readsOnMost_ = 0;  // SetReadsOn
  bool firstScreenAlone_ = false;
  bool more_ = false;                      // an on-demand set has rows left to read
  quint64 readGeneration_ = 0;             // the connection's, as the last read ran
  mutable std::optional<OrderSeek> seek_;  // Seek
  mutable bool seekAsked_ = false;
  std::vector<QVariant> resumeAfter_;  // the last row's order values, where a seek reads on
  QString ownTotal_;   // the select in its own order written out to leave no ties, where found
  QString sortOrder_;  // the order by of a re-run sort, empty for the select's own
  QString sortTie_;    // the key column, ordering rows the sort and the select's order leave tied
  QStringList tieFields_;        // SetTieFields, else the key column
  bool sortedInMemory_ = false;  // the rows' order is the buffer's, not the statement's
  std::vector<QVariant> editBuffer_;
  std::vector<QVariant> editOriginal_;
  int current_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  QString updateTable_;
  bool updateTableChosen_ = false;  // set by SetUpdateTable, else derived on open
  QString keyColumn_ = QStringLiteral("iid");
};

// A query whose rows a grid shows.
using DataSet = Query;
