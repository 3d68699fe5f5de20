#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <limits>

#include "platform/db/Query.h"
#include "platform/grid/DataSetModel.h"
#include "platform/grid/ShownTextMatch.h"

namespace {

// Stored values of every kind a list holds (a column without a type keeps
// each as given), the awkward ones among them: letter case beyond ASCII,
// letters that fold to ASCII, a byte order mark, broken UTF-8, numbers in
// every form their shown text takes.
class ShownTextMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    conn_.Create(dir_.filePath("match.db"));
    conn_.Execute("create table t (v)");
    const std::vector<QVariant> values{QString("DD2612150137"),
                                       QString("m9X95"),
                                       QString("螺丝刀M6 ×10"),
                                       QString::fromUtf8("\u212Aelvin"),  // KELVIN SIGN folds to k
                                       QString::fromUtf8("ſtraße"),
                                       QString::fromUtf8("İstanbul"),
                                       QString::fromUtf8("ＡＢＣ"),

                                       QString::fromUtf8("😀x"),
                                       QString(""),
                                       QString(" 12.50 "),
                                       QString("1e-7"),
                                       QString("INF"),
                                       QString::fromUtf8("a\0b", 3),
                                       0,
                                       -7,
                                       123456789012LL,
                                       1.5,
                                       -0.125,
                                       1e-7,
                                       1.23e20,
                                       2.675,
                                       0.1 + 0.2,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       QVariant()};
    for (const QVariant& v : values) conn_.Execute("insert into t values (:v)", {{"v", v}});
    // Broken, cut, overlong and surrogate sequences and a byte order mark, as
    // blobs and as texts.
    for (const char* bytes : {"ff616263", "6162e89e", "c0af4b", "eda08078", "efbbbf626f6d",
                              "efbbbfefbbbf6162", "e89eba"})
      conn_.Execute(QStringLiteral("insert into t values (x'%1'), (cast(x'%1' as text))")
                        .arg(QLatin1String(bytes)));
    list_.SetSQL("select v from t order by rowid");
    list_.Open();
    model_.SetDataSet(&list_);
    model_.SetColumns({GridColumn("v", "plain"), GridColumn("v", "cents").Format("0.00"),
                       GridColumn("v", "whole").Format("0"), GridColumn("nofield", "none")});
  }

  QTemporaryDir dir_;
  Connection conn_;
  Query list_{&conn_};
  DataSetModel model_;
};

TEST_F(ShownTextMatchTest, AnswersAsTheShownTextContainsTheTextLetterCaseAside) {
  // A byte order mark, a replacement character and an emoji among them.
  QStringList texts = QString::fromUtf8(
                          "k|K|S|ss|i|İ|ａ|螺丝|m6|E-7|e|inf|-|.5|12.5|12.50|\uFEFF|\uFFFD|😀|"
                          "0.13|2.68|x|0|ELVIN|没有这个")
                          .split('|');
  // Each cell's own shown text, whole and as its first two letters in upper case.
  for (int r = 0; r < list_.RecordCount(); ++r)
    for (int c = 0; c < 3; ++c) {
      const QString shown = model_.CellText(r, c);
      if (shown.isEmpty()) continue;
      texts << shown << shown.left(2).toUpper();
    }
  int hits = 0;
  for (const QString& text : texts) {
    const ShownTextMatch match(model_, text);
    sqlite3_stmt* stmt = conn_.Prepare("select v from t order by rowid");
    const StepRow row(stmt);
    for (int r = 0; sqlite3_step(stmt) == SQLITE_ROW; ++r)
      for (int c = 0; c < 4; ++c) {
        // A column without a field has nothing to look at.
        const bool shownHas =
            model_.FieldOf(c) >= 0 && model_.CellText(r, c).contains(text, Qt::CaseInsensitive);
        EXPECT_EQ(match.Has(row, c), shownHas)
            << "text \"" << text.toStdString() << "\" row " << r << " column " << c << " shown \""
            << model_.CellText(r, c).toStdString() << "\"";
        hits += shownHas;
      }
    sqlite3_reset(stmt);
  }
  EXPECT_GT(hits, 100);  // the table has both answers in plenty
}

// Whatever a number shows in any format, each of its characters is one a
// search looks for in numbers.
TEST_F(ShownTextMatchTest, ANumbersShownTextHoldsOnlyWhatASearchLooksForInNumbers) {
  for (int r = 0; r < list_.RecordCount(); ++r)
    for (int c = 0; c < 3; ++c) {
      const QVariant v = list_.ValueAt(r, 0);
      if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong) continue;
      const QString shown = model_.CellText(r, c);
      EXPECT_TRUE(DataSetModel::NumberTextMayHold(shown)) << shown.toStdString();
      EXPECT_TRUE(DataSetModel::NumberTextMayHold(shown.toUpper())) << shown.toStdString();
    }
  EXPECT_FALSE(DataSetModel::NumberTextMayHold(u"DD26"));
  EXPECT_FALSE(DataSetModel::NumberTextMayHold(u"1,000"));
}

}  // namespace
