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
missing=()
while IFS= read -r -d '' file; do
  case $file in
  *.cpp | *.h | CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | scripts/* | .ci/run | \
    bench/import-bench) ;;
  *) continue ;;
  esac
  [ -f "$file" ] || continue # deleted in the work tree, not yet committed
  head -n 3 "$file" | grep -qF 'SPDX-License-Identifier: GPL-2.0-or-later' || missing+=("$file")
done < <(git ls-files -z)
if [ ${#missing[@]} -gt 0 ]; then
  printf 'licence-lines: no "SPDX-License-Identifier: GPL-2.0-or-later" in the first lines of:\n' >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "licence-lines: every source, CMake file and script carries the licence line"
