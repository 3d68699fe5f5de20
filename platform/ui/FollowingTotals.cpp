#include "platform/ui/FollowingTotals.h"

#include <QWidget>

#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"

const QString FollowingTotals::kCountingText = QStringLiteral("正在统计…");

FollowingTotals::FollowingTotals(Connection& conn, QObject* owner)
    : QObject(owner), sums_(conn, this), rowCount_(conn, this) {
  connect(&sums_, &DeferredSums::CountingStarted, this,
          [this] { ShowAll([](const QString&) { return kCountingText; }); });
  connect(&sums_, &DeferredSums::Arrived, this, [this](const Sums& sums) {
    ShowAll([&](const QString& field) { return PlainNumberText(sums.AsFloat(field)); });
    if (WindowReads* reads = Reads()) reads->Succeeded(Undone::Figures);
  });
  // A count that failed off the UI thread says why, as a failed statement of
  // a handler does; its places stay empty. Another program's lock (the text
  // shown is then the program's own, not the database's) the window notes as
  // a read it could not make, where it notes them.
  connect(&sums_, &DeferredSums::Failed, this,
          [this](const QString& message, const QString& shown) {
            ShowAll([](const QString&) { return QString(); });
            WindowReads* reads = Reads();
            if (reads && shown != message) return reads->Failed(Undone::Figures);
            ShowBox(shown, AppTitle(), Dialogs::Icon::Error);
          });
  // A count that failed leaves the rows as they are: a jump to the end asks again.
  connect(&rowCount_, &DeferredSums::Arrived, this, [this](const Sums& sums) {
    if (rows_ && !sums.values.empty()) rows_->TakeCount(sums.values.front().toLongLong());
  });
}

void FollowingTotals::Place(const QString& field, std::function<void(const QString&)> show) {
  places_.emplace_back(field, std::move(show));
}

void FollowingTotals::PlaceInPanel(StatusPanels* bar, int panel, const QString& field) {
  Place(field, [bar, panel](const QString& text) { bar->SetPanelText(panel, text); });
}

void FollowingTotals::Start(const SumsStatement& statement) {
  last_ = statement;
  try {
    sums_.Start(statement);
  } catch (...) {
    ShowAll([](const QString&) { return QString(); });
    throw;
  }
  rowCount_.Abandon();
  if (!rows_ || !rows_->Active() || !rows_->CanFetchMore() || rows_->KnownCount()) return;
  try {
    rowCount_.Start({rows_->CountSql(), rows_->ParamValues()});
  } catch (const std::exception&) {
    // The rows keep the extent of those read; a jump to the end asks again and says why.
    return;
  }
  // A jump to the end before the count arrives waits for it, not for a second count.
  if (rowCount_.Counting())
    rows_->AwaitCount([totals = QPointer<FollowingTotals>(this)]() -> std::optional<qint64> {
      if (!totals) return std::nullopt;
      const std::optional<Sums> sums = totals->rowCount_.Finish();
      if (!sums || sums->values.empty()) return std::nullopt;
      return sums->values.front().toLongLong();
    });
}

void FollowingTotals::Start(const std::function<SumsStatement()>& open) {
  SumsStatement statement;
  try {
    statement = open();
  } catch (...) {
    Abandon();
    ShowAll([](const QString&) { return QString(); });
    throw;
  }
  Start(statement);
}

WindowReads* FollowingTotals::Reads() const {
  return WindowReads::Find(qobject_cast<const QWidget*>(parent()));
}

void FollowingTotals::ShowAll(const std::function<QString(const QString&)>& text) {
  for (const auto& [field, show] : places_) show(text(field));
}
