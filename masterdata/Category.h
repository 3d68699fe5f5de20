// Where a master record is filed: the category context a tree window passes to
// an editor, the ancestry stored with a new record, and the subtree filter.
#pragma once

#include <QString>
#include <array>

#include "platform/db/Connection.h"

class Query;

// The selected node and its parent as the four hidden context labels carry them.
struct CategoryContext {
  QString nodeCaption;
  QString nodeIndex;
  QString parentCaption;
  QString parentIndex;
  bool Empty() const { return nodeCaption.isEmpty(); }
};

// The category columns of a new record: lb, jiid and fid..fid7 (fid8 stays null).
struct CategoryAncestry {
  QString lb;
  qint32 jiid = 0;
  std::array<qint32, 7> fid{};  // fid, fid2 .. fid7
  // The values as named parameters :lb, :jiid, :fid .. :fid7, :fid8 (null).
  Params AsParams() const;
};

// Reads the ancestry of the context's category from its table; throws DbError
// when a context id is not a number (an editor opened without a category).
CategoryAncestry ComputeAncestry(Connection& conn, const QString& categoryTable,
                                 const CategoryContext& context);

// Sets the list query to the records of a category's subtree, ordered by entry;
// the root (id 0) lists every record.
void ApplySubtreeFilter(Query& query, const QString& recordTable, int categoryId);
