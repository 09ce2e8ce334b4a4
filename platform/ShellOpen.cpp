// SPDX-License-Identifier: GPL-2.0-or-later
#include "ShellOpen.h"

#include <QDesktopServices>
#include <QDir>

QUrl ShellOpenUrl(const QString& target) {
  const QString text = target.trimmed();
  if (text.isEmpty()) return {};
  if (text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
    return QUrl(QStringLiteral("http://") + text);
  const QUrl url(text);
  // A scheme of one letter is not a scheme but a drive ("C:\..."); a path has none.
  if (url.isValid() && url.scheme().size() > 1 && !text.startsWith(QLatin1Char('/'))) return url;
  return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

bool ShellOpen(const QString& target) {
  const QUrl url = ShellOpenUrl(target);
  if (url.isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}
