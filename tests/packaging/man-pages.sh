#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks the built manual pages: each shows with `man -l` without a warning from the formatter; the
# page of orvella-cli names every command and option of `orvella-cli --help`, those of Orvella and
# Skylet every option of their --help; the pages name the environment variables that the README
# names and the programs read, and the files of the README's "Where your files live".
#
# usage: man-pages.sh SOURCE_DIR PAGES_DIR ORVELLA SKYLET ORVELLA_CLI
set -euo pipefail
source_dir=$1
pages=$2
orvella=$3
skylet=$4
cli=$5
failed=0
fail() {
  echo "man-pages: $*" >&2
  failed=1
}

# The words of a page as its reader sees them: roff's \- is a hyphen, font changes are dropped.
page_text() {
  sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$pages/$1"
}
# Fails when a page lacks one of the words given.
expect_words() {
  local page=$1 text word
  shift
  text=$(page_text "$page")
  for word in "$@"; do
    grep -qF -- "$word" <<<"$text" || fail "$page does not name $word"
  done
}
# The options (--word, -h) in a usage text.
options_of() {
  grep -oE -- '(^|[ [(|])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u
}

for page in Orvella.1 Skylet.1 orvella-cli.1; do
  [ -f "$pages/$page" ] || {
    fail "$pages/$page was not built"
    continue
  }
  warnings=$(MANWIDTH=80 man --warnings -l "$pages/$page" 2>&1 >/dev/null) ||
    fail "man -l $page failed"
  [ -z "$warnings" ] || fail "$(printf 'man -l %s warns:\n%s' "$page" "$warnings")"
  name=${page%.1}
  grep -q "^$name - " <<<"$(page_text "$page")" ||
    fail "$page has no NAME line for $name"
done

cli_help=$("$cli" --help)
mapfile -t commands < <(sed -n '/^commands:/,$p' <<<"$cli_help" | awk 'NR > 1 {print $1}')
[ ${#commands[@]} -gt 5 ] || fail "orvella-cli --help lists no commands: $cli_help"
mapfile -t cli_options < <(options_of <<<"$cli_help")
cli_page=$(page_text orvella-cli.1)
for command in "${commands[@]}"; do
  grep -qE "^\.B $command( |\$)" <<<"$cli_page" || fail "orvella-cli.1 does not describe $command"
done
expect_words orvella-cli.1 "${cli_options[@]}"
mapfile -t orvella_options < <(QT_QPA_PLATFORM=offscreen "$orvella" --help | options_of)
expect_words Orvella.1 "${orvella_options[@]}" -h
mapfile -t skylet_options < <(QT_QPA_PLATFORM=offscreen "$skylet" --help | options_of)
expect_words Skylet.1 "${skylet_options[@]}" -h

# The README's variables that the programs' sources name (the others are the build scripts').
mapfile -t variables < <(grep -oE '\b(ORVELLA|XDG)_[A-Z_]+' "$source_dir/README.md" | sort -u)
for variable in "${variables[@]}"; do
  if grep -rqF "\"$variable\"" "$source_dir"/{engine,platform,controls,companions,shell,skylet,tools}; then
    expect_words Orvella.1 "$variable"
  fi
done
mapfile -t files < <(sed -n '/^## Where your files live/,/^## /p' "$source_dir/README.md" |
  grep -oE '~/[^ )`|]+|/usr/share/orvella|[A-Za-z]+\.ini' | sort -u)
[ ${#files[@]} -gt 3 ] || fail "the README's \"Where your files live\" names no files"
for file in "${files[@]}"; do
  case $file in
  Skylet.ini) expect_words Skylet.1 "$file" ;;
  *) expect_words Orvella.1 "$file" ;;
  esac
done
exit $failed
