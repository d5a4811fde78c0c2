#!/usr/bin/env bash
# Checks that the source folders include only downwards: the core never
# includes a Qt header or anything of the window; the shared widgets include
# only the core and each other; a folder of pages or dialogs (X/ui) includes
# the core, the shared widgets and its own folder, never the shell nor
# another folder's pages. Prints every include that breaks a rule.
set -euo pipefail
cd "$(dirname "$0")/../src"

core="model files ledgers worksheets analysis reports setup export"
failures=0
fail() { echo "$1: includes $2"; failures=$((failures + 1)); }

includes() { grep -Ho '^#include [<"][^>"]*[>"]' "$@" 2>/dev/null | sed 's/#include [<"]//; s/[>"]$//' || true; }

for dir in $core; do
  while IFS=: read -r file header; do
    [ -n "$file" ] || continue
    case "$header" in
      Q*|*/ui/*|shell/*|widgets/*|app/*|cli/*) fail "$file" "$header" ;;
    esac
  done < <(includes "$dir"/*.cpp "$dir"/*.h)
done

while IFS=: read -r file header; do
  [ -n "$file" ] || continue
  case "$header" in
    */ui/*|shell/*|app/*|cli/*) fail "$file" "$header" ;;
  esac
done < <(includes widgets/*.cpp widgets/*.h)

for dir in $core help; do
  [ -d "$dir/ui" ] || continue
  while IFS=: read -r file header; do
    [ -n "$file" ] || continue
    case "$header" in
      "$dir"/ui/*) ;;
      */ui/*|shell/*|app/*|cli/*) fail "$file" "$header" ;;
    esac
  done < <(includes "$dir"/ui/*.cpp "$dir"/ui/*.h)
done

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) point up or sideways"
  exit 1
fi
echo "layers: every include points down"
