#include <QApplication>

#include "app/ProgramBlock.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return RunProgram(app);
}
