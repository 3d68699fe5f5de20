// The list, picker and batch windows of one document kind as data: captions,
// filters, grid columns, deletes and the hooks into the kind's editor. The
// skeletons TDocListForm, TDocPickForm and TDocBatchForm and their store
// classes read everything kind-specific from here; tables, number, quantity
// and amount columns, scratch table and templates come from the kind's
// editor descriptor.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "salesorders/DocColumn.h"
#include "salesorders/DocEditKind.h"
#include "salesorders/DocFilter.h"
#include "shell/data/dbware.h"

class Connection;
class QWidget;
class TDocListForm;

// "delete from <table> where <column>= :<column>" with the document's number.
struct KeyedTable {
  QString table;
  QString column;
};

// What deleting one document removes; all of it runs in one transaction.
struct DocDeletion {
  std::vector<KeyedTable> tables;  // in this order
  // Runs first, inside the transaction (stock and source documents taken back).
  std::function<void(Connection&, const QString& number)> before;
  bool Offered() const { return !tables.empty(); }
};

// A button of a list beyond the family's own (conversions, attachments):
// component name, caption and what it does on the list.
struct ListAction {
  QString component;  // "spSkinButton8"
  QString caption;    // "订单转入出库单"
  std::function<void(TDocListForm&)> run;
};

struct DocListKind {
  const DocEditKind* doc = nullptr;
  QString caption;      // "销售订单管理"
  QString hint;         // red hint beside the filters, "" for none
  QString headerGroup;  // "订单汇总列表"
  QString linesGroup;   // "订单明细列表"
  QString linesTab;     // "订单明细"
  QString quantityCaption = QStringLiteral("总数量");
  QString amountCaption;                   // "总订单金额"
  Query Tdbhouse::*headerQuery = nullptr;  // qddhzcx
  Query Tdbhouse::*linesQuery = nullptr;   // qddmxcx
  Query Tdbhouse::*filesQuery = nullptr;   // qddwjcx, nullptr without attachments
  QString attachmentTable;                 // dd_wjb, "" without attachments
  DocFilterSpec filters;
  bool lookupTakesCode = false;  // the party lookup writes the code, else the name
  std::vector<DocColumn> headerColumns;
  std::vector<DocColumn> lineColumns;
  std::vector<DocColumn> fileColumns;
  DocDeletion deletion;  // not offered: no "删除"
  // The kind's editor on a new document, and on the stored document of that
  // number (the load protocol); modal, freed when it closes.
  std::function<void(QWidget* owner)> openNew;
  std::function<void(QWidget* owner, const QString& number)> openStored;
  std::vector<ListAction> actions;  // after "删除", before "返回"
  bool wheelMovesRows = true;       // a wheel turn over a focused grid moves its current row
};

struct DocPickKind {
  const DocEditKind* doc = nullptr;
  QString caption;      // "查询订单信息"
  QString headerGroup;  // "订单汇总列表"
  QString linesGroup;   // "订单明细列表"
  QString quantityCaption = QStringLiteral("总数量");
  QString amountCaption;  // "总订单金额"
  DocFilterSpec filters;
  bool lookupTakesCode = true;
  std::vector<DocColumn> headerColumns;
  std::vector<DocColumn> lineColumns;  // the tick sfxz first
  bool selectAllActs = true;           // "全选" ticks or unticks the shown lines
  bool wheelMovesRows = true;
};

struct DocBatchKind {
  const DocEditKind* doc = nullptr;
  QString caption;                         // "订单批量操作"
  QString linesGroup;                      // "订单明细列表"
  Query Tdbhouse::*headerQuery = nullptr;  // qddhzcx
  Query Tdbhouse::*linesQuery = nullptr;   // qddmxcx
  DocFilterSpec filters;
  bool lookupTakesCode = false;
  std::vector<DocColumn> headerColumns;  // the tick sfxz first
  std::vector<DocColumn> lineColumns;
  bool changesStatus = true;
  bool prints = true;
  DocDeletion deletion;  // not offered: no "批量删除"
};
