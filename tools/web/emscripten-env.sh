# Sourced by the web build and test scripts. Debian's emscripten runs its JavaScript
# tools on whatever node is first on the PATH; when that is not Debian's own it lacks
# Debian's modules (acorn), and node >= 18 makes the 3.1.6 glue fetch() file paths.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
