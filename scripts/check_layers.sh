#!/usr/bin/env bash
# The layering rule, checked: a file of a library's folder may include a
# header of another library's folder only when its library links that
# library (directly or through the libraries it links). A header-only
# include against the direction links without complaint, so it is checked
# here. A folder may lie inside another (platform/dos inside platform): a
# file belongs to the library of the deepest folder that holds it.
#
#   check_layers.sh LAYERS SRC_DIR
#
# LAYERS is written by the build (src/CMakeLists.txt): one line a library,
# "NAME FOLDERS LINKS EXCLUDED", each comma-separated, LINKS and EXCLUDED
# "-" when empty. Prints each include that breaks the rule and fails when
# there is one.
set -euo pipefail
layers=${1:?usage: check_layers.sh LAYERS SRC_DIR}
src=${2:?usage: check_layers.sh LAYERS SRC_DIR}

declare -A linksOf excluded libraryOf
while read -r name folders links excl; do
  [ -n "$name" ] || continue
  for f in ${folders//,/ }; do libraryOf[$f]=$name; done
  linksOf[$name]=${links//,/ }
  [ "$excl" = "-" ] || for e in ${excl//,/ }; do excluded[$e]=1; done
done <"$layers"

# The library of a path under src/ into `found`: that of the deepest folder
# holding it, or nothing.
owner() {
  local dir=${1%/*}
  found=
  while :; do
    if [ -n "${libraryOf[$dir]:-}" ]; then
      found=${libraryOf[$dir]}
      return
    fi
    [[ "$dir" == */* ]] || return 0
    dir=${dir%/*}
  done
}

# The libraries a library may include from: itself and every library it
# reaches through its links.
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
  echo "${!seen[@]}"
}

declare -A allowed
for lib in "${libraryOf[@]}"; do
  [ -n "${allowed[$lib]:-}" ] || allowed[$lib]=" $(reach "$lib") "
done

bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  [ -n "${excluded[$rel]:-}" ] && continue
  owner "$rel"
  lib=$found
  [ -n "$lib" ] || continue  # in no library's folder
  while IFS=: read -r line target; do
    owner "$target"
    to=$found
    [ -n "$to" ] || continue  # not a folder of src/
    if [[ "${allowed[$lib]}" != *" $to "* ]]; then
      echo "$rel:$line: includes \"$target\", but $lib does not link $to"
      bad=1
    fi
  done < <(grep -no '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' "$file" |
           sed 's/^\([0-9]*\):.*"\(.*\)"/\1:\2/')
done < <(find "$src" \( -name '*.h' -o -name '*.cpp' \) -print0)
if [ $bad -ne 0 ]; then
  echo "FAIL: includes against the layers" >&2
  exit 1
fi
echo "ok: every include of $src is of a folder its library links"
