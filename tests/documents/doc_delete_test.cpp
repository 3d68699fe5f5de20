#include <gtest/gtest.h>

#include "documents/DocDelete.h"
#include "support/DocKinds.h"

namespace {

class DocDeleteTest : public KindFixture {
 protected:
  void SetUp() override {
    KindFixture::SetUp();
    for (int n = 1; n <= 3; ++n) {
      AddOrder({No(n), Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 2});
      AddMoneyEntry(No(n), 10);
      AddAttachment(No(n));
    }
    AddScratch(No(1), "A", 1, 1);
  }
  const DocDeletion& Deletion() const { return GetParam().list().deletion; }

  // Rows of the document in each table the delete touches.
  std::vector<int> Rows(const QString& no) {
    std::vector<int> rows;
    for (const KeyedTable& t : Deletion().tables) rows.push_back(CountWhere(t.table, t.column, no));
    return rows;
  }
  // What a stored document of two lines has there: an attachment, its two
  // lines, its header and, where its delete takes them, its money entry.
  std::vector<int> Stored() const {
    std::vector<int> rows;
    for (const KeyedTable& t : Deletion().tables)
      rows.push_back(t.table == Kind().lineTable ? 2 : 1);
    return rows;
  }
  std::vector<int> Gone() const { return std::vector<int>(Deletion().tables.size(), 0); }
};

TEST_P(DocDeleteTest, RemovesTheDocumentsRowsByNumberAndNothingElse) {
  DeleteDocument(Db(), Deletion(), No(2));
  EXPECT_EQ(Rows(No(2)), Gone());
  EXPECT_EQ(Rows(No(1)), Stored());
  EXPECT_EQ(Rows(No(3)), Stored());
  EXPECT_EQ(Count(Kind().scratchTable), 1);  // the editor's scratch lines stay
}

TEST_P(DocDeleteTest, AFailingOrStoppedRunLeavesEveryOneStored) {
  DocDeletion broken = Deletion();
  const QString failing = No(2);
  broken.before = [failing](Connection& conn, const QString& no) {
    if (no == failing) conn.Execute("delete from no_such_table");
  };
  EXPECT_THROW(DeleteDocuments(Db(), broken, {No(1), No(2), No(3)}), DbError);
  EXPECT_EQ(Rows(No(1)), Stored());
  EXPECT_EQ(Rows(No(2)), Stored());
  EXPECT_EQ(Rows(No(3)), Stored());

  // A run stopped from its bar after two documents (its 停止) takes them back as well.
  struct StopAfterTwo final : ProgressSink {
    struct Stopped {};
    void Start(int) override {}
    void Step(int done) override {
      if (done == 2) throw Stopped{};
    }
    void Finish() override {}
  } stop;
  EXPECT_THROW(DeleteDocuments(Db(), Deletion(), {No(1), No(2), No(3)}, stop),
               StopAfterTwo::Stopped);
  for (int n : {1, 2, 3}) EXPECT_EQ(Rows(No(n)), Stored());

  // A failure after the first statements rolls those back too.
  DocDeletion late = Deletion();
  late.tables.push_back({"no_such_table", Kind().numberColumn});
  EXPECT_THROW(DeleteDocument(Db(), late, No(3)), DbError);
  EXPECT_EQ(Rows(No(3)), Stored());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocDeleteTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
