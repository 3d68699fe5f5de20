// Salesmen: a plain list of people, kept unique by name.
#pragma once

#include <QString>

#include "platform/db/Connection.h"

class Query;

struct Salesman {
  QString xm;    // name, the key of a save
  QString lxdh;  // phone
  QString sfzh;  // identity-card number
  QString addr;  // address
};

class SalesmanStore {
 public:
  enum class Saved { Inserted, Updated };

  explicit SalesmanStore(Connection& conn) : conn_(conn) {}

  // Updates the salesman stored under the name, or adds a new one. The name
  // must not be empty (the editor refuses that first).
  Saved Save(const Salesman& salesman);
  void Delete(qint64 iid);

  // Opens the list of salesmen whose name or phone begins with the text.
  static void OpenList(Query& list, const QString& text);

 private:
  Connection& conn_;
};
