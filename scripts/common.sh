# Shared by the scripts: installs the Debian packages of scripts/packages.txt
# (and any others a script needs) that are missing, and configures and builds
# the project. Quiet when there is nothing to do.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The options CI builds with: there, a warning fails the build.
CI_OPTIONS=()
[[ -z "${CI:-}" ]] || CI_OPTIONS=(-DVELMORA_WERROR=ON)

# ensure_packages [PACKAGE...]: the packages of scripts/packages.txt and the
# ones given, those missing installed with apt-get.
ensure_packages() {
    local wanted=() missing=() pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] || wanted+=("$pkg")
    done < "$ROOT/scripts/packages.txt"
    wanted+=("$@")
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if ((${#missing[@]})); then
        echo "Installing missing packages: ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

# configure_project DIR [cmake args...]: configures DIR with these arguments
# (and the compilers of CC and CXX). A folder configured before with other
# ones is configured afresh: cmake would otherwise keep the old values in its
# cache and quietly ignore the new arguments.
configure_project() {
    local dir="$1"; shift
    local options
    options="$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")"
    local stamp="$dir/velmora-options.txt"
    if [[ -f "$dir/CMakeCache.txt" && -f "$stamp" && "$(cat "$stamp")" == "$options" ]]; then
        return 0
    fi
    mkdir -p "$dir"
    rm -f "$stamp"
    local fresh=()
    [[ ! -f "$dir/CMakeCache.txt" ]] || fresh=(--fresh)
    if ! cmake "${fresh[@]}" -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$dir/configure.log" 2>&1; then
        cat "$dir/configure.log"
        echo "Configuring failed (log: $dir/configure.log)"
        exit 1
    fi
    printf '%s\n' "$options" >"$stamp"
}

# build_project DIR [cmake args...]: configures (see configure_project) and
# builds everything, on CMAKE_BUILD_PARALLEL_LEVEL jobs (all cores unless set).
build_project() {
    local dir="$1"; shift
    configure_project "$dir" "$@"
    if ! cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$dir/build.log" 2>&1; then
        cat "$dir/build.log"
        echo "Build failed (log: $dir/build.log)"
        exit 1
    fi
    grep -E 'warning:' "$dir/build.log" || true
}
