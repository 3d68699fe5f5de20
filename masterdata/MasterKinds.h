// What tells customers, suppliers and goods apart in their windows, editors,
// pickers and store: tables, columns, captions, messages and SQL texts.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "masterdata/PartyKind.h"

class Query;

enum class MasterKindId { Customer, Supplier, Goods };

// A grid column: the field it shows and its title.
struct MasterColumn {
  QString field;
  QString title;
};

// One field of a record editor: the designer's control name, its caption and
// the column it fills.
struct MasterField {
  enum class Type { Line, Combo, Memo, Number };
  QString control;
  QString caption;
  QString column;
  Type type = Type::Line;
};

// A search over a list query: its SQL text, the parameters bound as the typed
// text + "%" and those bound as "%" + text + "%".
struct MasterSearch {
  QString sql;
  QStringList prefix;
  QStringList substring;
};

struct MasterKind {
  MasterKindId id;

  // Records and their category tree.
  QString table;          // dd_khmcb
  QString categoryTable;  // jf_qyb
  QString codeField;      // khbh
  QString nameField;      // khmc
  QString autoCodeField;  // zdkhbh
  QString (*nextCode)();  // NextCustomerCode

  // Editor.
  QString editorCaption;
  std::vector<MasterField> fields;  // in the editor's order; ezdbh last
  QString codeEmptyMessage;
  QString nameEmptyMessage;
  QString existsQuestion;
  QString countSql;
  QString updateSql;
  QString insertSql;

  // Master-data window.
  QString windowCaption;
  QString windowFirstSql;
  std::vector<MasterColumn> windowColumns;
  QString newButton;   // "新增客户"
  QString editButton;  // "修改客户"
  QString hint;        // the red hint above the list, when the window has one
  QString noCategoryMessage;
  QString searchLabel;
  MasterSearch windowSearch;
  bool windowExpands = false;  // expand/collapse buttons and the expand timer

  // Picker.
  QString pickerCaption;
  std::vector<MasterColumn> pickerColumns;
  QString pickerLabel;
  MasterSearch pickerSearch;
  QString pickerNoCategoryMessage;
  bool pickerExpands = false;

  bool IsGoods() const { return id == MasterKindId::Goods; }
};

const MasterKind& CustomerKind();
const MasterKind& SupplierKind();
const MasterKind& GoodsKind();
// The master records of a document's party kind.
const MasterKind& KindOf(PartyKind kind);

// The width a grid gives a column of the field, in pixels.
int ColumnWidth(const QString& field);

// Binds a search's parameters for the typed text and opens the query.
void RunSearch(Query& query, const MasterSearch& search, const QString& text);
