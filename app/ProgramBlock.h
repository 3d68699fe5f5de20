// The program block: creates the settings, the main window, the data module
// and the wait box in that order, runs the message loop, and frees the
// settings last (which writes them).
#pragma once

class QApplication;
class ProgramLock;

int RunProgram(QApplication& app);

// Takes the program folder's lock; while another program runs on the folder,
// says so (or that its exit is still copying the database) and returns false
// (the program then ends). Removes the staging files
// a cut-off restore left behind once the folder is ours.
bool ClaimProgramFolder(ProgramLock& lock);
