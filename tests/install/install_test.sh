#!/usr/bin/env bash
# `cmake --install` into a fresh folder gives a tree a desktop can use: both
# programs, the icon, a desktop entry that desktop-file-validate accepts and a
# MIME type that the shared MIME database takes (*.okv, opened by the program).
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
for tool in desktop-file-validate update-mime-database; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (Debian desktop-file-utils / shared-mime-info, installed by scripts/deps)"
    exit 77
  fi
done
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/okv-configurator bin/okvcalc; do
  [ -x "$prefix/$f" ] || fail "$f is not installed"
done
icon="$prefix/share/icons/hicolor/scalable/apps/okv-configurator.svg"
desktop="$prefix/share/applications/okv-configurator.desktop"
mime="$prefix/share/mime/packages/okv-configurator.xml"
for f in "$icon" "$desktop" "$mime"; do
  [ -s "$f" ] || fail "${f#$prefix/} is not installed"
done
grep -q '<svg' "$icon" || fail "the icon is not an SVG"

# The desktop entry: valid, and it opens the MIME type with the program.
out="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Exec=okv-configurator %f' "$desktop" || fail "Exec does not open a file"
grep -qx 'Icon=okv-configurator' "$desktop" || fail "Icon is not the installed icon"
type="$(sed -n 's/.*mime-type type="\([^"]*\)".*/\1/p' "$mime")"
[ -n "$type" ] || fail "no MIME type in ${mime#$prefix/}"
grep -q "^MimeType=.*$type;" "$desktop" || fail "the desktop entry does not open $type"

# The MIME type: the shared MIME database compiles it and knows *.okv by it.
update-mime-database "$prefix/share/mime" || fail "update-mime-database refused the MIME type"
grep -q "^$type:\*\.okv$" "$prefix/share/mime/globs" || fail "*.okv is not $type in the database"

# The installed programs run.
"$prefix/bin/okvcalc" --version | grep -q '^okvcalc ' || fail "the installed okvcalc does not run"
"$prefix/bin/okv-configurator" --version | grep -q '^okv-configurator ' || fail "the installed okv-configurator does not run"
echo "installed tree is complete"
