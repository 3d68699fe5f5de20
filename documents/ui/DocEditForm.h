// The document editor skeleton TDocEditForm: header fields, party and goods
// search and pickers, the line-entry row, the line grid with its in-grid
// editing, the line dialog, deletes, the hidden steps ini, ini2, prt, btnfh
// and comje, the Enter chain and printing. A member editor (sales order,
// outbound note, ...) passes its descriptor and overrides its few differences.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "documents/ScratchLines.h"
#include "documents/ui/DocFamilyUi.h"
#include "masterdata/ui/PartySearch.h"
#include "platform/report/PrintJob.h"

class DBGridEh;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class StatusPanels;
class TDateEdit;
class TDocPickForm;
class WindowReads;

class TDocEditForm : public QDialog {
  Q_OBJECT

 public:
  TDocEditForm(const DocEditKind& kind, QWidget* parent = nullptr);
  ~TDocEditForm() override;

  const DocEditKind& Kind() const { return kind_; }

  // --- header --------------------------------------------------------------
  TDateEdit* Edit1;       // 日期, with its always shown date button
  QPushButton* BitBtn12;  // Edit1's ">>>"
  QLineEdit* Edit2;       // the document's number (read-only)
  QLineEdit* Edit21;      // party code
  QPushButton* BitBtn10;  // ">>>" party search, shown while Edit21 has the focus
  QPushButton* BitBtn7;   // party picker over all parties
  QLineEdit* Edit3;       // party name
  QLineEdit* Edit4;       // 联系人
  QLineEdit* Edit16;      // 电话
  QLineEdit* Edit5;       // 地址
  QLineEdit* Edit19;      // 合同号
  QComboBox* ComboBox4;   // 业务员
  QLineEdit* Edit20;      // 备注说明
  QComboBox* ComboBox5;   // the kind's first header pick list (hidden when it has none)
  QComboBox* ComboBox6;   // the kind's second header pick list
  QLabel* Label57;
  QLineEdit* Edit57;  // the hidden deposit field
  // Edit9 is the entry row's expected date (sales orders), a source number or
  // a delivery date as the kind says; BitBtn14 is its date button or the
  // source pick.
  TDateEdit* Edit9Date = nullptr;  // set where Edit9 is a date field
  QLineEdit* Edit9;
  QPushButton* BitBtn14;

  // --- line entry ------------------------------------------------------------
  QGroupBox* GroupBox1;
  QLineEdit* Edit6;       // 商品编号
  QPushButton* BitBtn11;  // ">>>" goods search, shown while Edit6 has the focus
  QPushButton* BitBtn15;  // goods picker over all goods
  QLineEdit* Edit7;       // 商品名称
  QLineEdit* Edit8;       // 型号规格
  QComboBox* ComboBox3;   // 单位
  QLineEdit* Edit12;      // 数量
  QLineEdit* Edit13;      // 单价
  QLineEdit* Edit14;      // 金额
  QLineEdit* Edit15;      // 备注说明
  QLineEdit* Edit10;      // hidden 批号
  QLineEdit* Edit18;      // hidden 包装
  QPushButton* BitBtn1;   // 输入完一行确定
  QPushButton* BitBtn2;   // 重填一行
  QPushButton* BitBtn3;   // 修改
  QPushButton* BitBtn13;  // 删除一行

  // --- lines and buttons -----------------------------------------------------
  DBGridEh* DBGrid1;
  QMenu* PopupMenu1;
  QAction* N1;            // 导入(从Excel导入)
  QAction* Excel1;        // 导出Excel
  QAction* N4;            // 全部删除
  QPushButton* BitBtn4;   // 重填...
  QPushButton* BitBtn5;   // 打印预览
  QPushButton* BitBtn6;   // 保存...
  QPushButton* BitBtn16;  // 前一张
  QPushButton* BitBtn17;  // 后一张
  QPushButton* BitBtn8;   // 报表设计
  QPushButton* BitBtn9;   // 返回
  StatusPanels* sb1;      // 总数量, quantity, 总金额, amount

  // Hidden buttons that code presses.
  QPushButton* ini;
  QPushButton* ini2;
  QPushButton* prt;
  QPushButton* btnfh;
  QPushButton* comje;

  // The last print job (its template and prepared pages).
  PrintJob rmkdst{QString()};

  // --- the steps, in the order the user meets them ----------------------------
  virtual void iniClick();
  virtual void ini2Click();
  void BitBtn12Click();
  void BitBtn10Click();
  void BitBtn7Click();
  void BitBtn11Click();
  void BitBtn15Click();
  void comjeClick();
  void Edit13Change();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void DBGrid1DblClick();
  void BitBtn13Click();
  void N4Click();
  void DBGrid1ColExit(int column);
  void DBGrid1CellClick(int column);
  void DBGrid1Exit();
  // Edit9's date button, or on a return kind the source pick: the note
  // picker's ticked lines become the return's lines (one return per note).
  virtual void BitBtn14Click();
  void BitBtn4Click();
  void BitBtn5Click();
  // "保存...": the family save, then the direct print when str_savedy is
  // exactly "是", then a fresh document (ini).
  void BitBtn6Click();
  void prtClick();
  void btnfhClick();
  void BitBtn8Click();
  void BitBtn9Click();
  // "前一张", "后一张": the previous or next document of today, by number.
  void BitBtn16Click();
  void BitBtn17Click();
  // The grid's "导入(从Excel导入)" and "导出Excel".
  void N1Click();
  void Excel1Click();
  // Each showing starts with an empty deleted-lines log.
  void FormShow();

  // --- what callers use ------------------------------------------------------
  // The load protocol of a stored document: ini2, then LoadNumber.
  void LoadStored(const QString& number);
  // Loading a stored document without ini2 (browsing): its lines into the
  // scratch table, its header into the fields, OnLoaded, the grid and totals.
  void LoadNumber(const QString& number);
  // A document made from another one, whose lines a conversion wrote into the
  // scratch table: ini2, the header, the grid and totals.
  void LoadConverted(const DocHeader& header);
  // The header as the fields hold it.
  DocHeader Header() const;
  // Puts a header into the fields (the load protocol's step after ini2).
  virtual void FillHeader(const DocHeader& header);
  // Reopens the grid on the scratch lines and writes the totals.
  void ShowLines();
  // The lines of the document in the editor.
  ScratchLines Lines() const;
  DataSet& GridData() const;

 protected:
  // The field the focus moves to on Enter in from; nullptr when Enter does
  // nothing there. One walk for every kind, so a clerk's keys do the same in
  // each editor.
  QWidget* NextOnEnter(QWidget* from);
  // A source pick: the picker of that unit runs modally; on "选择" take
  // writes the chosen lines into the scratch table and gives the header (a
  // refusal or database error is shown; nothing: no choice); then ini2, the
  // header, the grid and totals.
  void PickSource(const QString& pickerUnit,
                  const std::function<std::optional<DocHeader>(TDocPickForm&)>& take);
  // Columns a kind adds to every tb_khb row of its printout.
  virtual void AddPrintHeader(const DocHeader&, Params&) {}
  // Hooks of the save and the load: what a kind does besides the family.
  virtual void OnSaved() {}
  virtual void OnLoaded(const QString& /*number*/) {}
  // The end-of-day test of "后一张": number lies past today's last stored
  // document (the header table by default).
  virtual bool PastLastOfDay(const QString& number, const QDate& today);
  // True when the grid's data set is open and holds a line.
  bool HasLines() const;
  void ReopenGrid();
  void RefreshTotals();
  void RefillLists();
  // Fills the entry row from a goods row at the kind's offered price.
  void FillEntry(const ScratchLines::Goods& goods);
  // Goods from a search or picker: one fills the entry row, several ticked
  // goods become lines.
  void TakeGoods(const GoodsChoice& choice);
  // The print buffers filled and the print job named; false when it stops.
  bool PreparePrint();

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // With unsaved lines it asks first; "否" keeps the editor open.
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void BuildWindow();
  // The header fields and the scratch lines' goods and figures as one text;
  // the editor remembers it when it starts afresh, loads or saves, and holds
  // unsaved work when it differs and there are lines.
  QString Fingerprint() const;
  void MarkUnchanged();
  bool HasUnsavedLines() const;
  void Connect();
  void TakeParty(const PartyChoice& party);
  void PickReturnedNote();
  void ClearFields(bool keepParty, bool keepCode);
  // ini2 for a load that shows its lines itself right after: ini2 leaves
  // them to it.
  void Ini2BeforeLoad();

  const DocEditKind& kind_;
  WindowReads* reads_ = nullptr;      // the lines another program's lock kept unread
  WindowQuery grid_;                  // the scratch lines the grid shows and edits
  std::optional<QString> unchanged_;  // none: nothing stored or fresh is shown yet
  // The restart (ini) after a save: the combos keep their entries, and with
  // linesCleared the save already emptied the scratch table.
  struct Restart {
    bool afterSave = false;
    bool linesCleared = false;
  } restart_;
  bool listsRead_ = false;   // the combos' entries were read once
  bool unitsStale_ = false;  // the goods picker ran since the units were read
  bool loading_ = false;     // inside Ini2BeforeLoad
  // The fields the last source pick of a return filled in, until the editor
  // starts afresh or loads: what still holds them was not typed.
  std::optional<DocHeader> picked_;
};
