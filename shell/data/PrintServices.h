// The report engine's view of the data module: the report bridges over the
// print buffers, the printed marking, the shipped templates and the XLS writer.
#pragma once

// Installs them; the data module does so when it is created.
void InstallPrintServices();
