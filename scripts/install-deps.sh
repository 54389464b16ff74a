#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config make
  libicu-dev libboost-dev libboost-filesystem-dev libboost-container-dev
  nlohmann-json3-dev libgoogle-glog-dev libfmt-dev libcpp-httplib-dev libssl-dev
  bison flex re2c libdtl-dev gettext libreadline-dev libpcre2-dev libxml2-dev libuv1-dev libhdf5-dev
  libopenblas-openmp-dev liblapacke-dev zlib1g-dev libdeflate-dev python3-numpy python3-scipy python3-mpmath libgsl-dev libgtest-dev libgmock-dev libbenchmark-dev tmux lua5.4
  qt6-base-dev python3
  # Figure windows (OpenGL, shown and tested under a virtual X server with Mesa's software
  # renderer), image writers and EPS export.
  libqt6opengl6-dev libglu1-mesa-dev libgl1-mesa-dri libcairo2-dev qt6-image-formats-plugins xvfb xauth xdotool
  # Graphics text: font lookup and glyph measurement, the default CJK font and a fixed-width one.
  libfreetype-dev libfontconfig-dev fonts-noto-cjk fonts-jetbrains-mono
  # Bench only: the peer of the figure benches.
  python3-matplotlib
  # Tests and benches only, never linked into the libraries: the oracle and peer of the sparse
  # package's transposes and symmetry test.
  libsuitesparse-dev
  # Tests and benches: the outside reader and fixture maker of HDF5 files.
  python3-h5py
  clang-14 libclang-rt-14-dev libomp-14-dev
  # Archives, downloads and audio decoding of the file library; zip and bsdtar for its tests and benches.
  libarchive-dev libcurl4-openssl-dev libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav zip unzip libarchive-tools
  # Image bodies of the web builtins; the tests' certificate maker and the benches' command-line
  # peer.
  libmagick++-dev openssl curl
  # Workbook files of the workbook library.
  libzip-dev libpugixml-dev libfreexl-dev libxlsxwriter-dev
  # Tests and benches only: the outside readers and fixture makers of workbook files.
  python3-openpyxl python3-xlrd python3-xlwt
  # The desktop's base library: SVG icons, the help database, its log files; its widget tests
  # resolve the interface fonts to Noto Sans CJK.
  qt6-svg-dev libqt6sql6-sqlite libspdlog-dev fonts-noto-cjk
  # Tests only: a window manager for the figure windows' maximise and restore.
  openbox
  # Git integration of the desktop: repository access and the status scan of working folders.
  libgit2-dev
  # Sparse eigenvalues and singular values: PETSc and SLEPc with complex scalars, and with real
  # scalars for real problems.
  libpetsc-complex-dev libslepc-complex-dev libpetsc-real-dev libslepc-real-dev
  # The formula renderer program: an off-screen web page lays formulas out and prints them to PDF,
  # which is rasterised.
  qt6-webengine-dev
  qt6-pdf-dev
  # The formula layout script, style sheet and web fonts, compiled into the formula renderer.
  libjs-katex
  fonts-katex
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# PETSc's MPI build brings MPI's HDF5, whose pkg-config entry then wins the system's choice; the
# program reads HDF5 files through the serial build.
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)
serial_hdf5=/usr/lib/$arch/pkgconfig/hdf5-serial.pc
if [ -e "$serial_hdf5" ] && update-alternatives --query hdf5.pc >/dev/null 2>&1; then
  if [ "$(readlink -f /etc/alternatives/hdf5.pc)" != "$(readlink -f "$serial_hdf5")" ]; then
    $SUDO update-alternatives --quiet --set hdf5.pc "$serial_hdf5"
  fi
fi

# BLAS and LAPACK on OpenMP, also where another variant is installed and would win the system's
# choice: the program runs BLAS on its own OpenMP team, not on a second thread pool.
dir=/usr/lib/$arch/openblas-openmp
for link in libopenblas.so.0 libopenblas.so libblas.so.3 libblas.so liblapack.so.3 liblapack.so; do
  name=$link-$arch
  if [ -e "$dir/$link" ] && update-alternatives --query "$name" >/dev/null 2>&1; then
    if [ "$(readlink -f "/etc/alternatives/$name")" != "$(readlink -f "$dir/$link")" ]; then
      $SUDO update-alternatives --quiet --set "$name" "$dir/$link"
    fi
  fi
done
