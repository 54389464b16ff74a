# Third-party packages, found once for every library (imported targets must be visible project-wide).
find_package(Threads REQUIRED)
find_package(OpenMP REQUIRED COMPONENTS CXX)
find_package(PkgConfig REQUIRED)
find_package(ICU 70 REQUIRED COMPONENTS uc i18n io data)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glog REQUIRED)
find_package(Intl REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BISON 3.8 REQUIRED)
find_program(RE2C_EXECUTABLE re2c REQUIRED)
# BLAS built on OpenMP runs on the process's one OpenMP team, the elementwise kernels' own, rather
# than on a thread pool of its own. Its directory is also on the run path of the libraries that
# link it, so that the system's choice among the BLAS variants does not change it.
set(ZV_OPENBLAS_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/openblas-openmp)
if(NOT EXISTS ${ZV_OPENBLAS_DIR}/pkgconfig/openblas.pc)
  message(FATAL_ERROR "OpenBLAS built on OpenMP not found in ${ZV_OPENBLAS_DIR} (libopenblas-openmp-dev)")
endif()
# A build folder configured before against another variant keeps that library in its cache.
if(DEFINED CACHE{pkgcfg_lib_OPENBLAS_openblas} AND NOT pkgcfg_lib_OPENBLAS_openblas MATCHES "^${ZV_OPENBLAS_DIR}/")
  unset(pkgcfg_lib_OPENBLAS_openblas CACHE)
  unset(OPENBLAS_FOUND CACHE)
endif()
set(_zv_pkg_config_path "$ENV{PKG_CONFIG_PATH}")
set(ENV{PKG_CONFIG_PATH} "${ZV_OPENBLAS_DIR}/pkgconfig:${_zv_pkg_config_path}")
pkg_check_modules(OPENBLAS REQUIRED IMPORTED_TARGET openblas)
set(ENV{PKG_CONFIG_PATH} "${_zv_pkg_config_path}")
pkg_check_modules(LAPACKE REQUIRED IMPORTED_TARGET lapacke)
# Sparse eigenvalues and singular values: the complex-scalar builds of PETSc and SLEPc, looked up
# in their own folders so that a real-scalar build installed beside them is never picked; their
# headers include the MPI headers of the MPI they were built with.
set(ENV{PKG_CONFIG_PATH} "/usr/lib/slepcdir/slepc-complex/lib/pkgconfig:/usr/lib/petscdir/petsc-complex/lib/pkgconfig:${_zv_pkg_config_path}")
pkg_check_modules(SLEPC REQUIRED IMPORTED_TARGET slepc>=3.18 petsc>=3.18 ompi-c)
# The real-scalar builds, for real problems, behind a module of their own (src/zv_slepc_real).
set(ENV{PKG_CONFIG_PATH} "/usr/lib/slepcdir/slepc-real/lib/pkgconfig:/usr/lib/petscdir/petsc-real/lib/pkgconfig:${_zv_pkg_config_path}")
pkg_check_modules(SLEPC_REAL REQUIRED slepc>=3.18 petsc>=3.18 ompi-c)
set(ENV{PKG_CONFIG_PATH} "${_zv_pkg_config_path}")
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# The special functions' library.
pkg_check_modules(GSL REQUIRED IMPORTED_TARGET gsl)
pkg_check_modules(LIBUV REQUIRED IMPORTED_TARGET libuv)
# Archives and downloads of the file library.
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl)
# Image bodies of the web builtins.
pkg_check_modules(MAGICKXX REQUIRED IMPORTED_TARGET Magick++)
# Audio decoding of the file library.
pkg_check_modules(GSTREAMER REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-app-1.0)
find_package(LibXml2 REQUIRED)
# HDF5 files: the serial build with its C++ interface.
find_package(HDF5 1.10 REQUIRED COMPONENTS C CXX)
# Workbook files: zipped XML through libzip and pugixml, the legacy binary format through freexl;
# libxlsxwriter for writing new workbooks.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip>=1.7)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml>=1.13)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl>=1.0.6)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(READLINE REQUIRED IMPORTED_TARGET readline)
if(ZV_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ZV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets OpenGL OpenGLWidgets Svg Sql Test)
# The formula renderer program: an off-screen web page printed to PDF, then rasterised.
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineCore Pdf)
# The GUI-side log files of the desktop's base library.
find_package(spdlog 1.10 REQUIRED)
# Figure windows draw with the fixed-function pipeline; figure exports to EPS go through cairo.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# Text measurement and label textures: font files through fontconfig, glyphs through FreeType.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
