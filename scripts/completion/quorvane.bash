# bash completion for quorvane: sub-commands, their options, and folders or files where an
# option takes one.
_quorvane() {
  local current previous command word
  current=${COMP_WORDS[COMP_CWORD]}
  previous=${COMP_WORDS[COMP_CWORD - 1]}
  command=""
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    case $word in
      capture | check | dev | new) command=$word; break ;;
    esac
  done

  case $previous in
    -o | --output | --profile | --timeline | --song | --control | --screenshot)
      compopt -o filenames
      COMPREPLY=($(compgen -f -- "$current"))
      return ;;
    --png)
      compopt -o filenames
      COMPREPLY=($(compgen -d -- "$current"))
      return ;;
    --fps | --size | --from | --to | --crf | --start | --hits)
      return ;;
  esac

  local options
  case $command in
    capture) options="--fps --size --from --to --crf --overwrite --profile -o --output --png --help" ;;
    check) options="--strict --timeline --quiet-notes -Wno-notes --hits --help" ;;
    dev) options="--start --size --control --help" ;;
    new) options="--song --size --help" ;;
    *) options="capture check dev new --start --version --help" ;;
  esac
  if [[ $current == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$current"))
  else
    compopt -o filenames
    COMPREPLY=($(compgen -d -- "$current"))
    [ -z "$command" ] && COMPREPLY+=($(compgen -W "capture check dev new" -- "$current"))
  fi
}
complete -F _quorvane quorvane
