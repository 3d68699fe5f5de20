/*
 * Checks that SalesmanStore saves salesmen under their name as key, lists them by a typed prefix
 * and deletes by row id.
 */
#include <gtest/gtest.h>

#include "masterdata/SalesmanStore.h"
#include "platform/db/Query.h"
#include "support/ProgramFixture.h"

namespace {

class SalesmanStoreTest : public ProgramFixture {
 protected:
  // The names found for a search text, in list order, joined by spaces.
  QString Listed(const QString& text) {
    Query q(&Db());
    SalesmanStore::OpenList(q, text);
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) out << q.AsString("xm");
    return out.join(' ');
  }
};

TEST_F(SalesmanStoreTest, TheNameIsTheKeyOfTheSave) {
  SalesmanStore store(Db());
  EXPECT_EQ(store.Save({"王五", "13800001111", "110101", "北京"}), SalesmanStore::Saved::Inserted);
  // Same name, so the row is overwritten as a whole: the empty second value replaces 110101
  // instead of keeping it.
  EXPECT_EQ(store.Save({"王五", "13900002222", "", "上海"}), SalesmanStore::Saved::Updated);
  EXPECT_EQ(Count("dd_ywyb"), 1);
  EXPECT_EQ(Scalar("select lxdh from dd_ywyb").toString(), "13900002222");
  EXPECT_EQ(Scalar("select addr from dd_ywyb").toString(), "上海");
  EXPECT_EQ(Scalar("select sfzh from dd_ywyb").toString(), "");
}

TEST_F(SalesmanStoreTest, ListMatchesNameOrPhoneByPrefixAndDeleteRemovesOneRow) {
  SalesmanStore store(Db());
  store.Save({"王五", "13800001111", "", ""});
  store.Save({"李四", "02012345678", "", ""});
  // Has 13 in the name but not at its start, so the search for "13" must find just 王五, through the
  // phone number.
  store.Save({"张13", "0755", "", ""});
  EXPECT_EQ(Listed("13"), "王五");
  EXPECT_EQ(Listed("李"), "李四");
  EXPECT_EQ(Listed(""), "李四 王五 张13");  // pinyin order of the names
  const qint64 iid = Scalar("select iid from dd_ywyb where xm='李四'").toLongLong();
  store.Delete(iid);
  EXPECT_EQ(Listed(""), "王五 张13");
}

}  // namespace
