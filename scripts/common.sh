# Shared by the scripts: go to the project's root, install what is missing, build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(g++ cmake libsqlite3-dev libssl-dev libicu-dev)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Installs those of the Debian packages that are missing, as root or through sudo. Without either, says which they are
# and how to install them, and stops.
need() {
  local package missing=() as_root=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  if ((EUID != 0)); then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      as_root=(sudo -n)
    else
      echo "Missing Debian packages: ${missing[*]}" >&2
      echo "Installing them needs root. Run this as root, then run $0 again:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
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
