// The program block: creates the settings, the main window, the data module
// and the wait box in that order, runs the message loop, and frees the
// settings last (which writes them).
#pragma once

class QApplication;
class ProgramLock;
class TFormmain;

int RunProgram(QApplication& app);

// Opens the database behind the main window before the window shows (a box
// about the file comes alone, and is answered before the login is armed),
// then shows the window and runs the message loop. A file the program cannot
// go on with ends it there: no window, no login (0 returned).
int RunMainWindow(QApplication& app, TFormmain& mainWindow);

// Takes the program folder's lock; while another program runs on the folder,
// says so (or that its exit is still copying the database) and returns false
// (the program then ends). Removes the staging files
// a cut-off restore left behind once the folder is ours.
bool ClaimProgramFolder(ProgramLock& lock);
