#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fails naming every include of formats/ that reaches past its layer: a quoted include must name a
# header of formats/ or engine/, and no Qt header may be included (docs/platform.md, "The formats
# library"). The build enforces the same through the library's links; this names the line.
#
# usage: layer-includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"
bad=0
for file in formats/*.h formats/*.cpp; do
  while IFS= read -r line; do
    name=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$line")
    if [ -n "$name" ]; then
      if [[ $name == */* ]] || { [ ! -f "formats/$name" ] && [ ! -f "engine/$name" ]; }; then
        echo "layer-includes: $file: $line (formats/ may include formats/ and engine/ only)" >&2
        bad=1
      fi
      continue
    fi
    name=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' <<<"$line")
    if [[ $name == Q* || $name == qt* || $name == Qt* ]]; then
      echo "layer-includes: $file: $line (no Qt in formats/)" >&2
      bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done
[ "$bad" -eq 0 ] && echo "layer-includes: formats/ includes formats/, engine/ and the system only"
exit "$bad"
