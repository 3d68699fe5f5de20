// Operators (userk) and their rights rows (yhqxb): the writes of the
// operators and rights windows, on the data module's connection.
#pragma once

#include <QString>
#include <utility>
#include <vector>

struct TOperator {
  QString dm;         // user code, the key
  QString loginuser;  // operator name
  QString userid;     // three-character id
  QString pd;         // password
};

// (funcename, funccname) of a menu or menu item.
using TRight = std::pair<QString, QString>;

class TOperatorStore {
 public:
  static int OperatorCount();
  static bool UserIdTaken(const QString& userid);
  // Whether another operator than exceptCode has the id.
  static bool UserIdTaken(const QString& userid, const QString& exceptCode);
  // Throws DbError when the code is taken.
  static void Add(const TOperator& op);
  // Rewrites the operator stored under oldCode and moves its rights rows to the new
  // code, in one transaction; throws DbError when the new code or the id is taken.
  static void Change(const QString& oldCode, const TOperator& op);
  // Deletes the operator and its rights rows, so a later operator with the same code starts
  // without rights.
  static void Delete(const QString& code);
  static bool PasswordMatches(const QString& code, const QString& password);
  static void SetPassword(const QString& code, const QString& password);
  static void SetName(const QString& code, const QString& name);

  // Grants rights to a user code: each item's earlier row is replaced. One transaction.
  static void Grant(const QString& user, const std::vector<TRight>& rights);
  // Replaces the user's rows by the whole catalogue (fcd and scd).
  static void GrantAll(const QString& user);
  static void Revoke(const QString& user, const QString& funcename);
  static void RevokeAll(const QString& user);
};
