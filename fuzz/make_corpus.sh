#!/usr/bin/env bash
# Builds the seed corpus of every fuzz target from the repository's own files:
# make_corpus.sh SOURCE_DIR OUT_DIR. Run by the build; nothing it makes is committed.
set -euo pipefail
src="$1"
out="$2"

rm -rf "$out"
mkdir -p "$out"/{scene,data,sound,prefs,script,rich_text,command_line}

# Every scene and prefab file, subfolders too; the seed's name is its path.
seed_all() {  # seed_all OUT_DIR FOLDER...
  local dest="$1" file
  shift
  while IFS= read -r file; do
    cp "$file" "$dest/$(tr / _ <<<"${file#"$src"/assets/}")"
  done < <(find "$@" -name '*.json' -type f | sort)
}
seed_all "$out/scene" "$src/assets/scenes" "$src/assets/prefabs"
seed_all "$out/data" "$src/assets/data"
seed_all "$out/sound" "$src/assets/sounds"
cp "$src"/fuzz/seeds/sound/* "$out/sound/"
cp "$src"/fuzz/seeds/prefs/* "$out/prefs/"
cp "$src"/fuzz/seeds/script/* "$out/script/"
cp "$src"/fuzz/seeds/rich_text/* "$out/rich_text/"
cp "$src"/fuzz/seeds/command_line/* "$out/command_line/"

# Every label text with markup in the data, the game code and the tests, one file each.
n=0
while IFS= read -r quoted; do
  n=$((n + 1))
  text="${quoted:1:${#quoted}-2}"
  printf '%s' "$text" >"$out/rich_text/found_$n.txt"
done < <(grep -rhoE '"([^"\\]|\\.)*<(/?color|sprite|/?b|/?i)[^"]*"' "$src/assets" "$src/game" "$src/tests" || true)
