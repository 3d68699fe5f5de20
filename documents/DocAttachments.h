// The attached files of a kind's documents: rows of its attachment table
// keyed by its number column, copies in <program folder>path/<number>/.
// A copy never overwrites another file, and a file is removed only with the
// last row that names it.
#pragma once

#include <QDate>
#include <QString>

#include "platform/db/Connection.h"

// Where a kind keeps its attachments.
struct DocAttachments {
  QString table;         // dd_wjb, "" without attachments
  QString numberColumn;  // ddbh (xsdh, cgdh on their kinds)
  QString numberLabel;   // the chooser's label: "订单号"
  bool Offered() const { return !table.isEmpty(); }
};

class AttachmentStore {
 public:
  // root: the folder the per-document folders live in (<program folder>path/).
  AttachmentStore(const DocAttachments& kind, Connection& conn, const QString& root);

  // The folder of a document's copies.
  QString FolderOf(const QString& number) const;

  struct NewFile {
    QString number;  // the document
    QString source;  // the chosen file's full path
    QString title;   // wjmc, as the chooser shows it
    QString remark;  // bzsm
  };
  // Copies the file into the document's folder (made when missing) and records
  // it. The same file again shares its copy; a different file of that name
  // gets a name of its own. A copy that fails throws before anything is
  // recorded. Returns the copy's path.
  QString Add(const NewFile& file, const QString& operatorName, const QDate& today);

  // Deletes the row; its copy goes only when no other row names it.
  void Remove(qint64 iid);

 private:
  const DocAttachments& kind_;
  Connection& conn_;
  QString root_;
};
