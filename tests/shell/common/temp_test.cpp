/*
 * Pins down how amounts become Chinese words, how doubles are rounded and which characters a
 * numeric field accepts. The amount and rounding tests are mostly tables of inputs and exact
 * results. The key tests first check the filter one character at a time, then send key and input
 * method events to a line edit with the guard installed.
 */
#include "shell/common/temp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cfloat>
#include <cmath>

#include "shell/common/ui/NumericKeyGuard.h"

namespace {

TEST(AmountInWords, ReadsEveryWorkedExample) {
  // The words follow the digits as typed, not the value: 0.5 has an integer part and gets 元, while
  // .5 has none and starts at 伍角. A third decimal is a bare digit without a unit.
  const std::pair<const char*, const char*> cases[] = {
      {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
      {"1005.30", "壹仟零伍元叁角"},
      {"10.05", "壹拾元零伍分"},
      {"2001.01", "贰仟零壹元零壹分"},
      {"30.6", "叁拾元陆角"},
      {"100", "壹佰元整"},
      {"10050", "壹万零伍拾元整"},
      {"100000", "壹拾万元整"},
      {"60100", "陆万零壹佰元整"},
      {"120000000", "壹亿贰仟万元整"},
      {"100200300", "壹亿零贰拾万零叁佰元整"},
      {"100.00", "壹佰元整"},
      {"0", "元整"},
      {"0.5", "元伍角"},
      {".5", "伍角"},
      {"", "整"},
      {"1.234", "壹元贰角叁分肆"},
      {"1.204", "壹元贰角零肆"},
      {"100005000", "壹亿零伍仟元整"},
      {"10000001", "壹仟万零壹元整"},
      {"1001000", "壹佰万零壹仟元整"},
  };
  for (const auto& [amount, words] : cases)
    EXPECT_EQ(AmountInWords(QString::fromUtf8(amount)), QString::fromUtf8(words)) << amount;
}

TEST(AmountInWords, ReadsSignsAndAmountsOfTenDigitsAndMore) {
  // Digits above the last eight count 亿: 20000000050000 is 200000 亿 and 50000, read as 贰拾万亿零伍万元整.
  const std::pair<const char*, const char*> cases[] = {
      {"-12.5", "负壹拾贰元伍角"},
      {"1000000000", "壹拾亿元整"},
      {"1234567890.12", "壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾元壹角贰分"},
      {"1000000000000", "壹万亿元整"},
      {"1000100000000", "壹万零壹亿元整"},
      {"20000000050000", "贰拾万亿零伍万元整"},
  };
  for (const auto& [amount, words] : cases)
    EXPECT_EQ(AmountInWords(QString::fromUtf8(amount)), QString::fromUtf8(words)) << amount;
}

TEST(AmountInWords, WritesAValueAsPlainNumberTextFirst) {
  EXPECT_EQ(AmountInWords(1234.5), QString::fromUtf8("壹仟贰佰叁拾肆元伍角"));
  // The sum is stored as slightly more than 0.3, yet must read like the text 0.3.
  EXPECT_EQ(AmountInWords(0.1 + 0.2), QString::fromUtf8("元叁角"));
}

TEST(AmountInWords, ReadsALargeOrTinyValueAsItsTextNeverInExponentForm) {
  // Fifteen significant digits survive, so 1234567890123456 reads as 1234567890123460.
  const std::pair<double, const char*> cases[] = {
      {1e15, "1000000000000000"},
      {1234567890123456.0, "1234567890123460"},
      {-2.5e15, "-2500000000000000"},
      {1.5e-7, "0.00000015"},
      {1e-5, "0.00001"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(AmountInWords(value), AmountInWords(QString::fromUtf8(text))) << text;
  // Fixes the words themselves, since the loop only shows that both overloads agree.
  EXPECT_EQ(AmountInWords(1e15), QString::fromUtf8("壹仟万亿元整"));
}

TEST(RoundToDecimals, RoundsTheStoredValueHalfToEven) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  // A tie needs a double that holds the half exactly: 0.125 goes to the even 0.12 and 0.375 to
  // 0.38, while 2.675 is stored just below its half and gives 2.67. Decimals of -1 act as 0.
  const Case cases[] = {
      {0.125, 2, 0.12},
      {0.375, 2, 0.38},
      {2.675, 2, 2.67},
      {1.005, 2, 1.00},
      {12.345, 2, 12.35},
      {-0.125, 2, -0.12},
      {2.5, 0, 2},
      {3.5, 0, 4},
      {-2.5, 0, -2},
      {12.34, 2, 12.34},
      {0.1 + 0.2, 2, 0.3},
      {1234567.891, 2, 1234567.89},
      {0.004, 2, 0},
      {-0.006, 2, -0.01},
      {2.675, -1, 3},
      {1e300, 2, 1e300},
      {DBL_MIN, 2, 0},
      {0.0009765625, 9, 0.000976562},
      {0.0029296875, 9, 0.002929688},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundToDecimals(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
  // NaN equals nothing, itself included, so it cannot stand in the table.
  EXPECT_TRUE(std::isnan(RoundToDecimals(NAN, 2)));
}

TEST(RoundToDecimals, LeavesTwoDecimalValuesAsTheyAre) {
  for (int cents = -100000; cents <= 100000; cents += 7) {
    const double value = cents / 100.0;
    ASSERT_EQ(RoundToDecimals(value, 2), value) << cents;
  }
}

TEST(NumericKeyFilter, KeepsDigitsSignPointBackspaceAndEscapeOnly) {
  for (char16_t c = 0; c < 128; ++c) {
    const bool kept = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 8 || c == 27;
    EXPECT_EQ(NumericKeyFilter(QChar(c)), kept) << int(c);
  }
  EXPECT_FALSE(NumericKeyFilter(QChar(0x4e00)));  // 一
  EXPECT_FALSE(NumericKeyFilter(QChar(0xff11)));  // full-width １
}

class NumericKeyGuardTest : public ::testing::Test {
 protected:
  void SetUp() override { NumericKeyGuard::Install(&edit_); }

  void Type(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&edit_, &press);
  }

  QLineEdit edit_;
};

TEST_F(NumericKeyGuardTest, DropsRefusedCharactersAndLetsEditingKeysThrough) {
  Type(Qt::Key_1, "1");
  Type(Qt::Key_A, "a");
  Type(Qt::Key_Plus, "+");
  Type(Qt::Key_Comma, ",");
  Type(Qt::Key_Period, ".");
  Type(Qt::Key_Period, ".");
  Type(Qt::Key_5, "5");
  Type(Qt::Key_Minus, "-");
  // Each character is judged alone, so a second point and a late minus pass. Backspace then
  // removes the minus, and Left puts the 2 before the 5.
  EXPECT_EQ(edit_.text(), "1..5-");
  Type(Qt::Key_Backspace, "\b");
  Type(Qt::Key_Left, "");
  Type(Qt::Key_2, "2");
  EXPECT_EQ(edit_.text(), "1..25");
  edit_.selectAll();
  Type(Qt::Key_C, "c", Qt::ControlModifier);  // copy, not typing
  Type(Qt::Key_Delete, "");
  EXPECT_EQ(edit_.text(), "");
}

TEST_F(NumericKeyGuardTest, FiltersTextCommittedByAnInputMethod) {
  // Committed text comes without key presses, so the guard must handle this event too; it drops 二
  // and keeps the digits around it.
  QInputMethodEvent input;
  input.setCommitString(QString::fromUtf8("1二3"));
  QApplication::sendEvent(&edit_, &input);
  EXPECT_EQ(edit_.text(), "13");
}

}  // namespace
