#!/usr/bin/env bash
# Fails when a folder includes a folder above it. The layers from the bottom:
# each may include its own folder and the ones listed before it.
set -u
cd "$(dirname "$0")/.."
layers=(base state guides project jobs capture preview interface shell)
rank() { local i; for i in "${!layers[@]}"; do [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }; done; echo -1; }

status=0
for layer in "${layers[@]}"; do
  own=$(rank "$layer")
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$text")
    other=$(rank "$target")
    if (( other > own )); then
      echo "$file:$line: '$layer' may not include '$target' (a higher layer)"
      status=1
    fi
  done < <(grep -rnE '#include "[a-z]+/' "$layer" --include='*.h' --include='*.cpp' 2>/dev/null)
done

# The program and its plug-ins meet only in QML: neither includes the other.
while IFS=: read -r file line text; do
  echo "$file:$line: a plug-in may not include the program's '$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$text")'"
  status=1
done < <(grep -rnE "#include \"($(IFS='|'; echo "${layers[*]}"))/" plugins --include='*.h' --include='*.cpp' 2>/dev/null)
while IFS=: read -r file line text; do
  echo "$file:$line: the program may not include a plug-in"
  status=1
done < <(grep -rnE '#include "plugins/' "${layers[@]}" --include='*.h' --include='*.cpp' 2>/dev/null)
exit $status
