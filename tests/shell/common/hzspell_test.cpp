/*
 * Turns text into the pinyin initials of its characters and checks the result at three levels:
 * Unicode text, raw GBK bytes and single characters. The first two run through tables of examples,
 * the last through the whole range of common characters.
 */
#include "shell/common/HzSpell.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
  const char* name;
  QString text;
  QString initials;
};

// Raw bytes allow broken GBK sequences, which a QString could not carry into the routine.
struct BytesCase {
  const char* name;
  QByteArray gbk;
  QString initials;
};

TEST(PinyinInitialsTest, ExamplesOfTheRoutine) {
  const TextCase texts[] = {
      {"place names", "北京销售", "bjxs"},
      {"polyphones read as the table says", "长沙重庆", "zszq"},
      {"ASCII keeps its case", "ABC公司", "ABCgs"},
      {"blank, comma, underscore and slash vanish", "A-1 B/2, a_b", "A-1B2ab"},
      {"every kept mark", "!\"#$%&()*+-.:<>?@[]^09AZaz", "!\"#$%&()*+-.:<>?@[]^09AZaz"},
      {"every dropped mark", " ',/;=\\_`{|}~\x7f\t\r\n", ""},
      {"full-width letters and digits", "ＡＢ１２", "AB12"},
      {"full-width brackets and small letters", "（ａｚ）［ＡＺ］", "(az)[AZ]"},
      {"full-width comma, stop and the rest of the row", "，．！＼＿", ""},
      {"ideographic full stop", "。", ""},
      {"empty text", "", ""},
      {"telling rows", "销售订单客户北京长重行厦藏曾会朝还查解率沈仇尉女",
       "xsddkhbjzzhscchchcjlscwn"},
      {"Greek capitals and small letters", "ΑαΒΓΔΕΖΗΘθΙΚΛΜΝΞΟΠΡΣΤΥΦφΧχΨΩω",
       "aabgdezettiklmnxoprstuppkkpoo"},
      {"enclosed and Roman numerals give their first digit", "ⅰⅹ⒈⒛⑴⒇①⑩㈠㈩ⅠⅫ⑿", "1112121111111"},
      {"symbols, kana and box drawing", "、★ぁア─┼", ""},
      {"Chinese-block characters without a reading", "桛﨎", ""},
      {"characters outside GBK", "a😀€b", "ab"},
      {"mixed", "Zenvar软件 V2.0，（北京）", "ZenvarrjV2.0(bj)"},
  };
  for (const TextCase& c : texts) EXPECT_EQ(PinyinInitials(c.text), c.initials) << c.name;

  // The literals are split because a hex escape swallows every hex digit after it: "\x811b" would
  // be one escape. In the third case 0x81 pairs with the 1 and both vanish, leaving "ab".
  const BytesCase bytes[] = {
      {"GBK bytes", QByteArray("\xB1\xB1\xBE\xA9"), "bj"},
      {"a lone lead byte at the end is dropped", QByteArray("ab\xB1"), "ab"},
      {"a lone lead byte takes the ASCII byte after it along",
       QByteArray("a\x81"
                  "1b"),
       "ab"},
      {"a pair that is no GBK character",
       QByteArray("\xFF"
                  "A\xA1"
                  "0z"),
       "z"},
      {"empty bytes", QByteArray(), ""},
  };
  for (const BytesCase& c : bytes) EXPECT_EQ(PinyinInitialsOfGbk(c.gbk), c.initials) << c.name;
}

// Every character of the two GB2312 levels has a reading.
TEST(PinyinInitialsTest, EveryCommonCharacterHasAnInitial) {
  int missing = 0;
  // 72 lead bytes with 94 trail bytes each, less the five unassigned places, make 6763 characters.
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      if (lead == 0xD7 && trail > 0xF9) continue;  // unassigned end of level 1
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const char c = CharPinyinInitial(bytes, 2);
      // Failures are counted and checked once at the end, so a damaged table gives one message and
      // not thousands.
      if (c < 'a' || c > 'z') ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace
