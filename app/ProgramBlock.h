// The program block: creates the settings, the main window, the data module
// and the wait box in that order, runs the message loop, and frees the
// settings last (which writes them).
#pragma once

class QApplication;

int RunProgram(QApplication& app);
