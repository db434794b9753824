#!/usr/bin/env bash
# tests/layers/check_layers.sh — fails when a source file includes a layer above its own.
#
# Usage: check_layers.sh SOURCE-DIR LAYER...
# The layers are named lowest first; the folders of one layer are joined by ",":
#   check_layers.sh . util gfx gift,picture host pieces ...
# A file in folder F may include "G/..." when G is F or a folder of a lower layer; two
# folders of one layer do not include each other. A program's entry point (main.cpp)
# stands above every layer: it puts the program together. A path's folder is the longest layer
# folder it starts with ("ui/kit/dialog_kit.h" is in ui/kit); a path under the top of
# nested layer folders but in none of them ("ui/x.h") counts as the highest of them.
# Includes are written from the project root, so a path with ".." is refused too.
# Headers that are no layer's (system, Qt, the tests' fixtures) are not checked.
set -euo pipefail

source_dir="$1"; shift
cd "$source_dir"

ranks=""  # "folder rank" lines, lowest layer first
rank=0
folders=()
for layer in "$@"; do
  IFS=, read -r -a layer_folders <<<"$layer"
  for folder in "${layer_folders[@]}"; do
    ranks+="$folder $rank"$'\n'
    [[ -d "$folder" ]] && folders+=("$folder")
  done
  rank=$((rank + 1))
done

files=$(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) | LC_ALL=C sort -u)
# shellcheck disable=SC2086 # one file name a word; the tree has no spaces in names
awk -v ranks="$ranks" '
  function folder_of(path,    f, best, top, ptop) {
    best = ""; top = ""
    ptop = path; sub(/\/.*/, "", ptop)
    for (f in rank) {
      if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      if (f ~ /\// && substr(f, 1, index(f, "/") - 1) == ptop && (top == "" || rank[f] > rank[top])) top = f
    }
    return best != "" ? best : top
  }
  BEGIN {
    n = split(ranks, lines, "\n")
    for (i = 1; i <= n; i++) if (split(lines[i], kv, " ") == 2) rank[kv[1]] = kv[2] + 0
  }
  FNR == 1 { own = folder_of(FILENAME); entry = FILENAME ~ /(^|\/)main\.cpp$/; checked++ }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    if (inc ~ /(^|\/)\.\.(\/|$)/) {
      printf "%s:%d: includes \"%s\": write includes from the project root\n", FILENAME, FNR, inc
      problems++; next
    }
    target = folder_of(inc)
    if (target == "" || target == own || entry) next
    if (rank[target] >= rank[own]) {
      printf "%s:%d: includes \"%s\": %s/ is not below %s/ in the layer order\n", FILENAME, FNR, inc, target, own
      problems++
    }
  }
  END {
    if (problems > 0) {
      printf "%d includes against the layer order (%d files checked)\n", problems, checked
      exit 1
    }
    printf "%d files checked: every include points to its own layer or below\n", checked
  }' $files
