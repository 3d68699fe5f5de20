// The totals of a window that may have to read every row of years: counted
// at once when the statement is quick, otherwise on a read connection of
// their own off the UI thread and handed back to the thread that asked, so
// the window shows its first rows and stays usable meanwhile. Such a count
// gives way to every write of the program's connection and is made again
// after it (ReadsGiveWay.h), so it never holds a save up. A new count,
// Abandon() or the end of the object abandons a count no longer wanted: its
// figures never arrive.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"

// A totals statement (one row of sums) with the values of its parameters.
struct SumsStatement {
  QString sql;
  Params params;
};

// The row a totals statement gave, by field.
struct Sums {
  QStringList fields;
  std::vector<QVariant> values;

  // The field's value as a number; a sum over no rows (null) reads 0.
  double AsFloat(const QString& field) const;
};

class DeferredSums : public QObject {
  Q_OBJECT

 public:
  explicit DeferredSums(Connection& conn, QObject* parent = nullptr);
  ~DeferredSums() override;
  DeferredSums(const DeferredSums&) = delete;
  DeferredSums& operator=(const DeferredSums&) = delete;

  // Counts statement, abandoning the count under way. A statement that ends
  // within the steps counted at once (InlineSteps) arrives before Start
  // returns; otherwise CountingStarted is emitted and Arrived or Failed
  // follows from the event loop. An error of the count at once is thrown.
  void Start(const SumsStatement& statement);
  // Abandons the count under way (nothing when none): its figures never arrive.
  void Abandon();
  // Waits for the count under way to end and gives its row now, on the
  // calling thread (nullopt when none is under way or it failed); its
  // figures then never arrive through the event loop.
  std::optional<Sums> Finish();
  bool Counting() const { return job_ != nullptr; }

  // The database steps a count may take on the UI thread before it goes to
  // its own connection; 0 sends every count there. A few milliseconds of a scan.
  static long InlineSteps();
  static void SetInlineSteps(long steps);

 signals:
  void CountingStarted();
  void Arrived(const Sums& sums);
  // message: the database's text; shown: what the operator reads (DbError::Shown).
  void Failed(const QString& message, const QString& shown);

 private:
  struct Job;
  static void Count(const std::shared_ptr<Job>& job);
  void Land(const std::shared_ptr<Job>& job, const Sums& sums, const QString& error,
            const QString& shown);
  // Joins the workers whose count has ended.
  void Reap(bool all);

  Connection& conn_;
  std::shared_ptr<Job> job_;  // the count whose figures are wanted
  std::vector<std::pair<std::shared_ptr<Job>, std::thread>> workers_;
};
