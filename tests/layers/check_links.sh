#!/usr/bin/env bash
# tests/layers/check_links.sh — fails when a library's links and its includes disagree.
#
# Usage: check_links.sh SOURCE-DIR MANIFEST
# The build writes MANIFEST (build/library_links.txt): one line a library, tab-separated,
# with its name, the paths it offers on the include path ("board", "media/midi_check.h"),
# its files and the project libraries it links directly. An include belongs to the
# library offering the longest path it starts with. Every library must link each
# library its files include, directly rather than through another one, and link
# nothing else: the links say what the code says.
set -euo pipefail

manifest="$(realpath "$2")"
cd "$1"
awk -F'\t' '
  function owner(path,    lib, p, best, bestLength, n, i, parts) {
    best = ""; bestLength = 0
    for (lib in offers) {
      n = split(offers[lib], parts, " ")
      for (i = 1; i <= n; i++) {
        p = parts[i]
        if ((path == p || index(path, p "/") == 1) && length(p) > bestLength) {
          best = lib; bestLength = length(p)
        }
      }
    }
    return best
  }
  { libs[++count] = $1; offers[$1] = $2; files[$1] = $3; links[$1] = $4 }
  END {
    for (k = 1; k <= count; k++) {
      lib = libs[k]
      delete needs; delete linked; delete example
      n = split(links[lib], parts, " ")
      for (i = 1; i <= n; i++) linked[parts[i]] = 1
      n = split(files[lib], parts, " ")
      for (i = 1; i <= n; i++) {
        file = parts[i]; line = 0
        while ((getline text < file) > 0) {
          line++
          if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
          inc = text; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
          other = owner(inc)
          if (other == "" || other == lib) continue
          needs[other] = 1
          if (!(other in example)) example[other] = file ":" line ": \"" inc "\""
        }
        close(file)
      }
      for (other in needs)
        if (!(other in linked)) {
          printf "%s: %s includes %s but does not link it\n", example[other], lib, other
          problems++
        }
      for (other in linked)
        if (!(other in needs)) {
          printf "%s links %s, but none of its files includes it\n", lib, other
          problems++
        }
    }
    if (problems > 0) {
      printf "%d links that disagree with the includes (%d libraries)\n", problems, count
      exit 1
    }
    printf "%d libraries: each links exactly what its files include\n", count
  }' "$manifest"
