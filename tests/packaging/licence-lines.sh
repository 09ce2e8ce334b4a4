#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fails naming every tracked C++ source, CMake file and script (a file of scripts/, a *.sh file,
# .ci/run, bench/import-bench) that lacks the project's licence line
# "SPDX-License-Identifier: GPL-2.0-or-later" in its first lines (after a #! line).
# Outside a git checkout there is no list of tracked files: skipped (exit 77).
#
# usage: licence-lines.sh SOURCE_DIR
set -euo pipefail
cd "$1"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
  echo "licence-lines: skipped: $1 is not a git checkout"
  exit 77
}
files=()
while IFS= read -r -d '' file; do
  case $file in
  *.cpp | *.h | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | scripts/* | .ci/run | \
    bench/import-bench) ;;
  *) continue ;;
  esac
  [ -f "$file" ] && files+=("$file") # a file deleted in the work tree is not yet committed
done < <(git ls-files -z)
# One awk for all files: it prints each file whose first three lines lack the line; an empty file
# has no first line and is named by the test before.
missing=()
for file in "${files[@]}"; do
  [ -s "$file" ] || missing+=("$file")
done
mapfile -t -O ${#missing[@]} missing < <(printf '%s\0' "${files[@]}" | xargs -0 awk '
  FNR == 1 { if (name != "" && !found) print name; name = FILENAME; found = 0 }
  index($0, "SPDX-License-Identifier: GPL-2.0-or-later") { found = 1 }
  FNR == 3 { if (!found) print name; name = ""; nextfile }
  END { if (name != "" && !found) print name }')
if [ ${#missing[@]} -gt 0 ]; then
  printf 'licence-lines: no "SPDX-License-Identifier: GPL-2.0-or-later" in the first lines of:\n' >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "licence-lines: every source, CMake file and script carries the licence line"
