#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The document stays apart from its windows, and the sources stay small:
#   - no window includes the analysis file's or the exercise file's reader and
#     writer (the session reads and writes them);
#   - no .cpp over 900 lines, no header over 2,000 lines (tables of data are data
#     files, not generated headers);
#   - the capital-letter test is cp1252::isAsciiCapital or isCapital: written inline
#     at most twice, where it means something else.
# Prints every breach and fails if there is one.
set -euo pipefail
src=${1:?usage: document_apart.sh REPOSITORY_ROOT}
status=0
while IFS= read -r line; do
  echo "$line: a window reads or writes a file the session owns"
  status=1
done < <(grep -rn -E '#include "core/(analysis/analysis_file|exercise/exercise_file)\.h"' "$src/src/ui" || true)
while read -r lines file; do
  [ "$file" = total ] && continue
  case $file in
    *.cpp) [ "$lines" -gt 900 ] && { echo "$file: $lines lines (900 at most)"; status=1; } ;;
    *.h) [ "$lines" -gt 2000 ] && { echo "$file: $lines lines (2,000 at most)"; status=1; } ;;
  esac
done < <(find "$src/src" "$src/tools" -name '*.cpp' -o -name '*.h' | xargs wc -l)
inline=$(grep -rn -E "(>= 'A' && [][a-z_.()0-9]* ?<= 'Z')" "$src/src" "$src/tools" --include='*.cpp' --include='*.h' |
  grep -v -E "inline constexpr bool isAsciiCapital|for \(int [a-z]+ = 'A'" || true)
count=$(printf '%s' "$inline" | grep -c . || true)
if [ "$count" -gt 2 ]; then
  echo "the capital-letter test is written inline $count times (2 at most):"
  echo "$inline"
  status=1
fi
[ $status -eq 0 ] && echo "the document is apart from its windows; no file too long; the capital test written once"
exit $status
