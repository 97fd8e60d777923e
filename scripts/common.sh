# Shared steps of the scripts: find what is missing, install it, configure and build.
# Sourced, never run on its own.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
# Checkouts in other folders share the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

jobs_count() {
    if [[ -n "${VELMORA_JOBS:-}" ]]; then echo "$VELMORA_JOBS"; else nproc; fi
}

# ensure_packages NAME...: installs every package of scripts/packages/NAME.txt, for each
# NAME given, that is not installed yet.
ensure_packages() {
    local wanted missing=() name
    for name in "$@"; do
        [[ -f "$ROOT/scripts/packages/$name.txt" ]] || { say "No package list named $name"; exit 1; }
    done
    mapfile -t wanted < <(for name in "$@"; do cat "$ROOT/scripts/packages/$name.txt"; done |
        sed -e 's/#.*//' -e 's/\s//g' -e '/^$/d' | sort -u)
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        say "This is not a Debian system. Install the equivalents of these packages, then run again:"
        printf '  %s\n' "${wanted[@]}" >&2
        command -v cmake >/dev/null && command -v ninja >/dev/null || exit 1
        return 0
    fi
    local pkg
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { say "Missing packages (need root to install): ${missing[*]}"; exit 1; }
        sudo=(sudo)
    fi
    say "Installing ${#missing[@]} missing packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# left_out PRESET PART: whether the PRESET build left PART (tests, bench) out for
# want of its packages, which happens where they could not be installed here.
left_out() {
    grep -Eq "^VELMORA_LEFT_OUT:INTERNAL=(.*;)?$2(;.*)?$" "$ROOT/build/$1/CMakeCache.txt"
}

# build PRESET [TARGET...]: configure once, then build.
build() {
    local preset="$1"; shift
    local cache="$ROOT/build/$preset/CMakeCache.txt"
    # A part left out for want of its packages is looked for again once they may be there.
    if [[ ! -f "$cache" ]] || grep -q '^VELMORA_LEFT_OUT:INTERNAL=.' "$cache"; then
        say "Configuring the $preset build"
        cmake --preset "$preset" >/dev/null
    fi
    say "Building ($preset, $(jobs_count) jobs)"
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build --preset "$preset" -j "$(jobs_count)" "${targets[@]}"
}
