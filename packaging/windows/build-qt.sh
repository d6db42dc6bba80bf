#!/bin/sh
# Builds Qt for 64-bit Windows (static, MinGW-w64 with posix threads) from Debian's own qt6-base
# source, of the same version as the host's qt6-base-dev, whose moc, rcc and uic it uses. Only
# what the window needs: Core, Gui, Widgets, PrintSupport, Test and the Windows and offscreen
# platform plugins.
#
# The result goes to a folder outside the clone, named by Qt's version and a hash of everything
# that shapes the build, and is reused while its stamp file is there: the stamp is written last,
# so a build that stopped half-way is done again. Prints the folder on its last line; with
# --folder it prints only the folder, building nothing.
#
#   VEXLO_QT_CACHE   where the builds are kept (default /var/cache/vexlo)
#   VEXLO_QT_JOBS    parallel jobs (default 2)
#
# Needs: dpkg-dev, debian-keyring (the uploaders' keys the .dsc is checked against), cmake,
# ninja-build, g++-mingw-w64-x86-64-posix, qt6-base-dev.
set -eu

cache=${VEXLO_QT_CACHE:-/var/cache/vexlo}
jobs=${VEXLO_QT_JOBS:-2}
mirror=http://deb.debian.org/debian
suite=bookworm

deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${deb_version%%+*}
upstream=${upstream%%-*}

# Everything that shapes the build, one setting a line; its hash names the folder.
settings="qt6-base=$deb_version
CMAKE_SYSTEM_NAME=Windows
CMAKE_SYSTEM_PROCESSOR=x86_64
CMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix
CMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix
CMAKE_RC_COMPILER=x86_64-w64-mingw32-windres
CMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32
CMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER
CMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
CMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
CMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY
CMAKE_BUILD_TYPE=Release
BUILD_SHARED_LIBS=OFF
QT_HOST_PATH=/usr
QT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
QT_BUILD_EXAMPLES=OFF
QT_BUILD_TESTS=OFF
FEATURE_tabletevent=OFF
FEATURE_direct2d=ON
FEATURE_direct2d1_1=OFF
FEATURE_opengl=OFF
INPUT_opengl=no
FEATURE_vulkan=OFF
FEATURE_sql=OFF
FEATURE_network=OFF
FEATURE_dbus=OFF
FEATURE_xml=OFF
FEATURE_concurrent=OFF
FEATURE_jpeg=OFF
FEATURE_system_zlib=OFF
FEATURE_system_pcre2=OFF
FEATURE_system_png=OFF
FEATURE_system_freetype=OFF
FEATURE_system_harfbuzz=OFF
FEATURE_testlib=ON"

hash=$(printf '%s\n' "$settings" | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-mingw-$hash
stamp=$prefix/vexlo-qt-built

# --folder: only where these settings build into (cmake/mingw-w64-x86_64-qt.cmake asks).
if [ "${1:-}" = --folder ]; then
  echo "$prefix"
  exit 0
fi

if [ -f "$stamp" ]; then
  echo "Qt $upstream for Windows is already built"
  echo "$prefix"
  exit 0
fi

work=$cache/work-$hash
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/source"
started=$(date +%s)

# A sources list of our own, so that the machine's apt set-up stays as it is.
printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
  "$mirror" "$suite" >"$work/apt/sources.list"
set -- -o "Dir::Etc::sourcelist=$work/apt/sources.list" -o Dir::Etc::sourceparts=- \
  -o "Dir::State::Lists=$work/apt/lists" -o APT::Sandbox::User=root
apt-get "$@" update
# apt checks what it fetches against the signed index; dpkg-source then checks the .dsc's
# signature against the Debian developers' keys and the tarballs against the .dsc.
(cd "$work/source" && apt-get "$@" --download-only source "qt6-base=$deb_version")
dsc=$(ls "$work/source"/qt6-base_*.dsc)
(cd "$work/source" && dpkg-source --require-valid-signature --require-strong-checksums -x "$dsc" qtbase)

toolchain=$work/toolchain.cmake
: >"$toolchain"
cache_options=
printf '%s\n' "$settings" | while IFS='=' read -r name value; do
  case $name in
    CMAKE_SYSTEM_*|CMAKE_*_COMPILER|CMAKE_FIND_ROOT_PATH*) printf 'set(%s %s)\n' "$name" "$value" >>"$toolchain" ;;
  esac
done
for line in $settings; do
  case $line in
    qt6-base=*|CMAKE_SYSTEM_*|CMAKE_*_COMPILER=*|CMAKE_FIND_ROOT_PATH*) ;;
    *) cache_options="$cache_options -D$line" ;;
  esac
done

# shellcheck disable=SC2086 # one word an option
cmake -S "$work/source/qtbase" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" $cache_options
cmake --build "$work/build" --parallel "$jobs"
cmake --install "$work/build"

ended=$(date +%s)
cp "$work/build/config.summary" "$prefix/vexlo-qt-config.summary"
rm -rf "$work"
{
  echo "qt6-base $deb_version, built in $(((ended - started) / 60)) min on $(nproc) cores"
  printf '%s\n' "$settings"
} >"$stamp"
echo "Qt $upstream for Windows built in $(((ended - started) / 60)) min, $(du -sh "$prefix" | cut -f1)"
echo "$prefix"
