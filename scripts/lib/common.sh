# Shared by scripts/play, scripts/test and .ci/run: install the Debian
# packages the build needs (only the missing ones) and configure a preset.

KESTAL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

KESTAL_PACKAGES=(
    build-essential cmake ninja-build pkg-config git python3 clang-format
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev libsimdjson-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core fonts-noto-cjk
    xvfb xdotool imagemagick
)

kestal_install_packages() {
    kestal_install_debian "${KESTAL_PACKAGES[@]}"
}

# kestal_install_debian <package>...: installs the ones that are missing.
kestal_install_debian() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kestal_build <preset> [--target NAME] [extra cmake arguments...]
kestal_build() {
    local preset="$1"
    shift
    local targets=()
    if [ "${1:-}" = "--target" ]; then
        targets=(--target "$2")
        shift 2
    fi
    local extra=()
    if [ -n "${CI:-}" ]; then
        # Line tables only: sanitizer reports and backtraces keep their file
        # and line, and the builds take a fraction of the disk.
        extra+=(-DKESTAL_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
            "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
    fi
    cmake --preset "$preset" "${extra[@]}" "$@" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}
