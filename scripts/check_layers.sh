#!/usr/bin/env bash
# The layering rule, checked: a file of src/FOLDER may include a header of
# another folder only when FOLDER's library links that folder's library
# (directly or through the libraries it links). A header-only include
# against the direction links without complaint, so it is checked here.
#
#   check_layers.sh LAYERS SRC_DIR
#
# LAYERS is written by the build (src/CMakeLists.txt): one line a library,
# "NAME FOLDER LINKS EXCLUDED", LINKS and EXCLUDED comma-separated or "-".
# Prints each include that breaks the rule and fails when there is one.
set -euo pipefail
layers=${1:?usage: check_layers.sh LAYERS SRC_DIR}
src=${2:?usage: check_layers.sh LAYERS SRC_DIR}

declare -A folderOf linksOf excluded libraryOf
while read -r name folder links excl; do
  [ -n "$name" ] || continue
  folderOf[$name]=$folder
  libraryOf[$folder]=$name
  linksOf[$name]=${links//,/ }
  [ "$excl" = "-" ] || for e in ${excl//,/ }; do excluded[$e]=1; done
done <"$layers"

# The folders a library may include from: its own and those of every
# library it reaches through its links.
reach() {
  local -A seen=()
  local todo=("$1") lib
  while [ ${#todo[@]} -gt 0 ]; do
    lib=${todo[0]}
    todo=("${todo[@]:1}")
    [ -n "${seen[$lib]:-}" ] && continue
    seen[$lib]=1
    for next in ${linksOf[$lib]:-}; do
      [ "$next" = "-" ] || todo+=("$next")
    done
  done
  for lib in "${!seen[@]}"; do
    [ -n "${folderOf[$lib]:-}" ] && echo "${folderOf[$lib]}"
  done
}

bad=0
for folder in "${!libraryOf[@]}"; do
  allowed=" $(reach "${libraryOf[$folder]}" | tr '\n' ' ') "
  while IFS= read -r -d '' file; do
    rel=${file#"$src"/}
    [ -n "${excluded[$rel]:-}" ] && continue
    while IFS=: read -r line target; do
      top=${target%%/*}
      [ -n "${libraryOf[$top]:-}" ] || continue  # not a folder of src/
      if [[ "$allowed" != *" $top "* ]]; then
        echo "$rel:$line: includes \"$target\", but ${libraryOf[$folder]} does not link ${libraryOf[$top]}"
        bad=1
      fi
    done < <(grep -no '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' "$file" |
             sed 's/^\([0-9]*\):.*"\(.*\)"/\1:\2/')
  done < <(find "$src/$folder" \( -name '*.h' -o -name '*.cpp' \) -print0)
done
if [ $bad -ne 0 ]; then
  echo "FAIL: includes against the layers" >&2
  exit 1
fi
echo "ok: every include of $src is of a folder its library links"
