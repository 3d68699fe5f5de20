// Test entry: a headless application object for the window tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/xls/XlsProcess.h"
#include "support/OtherProgram.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  UseChineseLocale();  // as the program starts
  QApplication app(argc, argv);
  // The test programs live outside the program folder, where the reader is.
  SetXlsReaderProgram(QStringLiteral(ZV_XLS_READER));
  Connection::SetBusyLimitMs(kTestsBusyLimitMs);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
