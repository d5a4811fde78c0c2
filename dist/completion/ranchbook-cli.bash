# bash completion for ranchbook-cli: its commands, report kinds, formats,
# options and their values; farm files where a command reads a farm.

_ranchbook_cli_commands="dump save new check set inventory transfer allocate-crop report summary workbook
export-text herd-planner add-enterprise add-crops rename details rollover"
_ranchbook_cli_report_kinds="livestock crop pasture other farm winners transfers glance"
_ranchbook_cli_report_formats="json pdf png html xhtml rtf xlsx xls"

# The options of a command; each takes a value.
_ranchbook_cli_options() {
  case $1 in
    dump) echo "--out" ;;
    new) echo "--config" ;;
    report) echo "--enterprise --format --out" ;;
    summary) echo "--format --out" ;;
    workbook) echo "--out" ;;
    allocate-crop) echo "--units --unit --lbs --price --feed --bedding" ;;
    add-enterprise) echo "--crop" ;;
    rollover) echo "--year-end --drop --drop-crop --keep" ;;
    details) echo "--name --address1 --address2 --province --postalcode --business --phone --fax --email --year-end --notes" ;;
  esac
}

# What the command's positional argument number $2 (from 1) is: farm (a farm
# file to read), out (a file to write), dir (a folder), or the words to offer.
_ranchbook_cli_positional() {
  local command=$1 position=$2
  case $command in
    report)
      case $position in
        1) echo "words:$_ranchbook_cli_report_kinds" ;;
        2) echo farm ;;
      esac ;;
    new) echo out ;;
    dump | check | summary | workbook) echo farm ;;
    herd-planner)
      case $position in
        1) echo farm ;;
        3) echo dir ;;
      esac ;;
    inventory)
      case $position in
        1) echo farm ;;
        2) echo out ;;
        4) echo "words:beginning purchases sales ending" ;;
      esac ;;
    add-enterprise)
      case $position in
        1) echo farm ;;
        2) echo out ;;
        3) echo "words:cowcalf feeders forage pasture grain straw other" ;;
      esac ;;
    *)
      case $position in
        1) echo farm ;;
        2) echo out ;;
      esac ;;
  esac
}

# COMPREPLY from the lines a command prints: names may hold blanks.
_ranchbook_cli_reply() {
  mapfile -t COMPREPLY < <("$@")
}

# Files of a kind, and folders to reach them through.
_ranchbook_cli_list_files() {
  case $1 in
    farm) compgen -f -X '!*.[rR][bB][dDkK]' -- "$2"; compgen -d -- "$2" ;;
    json) compgen -f -X '!*.[jJ][sS][oO][nN]' -- "$2"; compgen -d -- "$2" ;;
    dir) compgen -d -- "$2" ;;
    *) compgen -f -- "$2" ;;
  esac
}

_ranchbook_cli_files() {
  compopt -o filenames 2>/dev/null
  _ranchbook_cli_reply _ranchbook_cli_list_files "$@"
}

_ranchbook_cli() {
  # ID:K and ID=WEIGHT are one argument, not three words.
  local cur prev words cword
  if declare -F _get_comp_words_by_ref >/dev/null; then
    _get_comp_words_by_ref -n =: cur prev words cword
  else
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${words[cword]}
    prev=${words[cword - 1]}
  fi
  COMPREPLY=()

  if ((cword == 1)); then
    _ranchbook_cli_reply compgen -W "$_ranchbook_cli_commands --help" -- "$cur"
    return
  fi
  local command=${words[1]}

  # The value of an option.
  case $prev in
    --format)
      if [ "$command" = summary ]; then
        _ranchbook_cli_reply compgen -W "csv json xlsx pdf" -- "$cur"
      else
        _ranchbook_cli_reply compgen -W "$_ranchbook_cli_report_formats" -- "$cur"
      fi
      return ;;
    --keep)
      # A comma-separated list: complete its last item.
      local done_part=${cur%"${cur##*,}"}
      _ranchbook_cli_reply compgen -P "$done_part" -W "revenues expenses machinery buildings" -- "${cur##*,}"
      compopt -o nospace 2>/dev/null
      return ;;
    --out) _ranchbook_cli_files out "$cur"; return ;;
    --config) _ranchbook_cli_files json "$cur"; return ;;
    --*)
      if [[ " $(_ranchbook_cli_options "$command") " == *" $prev "* ]]; then
        return  # a value of the user's own: a name, a number, a date
      fi ;;
  esac

  if [[ $cur == -* ]]; then
    _ranchbook_cli_reply compgen -W "$(_ranchbook_cli_options "$command")" -- "$cur"
    return
  fi

  # Count the positional arguments before this one; every option takes a value.
  local i position=1
  for ((i = 2; i < cword; i++)); do
    if [[ ${words[i]} == --* ]]; then
      ((i++))
    else
      ((position++))
    fi
  done
  local kind
  kind=$(_ranchbook_cli_positional "$command" "$position")
  case $kind in
    words:*) _ranchbook_cli_reply compgen -W "${kind#words:}" -- "$cur" ;;
    farm | out | dir) _ranchbook_cli_files "$kind" "$cur" ;;
  esac
}

complete -F _ranchbook_cli ranchbook-cli
