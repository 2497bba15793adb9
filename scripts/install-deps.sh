#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing Shoe Runner need,
# when they are missing. As root it runs apt-get; otherwise it prints the command.
# With --arm64 it also sets up the ARM64 cross-build of scripts/arm64.sh: the cross
# compiler, qemu's user-mode emulator and the arm64 package lists (the arm64 libraries
# themselves are unpacked by that script into build/, not installed).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev nlohmann-json3-dev libstb-dev libsqlite3-dev sqlite3 libfreetype-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth
  python3
  clang libclang-rt-14-dev
  zlib1g-dev
)

arm64=false
if [ "${1:-}" = "--arm64" ]; then
  arm64=true
  PACKAGES+=(g++-aarch64-linux-gnu qemu-user file)
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo "$@"
  else
    echo "install-deps: run as root: $*" >&2
    exit 1
  fi
}

# apt-get fetches arm64 packages only once dpkg knows the architecture and the lists have it.
if $arm64 && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  as_root dpkg --add-architecture arm64
  as_root apt-get update -qq
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  echo "install-deps: installing ${missing[*]}"
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "install-deps: these packages are missing: ${missing[*]}" >&2
  echo "install-deps: run as root:  $cmd" >&2
  exit 1
fi
