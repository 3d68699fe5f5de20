// The program block: creates the settings, the main window and the data
// module, runs the message loop, and frees the settings last.
#pragma once

class QApplication;

int RunProgram(QApplication& app);
