#!/usr/bin/env bash
# Builds the seed corpus of every fuzz target from the repository's own files:
# make_corpus.sh SOURCE_DIR OUT_DIR. Run by the build; nothing it makes is committed.
set -euo pipefail
src="$1"
out="$2"

rm -rf "$out"
mkdir -p "$out"/{scene,data,prefs,script,rich_text}

cp "$src"/assets/scenes/*.json "$src"/assets/prefabs/*.json "$out/scene/"
cp "$src"/assets/data/*.json "$out/data/"
cp "$src"/fuzz/seeds/prefs/* "$out/prefs/"
cp "$src"/fuzz/seeds/script/* "$out/script/"
cp "$src"/fuzz/seeds/rich_text/* "$out/rich_text/"

# Every label text with markup in the data, the game code and the tests, one file each.
n=0
while IFS= read -r quoted; do
  n=$((n + 1))
  text="${quoted:1:${#quoted}-2}"
  printf '%s' "$text" >"$out/rich_text/found_$n.txt"
done < <(grep -rhoE '"([^"\\]|\\.)*<(/?color|sprite|/?b|/?i)[^"]*"' "$src/assets" "$src/game" "$src/tests" || true)
