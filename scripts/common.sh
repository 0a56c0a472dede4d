# Shared by scripts/run, scripts/test and scripts/sanitize.
# Installs the Debian packages of scripts/packages.txt that are missing and
# configures/builds the project. Quiet when there is nothing to do.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ensure_packages() {
    local missing=() pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/packages.txt"
    if ((${#missing[@]})); then
        echo "Installing missing packages: ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

# build_dir DIR [extra cmake args...]
build_project() {
    local dir="$1"; shift
    if [[ ! -f "$dir/CMakeCache.txt" ]]; then
        cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    fi
    if ! cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1; then
        cat "$dir/build.log"
        echo "Build failed (log: $dir/build.log)"
        exit 1
    fi
    grep -E 'warning:' "$dir/build.log" || true
}
