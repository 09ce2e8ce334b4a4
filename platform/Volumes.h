// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The mounted volumes of the machine: what the drive selection dialog lists. (The read-only-media
// test behind RunningFromCd is engine/Settings.h IsOnReadOnlyMedia.)

#include <QString>

#include <vector>

struct TVolume {
  QString RootPath;  // the mount point, e.g. "/media/cdrom"
  QString Name;      // the volume's label or device, for people
  bool ReadOnly = false;
};

// Every mounted volume that is ready, ordered by mount point.
std::vector<TVolume> MountedVolumes();

// The entry of `volumes` that holds `folder`: the one with the longest mount point that is the
// folder or a folder above it; -1 when none does.
int VolumeHolding(const std::vector<TVolume>& volumes, const QString& folder);
