// SPDX-License-Identifier: GPL-2.0-or-later
#include "Dde.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// One element of a bus name (busName) or an object path: ASCII letters, digits and '_', in a bus
// name also '-'; anything else becomes '_'. A bus name's element may not begin with a digit, and
// no element may be empty.
QString NameElement(const QString& text, bool busName) {
  QString element;
  for (QChar c : text) {
    const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                         (c >= u'0' && c <= u'9') || c == u'_' || (busName && c == u'-');
    element += allowed ? c : u'_';
  }
  if (element.isEmpty() || (busName && element[0].isDigit())) element.prepend(u'_');
  return element;
}

}  // namespace

QString DdeBusName(const QString& service) {
  return QStringLiteral("org.kelvane.") + NameElement(service, true);
}

QString DdeObjectPath(const QString& topic) {
  return u'/' + NameElement(topic, false);
}

QString ProgramDdeService() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
