// The inbound note's save: stock up, the purchase order's received and
// outstanding quantities re-derived over old, new and logged lines, the
// header's remark and purchase order on every line, returned figures kept.
#include <gtest/gtest.h>

#include <tuple>

#include "InboundFixture.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundStore.h"
#include "platform/ui/Guarded.h"
#include "shell/Global.h"

namespace {

const QString kNote = "RK2401150001";
const QString kOther = "RK2401150002";

class InboundSaveTest : public InboundFixture {
 protected:
  void SetUp() override {
    InboundFixture::SetUp();
    AddPurchaseOrder("CG1", {{"A", 5, 2.5, 0}, {"B", 1, 10, 0}, {"C", 4, 0.5, 0}});
  }
  bool Save(const DocHeader& h) {
    PrintContext printed{dkSalesOrder, QString()};
    const bool saved = DocSave(InboundKind(), Db(), *AppGlobal).Save(h, "张三", printed);
    if (saved) {
      EXPECT_EQ(printed.kind, dkInbound);
    }
    return saved;
  }
  // Saves a note of the lines (goods, quantity, price) against the purchase order.
  void SaveNote(const QString& number, const QString& order,
                const std::vector<std::tuple<QString, double, double>>& lines) {
    ScratchLines(InboundKind(), Db()).Clear();
    for (const auto& [code, qty, price] : lines) AddScratch(number, order, code, qty, price);
    ASSERT_TRUE(Save(Header(number, order)));
  }
  // The stored note back into the scratch table, as the list's "修改" loads it.
  void Load(const QString& number) { ScratchLines(InboundKind(), Db()).Reload(number); }
};

TEST_F(InboundSaveTest, ANoteRaisesStockAndSetsReceivedQuantitiesOverAllNotes) {
  SaveNote(kOther, "CG1", {{"A", 1, 2.5}});
  EXPECT_EQ(Progress("CG1", "A"), std::make_pair(1.0, 4.0));

  ScratchLines(InboundKind(), Db()).Clear();
  AddScratch(kNote, "", "A", 3, 2.5, "行备注");  // an imported line names no purchase order
  AddScratch(kNote, "CG1", "B", 1, 10);
  ASSERT_TRUE(Save(Header(kNote, "CG1")));

  EXPECT_EQ(Stock("A"), 14);
  EXPECT_EQ(Stock("B"), 11);
  EXPECT_EQ(Scalar("select sl from dd_rkhzb where ddbh=:n", {{"n", kNote}}).toDouble(), 4);
  EXPECT_EQ(Scalar("select je from dd_rkhzb where ddbh=:n", {{"n", kNote}}).toDouble(), 17.5);
  EXPECT_EQ(Scalar("select cgdh from dd_rkhzb where ddbh=:n", {{"n", kNote}}).toString(), "CG1");
  EXPECT_EQ(Progress("CG1", "A"), std::make_pair(4.0, 1.0));
  EXPECT_EQ(Progress("CG1", "B"), std::make_pair(1.0, 0.0));
  EXPECT_EQ(Progress("CG1", "C"), std::make_pair(0.0, 4.0));
  // Every stored line carries the note's remark, supplier and purchase order.
  EXPECT_EQ(Scalar("select count(*) from dd_rkmxb where ddbh=:n and bzsm='到货' and cgdh='CG1' "
                   "and khbh='20001' and drq='2024-01-15'",
                   {{"n", kNote}})
                .toInt(),
            2);

  // More received than ordered: nothing outstanding, never below 0.
  SaveNote("RK2401150003", "CG1", {{"B", 2, 10}});
  EXPECT_EQ(Progress("CG1", "B"), std::make_pair(3.0, 0.0));
}

TEST_F(InboundSaveTest, AReSaveMovesStockByTheDifference) {
  SaveNote(kNote, "CG1", {{"A", 5, 2.5}, {"C", 2, 0.5}});
  EXPECT_EQ(Stock("A"), 15);
  Load(kNote);
  Db().Execute("update dd_rkmxbls set sl=3 where spbh='A'");
  ASSERT_TRUE(Save(Header(kNote, "CG1")));
  EXPECT_EQ(Stock("A"), 13);  // net -2 against the first save
  EXPECT_EQ(Stock("C"), 12);
  EXPECT_EQ(Progress("CG1", "A"), std::make_pair(3.0, 2.0));
  EXPECT_EQ(Count("dd_rkmxb"), 2);
  EXPECT_EQ(Count("dd_rkhzb"), 1);
}

TEST_F(InboundSaveTest, LinesGoneFromTheNoteAreOutstandingAgainOnTheirPurchaseOrder) {
  AddPurchaseOrder("CG2", {{"A", 9, 2.5, 0}});
  SaveNote(kOther, "CG1", {{"C", 1, 0.5}});
  SaveNote(kNote, "CG1", {{"A", 3, 2.5}, {"B", 1, 10}, {"C", 2, 0.5}});
  EXPECT_EQ(Progress("CG1", "C"), std::make_pair(3.0, 1.0));

  // "删除一行" of C logs it; the save re-derives C from the other note alone.
  Load(kNote);
  ScratchLines lines(InboundKind(), Db());
  lines.LogDeleted(Scalar("select iid from dd_rkmxbls where spbh='C'").toLongLong(),
                   QDate(2024, 1, 15));
  lines.Delete(Scalar("select iid from dd_rkmxbls where spbh='C'").toLongLong());
  ASSERT_TRUE(Save(Header(kNote, "CG1")));
  EXPECT_EQ(Progress("CG1", "C"), std::make_pair(1.0, 3.0));
  EXPECT_EQ(Stock("C"), 11);

  // A source pick of another purchase order after "全部删除": nothing logged,
  // yet the first purchase order gives its lines back.
  Load(kNote);
  lines.Clear();
  AddScratch(kNote, "CG2", "A", 9, 2.5);
  ASSERT_TRUE(Save(Header(kNote, "CG2")));
  EXPECT_EQ(Progress("CG1", "A"), std::make_pair(0.0, 5.0));
  EXPECT_EQ(Progress("CG1", "B"), std::make_pair(0.0, 1.0));
  EXPECT_EQ(Progress("CG2", "A"), std::make_pair(9.0, 0.0));
  EXPECT_EQ(Stock("A"), 19);
  EXPECT_EQ(Stock("B"), 10);
}

TEST_F(InboundSaveTest, NoPurchaseOrderAndGoodsWithoutStockRowAreSavedQuietly) {
  AddGoods("X", "样品", 1, false);
  Db().Execute("insert into dd_cgmxb(cgdh,spbh,sl,yjsl,wjsl) values('','A',7,0,7)");
  SaveNote(kNote, "", {{"A", 2, 2.5}, {"X", 4, 1}});
  EXPECT_EQ(Stock("A"), 12);
  EXPECT_EQ(Scalar("select count(*) from dd_kcb where spbh='X'").toInt(), 0);
  EXPECT_EQ(Progress("", "A"), std::make_pair(0.0, 7.0));
  EXPECT_EQ(Progress("CG1", "A"), std::make_pair(0.0, 5.0));
  EXPECT_EQ(Count("dd_rkmxb"), 2);
}

TEST_F(InboundSaveTest, ABadDateLeavesNoteStockAndPurchaseOrderUnchanged) {
  SaveNote(kNote, "CG1", {{"A", 3, 2.5}});
  Load(kNote);
  Db().Execute("update dd_rkmxbls set sl=1");
  DocHeader h = Header(kNote, "CG1");
  h.date = "2024-13-40";
  EXPECT_THROW(Save(h), Refusal);
  EXPECT_EQ(Stock("A"), 13);
  EXPECT_EQ(Progress("CG1", "A"), std::make_pair(3.0, 2.0));
  EXPECT_EQ(Scalar("select sl from dd_rkmxb where ddbh=:n", {{"n", kNote}}).toDouble(), 3);
  EXPECT_EQ(Count("dd_rkhzb"), 1);

  for (const char* empty : {"date", "code", "name"}) {
    DocHeader missing = Header(kNote, "CG1");
    if (QString(empty) == "date") missing.date.clear();
    if (QString(empty) == "code") missing.partyCode.clear();
    if (QString(empty) == "name") missing.partyName.clear();
    try {
      Save(missing);
      ADD_FAILURE() << empty;
    } catch (const Refusal& r) {
      EXPECT_EQ(r.message(), QString(empty) == "date"   ? "日期不能为空！"
                             : QString(empty) == "code" ? "供货商编号不能为空！"
                                                        : "供货商名称不能为空！");
    }
  }
  EXPECT_EQ(Stock("A"), 13);
}

TEST_F(InboundSaveTest, AReSaveKeepsWhatTheReturnRecorded) {
  SaveNote(kNote, "CG1", {{"A", 5, 2.5}, {"B", 1, 10}});
  // The note's return: 2 of A at 2.4 (its save set these on the note).
  Db().Execute("insert into dd_rkhzbth(ddbh,cgdh,sl,je) values('JT1',:n,2,4.8)", {{"n", kNote}});
  Db().Execute("insert into dd_rkmxbth(ddbh,cgdh,spbh,sl,dj,je) values('JT1',:n,'A',2,2.4,4.8)",
               {{"n", kNote}});
  Db().Execute("update dd_rkmxb set thsl=2,thje=4.8 where spbh='A'");
  Db().Execute("update dd_rkhzb set thsl=2,thje=4.8");

  Load(kNote);
  ASSERT_TRUE(Save(Header(kNote, "CG1")));
  EXPECT_EQ(Scalar("select thsl from dd_rkmxb where spbh='A'").toDouble(), 2);
  EXPECT_DOUBLE_EQ(Scalar("select thje from dd_rkmxb where spbh='A'").toDouble(), 4.8);
  EXPECT_EQ(Scalar("select ifnull(thsl,0) from dd_rkmxb where spbh='B'").toDouble(), 0);
  EXPECT_EQ(Scalar("select thsl from dd_rkhzb").toDouble(), 2);
  EXPECT_DOUBLE_EQ(Scalar("select thje from dd_rkhzb").toDouble(), 4.8);
}

}  // namespace
