/*
 * Runs MasterStore for customers, suppliers and goods against a database holding a small category
 * tree. Insert takes a record's fields and a CategoryContext and writes the category's ancestors
 * into the record itself, which is what lets ApplySubtreeFilter and CountInSubtree find it from
 * any level above. For goods the store also keeps a stock row in dd_kcb, created, renamed and
 * deleted together with the item. Triggers that abort one of the two writes check that neither
 * table changes alone.
 */
#include <gtest/gtest.h>

#include "masterdata/Category.h"
#include "masterdata/MasterFixture.h"
#include "masterdata/MasterKinds.h"
#include "masterdata/MasterStore.h"
#include "platform/db/Query.h"
#include "shell/data/dbware.h"

namespace {

class StoreTest : public MasterFixture {
 protected:
  // 华北(1) > 北京(2) > 朝阳(3); 华南(4); a user category captioned "所有"(5).
  void SetUp() override {
    MasterFixture::SetUp();
    Transaction tr(Db());
    // The same ids go into all three category tables, so one CategoryContext fits a record of any
    // kind.
    for (const char* t : {"jf_qyb", "jf_qybgys", "jf_qybsp"}) {
      AddCategory(t, 1, 0, "华北");
      AddCategory(t, 2, 1, "北京");
      AddCategory(t, 3, 2, "朝阳");
      AddCategory(t, 4, 0, "华南");
      AddCategory(t, 5, 0, "所有");
    }
    tr.Commit();
  }
  // Caption and id of the category, then of its parent. The grandparent is not given, so Insert
  // has to find id 1 by itself.
  static CategoryContext Level3() { return {"朝阳", "3", "北京", "2"}; }
  // The root counts as its own parent, with id 0 in both places.
  static CategoryContext RootContext() { return {"所有", "0", "所有", "0"}; }

  // Leaves out the initials in pyzjh and the category columns, which Insert works out.
  QVariantMap Customer(const QString& code, const QString& name) {
    return {{"khbh", code},    {"khmc", name}, {"khdz", "路1号"}, {"lxr", "王"},
            {"lxdh", "010-1"}, {"bzsm", ""},   {"khyh", ""},      {"gszh", ""},
            {"gssh", ""},      {"czhm", ""},   {"zdkhbh", code}};
  }
  QVariantMap Goods(const QString& code, const QString& name) {
    return {{"spbh", code}, {"spmc", name}, {"xhgg", "M1"},   {"dw", "个"},
            {"jhdj", 1.5},  {"xsdj", 2.0},  {"bzsm", "备注"}, {"zdspbh", ""}};
  }
  // Reads the rows without an Open of its own, as ApplySubtreeFilter is expected to leave the
  // query open. Category 0 lists everything.
  QStringList Listed(const QString& table, int categoryId, const char* codeField) {
    Query q(&Db());
    ApplySubtreeFilter(q, table, categoryId);
    QStringList codes;
    for (q.First(); !q.Eof(); q.Next()) codes << q.AsString(codeField);
    return codes;
  }
};

TEST_F(StoreTest, ARecordAtLevelThreeCarriesItsAncestryAndIsListedUnderEveryAncestor) {
  MasterStore store(CustomerKind(), Db());
  store.Insert(Customer("80001", "北京销售"), Level3());
  Query q(&Db());
  q.SetSQL("select * from dd_khmcb");
  q.Open();
  EXPECT_EQ(q.AsString("lb"), "朝阳");
  // jiid is the category itself, fid its parent and fid2 its grandparent: 3, 2, 1.
  EXPECT_EQ(q.AsInteger("jiid"), 3);
  EXPECT_EQ(q.AsInteger("fid"), 2);
  EXPECT_EQ(q.AsInteger("fid2"), 1);
  // Levels above the top category are filled with 0, not null. Eight levels allow seven ancestors,
  // fid to fid7, so fid8 is not written.
  for (const char* f : {"fid3", "fid4", "fid5", "fid6", "fid7"}) EXPECT_EQ(q.AsInteger(f), 0) << f;
  EXPECT_TRUE(q.IsNull("fid8"));
  // One letter for each character's pinyin: bei jing xiao shou gives bjxs.
  EXPECT_EQ(q.AsString("pyzjh"), "bjxs");

  for (int id : {0, 1, 2, 3}) EXPECT_EQ(Listed("dd_khmcb", id, "khbh"), QStringList{"80001"}) << id;
  EXPECT_TRUE(Listed("dd_khmcb", 4, "khbh").isEmpty());
  // A category captioned like the root filters as any other category.
  EXPECT_TRUE(Listed("dd_khmcb", 5, "khbh").isEmpty());
  EXPECT_EQ(store.CountInSubtree(1), 1);
  EXPECT_EQ(store.CountInSubtree(4), 0);
}

TEST_F(StoreTest, ARecordFiledUnderTheRootHasZeroAncestry) {
  MasterStore store(SupplierKind(), Db());
  store.Insert({{"gysbh", "90001"}, {"gysmc", "客户"}}, RootContext());
  EXPECT_EQ(Scalar("select lb from dd_gysmcb").toString(), "所有");
  EXPECT_EQ(Scalar("select jiid+fid+fid2+fid3+fid4+fid5+fid6+fid7 from dd_gysmcb").toInt(), 0);
  EXPECT_EQ(Scalar("select pyzjh from dd_gysmcb").toString(), "kh");
  EXPECT_EQ(Listed("dd_gysmcb", 0, "gysbh"), QStringList{"90001"});
  EXPECT_TRUE(Listed("dd_gysmcb", 1, "gysbh").isEmpty());
}

TEST_F(StoreTest, WithoutACategoryNothingIsWritten) {
  MasterStore store(CustomerKind(), Db());
  // An empty context means no category was chosen and is refused, unlike the root, whose id 0 is a
  // valid place.
  EXPECT_THROW(store.Insert(Customer("1", "x"), CategoryContext{}), DbError);
  EXPECT_EQ(Count("dd_khmcb"), 0);
}

TEST_F(StoreTest, UpdateKeepsTheCategoryAndTakesEveryField) {
  MasterStore store(CustomerKind(), Db());
  store.Insert(Customer("A1", "甲"), Level3());
  // Codes are compared whole but without regard to case, so a1 finds A1 and A does not.
  EXPECT_TRUE(store.CodeExists("a1"));
  EXPECT_FALSE(store.CodeExists("A"));
  QVariantMap changed = Customer("A1", "北京销售");
  changed["zdkhbh"] = "";
  changed["lxr"] = "O'Neil";
  // Takes no context, so jiid must still be 3 afterwards; the initials follow the new name.
  store.Update(changed);
  // In SQL a null makes the whole concatenation null, so this also shows that the cleared zdkhbh
  // is stored as empty text.
  EXPECT_EQ(
      Scalar("select khmc||'|'||pyzjh||'|'||lxr||'|'||zdkhbh||'|'||jiid from dd_khmcb").toString(),
      "北京销售|bjxs|O'Neil||3");
}

TEST_F(StoreTest, NewGoodsComeWithTheirStockRow) {
  MasterStore store(GoodsKind(), Db());
  store.Insert(Goods("80001", "订单"), {"北京", "2", "华北", "1"});
  Query q(&Db());
  q.SetSQL("select * from dd_kcb");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString("spbh"), "80001");
  EXPECT_EQ(q.AsString("sppyzjh"), "dd");
  EXPECT_EQ(q.AsString("dw"), "个");
  // The quantity, state and limits are not among the fields passed in; they are what a new stock
  // row starts with.
  EXPECT_EQ(q.AsFloat("kcsl"), 0);
  EXPECT_EQ(q.AsString("kczt"), "正常");
  EXPECT_EQ(q.AsFloat("sx"), 50);
  EXPECT_EQ(q.AsFloat("xx"), 10);
  EXPECT_EQ(q.AsFloat("qcsl"), 0);
  EXPECT_EQ(Scalar("select jhdj from dd_spmcb").toDouble(), 1.5);

  // An update renames the stock row and leaves its figures.
  Db().Execute("update dd_kcb set kcsl=7");
  QVariantMap changed = Goods("80001", "客户");
  changed["dw"] = "箱";
  store.Update(changed);
  // kcsl is a real column, so SQLite turns 7 into the text 7.0.
  EXPECT_EQ(Scalar("select spmc||sppyzjh||dw||kcsl from dd_kcb").toString(), "客户kh箱7.0");
}

TEST_F(StoreTest, ACodeThatHasAStockRowGetsNoSecondOne) {
  // A stock row left behind for the code (its quantity and limits are kept).
  Db().Execute("insert into dd_kcb(spbh,spmc,kcsl,sx,xx,kczt) values('g1','旧',5,80,20,'正常')");
  MasterStore store(GoodsKind(), Db());
  // G1 matches the stored g1 despite its case, so that row is taken over: it gets the new name and
  // keeps 5 and 80 instead of 0 and 50.
  store.Insert(Goods("G1", "新品"), Level3());
  EXPECT_EQ(Count("dd_kcb"), 1);
  EXPECT_EQ(Scalar("select spmc||kcsl||sx from dd_kcb").toString(), "新品5.080.0");
}

TEST_F(StoreTest, AGoodsItemIsNeverStoredWithoutItsStockRow) {
  Db().Execute(
      "create trigger nostock before insert on dd_kcb begin select raise(abort,'full'); end");
  MasterStore store(GoodsKind(), Db());
  EXPECT_THROW(store.Insert(Goods("G1", "x"), Level3()), DbError);
  EXPECT_EQ(Count("dd_spmcb"), 0);
}

TEST_F(StoreTest, DeletingGoodsTakesTheirStockRowsAllOrNothing) {
  MasterStore store(GoodsKind(), Db());
  for (const char* c : {"G1", "G2", "G3"}) store.Insert(Goods(c, "x"), Level3());
  // DeleteGoods wants each code paired with the iid of its goods row, looked up here.
  auto rows = [&](std::initializer_list<const char*> codes) {
    std::vector<std::pair<QString, qint64>> r;
    for (const char* c : codes)
      r.push_back({c, Scalar("select iid from dd_spmcb where spbh=:c", {{"c", c}}).toLongLong()});
    return r;
  };
  Db().Execute(
      "create trigger keepg3 before delete on dd_spmcb when old.spbh='G3' "
      "begin select raise(abort,'locked'); end");
  // G1 comes before the locked G3, so its goods and stock rows must come back when G3 fails.
  EXPECT_THROW(store.DeleteGoods(rows({"G1", "G3"})), DbError);
  EXPECT_EQ(Count("dd_spmcb"), 3);
  EXPECT_EQ(Count("dd_kcb"), 3);
  store.DeleteGoods(rows({"G1", "G2"}));
  EXPECT_EQ(Scalar("select group_concat(spbh) from dd_spmcb").toString(), "G3");
  EXPECT_EQ(Scalar("select group_concat(spbh) from dd_kcb").toString(), "G3");
}

TEST_F(StoreTest, UnitsAndStockQuantity) {
  MasterStore store(GoodsKind(), Db());
  QVariantMap g = Goods("G1", "x");
  store.Insert(g, Level3());
  g["spbh"] = "G2";
  g["dw"] = "箱";
  store.Insert(g, Level3());
  EXPECT_EQ(MasterStore::GoodsUnits(Db()).size(), 2);
  Db().Execute("update dd_kcb set kcsl=12.5 where spbh='G2'");
  // The code is matched without regard to case, and an unknown code gives 0 rather than an error.
  EXPECT_EQ(MasterStore::StockQuantity(Db(), "g2"), 12.5);
  EXPECT_EQ(MasterStore::StockQuantity(Db(), "none"), 0);
}

}  // namespace
