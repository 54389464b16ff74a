#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config make
  libicu-dev libboost-dev libboost-filesystem-dev libboost-container-dev
  nlohmann-json3-dev libgoogle-glog-dev libfmt-dev libcpp-httplib-dev libssl-dev
  bison flex re2c libdtl-dev gettext libreadline-dev libpcre2-dev
  libopenblas-dev liblapacke-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
  qt6-base-dev python3
  clang-14 libclang-rt-14-dev libomp-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
