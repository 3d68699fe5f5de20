// One kind of document editor as data: tables, columns, numbers, captions,
// pick and price rules, grid columns and print settings. The editor skeleton
// TDocEditForm and the family's store classes read everything kind-specific
// from here; a member editor adds only its few differences as overrides.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "documents/DocHeader.h"
#include "masterdata/PartyKind.h"
#include "platform/db/Connection.h"
#include "platform/db/GridColumn.h"
#include "shell/data/dbware.h"

class Query;
class TGlobal;
struct DocEditKind;
struct DocHeader;

// The price offered for a picked goods item.
enum class PriceRule {
  LastOrSalesPrice,  // the remembered price unless strdcjg is "否" or it is 0, else xsdj
  SalesPrice,        // always xsdj
  PurchasePrice,     // always jhdj
};

// What the field Edit9 is in this kind's window.
enum class Edit9Role {
  None,
  ExpectedDate,  // the entry row's "预交日期" with its date button BitBtn14 (sales orders)
  SourceNumber,  // read-only number of the source document, filled by the source pick
  DeliveryDate,  // free-text delivery date with a date button (contracts)
};

struct DocEditCaptions {
  QString window;      // "编辑订单"
  QString number;      // label of Edit2: "订单编号"
  QString source;      // label of Edit9 when it holds a source number or date
  QString sourcePick;  // BitBtn14 when it is a source pick ("直接选择订单")
  QString partyCode;   // "客户编号"
  QString partyName;   // "客户名称"
  QString contract;    // label of Edit19: "合同号" ("货期" on quotations)
  QString addParty;    // BitBtn7: "先添加客户"
  QString entryGroup;  // "输入一行出库单"
  QString quantity = QStringLiteral("数量");  // label of the entry row's Edit12 ("退货数量")
  QString hint;                               // the second red hint line
  QString reset;                              // BitBtn4: "重填订单"
  QString save;                               // BitBtn6: "保存整张订单"
  QString design;                             // BitBtn8: "订单报表设计"
  QString partyCodeEmpty;                     // "客户编号不能为空！" (add a line, save)
  QString partyNameEmpty;                     // "客户名称不能为空！"
  QString printNumberEmpty;                   // "订单号不能为空！"
  QString printPartyCodeEmpty;  // print checks (purchase side: "供商商编号不能为空！")
  QString printPartyNameEmpty;
};

// What the family save (DocSave) does for a kind beyond writing its lines
// and header from the scratch table; every hook runs inside the save's
// transaction, so a failure in one rolls the whole save back.
struct DocSaveRules {
  // Scratch columns copied onto each stored line; the save writes the number,
  // the goods code spbh and the date drq itself.
  QStringList lineColumns;
  // Stored lines are updated in place by number and goods code, vanished goods
  // deleted (sales orders: a line keeps its iid and picker tick); otherwise
  // they are deleted and inserted anew.
  bool linesInPlace = false;
  // Header columns a re-save keeps from the stored header (the batch tick).
  QStringList keptHeaderColumns;
  // The header's remark (Edit20) replaces that of every line (inbound
  // notes); otherwise each line keeps its own.
  bool linesTakeRemark = false;
  // Stock: goods code and a signed quantity, called with -quantity for every
  // stored line taken back and +quantity for every line saved (MovesStock).
  std::function<void(Connection&, const QString& goods, double quantity)> stock;
  // Values a stored line gets besides its scratch columns (delivered figures).
  std::function<void(Connection&, const QString& number, const Query& line, Params& values)>
      lineValues;
  // Values the header gets besides the family's (paid figures, shipped amount).
  std::function<void(Connection&, const QString& number, double amount, Params& header)>
      headerValues;
  // Re-derives the linked figures of one (source document, goods) pair: run
  // for every pair of the old lines, the new lines and the deleted-lines log.
  std::function<void(Connection&, const QString& source, const QString& goods)> relink;
  // Re-derives the figures of a whole source document (an order's shipped
  // amount): run once for every source of those pairs and for the old and
  // the new header's source, after the header is written.
  std::function<void(Connection&, const QString& source)> relinkSource;
  // Every line takes the header's source number (Edit9) when it is saved,
  // whatever it held before (outbound notes: the order they deliver).
  bool linesTakeSource = false;
  // Refuses the save (throws a Refusal) once the fields are checked and
  // before anything is written (a return kind's one-return rule).
  std::function<void(Connection&, const DocHeader&)> check;
  // Re-derives what other documents recorded on this one, once its lines and
  // header are written (the returned figures a note's return put on it).
  std::function<void(Connection&, const QString& number)> relinkOwn;
};

// A return kind: the kind of the notes it gives goods back from, which its
// source pick takes lines of and whose returned figures its save and delete
// keep derived (documents/DocReturns.h).
struct DocReturnRules {
  const DocEditKind* note = nullptr;  // nullptr: not a return kind
  QString picker;                     // the note picker's unit ("dcckxx")
  QString oneReturn;                  // the message when a note already has its return
  bool profit = false;                // the note's header also gets the profit taken back, thllje
  bool relinksNoteSource = false;     // then the note's own source (the order's shipped amount)
};

struct DocEditKind {
  // The column the lists and batch windows sort their headers by.
  const QString& ListOrder() const { return listOrder.isEmpty() ? numberColumn : listOrder; }

  // --- numbers -----------------------------------------------------------------
  QString prefix;                       // "DD"
  std::function<QString()> nextNumber;  // NextSalesOrderNo
  TDocKind printKind = dkSalesOrder;    // print context of save, preview and print

  // --- tables ------------------------------------------------------------------
  QString scratchTable;  // dd_mxbls
  QString lineTable;     // dd_mxb
  QString headerTable;   // dd_hzb
  QString deletedLog;    // lines removed from a stored document ("" = none)

  // --- columns -----------------------------------------------------------------
  QString numberColumn;             // own number on header and lines: ddbh, xsdh, cgdh
  QString listOrder;                // the lists' order ("" = numberColumn; contracts: htbh)
  QString sourceColumn;             // source document number ("" = none)
  QString qtyColumn;                // ddsl or sl
  QString amountColumn;             // ddje or je
  QStringList storedColumns;        // line columns copied from stored lines into scratch on load
  std::vector<GridColumn> columns;  // the line grid, in order

  // --- header fields -----------------------------------------------------------
  Edit9Role edit9 = Edit9Role::None;
  QString list5;  // dd_fzb pick list of ComboBox5 ("付款方式"), "" = no ComboBox5
  QString list6;  // dd_fzb pick list of ComboBox6 ("送货方式"), "" = no ComboBox6
  // The header columns the two pick lists are saved in (the contract keeps its
  // delivery place in ComboBox5 and its payment terms in the second list).
  QString list5Column = QStringLiteral("fkfs");
  QString list6Column = QStringLiteral("shfs");
  bool ini2KeepsParty = false;  // ini2 keeps Edit3/Edit4 (outbound, purchase, inbound)
  bool ini2ShowsLines = false;  // ini2 reopens the grid and the totals itself

  // --- party and goods ---------------------------------------------------------
  PartyKind party = PartyKind::Customer;  // whose codes the party fields hold
  bool searchByPrefix = false;            // name, initials and model by prefix too (inbound)
  QString goodsSearchOrder = QStringLiteral("spbh,spmc");
  QString goodsPickerOrder = QStringLiteral("spmc");
  bool pickerKeepsTicks = false;  // "先添加商品" does not clear the ticks (outbound)
  bool addButtons = true;         // "先添加客户" and "先添加商品" are offered
  PriceRule priceRule = PriceRule::LastOrSalesPrice;
  std::function<double(const QString&, const QString&)> lastPrice;  // LastOrderPrice
  QString priceMemory;  // last-price table the save writes when strdcjg is "是" ("" = none)

  // --- lines -------------------------------------------------------------------
  bool mergeSameGoods = false;    // entry row adds to the goods' line; picks skip such goods
  bool initialsFromCode = false;  // sppyzjh of an entered line from the code, not the name
  bool entryRemark = true;        // the entry row's remark is stored (not on outbound notes)
  bool entryTakesSource = false;  // entered lines carry Edit9 in sourceColumn (inbound)
  bool expectedDate = false;      // lines carry yjrq and yjsl (sales orders)
  bool wheelMovesGrid = false;    // a wheel turn over the focused grid moves the current line

  // --- printing ----------------------------------------------------------------
  int fixedGroupSize = 0;  // lines per page group; 0 = the setting strdyhs
  // The template file name for the settings, "" when they choose none.
  std::function<QString(const TGlobal&)> templateName;
  QString printLineNumber;           // scratch column printed as tb_mxb.ddbh
  bool printCopiesDate = false;      // the print copies Edit1 onto the lines
  bool printCopiesNumber = false;    // ... Edit2
  bool printCopiesSource = false;    // ... Edit9
  bool companyFromSettings = false;  // own company from strgsmc.. instead of dd_yfgsmcb
  // Columns a kind adds to (or changes in) every tb_khb row of its printout:
  // terms, the salesman's phone, both parties' bank data.
  std::function<void(Connection&, const DocHeader&, Params& headerRow)> printHeader;

  // --- saving and the editor's steps ---------------------------------------------
  DocSaveRules save;
  DocReturnRules returns;  // a return kind's notes; the source pick takes their lines
  bool browsing = true;    // "前一张"/"后一张" through today's documents
  bool lineImport = true;  // the grid's "导入(从Excel导入)"
  bool lineExport = true;  // the grid's "导出Excel"
  bool deleteAll = true;   // the grid's "全部删除"
  // "后一张" ends at the first number of today without stored lines (tested on
  // the scratch table after loading it), not after today's last stored header.
  bool lastOfDayByScratch = false;

  DocEditCaptions captions;
};
