/*
 * Fills table and list widgets with the buffered rows of a query as read-only text. Both fillers
 * clear the widget, read cells by row and field name, and pass them through one formatter. An
 * inactive query leaves no rows.
 */
#include "shell/QueryView.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

#include "platform/db/Query.h"
#include "platform/text/NumberText.h"

namespace {
// A null gives an empty cell; doubles go through PlainNumberText instead of QVariant's own
// conversion.
QString CellText(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Double) return PlainNumberText(v.toDouble());
  return v.toString();
}
}  // namespace

void SetUpRowTable(QTableWidget* table) {
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->setDefaultSectionSize(22);
  table->horizontalHeader()->setStretchLastSection(true);
}

void ShowRows(QTableWidget* table, const Query& q, const ViewColumns& columns) {
  // Read before clear(), which resets the current cell. The old index is clamped to the new rows:
  // 7 with three rows left becomes 2, and -1 becomes 0.
  const int keep = table->currentRow();
  table->clear();
  table->setColumnCount(static_cast<int>(columns.size()));
  QStringList titles;
  for (const auto& c : columns) titles << c.second;
  table->setHorizontalHeaderLabels(titles);
  table->setRowCount(q.Active() ? q.RecordCount() : 0);
  for (int r = 0; r < table->rowCount(); ++r)
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
      table->setItem(r, c, new QTableWidgetItem(CellText(q.ValueAt(r, columns[c].first))));
  if (table->rowCount() > 0) table->setCurrentCell(std::clamp(keep, 0, table->rowCount() - 1), 0);
}

void ShowRows(QListWidget* list, const Query& q, const QString& field) {
  list->clear();
  if (!q.Active()) return;
  for (int r = 0; r < q.RecordCount(); ++r) list->addItem(CellText(q.ValueAt(r, field)));
  if (list->count() > 0) list->setCurrentRow(0);
}
