# Shared by the scripts: go to the project's root, install what is missing, build.
set -euo pipefail
script=("$(realpath "$0")" "$@") # to run it again as the user who called sudo
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(g++ cmake libsqlite3-dev libssl-dev libicu-dev)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Installs those of the Debian packages that are missing: as root, or through sudo where sudo needs no password or has a
# terminal to ask for it. It says in one line what it installs, and shows apt's output only if that fails. Where it
# can't install them, it says which they are and the command that does, and stops.
# Run under sudo, the script then starts again as the user who called sudo, with the same number of build jobs, so that
# what it builds is theirs, unless the clone is not (as under sudo -s in root's home).
need() {
  local package missing=() apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q) log
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  if ((${#missing[@]})); then
    if ((EUID != 0)); then
      if command -v sudo >/dev/null && { sudo -n true 2>/dev/null || { : </dev/tty; } 2>/dev/null; }; then
        apt=(sudo "${apt[@]}")
      else
        local how="Installing them needs root. Run this as root" sudo=
        if command -v sudo >/dev/null; then
          how="Installing them needs sudo's password, and there is no terminal to ask for it. Run this" sudo="sudo "
        fi
        echo "Missing Debian packages: ${missing[*]}" >&2
        echo "$how, then run $0 again:" >&2
        echo "  ${sudo}apt-get update && ${sudo}apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
      fi
    fi
    echo "Installing ${missing[*]}"
    log=$(mktemp)
    { "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1 ||
      { cat "$log" >&2 && rm "$log" && exit 1; }
    rm "$log"
  fi
  if ((EUID == 0)) && [[ ${SUDO_USER:-root} != root && $(stat -c %U .) == "$SUDO_USER" ]]; then
    exec sudo -u "$SUDO_USER" -- env CMAKE_BUILD_PARALLEL_LEVEL="$jobs" "${script[@]}"
  fi
}

# configure PRESET [PACKAGE...]: the further packages are needed along with those of the build. It configures on every
# run, which takes a moment once the build folder is there, so that the build has any source file added since.
configure() {
  local preset=$1 packages=("${build_packages[@]}" ninja-build libgtest-dev libgmock-dev "${@:2}")
  [[ $preset == release ]] || packages+=(clang libclang-rt-dev llvm)
  need "${packages[@]}"
  cmake --preset "$preset" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET]
build() {
  configure "$1"
  cmake --build --preset "$1" --parallel "$jobs" --target "${2:-all}"
}
