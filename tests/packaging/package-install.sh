#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package (scripts/make-deb), checks it with lintian (no error, no warning),
# installs it on this machine, checks the installed desktop files and manual pages, imports the King James Version into a fresh user's folder with the installed
# orvella-cli, starts the installed Orvella offscreen on it, and removes the package again.
# Installing needs root and dpkg: without them the test is skipped (exit 77).
#
# usage: package-install.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "package-install: skipped: $*"
  exit 77
}
fail() {
  echo "package-install: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
command -v dpkg >/dev/null && command -v apt-get >/dev/null || skip "dpkg and apt-get are not available"

# One run at a time on a machine: runs from other work trees would remove each other's package.
exec 9>/run/lock/orvella-package-install.lock
flock 9
if dpkg-query -W -f='${Status}' orvella 2>/dev/null | grep -q 'install ok installed'; then
  skip "the orvella package is installed on this machine; this test would replace and remove it"
fi

deb=$(bash "$source_dir/scripts/make-deb" | tail -n 1)
depends=$(dpkg-deb -f "$deb" Depends)
for d in gstreamer1.0-plugins-good gstreamer1.0-plugins-base libqt6widgets6 libsword; do
  [[ $depends == *"$d"* ]] || fail "the package does not depend on $d: $depends"
done

# lintian's errors and warnings fail the test; its other lines are shown.
lintian_out=$(lintian "$deb" 2>&1) || true
[ -z "$lintian_out" ] || echo "$lintian_out"
! grep -qE '^[EW]: ' <<<"$lintian_out" || fail "lintian reports errors or warnings on $deb"
# One version: the package's is the AppStream release's.
version=$(dpkg-deb -f "$deb" Version)

work=$(mktemp -d)
cleanup() {
  if dpkg-query -W -f='${Status}' orvella 2>/dev/null | grep -q 'installed'; then
    apt-get purge -y -qq -o DPkg::Lock::Timeout=600 orvella >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "$deb" \
  >"$work/apt.log" 2>&1 || fail "$(cat "$work/apt.log")"$'\n'"installing $deb failed"
touch "$work/installed"

desktop-file-validate /usr/share/applications/org.kelvane.Orvella.desktop ||
  fail "the installed desktop entry does not validate"
appstreamcli validate --no-net /usr/share/metainfo/org.kelvane.Orvella.metainfo.xml >/dev/null ||
  fail "the installed metainfo does not validate"
[ -f /usr/share/icons/hicolor/scalable/apps/org.kelvane.Orvella.svg ] || fail "no icon"
grep -qF "<release version=\"$version\"" /usr/share/metainfo/org.kelvane.Orvella.metainfo.xml ||
  fail "the metainfo's release is not the package's version $version"
for f in copyright changelog.gz; do
  [ -f "/usr/share/doc/orvella/$f" ] || fail "/usr/share/doc/orvella/$f was not installed"
done
# Each page shows without a formatter's warning, and man finds them by the programs' names.
for name in Orvella Skylet orvella-cli; do
  page=/usr/share/man/man1/$name.1.gz
  [ -f "$page" ] || fail "$page was not installed"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l $page failed"
  [ -z "$warnings" ] || fail "$(printf 'man -l %s warns:\n%s' "$page" "$warnings")"
  [ "$(man -w "$name")" = "$page" ] || fail "man -w $name gives $(man -w "$name" 2>&1), not $page"
done
shown=$(MANWIDTH=80 MANPAGER=cat man orvella-cli 2>&1) || true
grep -qE '^ *orvella-cli +- ' <<<"$shown" || fail "$(printf 'man orvella-cli shows:\n%s' "$shown")"

# shellcheck source=installed-run.sh
source "$here/installed-run.sh"
fresh_home "$work/home"
check_folders /usr/bin/orvella-cli /usr

# The KJV module is called engKJV2006eb in Debian's package and KJV in older SWORD packages.
imported=
for module in engKJV2006eb KJV; do
  if orvella-cli import --module "$module" --version 8 >"$work/import.log" 2>&1; then
    imported=$module
    break
  fi
done
[ -n "$imported" ] || fail "$(cat "$work/import.log")"$'\n'"importing the KJV failed (is sword-text-kjv installed?)"
[ -f "$HOME/.local/share/orvella/KJVSN/BibleTitles.txt" ] ||
  fail "the import did not go to the user's data folder"
verse=$(orvella-cli show KJVSN 1 1 1)
[[ $verse == "Genesis 1:1"$'\t'"In the beginning "* ]] || fail "orvella-cli show gave: $verse"

# The window of the imported version, reopened at the start as the last run left it; the close
# writes it back only when the window was open.
mkdir -p "$HOME/.config/orvella"
printf '[MainWindow]\r\nMDIChildCount=1\r\n[Bible0]\r\nBibleHndl=8\r\n' \
  >"$HOME/.config/orvella/Orvella.ini"
run_orvella /usr/bin/Orvella
ini=$(tr -d '\r' <"$HOME/.config/orvella/Orvella.ini")
[[ $ini == *$'MDIChildCount=1'* && $ini == *$'[Bible0]\nBibleHndl=8'* ]] ||
  fail "$(printf 'Orvella did not keep the KJV window open; its settings:\n%s' "$ini")"
dpkg --verify orvella || fail "installed files were changed"
[ -z "$(find /usr/share/orvella -newer "$work/installed" -print -quit)" ] || fail "the shared folder was written to"

apt-get purge -y -qq -o DPkg::Lock::Timeout=600 orvella >/dev/null || fail "removing the package failed"
for f in /usr/bin/Orvella /usr/bin/orvella-cli /usr/share/orvella \
  /usr/share/applications/org.kelvane.Orvella.desktop /usr/share/man/man1/orvella-cli.1.gz \
  /usr/share/doc/orvella; do
  [ ! -e "$f" ] || fail "$f is left after removing the package"
done
echo "package-install: $(basename "$deb") installed, ran from $HOME (KJVSN from $imported) and removed"
