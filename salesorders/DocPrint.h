// Document printing of the editor family: validates the header, prepares the
// scratch lines (amounts, header copy, page groups) and fills the print
// buffers tb_khb/tb_mxb, then names the template the settings choose.
#pragma once

#include <QString>
#include <functional>

#include "platform/db/Connection.h"
#include "salesorders/DocEditKind.h"
#include "salesorders/DocHeader.h"

class TGlobal;

class DocPrint {
 public:
  DocPrint(const DocEditKind& kind, Connection& conn, const TGlobal& settings);

  // Makes the buffers hold the document for its printout: false without
  // lines (silently) or when a required field is empty or unreadable, or the
  // page-group size is no whole number (one message, nothing changed);
  // otherwise sets the print context and fills the buffers in one transaction.
  bool Prepare(const DocHeader& header);

  // Lines per page group: the kind's fixed size or the setting strdyhs
  // (false and a message when that is no whole number).
  bool GroupSize(int& size) const;
  // The template file name the settings choose for this kind ("" for none).
  QString TemplateFile() const;

  // A hook that adds or changes tb_khb columns of a kind (quotation, contract).
  std::function<void(const DocHeader&, Params& headerRow)> headerHook;

 private:
  void FillBuffers(const DocHeader& header, const QDate& date);

  const DocEditKind& kind_;
  Connection& conn_;
  const TGlobal& settings_;
};

// "<stem><paper><suffix>.rmf" for the paper layout strdyxz ("3" a third, "2"
// a half, "1" a whole A4 sheet: "", "2", "1"); "" for any other layout.
QString PaperTemplate(const QString& stem, const QString& strdyxz, const QString& suffix);
