// The receipt and payment dialogs: fresh entries, the save's checks and row
// format, the party search and the summary texts with their picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "MoneyFixture.h"
#include "finance/MoneyEntryStore.h"
#include "finance/MoneyRegister.h"
#include "finance/ui/dczyxx.h"
#include "finance/ui/xzsr.h"
#include "finance/ui/xzzc.h"
#include "masterdata/ui/TreePickForm.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGridEh.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"

namespace {

class MoneyEntryTest : public MoneyFixture {
 protected:
  static void Fill(TMoneyEntryForm& d, const QString& summary, const QString& amount,
                   const QString& code, const QString& name = {}, const QString& phone = {}) {
    d.Edit1->setText(summary);
    d.Edit2->setText(amount);
    d.Edit4->setText(code);
    d.Edit5->setText(name);
    d.Edit7->setText(phone);
  }
  static QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  static void ExpectFresh(const TMoneyEntryForm& d, const QString& number) {
    EXPECT_EQ(d.edjh->text(), number);
    for (const QLineEdit* e : {d.Edit1, d.Edit2, d.Edit4, d.Edit5, d.Edit7, d.Edit6})
      EXPECT_TRUE(e->text().isEmpty()) << e->text().toStdString();
    EXPECT_EQ(d.Edit3->text(), Day(QDate::currentDate()));
    EXPECT_EQ(d.ComboBox5->currentText(), "现金");
  }
};

TEST_F(MoneyEntryTest, TwoReceiptsInOneVisitAreNumberedOnAndShareOneSummaryText) {
  TFormxzsr dialog(nullptr);
  int saves = 0;
  dialog.OnSaved = [&] { ++saves; };
  dialog.iniClick();
  EXPECT_EQ(dialog.windowTitle(), "新增收入");
  EXPECT_EQ(dialog.GroupBox1->title(), "客户信息（必填）");
  ExpectFresh(dialog, TodayStem() + "00001");
  // The pick list "付款方式" in text order; the field says "现金" all the same.
  EXPECT_EQ(Items(dialog.ComboBox5), (QStringList{"支票", "转账"}));

  Fill(dialog, "货款", "1200.5", "80001", "华东机电", "021-1");
  dialog.ComboBox5->setCurrentText("转账");
  dialog.Edit6->setText("SG-7");
  dialog.Edit3->setText("2025-12-31");  // any date; the number keeps the day of entry
  dialog.BitBtn1Click();
  ExpectFresh(dialog, TodayStem() + "00002");

  // A party typed by hand, a negative amount and a settlement typed in.
  Fill(dialog, "货款", "-30", "K9");
  dialog.ComboBox5->setCurrentText("微信");
  dialog.BitBtn1Click();
  ExpectFresh(dialog, TodayStem() + "00003");
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"数据保存成功！", "数据保存成功！"}));

  const QString first = TodayStem() + "00001", second = TodayStem() + "00002";
  EXPECT_EQ(Count("dd_hkb"), 2);
  for (const QString& n : {first, second}) {
    EXPECT_EQ(EntryValue(n, "bz").toString(), "应收款");
    EXPECT_EQ(EntryValue(n, "czy").toString(), "admin");  // the user code, not the name
    EXPECT_EQ(EntryValue(n, "qkdh").toString(), "");
    EXPECT_EQ(EntryValue(n, "bzsm").toString(), "");
    EXPECT_EQ(EntryValue(n, "zy").toString(), "货款");
  }
  EXPECT_EQ(EntryValue(first, "hkje").toDouble(), 1200.5);
  EXPECT_EQ(EntryValue(first, "djrq").toString(), "2025-12-31");
  EXPECT_EQ(EntryValue(first, "skfs").toString(), "转账");
  EXPECT_EQ(EntryValue(first, "sgdh").toString(), "SG-7");
  EXPECT_EQ(EntryValue(first, "khmc").toString(), "华东机电");
  EXPECT_EQ(EntryValue(first, "lxdh").toString(), "021-1");
  EXPECT_EQ(EntryValue(second, "khbh").toString(), "K9");
  EXPECT_EQ(EntryValue(second, "khmc").toString(), "");
  EXPECT_EQ(EntryValue(second, "hkje").toDouble(), -30);
  EXPECT_EQ(EntryValue(second, "skfs").toString(), "微信");
  EXPECT_EQ(EntryValue(second, "djrq").toString(), Day(QDate::currentDate()));
  EXPECT_EQ(Count("x_zyb"), 1);
}

TEST_F(MoneyEntryTest, APaymentIsStoredForTheSupplier) {
  TFormxzzc dialog(nullptr);
  dialog.iniClick();
  EXPECT_EQ(dialog.windowTitle(), "新增支出");
  EXPECT_EQ(dialog.GroupBox1->title(), "供应商信息（必填）");
  Fill(dialog, "材料款", "88", "90001", "华南钢材");
  dialog.BitBtn1Click();
  const QString number = TodayStem() + "00001";
  EXPECT_EQ(EntryValue(number, "bz").toString(), "应付款");
  EXPECT_EQ(EntryValue(number, "khbh").toString(), "90001");
  EXPECT_EQ(EntryValue(number, "skfs").toString(), "现金");
}

// 保存 with a code and no name stores the code's name, as Enter in the code
// field fills it, so the register's name filter finds the entry; a name
// typed stays as typed, a code of no record keeps its empty name.
TEST_F(MoneyEntryTest, AnEntrySavedByItsCodeAloneCarriesTheCodesName) {
  struct Case {
    bool receipt;
    const char* code;
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {{true, "80002", "", "华北五金"},
                        {true, "80001", "自填", "自填"},
                        {true, "K9", "", ""},
                        {false, "90002", "", "西部电缆"},
                        {false, "80002", "", ""},
                        {false, "90001", "另名", "另名"}};
  int serial = 0;
  for (const Case& c : cases) {
    std::unique_ptr<TMoneyEntryForm> dialog;
    if (c.receipt)
      dialog = std::make_unique<TFormxzsr>(nullptr);
    else
      dialog = std::make_unique<TFormxzzc>(nullptr);
    dialog->iniClick();
    Fill(*dialog, "货款", "10", c.code, c.typed);
    dialog->BitBtn1Click();
    const QString number = TodayStem() + QStringLiteral("%1").arg(++serial, 5, 10, QChar('0'));
    EXPECT_EQ(EntryValue(number, "khmc").toString(), c.stored) << c.code;
    EXPECT_EQ(EntryValue(number, "khbh").toString(), c.code);
  }
  Query list(&Db());
  OpenMoneyList(list, ReceiptKind(), MoneyConditions({"华北", "", ""}));
  EXPECT_EQ(list.RecordCount(), 1);
}

TEST_F(MoneyEntryTest, TheChecksComeInOrderAndWriteNothing) {
  struct Case {
    const char* summary;
    const char* date;
    const char* code;
    const char* amount;
    const char* receiptMessage;
    const char* paymentMessage;
  };
  const Case cases[] = {
      {"", "", "", "", "摘要不能为空！", "摘要不能为空！"},
      {"货款", "", "", "", "登记日期不能为空！", "登记日期不能为空！"},
      {"货款", "2026-03-05", "", "", "客户编号不能为空！", "供应商编号不能为空！"},
      {"货款", "2026-03-05", "80001", "", "收入金额不能为空！", "支出金额不能为空！"},
      {"货款", "2026-02-30", "80001", "5", "“2026-02-30”不是有效的日期，请按 yyyy-MM-dd 输入！",
       nullptr},
      {"货款", "2026-03-05", "80001", "5元", "“5元”不是有效的数字！", nullptr},
  };
  for (const bool receipt : {true, false}) {
    std::unique_ptr<TMoneyEntryForm> dialog;
    if (receipt)
      dialog = std::make_unique<TFormxzsr>(nullptr);
    else
      dialog = std::make_unique<TFormxzzc>(nullptr);
    dialog->iniClick();
    for (const Case& c : cases) {
      dialogs_.ClearBoxes();
      Fill(*dialog, c.summary, c.amount, c.code);
      dialog->Edit3->setText(c.date);
      dialog->BitBtn1Click();
      const char* message = receipt || !c.paymentMessage ? c.receiptMessage : c.paymentMessage;
      EXPECT_EQ(dialogs_.Texts(), QStringList{QString::fromUtf8(message)}) << message;
      EXPECT_EQ(dialog->Edit1->text(), c.summary);  // the fields stay for a correction
    }
    EXPECT_EQ(dialog->focusWidget(), dialog->Edit2);
  }
  // An amount beyond what the database keeps exactly is refused like a bad text.
  TFormxzsr dialog(nullptr);
  dialog.iniClick();
  Fill(dialog, "货款", "1e16", "80001");
  dialogs_.ClearBoxes();
  dialog.BitBtn1Click();
  ASSERT_EQ(dialogs_.Texts().size(), 1);
  EXPECT_TRUE(dialogs_.LastText().startsWith("“1e16”")) << dialogs_.LastText().toStdString();
  EXPECT_EQ(Count("dd_hkb"), 0);
  EXPECT_EQ(Count("x_zyb"), 0);

  // The missing party code takes the focus.
  Fill(dialog, "货款", "5", "");
  dialog.BitBtn1Click();
  EXPECT_EQ(dialog.focusWidget(), dialog.Edit4);
}

// Money is kept in cents: a third decimal is refused, naming the field, before
// anything is written; an amount that cents hold is stored whatever its form.
TEST_F(MoneyEntryTest, AnAmountBeyondCentsIsRefusedNamingTheField) {
  MoneyEntryStore store(Db());
  for (const MoneyEntryKind* kind : {&ReceiptKind(), &PaymentKind()}) {
    for (const char* amount : {"12.345", "0.001", "-7.125", "1.5e-3", "12.3450"}) {
      try {
        store.Save(*kind, {"CW1", "货款", amount, "2026-03-05", "现金", "", "80001", "", ""},
                   "admin");
        ADD_FAILURE() << amount;
      } catch (const MoneyEntryRefusal& r) {
        EXPECT_EQ(r.Field(), MoneyEntryField::Amount);
        EXPECT_EQ(r.message(), QString("%1“%2”超过两位小数，金额只记到分！")
                                   .arg(kind->amountCaption, QString::fromUtf8(amount)));
      }
    }
  }
  EXPECT_EQ(Count("dd_hkb"), 0);
  EXPECT_EQ(Count("x_zyb"), 0);
  const std::pair<const char*, double> kept[] = {
      {"12.34", 12.34}, {"12.340", 12.34}, {"-0.01", -0.01},
      {"1e3", 1000},    {"0.1", 0.1},      {"1234567890123.45", 1234567890123.45}};
  for (const auto& [amount, value] : kept) {
    const qint64 iid = store.Save(
        ReceiptKind(), {"CW2", "货款", amount, "2026-03-05", "现金", "", "80001", "", ""}, "admin");
    EXPECT_EQ(store.Entry(iid)->amount, value) << amount;
  }

  // The dialog shows the refusal and puts the focus on the amount.
  TFormxzzc dialog(nullptr);
  dialog.iniClick();
  Fill(dialog, "材料款", "12.345", "90001", "华南钢材");
  dialog.Edit1->setFocus();
  dialogs_.ClearBoxes();
  dialog.BitBtn1Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"支出金额“12.345”超过两位小数，金额只记到分！"});
  EXPECT_EQ(dialog.focusWidget(), dialog.Edit2);
  EXPECT_EQ(dialog.Edit2->text(), "12.345");  // kept for the correction
  EXPECT_EQ(Scalar("select count(*) from dd_hkb where bz='应付款'").toInt(), 0);
}

TEST_F(MoneyEntryTest, ThePartySearchTakesOneHitPicksAmongSeveralAndLeavesATypedParty) {
  TFormxzsr receipt(nullptr);
  receipt.iniClick();
  // Initials by substring: one hit is taken at once.
  receipt.Edit4->setText("hd");
  receipt.BitBtn5Click();
  EXPECT_EQ(receipt.Edit4->text(), "80001");
  EXPECT_EQ(receipt.Edit5->text(), "华东机电");
  EXPECT_EQ(receipt.Edit7->text(), "021-1");
  EXPECT_EQ(receipt.focusWidget(), receipt.Edit7);

  // The code by prefix: several hits show the customer picker.
  receipt.Edit4->setText("800");
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TTreePickForm*>(d);
    EXPECT_EQ(picker->List().RecordCount(), 2);
    EXPECT_TRUE(picker->List().Locate("khbh", "80002"));
    return kPickChosen;
  });
  receipt.BitBtn5Click();
  EXPECT_EQ(receipt.Edit5->text(), "华北五金");
  EXPECT_EQ(receipt.Edit7->text(), "010-2");

  // No hit: the typed code stays and the name is asked for.
  receipt.Edit4->setText("K77");
  receipt.Edit5->clear();
  receipt.BitBtn5Click();
  EXPECT_EQ(receipt.Edit4->text(), "K77");
  EXPECT_EQ(receipt.focusWidget(), receipt.Edit5);

  // Payments search the suppliers, the name by substring.
  TFormxzzc payment(nullptr);
  payment.iniClick();
  payment.Edit4->setText("钢");
  payment.BitBtn5Click();
  EXPECT_EQ(payment.Edit4->text(), "90001");
  EXPECT_EQ(payment.Edit5->text(), "华南钢材");
  EXPECT_TRUE(dialogs_.AllUsed());
}

// Enter as in the document editors: on through the fields to 保存, which
// Enter then presses; in the code field it runs the party search, so a typed
// code brings its name along.
TEST_F(MoneyEntryTest, EnterRunsThePartySearchAndWalksTheFieldsToSave) {
  TFormxzsr dialog(nullptr);
  dialog.iniClick();
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  auto enterIn = [](QWidget* w) {
    w->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    return QApplication::focusWidget();
  };
  const std::pair<QWidget*, QWidget*> hops[] = {
      {dialog.Edit1, dialog.Edit2},
      {dialog.Edit2, dialog.Edit3->Edit()},
      {dialog.Edit3->Edit(), dialog.ComboBox5},
      {dialog.ComboBox5, dialog.Edit6},
      {dialog.Edit6, dialog.Edit4},
      {dialog.Edit5, dialog.Edit7},
      {dialog.Edit7, dialog.BitBtn1},
  };
  for (const auto& [from, to] : hops) {
    QWidget* now = enterIn(from);
    EXPECT_TRUE(now == to || (now && now->focusProxy() == to) || (to && to->focusProxy() == now))
        << from->metaObject()->className();
  }
  EXPECT_EQ(Count("dd_hkb"), 0);  // no field's Enter presses a button

  // The code field: no hit asks for the name, one hit is taken and the phone
  // is next, several show the picker.
  dialog.Edit4->setText("K77");
  EXPECT_EQ(enterIn(dialog.Edit4), dialog.Edit5);
  EXPECT_EQ(dialog.Edit4->text(), "K77");
  dialog.Edit4->setText("800");
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_TRUE(qobject_cast<TTreePickForm*>(d)->List().Locate("khbh", "80002"));
    return kPickChosen;
  });
  EXPECT_EQ(enterIn(dialog.Edit4), dialog.Edit7);
  EXPECT_EQ(dialog.Edit5->text(), "华北五金");
  dialog.Edit4->setText("hd");
  EXPECT_EQ(enterIn(dialog.Edit4), dialog.Edit7);
  EXPECT_EQ(dialog.Edit4->text(), "80001");
  EXPECT_EQ(dialog.Edit5->text(), "华东机电");

  // On to 保存, and Enter there saves the entry with the party's name.
  dialog.Edit1->setText("货款");
  dialog.Edit2->setText("88");
  EXPECT_EQ(enterIn(dialog.Edit7), dialog.BitBtn1);
  enterIn(dialog.BitBtn1);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"数据保存成功！"});
  EXPECT_EQ(EntryValue(TodayStem() + "00001", "khmc").toString(), "华东机电");
  EXPECT_TRUE(dialogs_.AllUsed());
}

// Behind another program's read the entry's commit fails: the dialog says so
// in the program's words, stores nothing and keeps the entry as typed; the
// same click saves it once the other program lets go.
TEST_F(MoneyEntryTest, AnEntryWhoseCommitFailsStaysAsTypedForTheSameClick) {
  TFormxzsr dialog(nullptr);
  int saves = 0;
  dialog.OnSaved = [&] { ++saves; };
  dialog.iniClick();
  const QString number = dialog.edjh->text();
  Fill(dialog, "货款", "1200.5", "80001", "华东机电", "021-1");
  BehindOtherProgramsRead(Db().Path(), [&] { dialog.BitBtn1Click(); });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Save)});
  EXPECT_EQ(Count("dd_hkb"), 0);
  EXPECT_EQ(Count("x_zyb"), 0);
  EXPECT_EQ(saves, 0);
  const QStringList typed{number, "货款", "1200.5", "80001", "华东机电", "021-1"};
  EXPECT_EQ(QStringList({dialog.edjh->text(), dialog.Edit1->text(), dialog.Edit2->text(),
                         dialog.Edit4->text(), dialog.Edit5->text(), dialog.Edit7->text()}),
            typed);

  dialogs_.ClearBoxes();
  dialog.BitBtn1Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"数据保存成功！"});
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(EntryValue(number, "hkje").toDouble(), 1200.5);
}

// Another program's lock that comes just after the commit keeps out only the
// reads that follow (the register's list, the next number): the box says the
// entry was saved and what was not read, its fields are empty, so a second
// click stores nothing; the next save reads its number first.
TEST_F(MoneyEntryTest, ALockJustAfterTheCommitSaysSavedAndStoresNothingTwice) {
  TFormxzsr dialog(nullptr);
  std::optional<OtherProgram> holder;
  dialog.OnSaved = [&] {
    holder.emplace(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
  };
  dialog.iniClick();
  const QString number = dialog.edjh->text();
  Fill(dialog, "货款", "1200.5", "80001", "华东机电", "021-1");
  dialog.BitBtn1Click();
  holder.reset();
  EXPECT_EQ(dialogs_.Texts(), QStringList{QStringLiteral("数据保存成功！\n") +
                                          LockedText(QStringLiteral("下一笔的单号没有读出。"),
                                                     QStringLiteral("再保存时会先读出单号。"))});
  EXPECT_EQ(Count("dd_hkb"), 1);
  EXPECT_EQ(EntryValue(number, "hkje").toDouble(), 1200.5);
  for (const QLineEdit* e : {dialog.edjh, dialog.Edit1, dialog.Edit2, dialog.Edit4})
    EXPECT_TRUE(e->text().isEmpty()) << e->text().toStdString();

  dialogs_.ClearBoxes();
  dialog.OnSaved = nullptr;
  dialog.BitBtn1Click();  // the same click again: nothing typed, nothing stored
  EXPECT_EQ(Count("dd_hkb"), 1);
  EXPECT_EQ(dialogs_.Texts().size(), 1);

  dialogs_.ClearBoxes();
  Fill(dialog, "货款", "10", "80001");
  dialog.BitBtn1Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"数据保存成功！"});
  EXPECT_EQ(Count("dd_hkb"), 2);
  EXPECT_EQ(Scalar("select count(distinct zddh) from dd_hkb where zddh<>''").toInt(), 2);
}

TEST_F(MoneyEntryTest, TheSummaryChoiceKeepsReplacesOrOpensThePicker) {
  Db().Execute("insert into x_zyb(zymc) values('货款'),('预付货款'),('运费')");
  TFormxzsr dialog(nullptr);
  dialog.iniClick();
  dialog.Edit1->setText("杂");
  dialog.BitBtn4Click();  // no hit
  EXPECT_EQ(dialog.Edit1->text(), "杂");
  dialog.Edit1->setText("运");
  dialog.BitBtn4Click();  // one hit
  EXPECT_EQ(dialog.Edit1->text(), "运费");

  // Several: "返回" keeps the text, "选择" takes the current row.
  dialog.Edit1->setText("货款");
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TFormdczyxx*>(d);
    EXPECT_EQ(picker->windowTitle(), "摘要信息查询");
    EXPECT_EQ(picker->DBGrid1->GetDataSet()->RecordCount(), 2);
    picker->BitBtn2Click();
    return picker->result();
  });
  dialog.BitBtn4Click();
  EXPECT_EQ(dialog.Edit1->text(), "货款");
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TFormdczyxx*>(d);
    EXPECT_TRUE(picker->DBGrid1->GetDataSet()->Locate("zymc", "预付货款"));
    picker->DBGrid1DblClick();
    return picker->result();
  });
  dialog.BitBtn4Click();
  EXPECT_EQ(dialog.Edit1->text(), "预付货款");
  EXPECT_FALSE(dialog.SummaryTexts().Active());

  // With an empty field every text is a choice.
  dialog.Edit1->clear();
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_EQ(qobject_cast<TFormdczyxx*>(d)->DBGrid1->GetDataSet()->RecordCount(), 3);
    return 7;
  });
  dialog.BitBtn4Click();
  // "删除" forgets the current text without asking; "选择" on a list that
  // "查询" emptied clears the field.
  dialog.Edit1->setText("款");
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TFormdczyxx*>(d);
    Query& texts = *picker->DBGrid1->GetDataSet();
    EXPECT_TRUE(texts.Locate("zymc", "预付货款"));
    picker->BitBtn3Click();
    EXPECT_EQ(texts.RecordCount(), 1);
    picker->Edit1->setText("没有");
    picker->spSkinButton1Click();
    EXPECT_TRUE(texts.IsEmpty());
    picker->BitBtn3Click();     // nothing to delete
    picker->DBGrid1DblClick();  // nothing to choose
    EXPECT_EQ(picker->result(), 0);
    picker->BitBtn1Click();
    return picker->result();
  });
  dialog.BitBtn4Click();
  EXPECT_EQ(dialog.Edit1->text(), "");
  EXPECT_EQ(
      Scalar("select group_concat(zymc) from (select zymc from x_zyb order by iid)").toString(),
      "货款,运费");
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_TRUE(dialogs_.AllUsed());
}

// Behind another program's exclusive lock the dialog's 选择 says the search
// was not done and keeps the typed summary; the summary picker's 查询 says in
// the picker and in one box what it did not read, and reads it on its next
// click; its 删除 says the delete and deletes nothing.
TEST_F(MoneyEntryTest, TheSummaryChoiceBehindTheLockSaysTheSearchOrWhatWasNotRead) {
  Db().Execute("insert into x_zyb(zymc) values('货款'),('预付货款')");
  TFormxzsr dialog(nullptr);
  dialog.iniClick();
  dialog.Edit1->setText("货");
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    dialog.BitBtn4->click();
  }
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Search)});
  EXPECT_EQ(dialog.Edit1->text(), "货");

  dialogs_.ClearBoxes();
  dialogs_.OnExec([&](QDialog* d) {
    auto* picker = qobject_cast<TFormdczyxx*>(d);
    Query& texts = *picker->DBGrid1->GetDataSet();
    {
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      picker->spSkinButton1->click();
    }
    const QString unread = LockedReadsText({Undone::List}, QStringLiteral("请点击“查询”"));
    EXPECT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
    EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
    auto* line = picker->findChild<QLabel*>("UnreadLine");
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->text(), unread);
    picker->spSkinButton1->click();
    EXPECT_TRUE(line->isHidden());
    EXPECT_EQ(texts.RecordCount(), 2);

    dialogs_.ClearBoxes();
    BehindOtherProgramsRead(Db().Path(), [&] { picker->BitBtn3->click(); });
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Delete)});
    EXPECT_EQ(texts.RecordCount(), 2);
    picker->BitBtn2->click();
    return picker->result();
  });
  dialog.BitBtn4->click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(dialog.Edit1->text(), "货");
  EXPECT_EQ(Count("x_zyb"), 2);
}

TEST_F(MoneyEntryTest, TheStoreReadsAnEntryBackAndDeletesItAlone) {
  MoneyEntryStore store(Db());
  const qint64 iid = store.Save(
      PaymentKind(),
      {"CW2603050001", "运费", "12.5", "2026-03-05", "转账", "SG", "90002", "西部电缆", "028-8"},
      "u7");
  Db().Execute("insert into dd_hkb(zddh,qkdh,hkje,bz) values('CW0','CG0001',5,'应付款')");
  const std::optional<MoneyEntry> e = store.Entry(iid);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->number, "CW2603050001");
  EXPECT_EQ(e->date, QDate(2026, 3, 5));
  EXPECT_EQ(e->amount, 12.5);
  EXPECT_EQ(e->enteredBy, "u7");
  EXPECT_EQ(e->bz, "应付款");
  EXPECT_EQ(e->partyCode, "90002");
  EXPECT_EQ(e->settlement, "转账");
  EXPECT_EQ(e->manualNo, "SG");
  store.Delete(iid);
  EXPECT_FALSE(store.Entry(iid));
  EXPECT_EQ(Count("dd_hkb"), 1);
}

}  // namespace
