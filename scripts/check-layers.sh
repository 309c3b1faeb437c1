#!/usr/bin/env bash
# Fails when a folder of the program includes a folder that its row of the
# layer table does not name. Each argument is one row, "folder:used,used"
# ("base:" for none); the build passes the table it links the libraries by
# (zv_add_layer in CMakeLists.txt). A folder always includes its own files.
# The plug-ins in plugins/ are no row: they and the program include nothing
# of each other, they meet only in QML.
set -u
cd "$(dirname "$0")/.."

if (($# == 0)); then
  echo "usage: $0 folder:used,used ... (the layer table of CMakeLists.txt)" >&2
  exit 2
fi

declare -A allowed=() shown=()
for row in "$@"; do
  allowed[${row%%:*}]=",${row#*:},"
  shown[${row%%:*}]="${row#*:}"
done
folders=("${!allowed[@]}")

# Sets "target" to the folder of the repository an included file sits in, as
# the compiler finds it: beside the including file first, then from the top
# folder (the program's one include path); empty for outside and generated
# headers. No subshells: the build runs this over every #include line.
find_target() {
  local from=$1 path=$2 quoted=$3 full=
  target=
  if [[ $quoted == 1 && -e $from/$path ]]; then
    full=$from/$path
  elif [[ -e $path ]]; then
    full=$path
  else
    return
  fi
  # "a/b/../c" is "a/c": a "../" may not step into another folder unseen.
  if [[ /$full/ == */./* || /$full/ == */../* ]]; then
    local part parts=() comps
    IFS=/ read -ra comps <<<"$full"
    for part in "${comps[@]}"; do
      case $part in
        '' | .) ;;
        ..) ((${#parts[@]} == 0)) && { target=..; return; }; unset 'parts[-1]' ;;
        *) parts+=("$part") ;;
      esac
    done
    full=${parts[0]:-.}
  fi
  target=${full%%/*}
}

status=0
while IFS=: read -r file line text; do
  [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\">]+) ]] || continue
  quoted=0
  [[ ${BASH_REMATCH[1]} == '"' ]] && quoted=1
  find_target "${file%/*}" "${BASH_REMATCH[2]}" "$quoted"
  [[ -z $target ]] && continue
  own=${file%%/*}
  [[ $target == "$own" ]] && continue
  if [[ $own == plugins ]]; then
    echo "$file:$line: a plug-in may not include the program's '$target'"
    status=1
  elif [[ ${allowed[$own]} != *",$target,"* ]]; then
    uses=${shown[$own]}
    echo "$file:$line: '$own' may not include '$target' (its row of the layer table: ${uses:-nothing})"
    status=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "${folders[@]}" plugins --include='*.h' --include='*.cpp')
exit $status
