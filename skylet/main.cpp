// SPDX-License-Identifier: GPL-2.0-or-later
// Skylet: the on-top viewer that Orvella feeds.

#include "Application.h"
#include "Skylet.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  std::vector<std::string> arguments;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i)
    arguments.push_back(all[i].toStdString());
  return RunSkylet(app, arguments);
}
