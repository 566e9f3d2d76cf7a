# Shared by scripts/run and scripts/test: installs the Debian packages the
# build and the program need (only those that are missing) and builds into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

PACKAGES=(
  build-essential cmake pkg-config ccache
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libonig-dev libicu-dev
  fonts-noto-core fonts-noto-cjk fontconfig
  xvfb xauth
)

# For scripts/fuzz (and the short fuzz runs of scripts/test): clang, and
# clang's runtime libraries with libFuzzer and the sanitizers (only
# recommended by clang, so named here).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing_packages [extra packages...]: PACKAGES and the extra ones.
install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# configure_project DIR [cmake options...]
configure_project() {
  local dir="$1"
  shift
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
}

# build_project: the whole project in build/.
build_project() {
  configure_project "$BUILD_DIR"
  cmake --build "$BUILD_DIR" -j 2
}

# run_fuzzers [SECONDS] [TARGET...]: builds the fuzz targets of fuzz/ in
# build-fuzz/ and runs each (or the named ones) for SECONDS on its corpus.
run_fuzzers() {
  local seconds="${1:-60}"
  shift || true
  local dir="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # Debug keeps the assertions (Q_ASSERT included) on; the targets add -O1.
  cmake -S "$ROOT/fuzz" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}"
  cmake --build "$dir" -j 2
  local targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then
    for seeds in "$ROOT"/fuzz/corpus/*/; do
      targets+=("$(basename "$seeds")")
    done
  fi
  mkdir -p "$dir/artifacts"
  local target
  for target in "${targets[@]}"; do
    if [ ! -x "$dir/fuzz_$target" ] || [ ! -d "$ROOT/fuzz/corpus/$target" ]; then
      echo "no fuzz target \"$target\"; the targets are: $(ls "$ROOT/fuzz/corpus" | tr '\n' ' ')" >&2
      return 2
    fi
    local dictionary=()
    if [ -f "$ROOT/fuzz/$target.dict" ]; then
      dictionary=(-dict="$ROOT/fuzz/$target.dict")
    fi
    mkdir -p "$dir/corpus/$target"
    echo "== fuzz_$target: ${seconds} s"
    # The first folder takes the new inputs; the seeds in the repository stay as they are.
    # -timeout: an input that takes this long counts as a hang, a finding like a crash.
    local log="$dir/fuzz_$target.log"
    local status=0
    "$dir/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" "${dictionary[@]}" \
      "$dir/corpus/$target" "$ROOT/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
      tail -n 60 "$log" >&2
      echo "fuzz_$target found a fault (exit status $status); the input is in $dir/artifacts/, the log in $log" >&2
      return "$status"
    fi
    grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  done
}
