/*
 * Flips the print status of one document's rows, in tables picked from a fixed list by document
 * kind. MarkPrintedOnceStarted opens a transaction, has MarkDocPrinted do the marking and then
 * starts the printer; MarkDocPrinted runs one update per table through Mark. The updates share the
 * data module's qupdy query, so each resets it first.
 */
#include "shell/data/PrintMarking.h"

#include "shell/data/dbware.h"

namespace {

// The tables of a document kind and the column holding its number.
struct MarkedKind {
  int kind;
  const char* scratch;
  const char* lines;
  const char* header;
  const char* key;
};
const MarkedKind kMarkedKinds[] = {
    {dkQuotation, "dd_bjmxbls", "dd_bjmxb", "dd_bjhzb", "ddbh"},
    {dkSalesOrder, "dd_mxbls", "dd_mxb", "dd_hzb", "ddbh"},
    {dkPurchaseOrder, "dd_cgmxbls", "dd_cgmxb", "dd_cghzb", "cgdh"},
    {dkContract, "dd_htmxbls", "dd_htmxb", "dd_hthzb", "ddbh"},
    {dkOutbound, "dd_ckmxbls", "dd_ckmxb", "dd_ckhzb", "xsdh"},
    {dkInbound, "dd_rkmxbls", "dd_rkmxb", "dd_rkhzb", "ddbh"},
};

// Table and key come from the table above, never from input.
const char* const kMarkSql = "update %1 set ddzt= :ddzt where %2= :%2 and ddzt= :t0 ";

void Mark(const char* table, const MarkedKind& k, const QString& docNo) {
  Query& q = dbhouse->qupdy;
  q.Close();
  q.ClearSQL();
  // For an outbound note's header: "update dd_ckhzb set ddzt= :ddzt where xsdh= :xsdh and ddzt=
  // :t0"; the key column also names its parameter.
  q.AddSQL(QString::fromLatin1(kMarkSql).arg(QLatin1String(table), QLatin1String(k.key)));
  q.SetParam(QStringLiteral("ddzt"), QStringLiteral("已打印"));
  q.SetParam(QLatin1String(k.key), docNo);
  q.SetParam(QStringLiteral("t0"), QStringLiteral("未打印"));
  q.ExecSQL();
}

}  // namespace

void MarkDocPrinted(int kind, const QString& docNo, PrintStage stage) {
  for (const MarkedKind& k : kMarkedKinds) {
    // A kind that matches no row opens no transaction.
    if (k.kind != kind) continue;
    Transaction t(dbhouse->adoconn);
    if (stage == PrintStage::PrintDialog) {
      Mark(k.scratch, k, docNo);
      Mark(k.lines, k, docNo);
      Mark(k.header, k, docNo);
    } else {
      Mark(k.header, k, docNo);
      Mark(k.scratch, k, docNo);
    }
    t.Commit();
    return;
  }
}

bool MarkPrintedOnceStarted(const PrintContext& ctx, bool fromPreview,
                            const std::function<bool()>& startPrinter) {
  Transaction t(dbhouse->adoconn);
  MarkDocPrinted(ctx.kind, ctx.docNo, PrintStage::PrintDialog);
  if (fromPreview) MarkDocPrinted(ctx.kind, ctx.docNo, PrintStage::PreviewCommand);
  // Returning before Commit drops the marks, including those MarkDocPrinted committed inside this
  // transaction.
  if (!startPrinter()) return false;
  t.Commit();
  return true;
}

// Reads both globals at the call, so the editor must set them first.
PrintContext EditorPrintContext() { return PrintContext{PrintDocKind, PrintDocNo}; }
