#!/usr/bin/env bash
# Holds the naming rule of CONTRIBUTING.md (## Style) over the game code: runs clang-tidy with
# the repository's .clang-tidy (readability-identifier-naming only) on every game source, in
# parallel, and fails on any finding. The engine follows the same rule but is not checked here.
#   scripts/check-naming.sh BUILD_DIR     (BUILD_DIR holds compile_commands.json)
# Exits 77 (a skip under CTest) when clang-tidy is not installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"

tidy=""
for candidate in clang-tidy clang-tidy-14 clang-tidy-15 clang-tidy-16; do
  if command -v "$candidate" >/dev/null 2>&1; then tidy="$candidate"; break; fi
done
if [ -z "$tidy" ]; then
  echo "SKIPPED: clang-tidy is not installed (scripts/install-deps.sh installs it); naming not checked"
  exit 77
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no compile_commands.json in $build: configure the build first" >&2
  exit 1
fi

game_dirs="core|ui|battle|services|meta|screens|app"
cd "$root"
files=$(grep -oE '"file": *"[^"]*"' "$build/compile_commands.json" | sed -E 's/^"file": *"(.*)"$/\1/' |
  grep -E "^$root/($game_dirs)/.*\.cpp$" | sort -u || true)
if [ -z "$files" ]; then
  echo "no game sources in $build/compile_commands.json" >&2
  exit 1
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
jobs=$(nproc 2>/dev/null || echo 4)
[ "$jobs" -le 8 ] || jobs=8 # CTest reserves 8 processors for this test
# Headers of the game folders are checked through the sources that include them.
echo "$files" | xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet \
  --header-filter="^$root/($game_dirs)/" >"$out" 2>/dev/null || true

findings=$(grep -E "warning: .*\[readability-identifier-naming\]" "$out" | sed "s|^$root/||" | sort -u || true)
count=$(echo "$files" | wc -l)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "naming: $(echo "$findings" | wc -l) finding(s) in $count game sources (rule: CONTRIBUTING.md, ## Style)"
  exit 1
fi
if grep -q "error:" "$out"; then
  grep "error:" "$out" | sort -u | head -20
  echo "naming: clang-tidy could not parse some sources" >&2
  exit 1
fi
echo "naming: $count game sources follow the rule"
