// The documents written through the program: saves, deletes, conversions,
// the delivery progress query after its conversion.
#include "bench/ten_years/Documents.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "documents/DocDelete.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocListForm.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "inbound/ui/InboundLists.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "outbound/ui/OutboundLists.h"
#include "platform/db/Rows.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/FollowingTotals.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/ui/PurchaseOrderLists.h"
#include "queries/ui/OrderProgressForm.h"
#include "quotations/QuotationKinds.h"
#include "quotations/ui/QuotationLists.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"

namespace bench {

namespace {

// The n goods and a party of the kind's side (the first of each), with
// today's date.
struct DocData {
  // Read from the supplier table or the customer table, whichever side the document kind deals
  // with.
  QString partyCode, partyName;
  struct Line {
    QString code, name, model, unit;
    double price;
  };
  // Holds at most n entries, fewer when the goods table has fewer rows. Conversions asks for n = 0
  // and gets the party with no lines.
  std::vector<Line> lines;
};

// The party table, its two column names and the price column all hang on the one supplier test, so
// a change to one side has to be made in each of those places.
DocData SampleData(const DocEditKind& kind, int n) {
  Connection& conn = Conn();
  DocData d;
  const bool supplier = kind.party == PartyKind::Supplier;
  const QString parties = supplier ? QStringLiteral("select gysbh,gysmc from dd_gysmcb")
                                   : QStringLiteral("select khbh,khmc from dd_khmcb");
  Query party(&conn);
  // Ordering by iid makes the choice repeatable: repeated calls on unchanged tables give the same
  // party, so runs can be compared.
  party.SetSQL(parties + QStringLiteral(" order by iid limit 1"));
  party.Open();
  d.partyCode = party.AsString(supplier ? "gysbh" : "khbh");
  d.partyName = party.AsString(supplier ? "gysmc" : "khmc");
  Query goods(&conn);
  // The same order applies to the goods, so a 20-line document uses the first 20 goods of a
  // 300-line one.
  goods.SetSQL(QStringLiteral("select * from dd_spmcb order by iid limit %1").arg(n));
  goods.Open();
  // A supplier document takes its price from jhdj, a customer document from xsdj.
  for (goods.First(); !goods.Eof(); goods.Next())
    d.lines.push_back({goods.AsString("spbh"), goods.AsString("spmc"), goods.AsString("xhgg"),
                       goods.AsString("dw"), goods.AsFloat(supplier ? "jhdj" : "xsdj")});
  return d;
}

// Puts the document's lines into the kind's scratch table under number.
void FillScratch(const DocEditKind& kind, const DocData& d, const QString& number,
                 const QString& source) {
  ScratchLines lines(kind, Conn(), OperatorName);
  // Entries from an earlier fill must go first, or they would be saved along with this document's
  // lines.
  lines.Clear();
  for (const DocData::Line& l : d.lines) {
    ScratchLines::Entry e;
    e.number = number;
    e.source = source;
    e.date = QDate::currentDate();
    e.code = l.code;
    e.name = l.name;
    e.model = l.model;
    e.unit = l.unit;
    // With a quantity of 1 the amount equals the price: a price of 12.5 gives an amount of 12.5. A
    // different quantity here would need the amount multiplied to match.
    e.quantity = 1;
    e.price = l.price;
    e.amount = l.price;
    lines.AddEntry(e);
  }
}

// Number and source must be the ones the scratch lines were filled with, since header and lines
// are handed over separately. Fields not set here keep their DocHeader defaults.
DocHeader HeaderOf(const DocData& d, const QString& number, const QString& source) {
  DocHeader h;
  h.date = DateText(QDate::currentDate());
  h.number = number;
  h.source = source;
  h.partyCode = d.partyCode;
  h.partyName = d.partyName;
  return h;
}

// Saves a document through the kind's store with its commit.
void StoreSave(const DocEditKind& kind, const DocData& d, const QString& number,
               const QString& source) {
  // Save is given a header but no lines, so the scratch table has to be filled before it runs.
  FillScratch(kind, d, number, source);
  PrintContext printed;
  DocSave(kind, Conn(), *AppGlobal).Save(HeaderOf(d, number, source), OperatorName, printed);
}

// Does not check that the document exists. Callers whose save may not have happened go through
// DeleteIfStored instead.
void Delete(const DocListKind& list, const QString& number) {
  DeleteDocument(Conn(), list.deletion, number);
}

// Deletes the document of the kind when it is stored (a path may have failed
// before saving it).
void DeleteIfStored(const DocEditKind& kind, const DocListKind& list, const QString& number) {
  // Table and column names cannot be bound as SQL parameters, so they are put into the text from
  // the kind, while the number itself is bound.
  if (Conn()
          .Scalar(QStringLiteral("select count(*) from %1 where %2= :n")
                      .arg(kind.headerTable, kind.numberColumn),
                  {{"n", number}})
          .toInt() > 0)
    Delete(list, number);
}

// Joins the kind's prefix, the date as six digits and the serial: prefix P on 5 March 2024 with
// serial 9990 gives P2403059990. The callers use 9990 and 9993 for source notes, 9991 for store
// saves and 9992 for deletes, so documents stored at the same time do not share a number.
QString BenchNumber(const DocEditKind& kind, int serial) {
  return kind.prefix + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
         QString::number(serial);
}

// A list's conversion button: the source document (a recent one, found by
// sql; the list's current one when that finds none), the kind it makes.
struct ConversionCase {
  // The menu item opens the list and the action names the button on it. Button names repeat
  // between lists, so one is meaningless without the other.
  const char* listItem;
  const char* action;
  const char* what;
  const char* sourceSql;  // :d is fourteen days back
  // Held as functions, so a kind is fetched when its case runs and not while this table is being
  // initialised.
  const DocEditKind& (*target)();
  const DocListKind& (*targetList)();
};

// The second word of each of these statements must be the bare number column, because Conversions
// cuts it out of the text to locate the row. Sorting by number descending takes the highest
// matching number.
const char* const kRecentOrder =
    "select ddbh from dd_hzb where drq>= :d and fhje=0 order by ddbh desc limit 1";
const char* const kRecentQuotation =
    "select ddbh from dd_bjhzb where drq>= :d order by ddbh desc limit 1";
const char* const kRecentContract =
    "select ddbh from dd_hthzb where drq>= :d order by ddbh desc limit 1";
// Leaves out purchase orders whose number already appears in dd_rkhzb, so the conversion starts
// from one with no inbound note against it.
const char* const kOpenPurchase =
    "select cgdh from dd_cghzb where drq>= :d and cgdh not in (select cgdh from dd_rkhzb) order by "
    "cgdh desc limit 1";

// The same button makes different things in different lists: spSkinButton7 makes an outbound note
// from s_ddgl but a contract from s_bjdgl.
const ConversionCase kConversions[] = {
    {"s_ddgl", "spSkinButton7", "order -> outbound note", kRecentOrder, &OutboundKind,
     &OutboundListKind},
    {"s_ddgl", "spSkinButton8", "order -> purchase order", kRecentOrder, &PurchaseOrderKind,
     &PurchaseOrderListKind},
    {"s_ddgl", "spSkinButton9", "order copied as new", kRecentOrder, &SalesOrderKind,
     &SalesOrderListKind},
    {"s_bjdgl", "spSkinButton8", "quotation -> order", kRecentQuotation, &SalesOrderKind,
     &SalesOrderListKind},
    {"s_bjdgl", "spSkinButton7", "quotation -> contract", kRecentQuotation, &ContractKind,
     &ContractListKind},
    {"s_bjdgl", "spSkinButton9", "quotation copied as new", kRecentQuotation, &QuotationKind,
     &QuotationListKind},
    {"s_htgl", "spSkinButton7", "contract -> order", kRecentContract, &SalesOrderKind,
     &SalesOrderListKind},
    {"s_htgl", "spSkinButton9", "contract copied as new", kRecentContract, &ContractKind,
     &ContractListKind},
    {"s_cggl", "spSkinButton7", "purchase order -> inbound note", kOpenPurchase, &InboundKind,
     &InboundListKind},
};

}  // namespace

// SaveBesideCount picks its kind by position, so a row inserted before the outbound note would
// silently change what it measures. The two returns also name a note kind, and Saves and Deletes
// test that pointer to decide whether a source note must be stored first.
const std::vector<KindCase> kKinds = {
    {"sales order", "s_ddgl", "xzdd", &SalesOrderKind, &SalesOrderListKind},
    {"quotation", "s_bjdgl", "xzbjd", &QuotationKind, &QuotationListKind},
    {"contract", "s_htgl", "xzht", &ContractKind, &ContractListKind},
    {"purchase order", "s_cggl", "xzcg", &PurchaseOrderKind, &PurchaseOrderListKind},
    {"outbound note", "s_ckdgl", "xzck", &OutboundKind, &OutboundListKind},
    {"outbound return", "N18", "xzckth", &OutboundReturnKind, &OutboundReturnListKind,
     &OutboundKind, &OutboundListKind},
    {"inbound note", "N1", "xzrk", &InboundKind, &InboundListKind},
    {"inbound return", "N17", "xzrkth", &InboundReturnKind, &InboundReturnListKind, &InboundKind,
     &InboundListKind},
};

// 300-line saves through the editor's save button and through the store, both
// with their commit; the document is deleted again after each run.
void Saves(int lines) {
  Header(QStringLiteral("%1-line saves: the editor's save button (program) beside the raw "
                        "statements; the store's own save in the note")
             .arg(lines));
  for (const KindCase& k : kKinds) {
    const DocEditKind& kind = k.kind();
    const DocData d = SampleData(kind, lines);
    QString source;
    // A return refers to a note, so one with the same number of lines is stored beforehand,
    // outside the timing. It stays until both comparisons of this kind are done.
    if (k.note) {
      source = BenchNumber(k.note(), 9990);
      StoreSave(k.note(), SampleData(k.note(), lines), source, QString());
    }
    // Created without a parent, so it has to be deleted by hand below.
    TDocEditForm* editor = DocEditorOf(k.editor)(nullptr);
    Paint(editor);
    QString number;
    // The order matters: the number is read after the click on ini, the scratch lines are filled
    // under that number, and ShowLines then brings them into the editor.
    const auto setup = [&] {
      editor->ini->click();
      number = editor->Edit2->text();
      editor->Edit21->setText(d.partyCode);
      editor->Edit3->setText(d.partyName);
      if (k.note) editor->Edit9->setText(source);
      FillScratch(kind, d, number, source);
      editor->ShowLines();
      // Delivers events already posted by the preparation, so that they are not handled inside the
      // timed click.
      QCoreApplication::sendPostedEvents();
    };
    // Captures number by reference and so deletes whatever document the latest run used. The store
    // comparison below relies on this by assigning its own number first.
    const auto cleanup = [&] { DeleteIfStored(kind, k.list(), number); };
    const Timing t =
        Compare({.setup = setup, .program = [&] { editor->BitBtn6->click(); }, .cleanup = cleanup});
    delete editor;

    // Unlike the editor's number this one is fixed for all runs, so each run's cleanup must remove
    // the document before the next run saves it again.
    const QString storeNumber = BenchNumber(kind, 9991);
    // The scratch table is filled in setup, which leaves just the store's Save in the timed part,
    // the baseline for the editor's time.
    const Timing store =
        Compare({.setup = [&] { FillScratch(kind, d, storeNumber, source); },
                 .program =
                     [&] {
                       PrintContext printed;
                       DocSave(kind, Conn(), *AppGlobal)
                           .Save(HeaderOf(d, storeNumber, source), OperatorName, printed);
                     },
                 .cleanup =
                     [&] {
                       number = storeNumber;
                       cleanup();
                     }});
    // Two targets apply. If the store takes 20 ms, the editor may take 30 ms; once the store needs
    // more than about 33 ms, the fixed 50 ms is the tighter one.
    Row(QStringLiteral("%1: save %2 lines through the editor").arg(k.name).arg(lines), t,
        Both(Under(t.program, 50),
             {QStringLiteral("≤ 1.5× store"), t.program <= 1.5 * store.program}),
        QStringLiteral("store %1 ms, its raw %2 ms")
            .arg(store.program, 0, 'f', 1)
            .arg(store.raw, 0, 'f', 1));
    // The source note goes last, after the returns that refer to it have been deleted.
    if (k.note) Delete(k.noteList(), source);
  }
}

// A 300-line outbound save through the editor while 销售订单交单情况查询 counts
// its totals over every date in another window (查询 200 ms before the save,
// as a user switches windows), beside the same save with no count: the count
// gives way to the save and arrives after it.
void SaveBesideCount(int lines) {
  Header(QStringLiteral("A %1-line outbound save while another window counts its totals over "
                        "every date (program: with the count; raw: the save alone)")
             .arg(lines));
  // Index 4 is the outbound note, which has no note kind of its own, so the source stays empty
  // here.
  const KindCase& k = kKinds[4];
  const DocEditKind& kind = k.kind();
  QWidget* w = OpenWindow(QStringLiteral("s_ddwjcx"));
  auto* totals = w ? w->findChild<FollowingTotals*>() : nullptr;
  QAbstractButton* query = w ? QueryButton(w) : nullptr;
  if (!totals || !query) {
    CloseWindow(w);
    return;
  }
  // Lets any count begun by opening the window finish, so that it does not run into the first
  // save.
  WaitForTotals(totals);
  for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
  const DocData d = SampleData(kind, lines);
  TDocEditForm* editor = DocEditorOf(k.editor)(nullptr);
  Paint(editor);
  QString number;
  // Does one whole save and returns three values: the click's time in ms, whether a count was
  // running when it began, and how long the totals took to arrive afterwards.
  const auto save = [&](bool beside) {
    editor->ini->click();
    number = editor->Edit2->text();
    editor->Edit21->setText(d.partyCode);
    editor->Edit3->setText(d.partyName);
    FillScratch(kind, d, number, QString());
    editor->ShowLines();
    QCoreApplication::sendPostedEvents();
    bool counting = false;
    if (beside) {
      query->click();
      QElapsedTimer wait;
      // Events are processed during the 200 ms instead of sleeping, since the query window lives
      // in this same thread and needs its events handled to get on with its work.
      wait.start();
      while (wait.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      // Sampled just before the save. A count that finished within the 200 ms gives false, and the
      // note in the result row then shows that this run did not test the overlap.
      counting = totals->Counting();
    }
    // Covers the save click alone; 2,500,000 ns becomes 2.5 ms.
    QElapsedTimer timer;
    timer.start();
    editor->BitBtn6->click();
    const double ms = timer.nsecsElapsed() / 1e6;
    DeleteIfStored(kind, k.list(), number);
    // The count, given way to the save and the delete, arrives afterwards.
    QElapsedTimer arrival;
    // Started after the delete, so neither the save nor the delete is part of the arrival time.
    // The wait also leaves the window idle for the next run.
    arrival.start();
    WaitForTotals(totals);
    return std::tuple{ms, counting, arrival.nsecsElapsed() / 1e6};
  };
  // One run of each sort is thrown away, so first-time costs do not fall on either side.
  save(true);  // warm-up
  save(false);
  std::vector<double> beside, alone, arrivals;
  int counted = 0;
  // The two sorts of save alternate, so a slow drift of the machine affects both medians alike.
  for (int r = 0; r < kRuns; ++r) {
    const auto [ms, wasCounting, arrived] = save(true);
    beside.push_back(ms);
    arrivals.push_back(arrived);
    counted += wasCounting ? 1 : 0;
    alone.push_back(std::get<0>(save(false)));
  }
  delete editor;
  CloseWindow(w);
  // The save beside the count goes in as program and the save alone as raw. With 30 ms alone, up
  // to 40 ms beside the count meets the target.
  const Timing t{Median(beside), Median(alone), 0, 0, kRuns};
  Row(QStringLiteral("outbound note: save %1 lines while 销售订单交单情况查询 counts").arg(lines),
      t, {QStringLiteral("≤ alone + 10 ms"), t.program <= t.raw + 10},
      QStringLiteral("counting at the save in %1 of %2 runs; the totals arrived %3 ms after the "
                     "save and its delete (median)")
          .arg(counted)
          .arg(kRuns)
          .arg(Median(arrivals), 0, 'f', 0));
}

// Deletes through the list: a 20-line document saved by the store (untimed),
// then 删除 on it in its list until the list is queried again.
void Deletes() {
  Header(QStringLiteral("Deletes through the list (删除 until the list is shown again)"));
  for (const KindCase& k : kKinds) {
    const DocEditKind& kind = k.kind();
    QWidget* w = OpenWindow(k.listItem);
    auto* list = qobject_cast<TDocListForm*>(w);
    // A kind whose list did not open, or has no delete button, is skipped and gets no row.
    if (!list || !list->spSkinButton1) {
      CloseWindow(w);
      continue;
    }
    const DocData d = SampleData(kind, 20);
    const QString number = BenchNumber(kind, 9992);
    QString source;
    if (k.note) {
      source = BenchNumber(k.note(), 9993);
      StoreSave(k.note(), SampleData(k.note(), 20), source, QString());
    }
    // Each run needs a fresh document because the timed part removes it. The list is queried again
    // after the store save so that the new row is in it, and Locate makes that row current for the
    // delete button, which is given no number.
    const Timing t = Compare({.setup =
                                  [&] {
                                    StoreSave(kind, d, number, source);
                                    list->BitBtn1Click();
                                    list->List().Locate(kind.numberColumn, number);
                                  },
                              .program =
                                  [&] {
                                    list->spSkinButton1Click();
                                    // Painting is forced inside the timed part, so the result
                                    // reaches to the list being visible again.
                                    list->dbgrid3->repaint();
                                  },
                              .cleanup = [&] { DeleteIfStored(kind, k.list(), number); }});
    Row(QStringLiteral("%1: delete a 20-line document through the list").arg(k.name), t,
        Under(t.program, 50));
    if (k.note) Delete(k.noteList(), source);
    CloseWindow(w);
  }
}

// Every conversion button of the lists: from the click until the editor
// shows its lines, and with the editor's save (the saved document is deleted
// again through its kind's delete).
void Conversions() {
  Header(
      QStringLiteral("Conversions: from the list's button to the editor showing its lines; "
                     "with its save"));
  Connection& conn = Conn();
  for (const ConversionCase& c : kConversions) {
    QWidget* w = OpenWindow(c.listItem);
    auto* list = qobject_cast<TDocListForm*>(w);
    QPushButton* button = list ? list->Action(QString::fromLatin1(c.action)) : nullptr;
    if (!button) {
      CloseWindow(w);
      continue;
    }
    // Comes back empty when no document matches; locate then does nothing and the list's current
    // row is converted.
    const QString source =
        conn.Scalar(QString::fromLatin1(c.sourceSql), {{"d", Day(14)}}).toString();
    // Takes the second space-separated word: "select ddbh from dd_hzb ..." gives ddbh.
    const QString column = QString::fromLatin1(c.sourceSql).section(' ', 1, 1);
    const auto locate = [&] {
      if (!source.isEmpty()) list->List().Locate(column, source);
    };
    locate();
    // Still empty after locating means the list has no document to convert, so the case is
    // skipped.
    const QString number = list->CurrentNumber();
    if (number.isEmpty()) {
      CloseWindow(w);
      continue;
    }
    const DocEditKind& target = c.target();
    // Marks where the table ended before the conversions; an empty table gives 0. Headers with a
    // larger iid are later taken as made here and deleted, so nothing else may write to this table
    // while the case runs.
    const qint64 lastIid =
        conn.Scalar(QStringLiteral("select ifnull(max(iid),0) from %1").arg(target.headerTable))
            .toLongLong();
    const auto deleteMade = [&] {
      Query made(&conn);
      made.SetSQL(QStringLiteral("select %1 from %2 where iid> :iid")
                      .arg(target.numberColumn, target.headerTable));
      made.SetParam(QStringLiteral("iid"), lastIid);
      made.Open();
      // The numbers are collected and the query closed before the first delete, so no read of the
      // header table is open while rows are being removed from it.
      QStringList numbers;
      for (made.First(); !made.Eof(); made.Next()) numbers << made.AsString(target.numberColumn);
      made.Close();
      for (const QString& n : numbers) Delete(c.targetList(), n);
    };
    int lines = 0;
    // Runs when the click opens a dialog, which is the one moment the line count can be read from
    // the editor. Other dialogs leave the count as it was.
    benchDialogs.onExec = [&](QDialog* dialog) {
      if (auto* editor = qobject_cast<TDocEditForm*>(dialog)) lines = editor->Lines().Count();
    };
    // Needs no cleanup, since the handler above does not save what the editor shows.
    const Timing shown = Compare({.setup = locate, .program = [&] { button->click(); }});
    Row(QStringLiteral("%1: the editor shows its lines").arg(c.what), shown,
        Under(shown.program, 50), QStringLiteral("%1, %2 lines").arg(number).arg(lines));
    // From here the clock must run on past the editor's opening, so the handler below stops it
    // itself once the save is done.
    benchDialogs.stopsClock = false;
    // Where the conversion leaves the party open (an order into a purchase
    // order: the supplier), the user picks one before saving.
    const DocData party = SampleData(target, 0);
    benchDialogs.onExec = [&](QDialog* dialog) {
      if (auto* editor = qobject_cast<TDocEditForm*>(dialog)) {
        if (editor->Edit21->text().isEmpty()) {
          editor->Edit21->setText(party.partyCode);
          editor->Edit3->setText(party.partyName);
        }
        editor->BitBtn6->click();
      }
      pathClock.Stop();
    };
    // Locating again before each run puts the list back on the same source document, wherever the
    // previous conversion left it.
    const Timing saved =
        Compare({.setup = locate, .program = [&] { button->click(); }, .cleanup = deleteMade});
    Row(QStringLiteral("%1, with its save").arg(c.what), saved, Under(saved.program, 100));
    benchDialogs.stopsClock = true;
    // The handler refers to locals of this loop pass, so it must be dropped before they go out of
    // scope. Both settings are shared with the other benchmarks and have to be put back.
    benchDialogs.onExec = nullptr;
    CloseWindow(w);
  }
}
// 未交货数量转入出库单 in 销售订单交单情况查询, 未交及未交清 with its dates
// cleared, on the order of the first listed line, as a user converts what the
// query shows: the editor saves the note, and the time runs from its close
// until the query has run again, come back to the order and painted. Once
// with every outstanding line delivered (the order is no longer listed), once
// with one line left out of the note (the order is still listed). The note
// made is deleted again, which lists the order as before.
void ProgressReturn() {
  Header(
      QStringLiteral("The delivery progress query after its conversion (from the editor's "
                     "close until the query is back and painted)"));
  Connection& conn = Conn();
  QWidget* w = OpenWindow(QStringLiteral("s_ddwjcx"));
  auto* form = qobject_cast<TOrderProgressForm*>(w);
  if (!form) {
    CloseWindow(w);
    return;
  }
  form->rb3->click();
  for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
  form->spSkinButton5Click();
  // Read right after the query, while the first listed line is current.
  const QString order = form->Rows().AsString(QStringLiteral("ddbh"));
  const int listed = form->Rows().RecordCount();
  // The same mark as in Conversions, here for outbound notes: anything above it is deleted after
  // each run, so no other notes may be written meanwhile.
  const qint64 lastIid =
      conn.Scalar(QStringLiteral("select ifnull(max(iid),0) from dd_ckhzb")).toLongLong();
  const auto deleteMade = [&] {
    QStringList made;
    // The row reader lives in the loop's own scope and is gone before the deletes below begin.
    for (Rows rows(conn, QStringLiteral("select xsdh from dd_ckhzb where iid> :iid"),
                   {{QStringLiteral("iid"), lastIid}});
         rows.Next();)
      made << rows.Text(0);
    for (const QString& n : made) Delete(OutboundListKind(), n);
  };
  // The previous run's note has just been deleted, so the query is run again to list the order as
  // outstanding, and the order made current because the conversion button works from the form's
  // position.
  const auto setup = [&] {
    form->spSkinButton5Click();
    form->Rows().Locate(QStringLiteral("ddbh"), order);
  };
  struct Case {
    const char* what;
    bool leaveOne;
  };
  // The span wanted here begins when the editor closes, so the clock must not stop when it opens.
  benchDialogs.stopsClock = false;
  for (const Case& c : {Case{"delivered in full: no longer listed", false},
                        Case{"one line left out: still listed", true}}) {
    int fetched = 0, at = -1;
    QString current;
    benchDialogs.onExec = [&](QDialog* dialog) {
      auto* editor = qobject_cast<TDocEditForm*>(dialog);
      if (!editor) return;
      // Removes the line with the largest iid, the one added last, from the scratch table. This
      // has to come before ShowLines and the save, so that the note is stored without it and the
      // order keeps an outstanding line.
      if (c.leaveOne)
        conn.Execute(
            QStringLiteral("delete from dd_ckmxbls where iid=(select max(iid) from dd_ckmxbls)"));
      editor->ShowLines();
      editor->BitBtn6->click();
      // Throws away the time spent so far on making the note, opening the editor and saving. What
      // is left to measure is the way back to the query.
      pathClock.Restart();
    };
    const Timing t = Compare({.setup = setup,
                              .program =
                                  [&] {
                                    form->spSkinButton1Click();
                                    form->DBGrid2->repaint();
                                    // Stopped before the values below are read, so that collecting
                                    // them for the note is not timed.
                                    pathClock.Stop();
                                    fetched = form->Rows().FetchedCount();
                                    at = form->Rows().RecNo();
                                    current = form->Rows().AsString(QStringLiteral("ddbh"));
                                  },
                              .cleanup = deleteMade});
    // The row number and order after the return show where the query landed. In the first case the
    // order is no longer listed, so a different order there is expected; in the second it should
    // be the same one.
    Row(QStringLiteral("销售订单交单情况查询, dates cleared: back after the conversion, %1")
            .arg(QString::fromLatin1(c.what)),
        t, Under(t.program, 200),
        QStringLiteral("order %1 of %2 listed lines; afterwards row %3 (%4), %5 lines read")
            .arg(order)
            .arg(listed)
            .arg(at)
            .arg(current)
            .arg(fetched));
  }
  benchDialogs.stopsClock = true;
  // Cleared because the handler refers to locals of the loop that has just ended.
  benchDialogs.onExec = nullptr;
  form->FormClose();
  CloseWindow(w);
}

}  // namespace bench
