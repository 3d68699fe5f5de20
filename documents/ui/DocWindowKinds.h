// The list, picker and batch windows of one document kind as data: captions,
// filters, grid columns, result sets, deletes and the kind's editor. The
// skeletons TDocListForm, TDocPickForm and TDocBatchForm and their store
// classes read everything kind-specific from here; tables, number, quantity
// and amount columns, scratch table and templates come from the kind's
// editor descriptor.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "documents/DocAttachments.h"
#include "documents/DocColumn.h"
#include "documents/DocDelete.h"
#include "documents/DocEditKind.h"
#include "documents/DocFilter.h"
#include "shell/data/dbware.h"

class Connection;
class QWidget;
class TDocEditForm;
class TDocListForm;

// Makes a kind's editor (not yet on any document); the caller owns it.
using DocEditorFactory = std::function<TDocEditForm*(QWidget* owner)>;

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
  QString amountCaption;       // "总订单金额"
  DocAttachments attachments;  // the tab "相关文件" when offered
  DocFilterSpec filters;
  bool lookupTakesCode = false;  // the party lookup writes the code, else the name
  std::vector<DocColumn> headerColumns;
  std::vector<DocColumn> lineColumns;
  std::vector<DocColumn> fileColumns;
  DocDeletion deletion;  // not offered: no "删除"
  // The kind's editor, which "新增" opens on a new document and "修改" on the
  // stored one (the load protocol); modal, freed when it closes.
  DocEditorFactory editor;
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
  bool lookupNameAnywhere = false;  // the lookup matches name and initials by substring
  std::vector<DocColumn> headerColumns;
  std::vector<DocColumn> lineColumns;  // the tick sfxz first
  bool selectAllActs = true;           // "全选" ticks or unticks the shown lines
  bool wheelMovesRows = true;
};

struct DocBatchKind {
  const DocEditKind* doc = nullptr;
  QString caption;     // "订单批量操作"
  QString linesGroup;  // "订单明细列表"
  DocFilterSpec filters;
  bool lookupTakesCode = false;
  std::vector<DocColumn> headerColumns;  // the tick sfxz first
  std::vector<DocColumn> lineColumns;    // none: no line list, a click only moves the row
  bool changesStatus = true;
  bool prints = true;
  DocDeletion deletion;  // not offered: no "批量删除"
};
