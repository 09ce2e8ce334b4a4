#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs a build with `cmake --install` into a temporary prefix and runs the installed programs
# with a fresh home: they read <prefix>/share/orvella and keep the user's files in the home.
#
# usage: installed-layout.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$(realpath "$work")/prefix
fail() {
  echo "installed-layout: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/Orvella bin/orvella-cli bin/Skylet share/orvella/BibleStructure.txt \
  share/orvella/Abrevs.txt share/orvella/Bulgarian/Messages.txt share/orvella/English/Messages.txt \
  share/orvella/Macedonian/Messages.txt share/orvella/BookNames/English.txt \
  share/orvella/ORVELLA22.HLP/Bulgarian/Main.html share/orvella/ORVELLA22.HLP/English/Range.html \
  share/orvella/ORVELLA22.HLP/Macedonian/KJVSn.html share/orvella/ORVELLA22.HLP/orvella.css \
  share/orvella/ORVELLA22.HLP/icons/open.svg \
  share/applications/org.kelvane.Orvella.desktop \
  share/icons/hicolor/scalable/apps/org.kelvane.Orvella.svg \
  share/metainfo/org.kelvane.Orvella.metainfo.xml share/doc/orvella/copyright \
  share/doc/orvella/changelog.gz share/man/man1/Orvella.1.gz share/man/man1/Skylet.1.gz \
  share/man/man1/orvella-cli.1.gz share/lintian/overrides/orvella; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ ! -e "$prefix/share/orvella/README.md" ] || fail "data/README.md was installed"

# shellcheck source=installed-run.sh
source "$here/installed-run.sh"
fresh_home "$work/home"
check_folders "$prefix/bin/orvella-cli" "$prefix"
shared_before=$(find "$prefix/share/orvella" -printf '%p %s %T@\n' | sort)
run_orvella "$prefix/bin/Orvella"
grep -q '^\[MainWindow\]' "$HOME/.config/orvella/Orvella.ini" ||
  fail "Orvella.ini in the user's configuration folder lacks [MainWindow]"
run_orvella "$prefix/bin/Skylet"
grep -q '^\[MainWindow\]' "$HOME/.config/orvella/Skylet.ini" ||
  fail "Skylet.ini in the user's configuration folder lacks [MainWindow]"
[ "$(find "$prefix/share/orvella" -printf '%p %s %T@\n' | sort)" = "$shared_before" ] ||
  fail "the shared folder was written to"
echo "installed-layout: $prefix reads its shared folder and writes to $HOME"
