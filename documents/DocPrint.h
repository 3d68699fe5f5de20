// Document printing of the editor family: validates the header, prepares the
// scratch lines (amounts, header copy, page groups) and fills the print
// buffers tb_khb/tb_mxb, then names the template the settings choose.
#pragma once

#include <QString>
#include <functional>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"
#include "platform/reportcore/ReportServices.h"

class TGlobal;

class DocPrint {
 public:
  DocPrint(const DocEditKind& kind, Connection& conn, const TGlobal& settings);

  // Makes the buffers hold the document for its printout: false without
  // lines (nothing changed); a Refusal when a required field is empty or
  // unreadable or the page-group size is no whole number (nothing changed);
  // otherwise printed becomes the document and the buffers are filled in one
  // transaction, operatorName printed as its czy.
  bool Prepare(const DocHeader& header, const QString& operatorName, PrintContext& printed);

  // Lines per page group: the kind's fixed size or the setting strdyhs (a
  // Refusal when that is no whole number).
  int GroupSize() const;
  // The template file name the settings choose for this kind ("" for none).
  QString TemplateFile() const;

  // A hook that adds or changes tb_khb columns of a kind (quotation, contract).
  std::function<void(const DocHeader&, Params& headerRow)> headerHook;

 private:
  void FillBuffers(const DocHeader& header, const QDate& date, const QString& operatorName);

  const DocEditKind& kind_;
  Connection& conn_;
  const TGlobal& settings_;
};

// "<stem><paper><suffix>.rmf" for the paper layout strdyxz ("3" a third, "2"
// a half, "1" a whole A4 sheet: "", "2", "1"); "" for any other layout.
QString PaperTemplate(const QString& stem, const QString& strdyxz, const QString& suffix);
// The templates of a kind whose printout differs only by the goods codes:
// "<stem><paper>.rmf", without codes (strdyspbh not "是") "<stem><paper>w.rmf".
std::function<QString(const TGlobal&)> CodeTemplates(const QString& stem);
