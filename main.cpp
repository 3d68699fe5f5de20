/*
 * Starts the program: locale first, then the application object, then RunProgram.
 */
#include "app/ProgramBlock.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
  UseChineseLocale();
  Application app(argc, argv);
  return RunProgram(app);
}
