#!/usr/bin/env bash
# Installs what the build, the game and the tests need on a fresh Debian 12
# machine. Safe to run again and again: it asks apt for nothing when every
# package is already present, so ./play and ./test stay fast.
#
#   scripts/deps.sh [desktop] [web] [test]     (none: all three)
#   desktop  what building and playing the desktop game needs (./play)
#   web      the browser build on top: emscripten, Java and the npm tools
#            for Closure, brotli for the precompressed page (./play --web)
#   test     the test suite's: GoogleTest, Google Benchmark, Xvfb, Chromium,
#            clang 14 for the fuzz build, dpkg-dev for the package (./test)
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive

desktop=(
  build-essential g++ cmake ninja-build pkg-config
  nlohmann-json3-dev
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri
  libopenal-dev
  libstb-dev libglm-dev
  fonts-comfortaa
)
web=(
  emscripten
  openjdk-17-jre-headless
  brotli
)
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth xdotool
  chromium
  clang-14 libclang-rt-14-dev
  dpkg-dev
)

groups=("$@")
((${#groups[@]})) || groups=(desktop web test)
packages=()
want_npm=0
for group in "${groups[@]}"; do
  case "$group" in
    desktop) packages+=("${desktop[@]}") ;;
    web) packages+=("${desktop[@]}" "${web[@]}"); want_npm=1 ;;
    test) packages+=("${desktop[@]}" "${tests[@]}") ;;
    *) echo "deps: unknown group '$group' (desktop, web or test)" >&2; exit 2 ;;
  esac
done
# Once each, in the order given.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')

# dpkg-query fails outright for a package it has never heard of, and prints
# e.g. "deinstall ok config-files" for one that was removed: only
# "install ok installed" counts as present.
missing=()
for pkg in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$pkg")
  fi
done

# The browser build's JavaScript tools from the npm registry, pinned by
# tools/web/package-lock.json. Without them the page builds all the same,
# only larger, so a registry that cannot be reached is a warning.
npm_tools() {
  ((want_npm)) || return 0
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools/web" && pwd)"
  if [[ -f "$dir/node_modules/google-closure-compiler-java/compiler.jar" ]] &&
    cmp -s "$dir/package-lock.json" "$dir/node_modules/.installed-lock.json"; then
    return 0
  fi
  if ! command -v npm >/dev/null 2>&1; then
    echo "deps: warning: no npm, so no Closure compiler: the page's JavaScript stays unclosured" >&2
    return 0
  fi
  echo "deps: installing the web build's npm tools (tools/web)"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error </dev/null &&
    cp package-lock.json node_modules/.installed-lock.json) ||
    echo "deps: warning: npm ci failed in tools/web: the page's JavaScript stays unclosured" >&2
}

if ((${#missing[@]} == 0)); then
  echo "deps: nothing to install, all ${#packages[@]} packages (${groups[*]}) are present"
  npm_tools
  exit 0
fi

if [[ "$(id -u)" -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  # -n: never wait for a password prompt that nobody can answer (CI, no TTY).
  as_root=(sudo -n env DEBIAN_FRONTEND=noninteractive)
else
  echo "deps: missing packages: ${missing[*]}" >&2
  echo "deps: cannot install them: not root and sudo is not available." >&2
  echo "deps: install them as root, then run this again." >&2
  exit 1
fi

echo "deps: installing ${missing[*]}"
# Another apt run (a second checkout building at the same time) holds the
# dpkg lock for a while; wait for it instead of failing.
apt_wait=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${apt_wait[@]}" update </dev/null
"${as_root[@]}" apt-get "${apt_wait[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null
npm_tools
