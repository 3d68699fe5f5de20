// Test entry of the tests that read what an X server shows: the program's
// application object on the xcb platform, on an X server of this program's
// own with a window manager on it (openbox), as on a user's desktop. Where no
// server can be started the application runs offscreen and the tests skip
// (in CI they fail: the scripts install what they need).
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "display/Desktop.h"
#include "display/ServerCursor.h"
#include "display/VirtualDisplay.h"
#include "platform/ui/Application.h"
#include "platform/xls/XlsProcess.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<VirtualDisplay> display;
  std::unique_ptr<ServerCursor> client;  // keeps the server up until the end (-terminate)
  std::unique_ptr<WindowManager> manager;
  if (!::testing::GTEST_FLAG(list_tests)) {
    display = std::make_unique<VirtualDisplay>();
    if (!display->Name().isEmpty()) {
      qputenv("DISPLAY", display->Name().toUtf8());
      client = std::make_unique<ServerCursor>();
      manager = std::make_unique<WindowManager>();
      SetTheWindowManager(manager.get());
    }
  }
  // Offscreen where the xcb platform itself will not load: the tests skip.
  qputenv("QT_QPA_PLATFORM", client && client->Connected() ? "xcb;offscreen" : "offscreen");
  // The X server's own cursors (its cursor font) in place of the desktop
  // theme's: an animated cursor of a theme is a 1x1 image to XFixes until its
  // frames begin to turn, while each of the server's is one fixed image.
  qputenv("XCURSOR_PATH", "/nonexistent");
  UseChineseLocale();  // as the program starts
  Application app(argc, argv);
  SetUpApplication(app);
  // The test programs live outside the program folder, where the reader is.
  SetXlsReaderProgram(QStringLiteral(ZV_XLS_READER));
  return RUN_ALL_TESTS();
}
