# Sourced by the web build and test scripts. Debian's emscripten runs its JavaScript
# tools on whatever node is first on the PATH; when that is not Debian's own it lacks
# Debian's modules (acorn), and node >= 18 makes the 3.1.6 glue fetch() file paths.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
# emcc runs clang through ccache when asked (the build folders' own launcher would
# wrap the emcc script, which ccache cannot cache), with the project's other objects.
if [ "${INTRO_NO_CACHE:-0}" != 1 ] && command -v ccache >/dev/null; then
  # shellcheck source=../cache/third-party-cache.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../cache/third-party-cache.sh"
  export EM_COMPILER_WRAPPER=ccache
  CCACHE_DIR=$(third_party_cache_root)/ccache
  # Paths below the checkout hashed relative to it: clones in other folders share objects.
  CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  export CCACHE_DIR CCACHE_BASEDIR
fi
