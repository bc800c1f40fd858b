# Every third-party library. scripts/install-deps names the packages that provide them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(GLEW REQUIRED)
find_package(OpenCL REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb)

find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
# Debian's Imath declares a Python module that another package installs, and says so at length on
# every configure. The C++ libraries that we link are all there, so its status lines are kept quiet.
set(saved_log_level "${CMAKE_MESSAGE_LOG_LEVEL}")
set(CMAKE_MESSAGE_LOG_LEVEL NOTICE)
find_package(OpenEXR REQUIRED)
set(CMAKE_MESSAGE_LOG_LEVEL "${saved_log_level}")
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(ZLIB REQUIRED)

find_package(CURL REQUIRED)
pkg_check_modules(CryptoPP REQUIRED IMPORTED_TARGET libcrypto++)

find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)

find_package(GTest REQUIRED)
if(VOXTREL_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# The Adobe Glyph List, which names the character of each standard glyph name (Debian's aglfn).
find_path(VOXTREL_GLYPH_LIST_FOLDER glyphlist.txt PATHS /usr/share/aglfn /usr/local/share/aglfn REQUIRED)
# The metrics of the faces made with the widths of the standard PDF fonts (Debian's
# fonts-urw-base35), whose widths files may leave out.
find_path(VOXTREL_STANDARD_METRICS_FOLDER NimbusSans-Regular.afm
          PATHS /usr/share/fonts/type1/urw-base35 /usr/local/share/fonts/type1/urw-base35 REQUIRED)
