// The report engine's view of the data module: the report bridges over the
// print buffers, the printed marking, the shipped templates and the XLS writer.
#pragma once

// Installs them; the program installs them at start, beside the data module
// (the report engine reads the data module's print data sets through them).
void InstallPrintServices();
