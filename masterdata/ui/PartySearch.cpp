/*
 * Finds customers, suppliers and goods by typed text or as a full list, and returns the chosen
 * rows as copies. Each search or browse opens its own Query, which is also handed to the picker,
 * and copies what was chosen before closing it. Goods ticks live in the sfxz column of dd_spmcb,
 * not in the dialog, so they are cleared before a pick and counted afterwards in the table. The
 * searches' own database steps run inside Searching, while the picker runs outside it.
 */
#include "masterdata/ui/PartySearch.h"

#include <QWidget>
#include <functional>

#include "masterdata/ui/dcgysvqj.h"
#include "masterdata/ui/dckhvqj.h"
#include "masterdata/ui/dcspvqj.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "shell/data/dbware.h"

namespace {

const char* const kCustomerSearchSql =
    "select * from dd_khmcb where khbh like :khbh or khmc like :khmc or pyzjh like :pyzjh order "
    "by khmc";
const char* const kSupplierSearchSql =
    "select * from dd_gysmcb where gysbh like :gysbh or gysmc like :gysmc or pyzjh like :pyzjh "
    "order by gysmc";
// The order columns go in as text through %1, since a column list cannot be bound as a parameter;
// the typed text is bound.
const char* const kGoodsSearchSql =
    "select * from dd_spmcb where spbh like :spbh or spmc like :spmc or pyzjh like :pyzjh or "
    "xhgg like :xhgg order by %1";
const char* const kAllCustomersSql = "select * from dd_khmcb order by khmc";
const char* const kAllSuppliersSql = "select * from dd_gysmcb  order by gysmc";
const char* const kAllGoodsSql = "select * from dd_spmcb order by %1";
const char* const kClearTicksSql = "update dd_spmcb set sfxz= :t0";
const char* const kCountTicksSql = "select count(*) as expr1001 from dd_spmcb where sfxz= :t0";

QString Sql(const char* text) { return QString::fromLatin1(text); }

std::unique_ptr<TTreePickForm> MakePicker(const MasterKind& kind, QWidget* owner, Query& list) {
  switch (kind.id) {
    case MasterKindId::Customer:
      return std::make_unique<TFormdckhvqj>(owner, &list);
    case MasterKindId::Supplier:
      return std::make_unique<TFormdcgysvqj>(owner, &list);
    case MasterKindId::Goods:
      break;
  }
  return std::make_unique<TFormdcspvqj>(owner, &list);
}

// The rows a search or browse shows, its own for as long as it runs.
std::unique_ptr<Query> Hits() {
  auto q = std::make_unique<Query>(&dbhouse->adoconn);
  q->SetFetchOnDemand(true);
  return q;
}

// Takes a copy of the current row, so it has to run before the query is closed. The code and name
// columns come from the kind, while the address column differs by party and is picked here.
PartyChoice ChoiceOf(PartyKind kind, const Query& q) {
  const MasterKind& k = KindOf(kind);
  PartyChoice c;
  c.row = PickedRecord(q);
  c.code = c.row.Text(k.codeField);
  c.name = c.row.Text(k.nameField);
  c.contact = c.row.Text(QStringLiteral("lxr"));
  c.phone = c.row.Text(QStringLiteral("lxdh"));
  c.address =
      c.row.Text(kind == PartyKind::Customer ? QStringLiteral("khdz") : QStringLiteral("gysdz"));
  return c;
}

// Shows the kind's picker over list; true for a choice (6).
bool RunPicker(const MasterKind& kind, QWidget* owner, PickerButtons buttons, Query& list) {
  std::unique_ptr<TTreePickForm> picker = MakePicker(kind, owner, list);
  picker->SetButtons(buttons);
  // A choice needs a current row: an empty list chooses nothing.
  return Dialogs::Get().Exec(picker.get()) == kPickChosen && list.Active() && list.RecNo() >= 0;
}

// Runs the search's own reads and writes (not the picker's, whose buttons
// are actions of their own): another program's lock within them is said as
// the search not done.
void Searching(const std::function<void()>& step) {
  const ActionNamed searching(Undone::Search);
  step();
}

void Focus(QWidget* w) {
  if (w) w->setFocus();
}

void Hide(QWidget* w) {
  if (w) w->hide();
}

}  // namespace

// RecNo counts from zero and is negative without a current row. Names are stored in lower case to
// match the lookup in Value, whatever case the database reports.
PickedRecord::PickedRecord(const Query& query) {
  if (!query.Active() || query.RecNo() < 0) return;
  for (int c = 0; c < query.FieldCount(); ++c)
    values_.insert(query.FieldName(c).toLower(), query.ValueAt(query.RecNo(), c));
}

QVariant PickedRecord::Value(const QString& field) const { return values_.value(field.toLower()); }

// A missing field reads like a null one, as empty text.
QString PickedRecord::Text(const QString& field) const {
  const QVariant v = Value(field);
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Double) return PlainNumberText(v.toDouble());
  return v.toString();
}

// Gives 0 for a null, a missing field or text that is not a number.
double PickedRecord::Number(const QString& field) const { return Value(field).toDouble(); }

std::optional<PartyChoice> SearchParty(QWidget* owner, PartyKind kind, const QString& text,
                                       const PartySearchOptions& options) {
  const MasterKind& k = KindOf(kind);
  const std::unique_ptr<Query> hits = Hits();
  Query& q = *hits;
  q.Close();
  q.SetSQL(Sql(kind == PartyKind::Customer ? kCustomerSearchSql : kSupplierSearchSql));
  // For "12" the code is matched with 12%, the other columns with %12% under CodePrefix or 12%
  // under AllPrefix. Empty text gives patterns that match any non-null value.
  const QString other = options.match == SearchMatch::CodePrefix ? '%' + text + '%' : text + '%';
  q.SetParam(k.codeField, text + '%');
  q.SetParam(k.nameField, other);
  q.SetParam(QStringLiteral("pyzjh"), other);
  bool empty = false, one = false;
  Searching([&] {
    q.Open();
    empty = q.IsEmpty();
    one = !empty && q.RecordCount() == 1;
  });
  // The query is closed before the message is shown, and the focus moves only after the message.
  if (empty) {
    q.Close();
    if (!options.noHitMessage.isEmpty()) ShowMessage(options.noHitMessage);
    Focus(options.nameField);
    return std::nullopt;
  }
  std::optional<PartyChoice> choice;
  if (one) {
    choice = ChoiceOf(kind, q);
  } else {
    if (RunPicker(k, owner, PickerButtons::Default, q)) choice = ChoiceOf(kind, q);
    // Hidden whether or not something was chosen; a single hit taken at once leaves the button
    // visible.
    Hide(options.searchButton);
  }
  q.Close();
  return choice;
}

std::optional<PartyChoice> BrowseParties(QWidget* owner, PartyKind kind) {
  const std::unique_ptr<Query> hits = Hits();
  Query& q = *hits;
  q.Close();
  q.SetSQL(Sql(kind == PartyKind::Customer ? kAllCustomersSql : kAllSuppliersSql));
  Searching([&] { q.Open(); });
  std::optional<PartyChoice> choice;
  if (RunPicker(KindOf(kind), owner, PickerButtons::Editors, q)) choice = ChoiceOf(kind, q);
  q.Close();
  return choice;
}

// Works on the whole table, so ticks on goods outside the current list are cleared too.
void ClearGoodsTicks() { dbhouse->adoconn.Execute(Sql(kClearTicksSql), {{"t0", false}}); }

GoodsChoice TakeTickedGoods(Query& list) {
  GoodsChoice choice;
  Searching([&] {
    // The count covers the whole table, while rows come only from the list. With two goods ticked
    // and one of them filtered out of the list, tickCount is 2 and rows holds one.
    choice.tickCount = dbhouse->adoconn.Scalar(Sql(kCountTicksSql), {{"t0", true}}).toInt();
  });
  if (choice.tickCount == 0) {
    ShowMessage(QStringLiteral("至少要钩先一条记录！"));
    return {};
  }
  try {
    if (list.GetState() == Query::State::Edit) list.Post();
  } catch (const std::exception&) {
  }
  if (!list.Active()) return choice;
  // PickedRecord copies the current row, so the loop has to move the list; the former position is
  // put back afterwards.
  const int keep = list.RecNo();
  for (int r = 0; r < list.RecordCount(); ++r) {
    if (!list.ValueAt(r, QStringLiteral("sfxz")).toBool()) continue;
    list.MoveTo(r);
    choice.rows.emplace_back(list);
  }
  if (keep >= 0) list.MoveTo(keep);
  return choice;
}

GoodsChoice SearchGoods(QWidget* owner, const QString& text, const GoodsSearchOptions& options) {
  const std::unique_ptr<Query> hits = Hits();
  Query& q = *hits;
  q.Close();
  q.SetSQL(Sql(kGoodsSearchSql).arg(options.orderBy));
  const QString other = options.match == SearchMatch::CodePrefix ? '%' + text + '%' : text + '%';
  q.SetParam(QStringLiteral("spbh"), text + '%');
  for (const char* p : {"spmc", "pyzjh", "xhgg"}) q.SetParam(QLatin1String(p), other);
  bool empty = false, one = false;
  Searching([&] {
    // The ticks are cleared before the read, so that the opened rows already come without them.
    if (options.ticked) ClearGoodsTicks();
    q.Open();
    empty = q.IsEmpty();
    one = !empty && q.RecordCount() == 1;
  });
  if (empty) {
    q.Close();
    Focus(options.nameField);
    return {};
  }
  GoodsChoice choice;
  if (one) {
    choice.single = true;
    choice.rows.emplace_back(q);
    // Runs before any picker is shown, so the caller has the hit even if the picker is then left
    // without a choice.
    if (options.onOneHit) options.onOneHit(choice.rows.front());
    if (!options.pickerOnOneHit) {
      q.Close();
      return choice;
    }
  }
  // A choice replaces the single hit. Leaving the picker keeps that hit when there was one, so the
  // caller still gets its row.
  if (RunPicker(GoodsKind(), owner, PickerButtons::Default, q)) {
    if (options.ticked) {
      choice = TakeTickedGoods(q);
    } else {
      choice = {};
      choice.single = true;
      if (!q.IsEmpty()) choice.rows.emplace_back(q);
    }
  } else if (!choice.single) {
    choice = {};
  }
  Hide(options.searchButton);
  q.Close();
  return choice;
}

GoodsChoice BrowseGoods(QWidget* owner, PickerButtons buttons, const QString& orderBy,
                        bool clearTicks) {
  const std::unique_ptr<Query> hits = Hits();
  Query& q = *hits;
  q.Close();
  q.SetSQL(Sql(kAllGoodsSql).arg(orderBy));
  Searching([&] {
    // If the ticks are kept, those from an earlier pick count towards this one and are returned
    // again when their rows are in the list.
    if (clearTicks) ClearGoodsTicks();
    q.Open();
  });
  GoodsChoice choice;
  if (RunPicker(GoodsKind(), owner, buttons, q)) choice = TakeTickedGoods(q);
  q.Close();
  return choice;
}
