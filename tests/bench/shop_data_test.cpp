// The bench's data set stores what the program's saves store: a note, a
// return and an order saved again through their own saves keep every figure
// the generator wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bench/generator/ShopData.h"
#include "documents/DocHeaderRow.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "platform/db/Rows.h"
#include "shell/Global.h"
#include "support/ProgramFixture.h"

namespace {

// The figures of each row of a select: the first column names the row.
using Figures = std::map<QString, std::vector<double>>;

class ShopDataTest : public ProgramFixture {
 protected:
  Figures Read(const QString& sql) {
    const int columns = int(sql.section(QStringLiteral(" from "), 0, 0).count(QLatin1Char(',')));
    Figures figures;
    for (Rows rows(Db(), sql); rows.Next();) {
      std::vector<double>& row = figures[rows.Text(0)];
      for (int c = 1; c <= columns; ++c) row.push_back(rows.Number(c));
    }
    return figures;
  }
  QStringList Numbers(const QString& column, const QString& table) {
    QStringList numbers;
    for (Rows rows(Db(), QStringLiteral("select %1 from %2").arg(column, table)); rows.Next();)
      numbers << rows.Text(0);
    return numbers;
  }
  // Loads a stored document into its editor's scratch lines and saves it.
  void SaveAgain(const DocEditKind& kind, const QString& number) {
    ScratchLines(kind, Db()).Reload(number);
    PrintContext printed;
    ASSERT_TRUE(DocSave(kind, Db(), *AppGlobal)
                    .Save(ReadStoredHeader(Db(), kind, number), OperatorName, printed))
        << qPrintable(number);
  }
};

// The headers' and lines' figures a note's, a return's and an order's saves
// derive (quantities, amounts, profits, what came back, what was shipped).
const char* const kDerived[] = {
    "select xsdh,sl,je,llje,thsl,thje,thllje from dd_ckhzb",
    "select xsdh||' '||spbh,sl,je,thsl,thje from dd_ckmxb",
    "select xsdh,sl,je,llje from dd_ckhzbth",
    "select ddbh,fhje from dd_hzb",
    "select ddbh||' '||spbh,yjsl,wjsl from dd_mxb",
};

TEST_F(ShopDataTest, NotesAndReturnsSavedAgainKeepTheirFigures) {
  GenerateShop(Db(), 1, 0.01, false);
  // Each save's commit need not reach the disk here.
  Db().Execute(QStringLiteral("pragma synchronous=off"));
  std::vector<Figures> generated;
  for (const char* sql : kDerived) generated.push_back(Read(QString::fromLatin1(sql)));
  const QStringList notes = Numbers(QStringLiteral("xsdh"), QStringLiteral("dd_ckhzb"));
  const QStringList returns = Numbers(QStringLiteral("xsdh"), QStringLiteral("dd_ckhzbth"));
  ASSERT_GT(notes.size(), 100);
  ASSERT_GT(returns.size(), 3);
  // Over a year the notes make a profit, less what came back.
  EXPECT_GT(Db().Scalar(QStringLiteral("select sum(llje-thllje) from dd_ckhzb")).toDouble(), 0);

  OperatorName = QStringLiteral("admin");
  for (const QString& note : notes) SaveAgain(OutboundKind(), note);
  for (const QString& back : returns) SaveAgain(OutboundReturnKind(), back);

  for (size_t s = 0; s < std::size(kDerived); ++s) {
    const Figures saved = Read(QString::fromLatin1(kDerived[s]));
    ASSERT_EQ(saved.size(), generated[s].size()) << kDerived[s];
    for (const auto& [row, figures] : generated[s]) {
      const std::vector<double>& after = saved.at(row);
      for (size_t c = 0; c < figures.size(); ++c)
        EXPECT_NEAR(after[c], figures[c], 1e-6 * std::max(1.0, std::abs(figures[c])))
            << kDerived[s] << ": " << qPrintable(row) << ", figure " << c + 1;
    }
  }
}

}  // namespace
