#!/usr/bin/env bash
# Installs the build into a temporary root, as a package does, and checks it
# as a desktop sees it: the files in their places, the menu entry and the
# software-centre metadata valid, farm files and backups known as their own
# types and opened by Ranchbook, and both installed programs working on the
# installed bundled farm. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
id=org.ranchbook.Ranchbook
farm=$usr/share/ranchbook/ranchbook.rbd

# --- the layout -------------------------------------------------------------
for file in bin/ranchbook bin/ranchbook-cli share/ranchbook/ranchbook.rbd \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man1/ranchbook.1.gz share/man/man1/ranchbook-cli.1.gz \
  share/bash-completion/completions/ranchbook-cli; do
  [ -s "$usr/$file" ] || fail "$file is not installed"
done
for program in ranchbook ranchbook-cli; do
  [ -x "$usr/bin/$program" ] || fail "$program is not executable"
done
cmp -s "$farm" "$here/../../data/ranchbook.rbd" || fail "the installed farm is not the bundled one"

# Each PNG icon is as large as the folder it sits in says (width and height
# are the big-endian words at bytes 16 and 20 of a PNG).
png_size() {
  local bytes
  read -ra bytes <<<"$(od -An -tu1 -j16 -N8 "$1")"
  echo "$(((bytes[2] << 8) + bytes[3]))x$(((bytes[6] << 8) + bytes[7]))"
}
for size in 16 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$png" ] || fail "no ${size}x$size icon"
  [ "$(png_size "$png")" = "${size}x$size" ] || fail "$png is $(png_size "$png")"
done

# --- menu entry and metadata ---------------------------------------------------
desktop-file-validate "$usr/share/applications/$id.desktop" || fail "the menu entry is not valid"
grep -qx 'Exec=ranchbook %f' "$usr/share/applications/$id.desktop" || fail "the menu entry does not pass the file on"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "the metainfo is not valid: $(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml")"
# The tree as a whole: the metainfo's launchable names the installed entry.
appstreamcli validate-tree --no-net "$root" >/dev/null || fail "the installed tree is not valid: $(appstreamcli validate-tree --no-net "$root")"
grep -q '<image>https\?://.*/docs/screenshot-financial\.png</image>' "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo shows no screenshot"

# --- file types ---------------------------------------------------------------
# Only the installed tree is searched: what the machine has installed plays no
# part. The databases are built as the system's triggers build them.
desktop() {
  env PATH="$usr/bin:$PATH" XDG_DATA_DIRS="$usr/share" XDG_DATA_HOME="$root/none" \
    XDG_CONFIG_HOME="$root/none" XDG_CONFIG_DIRS="$root/none" "$@"
}
desktop update-mime-database "$usr/share/mime"
desktop update-desktop-database "$usr/share/applications"
samples=$root/samples
mkdir -p "$samples"
cp "$farm" "$samples/Willow Creek.rbd"
cp "$farm" "$samples/WILLOW.RBD"
cp "$farm" "$samples/Willow Creek.rbk"
cp "$farm" "$samples/willow-creek"  # no extension: known by its contents
printf 'Hay: 40 bales\n' >"$samples/notes"
while IFS='|' read -r name type; do
  found=$(desktop gio info -a standard::content-type "$samples/$name" | sed -n 's/^ *standard::content-type: //p')
  [ "$found" = "$type" ] || fail "$name is $found, not $type"
done <<EOF
Willow Creek.rbd|application/x-ranchbook-farm
WILLOW.RBD|application/x-ranchbook-farm
Willow Creek.rbk|application/x-ranchbook-backup
willow-creek|application/x-ranchbook-farm
notes|text/plain
EOF
for type in application/x-ranchbook-farm application/x-ranchbook-backup; do
  handlers=$(desktop gio mime "$type")
  grep -q "^Default application for .*: $id.desktop" <<<"$handlers" || fail "$type is not opened by Ranchbook: $handlers"
done

# --- the installed programs -----------------------------------------------------
cli=$usr/bin/ranchbook-cli
"$cli" --help >/dev/null || fail "ranchbook-cli --help failed"
"$cli" check "$farm" >/dev/null || fail "ranchbook-cli check failed on the installed farm"
QT_QPA_PLATFORM=offscreen "$cli" report farm "$farm" --format pdf --out "$root/farm.pdf" ||
  fail "the installed farm's report did not draw"
[ "$(head -c 5 "$root/farm.pdf")" = "%PDF-" ] || fail "the report is no PDF"

xvfb-run -a -s "-screen 0 1280x800x24" "$here/installed_window.sh" "$usr" "$root/user" ||
  fail "the installed window did not start as it should"
echo "install test passed"
