#!/usr/bin/env bash
# The manual page and the bash completion of ranchbook-cli know every command
# the tool lists, and the completion offers what each place of a command line
# takes. The completion runs as bash-completion runs it, and on a bare bash.
# Usage: command_docs_test.sh RANCHBOOK_CLI SOURCE_DIR
set -euo pipefail
cli=$(realpath "$1")
source_dir=$(realpath "$2")
completion=$source_dir/dist/completion/ranchbook-cli.bash
manual=$source_dir/dist/man/ranchbook-cli.1.in
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- every command documented and completed ---------------------------------------
listed=$("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$listed" ] || fail "ranchbook-cli --help lists no command"
# shellcheck disable=SC2016  # expanded by the inner bash
completed=$(bash -c 'source "$1" && echo $_ranchbook_cli_commands' completion "$completion")
for command in $(tr ' ' '\n' <<<"$listed $completed" | sort -u); do
  grep -q "^\.BI \"${command//-/\\\\-} " "$manual" || fail "the manual page lacks the command $command"
  [[ " $completed " == *" $command "* ]] || fail "the completion lacks the command $command"
done

# --- what the completion offers ---------------------------------------------------
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch 2026.rbd 2025.RBK notes.txt config.json
mkdir farms

# Runs one case in a fresh bash: the words of the command line as bash splits
# them (the last is the word being completed); prints the offers sorted, on one
# line.
offers() {
  local mode=$1
  shift
  bash -c '
    mode=$1 completion=$2
    shift 2
    [ "$mode" = bash-completion ] && source /usr/share/bash-completion/bash_completion
    source "$completion"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _ranchbook_cli
    ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' offers "$mode" "$completion" "$@"
}

# Command line | offers expected
cases=(
  "ranchbook-cli re|rename report "
  "ranchbook-cli report |crop farm glance livestock other pasture transfers winners "
  "ranchbook-cli report farm |2025.RBK 2026.rbd farms "
  "ranchbook-cli report farm 2026.rbd --format |html json pdf png rtf xhtml xls xlsx "
  "ranchbook-cli report farm 2026.rbd --|--enterprise --format --out "
  "ranchbook-cli report livestock 2026.rbd --enterprise cowcalf1 --format p|pdf png "
  "ranchbook-cli summary 2026.rbd 2025.RBK --format |csv json pdf xlsx "
  "ranchbook-cli summary 2026.rbd |2025.RBK 2026.rbd farms "
  "ranchbook-cli save 2026.rbd |2025.RBK 2026.rbd config.json farms notes.txt "
  "ranchbook-cli new out.rbd --config |config.json farms "
  "ranchbook-cli inventory 2026.rbd out.rbd feeders1 |beginning ending purchases sales "
  "ranchbook-cli add-enterprise 2026.rbd out.rbd --crop Oats |cowcalf feeders forage grain other pasture straw "
  "ranchbook-cli herd-planner 2026.rbd cowcalf1 |farms "
  "ranchbook-cli rollover 2026.rbd 2027.rbd --keep revenues,m|revenues,machinery "
  "ranchbook-cli rollover 2026.rbd 2027.rbd --drop-crop forage1 : 2 --keep |buildings expenses machinery revenues "
  "ranchbook-cli details 2026.rbd out.rbd --p|--phone --postalcode --province "
  "ranchbook-cli details 2026.rbd out.rbd --year-end |"
  "ranchbook-cli rename 2026.rbd out.rbd cowcalf1=Cows |"
)
for mode in bash-completion bare; do
  for case in "${cases[@]}"; do
    line=${case%%|*}
    expected=${case#*|}
    read -ra words <<<"$line"
    [[ $line == *" " ]] && words+=("")
    got=$(offers "$mode" "${words[@]}")
    [ "$got" = "$expected" ] || fail "$mode: '$line' offers '$got', not '$expected'"
  done
done

[ "$failures" -eq 0 ] || exit 1
echo "manual page and completion: every command, every case"
