# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
# Usage: vx_setup <build-dir> <cmake args...>; VX_BUILD_TARGET, when set, builds that target alone.
set -euo pipefail

VX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What the program itself builds and runs with; scripts/test adds what only the tests and benchmarks need.
VX_PACKAGES=(cmake ninja-build g++ lld ccache qt6-base-dev libgl-dev libjpeg62-turbo-dev fonts-dejavu-core
             libzip-dev libharfbuzz-dev pkg-config libqt6sql6-sqlite libsqlite3-dev libpcre2-dev)
VX_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libxml2-utils poppler-utils unzip
                  libreoffice-calc-nogui libreoffice-writer-nogui python3-openpyxl python3-xlsxwriter python3-lxml sqlite3
                  python3-pil python3-clevercsv python3-pandas python3-uno python3-clang)

vx_install_missing() {
  local missing=()
  for p in "${VX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

vx_setup() {
  local build_dir=$1; shift
  vx_install_missing
  # A clone in another folder reuses the same cache entries.
  export CCACHE_BASEDIR="$VX_ROOT" CCACHE_NOHASHDIR=1
  cmake -S "$VX_ROOT" -B "$build_dir" -G Ninja "$@" >/dev/null
  cmake --build "$build_dir" --parallel "${VX_JOBS:-$(nproc)}" ${VX_BUILD_TARGET:+--target "$VX_BUILD_TARGET"}
}
