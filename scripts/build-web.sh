#!/usr/bin/env bash
# Builds the game for the browser into build-web/, and the site to serve out of it in
# build-web/site/ (web/make-site.mjs: hashed names, brotli and gzip copies, the manifest
# and the service worker), with the test scenarios and test content packed apart in
# build-web/test-pack/ for the browser test. Everything comes from Debian: the emscripten toolchain is installed
# with apt-get, and the libraries the game links (SDL2 and its image, mixer and font
# libraries with what they need, Box2D, SQLite, spdlog, JSON, CLI11) are Debian source
# packages built with emcmake into a cache outside the checkout, which later builds reuse.
#
#   SG_WEB_CACHE  the dependency cache (default ~/.cache/sparkle-garage-web)
#   SG_WEB_JOBS   parallel compile jobs (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${SG_WEB_CACHE:-$HOME/.cache/sparkle-garage-web}
jobs=${SG_WEB_JOBS:-4}
out=$root/build-web
started=$(date +%s)

# --- Toolchain and helpers from Debian -------------------------------------------------
packages=(
  emscripten node-acorn binaryen dpkg-dev tcl
  cmake ninja-build make pkg-config g++ python3
  librsvg2-bin pngquant fonts-comfortaa vorbis-tools gzip libpng-dev libdeflate-dev
  chromium
)
# A node from elsewhere brings its own npm (Debian's would conflict with it).
command -v npm > /dev/null || packages+=(npm)
bash scripts/install-missing.sh "${packages[@]}"
# emcc's optimiser runs on node and needs Debian's acorn, wherever node came from.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- Debian source packages through a private apt configuration ------------------------
# The deb-src line names the same archive and suite the machine's own apt sources use.
aptdir=$cache/apt
# What is built depends on the compiler: a new emscripten builds into a folder of its own.
built=$cache/emscripten-$(dpkg-query -W -f='${Version}' emscripten | tr -c 'A-Za-z0-9.\n-' _)
mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$cache/src" "$built/prefix" "$built/stamps"
# One build at a time fills the cache: a second waits rather than unpack or install over it.
exec 9> "$cache/build.lock"
if ! flock -n 9; then
  echo "build-web: another build is filling $cache; waiting for it"
  flock 9
fi
archive_line() {
  local f uri suite keyring
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk '/^URIs:/ {print $2; exit}' "$f")
    suite=$(awk '/^Suites:/ {print $2; exit}' "$f")
    keyring=$(awk '/^Signed-By:/ {print $2; exit}' "$f")
    case "$uri" in *security*) continue ;; esac
    if [ -n "$uri" ] && [ -n "$suite" ]; then
      echo "deb-src ${keyring:+[signed-by=$keyring] }$uri $suite main"
      return
    fi
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" && $0 !~ /security/ {
           i = 2; opts = ""
           if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts $i " "; i++ } opts = opts $i " "; i++ }
           print "deb-src " opts $i " " $(i + 1) " main"; exit }' "$f"
  done | head -n 1
}
line=$(archive_line)
if [ -z "$line" ]; then
  echo "build-web: found no Debian archive in /etc/apt's sources to take source packages from" >&2
  exit 1
fi
echo "$line" > "$aptdir/sources.list.new"
apt_private=(-o "Dir::Etc::sourcelist=$aptdir/sources.list" -o "Dir::Etc::sourceparts=-"
             -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache"
             -o "APT::Get::List-Cleanup=0")
if ! cmp -s "$aptdir/sources.list.new" "$aptdir/sources.list" || ! ls "$aptdir/lists/"*Sources* > /dev/null 2>&1; then
  mv "$aptdir/sources.list.new" "$aptdir/sources.list"
  echo "build-web: reading the source index of: $line"
  apt-get "${apt_private[@]}" update -q > "$aptdir/update.log" 2>&1 || { cat "$aptdir/update.log" >&2; exit 1; }
else
  rm -f "$aptdir/sources.list.new"
fi

# Unpacks a source package once; prints its folder.
fetch() {
  local pkg=$1 dir
  dir=$(find "$cache/src/$pkg" -mindepth 1 -maxdepth 1 -type d 2> /dev/null | head -n 1)
  if [ -z "$dir" ]; then
    rm -rf "$cache/src/$pkg" && mkdir -p "$cache/src/$pkg"
    (cd "$cache/src/$pkg" && apt-get "${apt_private[@]}" source -q "$pkg" > fetch.log 2>&1) ||
      { cat "$cache/src/$pkg/fetch.log" >&2; exit 1; }
    dir=$(find "$cache/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  fi
  echo "$dir"
}

prefix=$built/prefix
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
unset PKG_CONFIG_PATH
dep_cflags="-O2"
# Builds one source package with emcmake into the prefix, once.
cmake_dep() {
  local pkg=$1; shift
  [ -f "$built/stamps/$pkg" ] && return 0
  local src t0
  t0=$(date +%s)
  src=$(fetch "$pkg")
  echo "build-web: building $pkg ($(basename "$src"))"
  rm -rf "$built/build/$pkg" && mkdir -p "$built/build"
  emcmake cmake -S "$src" -B "$built/build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$dep_cflags" -DCMAKE_CXX_FLAGS="$dep_cflags -fexceptions" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" > "$built/build/$pkg.log" 2>&1 &&
    cmake --build "$built/build/$pkg" -j "$jobs" >> "$built/build/$pkg.log" 2>&1 &&
    cmake --install "$built/build/$pkg" >> "$built/build/$pkg.log" 2>&1 ||
    { tail -n 40 "$built/build/$pkg.log" >&2; echo "build-web: $pkg did not build (log: $built/build/$pkg.log)" >&2; exit 1; }
  echo "$(basename "$src") $(($(date +%s) - t0))s" > "$built/stamps/$pkg"
}

# Debian's zlib source leaves out the files its CMake build names: its own configure it is.
if [ ! -f "$built/stamps/zlib" ]; then
  t0=$(date +%s)
  src=$(fetch zlib)
  echo "build-web: building zlib ($(basename "$src"))"
  rm -rf "$built/build/zlib" && mkdir -p "$built/build" && cp -a "$src" "$built/build/zlib"
  (cd "$built/build/zlib" && CFLAGS="$dep_cflags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) > "$built/build/zlib.log" 2>&1 ||
    { tail -n 30 "$built/build/zlib.log" >&2; exit 1; }
  echo "$(basename "$src") $(($(date +%s) - t0))s" > "$built/stamps/zlib"
fi
cmake_dep libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
# CMake's type-size probe cannot read emcc's output: wasm32's sizes are given.
sizes=()
for v in INT16_SIZE:2 UINT16_SIZE:2 U_INT16_SIZE:2 INT32_SIZE:4 UINT32_SIZE:4 U_INT32_SIZE:4 INT64_SIZE:8 \
         SHORT_SIZE:2 INT_SIZE:4 LONG_SIZE:4 LONG_LONG_SIZE:8; do
  sizes+=("-D${v%%:*}=${v##*:}" "-DHAVE_${v%%:*}=TRUE")
done
cmake_dep libogg -DINSTALL_DOCS=OFF "${sizes[@]}"
cmake_dep libvorbis
cmake_dep freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON
cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF
cmake_dep libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_dep libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
cmake_dep libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_dep box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# Debian's spdlog source leaves its bundled fmt out (+ds): fmt comes from its own source package.
cmake_dep fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
cmake_dep spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
  -DSPDLOG_BUILD_BENCH=OFF -DSPDLOG_INSTALL=ON -DSPDLOG_NO_THREAD_ID=ON
cmake_dep nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
cmake_dep cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF -DCLI11_PRECOMPILED=OFF

# SQLite's Debian source is the full tree: configure makes the one-file amalgamation.
if [ ! -f "$built/stamps/sqlite3" ]; then
  t0=$(date +%s)
  src=$(fetch sqlite3)
  echo "build-web: building sqlite3 ($(basename "$src"))"
  rm -rf "$built/build/sqlite3" && mkdir -p "$built/build/sqlite3"
  (cd "$built/build/sqlite3" && "$src/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c > make.log 2>&1) ||
    { tail -n 30 "$built/build/sqlite3/"*.log >&2; exit 1; }
  # No threads in the browser; the store keeps its own file locks out of the way.
  # One page holds the file at a time: exclusive locking keeps the write-ahead log's index in
  # memory instead of a shared-memory file.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=1 \
    -c "$built/build/sqlite3/sqlite3.c" -o "$built/build/sqlite3/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$built/build/sqlite3/sqlite3.o"
  cp "$built/build/sqlite3/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2> /dev/null ||
    cp "$built/build/sqlite3/sqlite3.h" "$prefix/include/"
  echo "$(basename "$src") $(($(date +%s) - t0))s" > "$built/stamps/sqlite3"
fi
# SDL2_image, _mixer and _ttf write pkg-config files for shared builds only; the game finds them that way.
for lib in SDL2_image SDL2_mixer SDL2_ttf; do
  cat > "$prefix/lib/pkgconfig/$lib.pc" << PC
prefix=$prefix
Name: $lib
Description: $lib built for the browser
Version: 2
Requires: sdl2
Cflags: -I\${prefix}/include/SDL2
Libs: -L\${prefix}/lib -l$lib
PC
done
echo "build-web: dependencies ready in $cache ($(($(date +%s) - started))s so far)"
flock -u 9

# --- The game ------------------------------------------------------------------------------
# The sounds are synthesised and the art's PNGs refiltered and repacked at build time, by
# tools that must run here: they are built for this machine, so the browser's content is the
# desktop's, byte for byte.
host=$out/host
mkdir -p "$host"
# host_tool NAME LIBS...: builds tools/NAME for this machine when its sources changed.
host_tool() {
  local name=$1; shift
  local sources=(tools/"$name"/*.cpp)
  if [ ! -x "$host/$name" ] || [ -n "$(find tools/"$name" -newer "$host/$name" -name '*.[ch]*')" ]; then
    echo "build-web: building $name for this machine"
    g++ -std=c++20 -O2 -I. "${sources[@]}" -o "$host/$name" "$@"
  fi
}
host_tool sound_synth
host_tool png_refilter -lpng
host_tool png_repack -ldeflate
font=$(find /usr/share/fonts -name Comfortaa-Bold.ttf 2> /dev/null | head -n 1)
t0=$(date +%s)
# Libraries found in another prefix (another emscripten, a moved cache) are looked for again.
if [ "$(cat "$out/web-prefix.txt" 2> /dev/null)" != "$prefix" ]; then
  rm -f "$out/CMakeCache.txt"
  echo "$prefix" > "$out/web-prefix.txt"
fi
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DSG_BUILD_TESTS=OFF -DSG_BUILD_BENCH=OFF -DSG_WEB_PREFIX="$prefix" -DSG_WEB_FONT="$font" \
  -DSG_HOST_SOUND_SYNTH="$host/sound_synth" -DSG_HOST_PNG_REFILTER="$host/png_refilter" \
  -DSG_HOST_PNG_REPACK="$host/png_repack" > "$out/configure.log" 2>&1 ||
  { tail -n 40 "$out/configure.log" >&2; echo "build-web: the game's configure failed (log: $out/configure.log)" >&2; exit 1; }
cmake --build "$out" --target sparkle-garage -j "$jobs"
# The scenarios and test content, for the browser test only: never part of the site.
rm -rf "$out/test-pack" && mkdir -p "$out/test-pack"
python3 "$(em-config EMSCRIPTEN_ROOT)/tools/file_packager.py" "$out/test-pack/tests.data" \
  --preload "$root/tests/scenarios@/scenarios" "$root/tests/content@$root/tests/content" \
  --js-output="$out/test-pack/tests.js" > "$out/test-pack/pack.log" 2>&1 ||
  { cat "$out/test-pack/pack.log" >&2; echo "build-web: the test pack could not be made" >&2; exit 1; }
rm -f "$out/index.html"  # the page is the site's now
node web/make-site.mjs "$out" "$root"
echo "build-web: the game built in $(($(date +%s) - t0))s; everything in $(($(date +%s) - started))s"
echo "build-web: play it with scripts/serve-web.sh, then open http://127.0.0.1:8000/"
