# Shared by scripts/run and scripts/test: packages, configure, build.
# shellcheck shell=bash
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QRV_BUILD_DIR:-$ROOT/build}"

# Debian packages the programs need to build and run (scripts/run), and
# the demos beside them (private network namespace: unshare, ip).
QRV_PROGRAM_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  # LLVM's linker: links in a quarter of GNU ld's time (CMakeLists.txt).
  lld
  libwxgtk3.2-dev libtinyxml2-dev
  # The toolkit below wx, for the room that calls it (common/ui/toolkit).
  libgtk-3-dev libx11-dev
  # XTest, for the keys and clicks the test automation sends through the display.
  libxtst-dev
  # The desktop theme's icons of the standard commands (New, Open, Save, Print).
  adwaita-icon-theme
  iproute2 util-linux locales xdg-utils
)
# What the tests add (scripts/test): GoogleTest, the Modbus library the
# tests compare with, the displays of their own, a window
# manager that stacks the boxes, the desktop entry check, and the
# sanitizer, fuzzing and memory-checker tools, and strace (what a save syncs).
QRV_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libmodbus-dev
  xvfb xauth x11-utils xdotool openbox desktop-file-utils
  # The layout check reads the build's facts from CMake's file API (JSON).
  jq
  clang libclang-rt-14-dev libfuzzer-14-dev valgrind strace
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_packages <package...>: those not installed yet.
install_packages() {
  local missing=()
  for p in "$@"; do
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

export_cache_settings() {
  # Without the include files' times in the sloppiness: the cache then keeps
  # no result of a compile whose sources changed while it ran (it had kept
  # the old object under the new text, and a later build linked stale code).
  export CCACHE_SLOPPINESS="pch_defines,time_macros"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  # Paths relative to the checkout, so that several checkouts share one cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
  # A miss takes the compiler's own list of headers instead of running the
  # preprocessor first: a build from an empty cache costs a few percent
  # more than without the cache instead of up to a fifth.
  export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
}

# The value of a cache entry of the build folder ("" without one).
cached_value() {
  sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null
}

# ask_build_facts: the query of CMake's file API in the build folder, read
# before configure; the layout check reads the reply (each target's sources,
# include folders and links).
ask_build_facts() {
  mkdir -p "$BUILD_DIR/.cmake/api/v1/query/client-qrv"
  : >"$BUILD_DIR/.cmake/api/v1/query/client-qrv/codemodel-v2"
}

# Everything, tests included (scripts/test): a build folder that scripts/run
# made for the programs alone is turned to build the tests too.
#   configure_and_build [ON|OFF]
# ON or OFF: with or without the toolkit-free tests (OFF when the sanitizer
# build runs them); none: as the folder has them, without for a new folder.
configure_and_build() {
  export_cache_settings
  local free="${1:-$(cached_value QRV_TOOLKIT_FREE_TESTS)}"
  free="${free:-OFF}"
  if [ ! -f "$BUILD_DIR/build.ninja" ] || [ "$(cached_value QRV_BUILD_TESTS)" != ON ] ||
     [ "$(cached_value QRV_TOOLKIT_FREE_TESTS)" != "$free" ] ||
     ! ls "$BUILD_DIR"/.cmake/api/v1/reply/index-*.json >/dev/null 2>&1; then
    ask_build_facts
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQRV_BUILD_TESTS=ON \
      -DQRV_TOOLKIT_FREE_TESTS="$free"
  fi
  cmake --build "$BUILD_DIR" -j "${QRV_JOBS:-$(nproc)}"
}

# The programs alone (scripts/run): a new build folder leaves the tests out;
# one that has them keeps them, and only the programs' target is built.
configure_and_build_programs() {
  export_cache_settings
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    ask_build_facts
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQRV_BUILD_TESTS=OFF "$@"
  fi
  # The first build is the long one: say so.
  if [ ! -x "$BUILD_DIR/bin/Quorvin" ]; then
    local steps
    steps="$(ninja -C "$BUILD_DIR" -t commands qrv_programs 2>/dev/null | wc -l)"
    echo "First build of the programs: $steps steps on $(nproc) cores, some minutes;" \
         "later starts are immediate."
  fi
  cmake --build "$BUILD_DIR" -j "${QRV_JOBS:-$(nproc)}" --target qrv_programs
}

# phase <words...>: a line with the time of day that marks where a part of
# the run starts or ends, so that a log of a whole run shows where its time went.
phase() {
  echo "== $(date +%H:%M:%S) $*"
}

# at_idle_priority <command...>: runs it only on processor time that nothing
# else wants (SCHED_IDLE; the lowest nice value where that is refused).
at_idle_priority() {
  if chrt --idle 0 true 2>/dev/null; then chrt --idle 0 "$@"; else nice -n 19 "$@"; fi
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
# Whether a display of its own can have a socket folder of its own
# (cmake/with-own-display), tried once here instead of at each start.
QRV_MOUNT_NAMESPACE=0
unshare -m true 2>/dev/null && QRV_MOUNT_NAMESPACE=1
export QRV_MOUNT_NAMESPACE
'"$(declare -f phase)"'
'
  if [ "$(id -u)" -eq 0 ]; then
    unshare -n bash -c "$preamble$script" bash "$@"
  else
    unshare -rn bash -c "$preamble$script" bash "$@"
  fi
}
