# Shared by scripts/run and scripts/test: packages, configure, build.
# shellcheck shell=bash
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QRV_BUILD_DIR:-$ROOT/build}"

# Debian packages the build, the tests and the programs need.
QRV_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libwxgtk3.2-dev libtinyxml2-dev libgtest-dev libgmock-dev
  libmodbus-dev
  xvfb xauth x11-utils xdotool imagemagick xdg-utils
  # The desktop theme's icons of the standard commands (New, Open, Save, Print).
  adwaita-icon-theme
  iproute2 util-linux locales
  clang libclang-rt-14-dev libfuzzer-14-dev valgrind
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${QRV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  # Paths relative to the checkout, so that several checkouts share one cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  fi
  cmake --build "$BUILD_DIR" -j "${QRV_JOBS:-$(nproc)}"
}

# Runs the bash script $1 (with the remaining arguments) inside a private
# network namespace with only loopback up; broadcasts are routed to lo so
# that a search stays on this machine.
run_in_private_network() {
  local script="$1"
  shift
  local preamble='set -euo pipefail
ip link set lo up
ip route add broadcast 255.255.255.255 dev lo src 127.0.0.1 table local
export QRV_TEST_NETNS=1
'
  if [ "$(id -u)" -eq 0 ]; then
    unshare -n bash -c "$preamble$script" bash "$@"
  else
    unshare -rn bash -c "$preamble$script" bash "$@"
  fi
}
