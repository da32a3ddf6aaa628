#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  // Arguments are taken as the bytes they are (UTF-8), not through the locale.
  std::vector<std::string> args(argv + 1, argv + argc);
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
  return velmora::runCli(args, std::cout, std::cerr);
}
