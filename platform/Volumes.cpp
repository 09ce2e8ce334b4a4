// SPDX-License-Identifier: GPL-2.0-or-later
#include "Volumes.h"

#include <QStorageInfo>

#include <algorithm>

std::vector<TVolume> MountedVolumes() {
  std::vector<TVolume> volumes;
  for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
    // Volumes that are invalid or not ready, such as an empty drive, are left out.
    if (!info.isValid() || !info.isReady()) continue;
    TVolume volume;
    volume.RootPath = info.rootPath();
    volume.Name = info.displayName();
    volume.ReadOnly = info.isReadOnly();
    volumes.push_back(volume);
  }
  std::sort(volumes.begin(), volumes.end(),
            [](const TVolume& a, const TVolume& b) { return a.RootPath < b.RootPath; });
  return volumes;
}

int VolumeHolding(const std::vector<TVolume>& volumes, const QString& folder) {
  QString path = folder;
  // Trailing slashes are trimmed from the folder and from each root, so "/media/cdrom/" equals
  // "/media/cdrom"; a lone "/" is kept.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  int best = -1;
  qsizetype bestLength = -1;
  for (size_t i = 0; i < volumes.size(); ++i) {
    QString root = volumes[i].RootPath;
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
      root.chop(1);
    // A slash is required after a root other than "/", so "/media/cd" does not hold
    // "/media/cdrom2".
    const bool holds = root == QLatin1String("/")
                           ? path.startsWith(QLatin1Char('/'))
                           : path == root || path.startsWith(root + QLatin1Char('/'));
    // The longest matching root wins. For "/media/cdrom/bible", with the roots "/" and
    // "/media/cdrom", the result is the index of "/media/cdrom".
    if (holds && root.size() > bestLength) {
      best = static_cast<int>(i);
      bestLength = root.size();
    }
  }
  return best;
}
