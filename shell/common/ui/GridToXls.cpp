#include "shell/common/ui/GridToXls.h"

#include <QApplication>
#include <QFileInfo>

#include "platform/grid/DBGridEh.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"

namespace {

const QString kSaveCaption = QStringLiteral("另存为");
const QString kFileFilter = QStringLiteral("Excel files (*.xls)");
const QString kDefaultSuffix = QStringLiteral("xls");
const QString kDone = QStringLiteral("数据导出完毕！");
const QString kExporting = QStringLiteral("正在导出Excel，请稍候…");
const QString kCounting = QStringLiteral("正在统计要导出的行数，请稍候…");
const QString kReading = QStringLiteral("正在读取数据");
const QString kWriting = QStringLiteral("正在写入文件");
const int kRowsPerRead = 256;

void ExportGrid(DataSet* data, const XlsGridSource& grid) {
  if (!data || !data->Active()) return;
  // Behind another program's lock the count or a read of the rows is said as the export.
  const ActionNamed exporting(Undone::Export);
  // From the click: the count and the rows may take a while on years of rows.
  const WaitCursor wait;
  if (data->IsEmpty()) return;
  const std::vector<XlsColumn> columns = grid.XlsColumns();
  // A list longer than a sheet is refused on its count: its rows stay unread.
  // A count that groups years of lines takes seconds: a bar over it.
  QString refused;
  int rows = 0;
  try {
    ProgressAfterAMoment counting(kCounting, StopButton::Ends);
    refused = XlsExportLimitError(*data, static_cast<int>(columns.size()), counting, &rows);
  } catch (const RunStopped&) {
    return;
  }
  if (!refused.isEmpty()) {
    ShowMessage(refused);
    return;
  }
  QString fileName = Dialogs::Get().SaveFile(kSaveCaption, QString(), kFileFilter);
  if (fileName.isEmpty()) return;
  if (QFileInfo(fileName).suffix().isEmpty()) fileName += '.' + kDefaultSuffix;

  QString error;
  bool written = false;
  bool lockedOut = false;  // no fault of the program: said as a refusal is
  {
    // 停止 leaves the file as it was: it is replaced only once written whole.
    ProgressAfterAMoment progress(kExporting, StopButton::Ends);
    try {
      // A pending edit is posted, so the file shows what the grid shows. The
      // rows are read by number: the current row, and so whatever follows it
      // (a statement's party rows), stays where the user put it.
      if (data->GetState() == Query::State::Edit || data->GetState() == Query::State::Insert)
        data->Post();
      // Within a sheet, as counted: the rows are read first, with the bar
      // over them, so the file's write counts them no more.
      progress.Stage(kReading);
      progress.Start(rows);
      // Heeded within each read as well: a read of a sorted list sorts it whole first.
      while (data->CanFetchMore() && data->FetchMore(kRowsPerRead, progress) > 0)
        progress.Step(data->FetchedCount());
      progress.Stage(kWriting);
      written = WriteQueryToXls(fileName, *data, columns, &error, progress);
    } catch (const RunStopped&) {
      return;
    } catch (const DbError& e) {
      error = e.Shown();
      lockedOut = e.Locked();
    }
  }
  if (!written) {
    ShowBox(error, AppTitle(), lockedOut ? Dialogs::Icon::None : Dialogs::Icon::Error);
    return;
  }
  ShowMessage(kDone);
  Dialogs::Get().ShellOpen(QFileInfo(fileName).absolutePath());
}

}  // namespace

void GridEhToXls(DataSet* data, const XlsGridSource& grid) { ExportGrid(data, grid); }

void DBGridToXls(DataSet* data, const XlsGridSource& grid) { ExportGrid(data, grid); }

std::vector<XlsColumn> GridXlsColumns(const DBGridEh& grid) {
  std::vector<XlsColumn> columns;
  for (const GridColumn& c : grid.Columns()) columns.push_back({c.title, c.field, c.visible});
  return columns;
}

void GridEhToXls(DataSet* data, const DBGridEh& grid) {
  ExportGrid(data, XlsColumnList(GridXlsColumns(grid)));
}

void DBGridToXls(DataSet* data, const DBGridEh& grid) {
  ExportGrid(data, XlsColumnList(GridXlsColumns(grid)));
}
