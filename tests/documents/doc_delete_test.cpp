#include <gtest/gtest.h>

#include "documents/DocDelete.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "support/DocFixture.h"

namespace {

class DocDeleteTest : public DocFixture {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    for (const char* no : {"DD0001", "DD0002", "DD0003"}) {
      AddOrder({no, Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 2});
      AddMoneyEntry(no, 10);
      AddAttachment(no);
    }
    AddScratch("DD0001", "A", 1, 1);
  }

  // Rows of the order in each table the delete touches, and the rest.
  std::vector<int> Rows(const QString& no) {
    return {CountWhere("dd_wjb", "ddbh", no), CountWhere("dd_mxb", "ddbh", no),
            CountWhere("dd_hzb", "ddbh", no), CountWhere("dd_hkb", "qkdh", no)};
  }
};

TEST_F(DocDeleteTest, RemovesTheOrdersRowsByNumberAndNothingElse) {
  DeleteDocument(Db(), SalesOrderDeletion(), "DD0002");
  EXPECT_EQ(Rows("DD0002"), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Rows("DD0001"), (std::vector<int>{1, 2, 1, 1}));
  EXPECT_EQ(Rows("DD0003"), (std::vector<int>{1, 2, 1, 1}));
  EXPECT_EQ(Count("dd_mxbls"), 1);  // the editor's scratch lines stay
}

TEST_F(DocDeleteTest, AFailingDocumentStaysWholeAndTheOnesBeforeItAreGone) {
  DocDeletion broken = SalesOrderDeletion();
  broken.before = [](Connection& conn, const QString& no) {
    if (no == "DD0002") conn.Execute("delete from no_such_table");
  };
  EXPECT_THROW(DeleteDocuments(Db(), broken, {"DD0001", "DD0002", "DD0003"}), DbError);
  EXPECT_EQ(Rows("DD0001"), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Rows("DD0002"), (std::vector<int>{1, 2, 1, 1}));
  EXPECT_EQ(Rows("DD0003"), (std::vector<int>{1, 2, 1, 1}));

  // A failure after the first statements rolls those back too.
  DocDeletion late = SalesOrderDeletion();
  late.tables.push_back({"no_such_table", "ddbh"});
  EXPECT_THROW(DeleteDocument(Db(), late, "DD0003"), DbError);
  EXPECT_EQ(Rows("DD0003"), (std::vector<int>{1, 2, 1, 1}));
}

}  // namespace
