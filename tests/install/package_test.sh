#!/usr/bin/env bash
# Makes the Debian package from the build, as scripts/package.sh does, and
# reads it back: the programs, the bundled farm and the desktop files under
# /usr, and dependencies that bring in every library the programs link and
# what they load at run time (display plugins, the reports' font, the icon
# theme). Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
debs=("$out"/ranchbook_*_*.deb)
[ -f "${debs[0]}" ] || fail "no package was made"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6printsupport6 libxlsxwriter qt6-qpa-plugins fonts-liberation2 hicolor-icon-theme; do
  [[ $depends == *"$package"* ]] || fail "the package does not depend on $package: $depends"
done

contents=$(dpkg-deb -c "$deb")
for file in /usr/bin/ranchbook /usr/bin/ranchbook-cli /usr/share/ranchbook/ranchbook.rbd \
  /usr/share/applications/org.ranchbook.Ranchbook.desktop /usr/share/mime/packages/org.ranchbook.Ranchbook.xml \
  /usr/share/man/man1/ranchbook-cli.1.gz /usr/share/bash-completion/completions/ranchbook-cli; do
  [[ $contents == *" .$file"* ]] || fail "the package lacks $file"
done
echo "package test passed: $(basename "$deb")"
