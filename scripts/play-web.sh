#!/usr/bin/env bash
# ./play web: builds the game as a web page into build/web/site/ and serves
# that folder on this machine only; the address to open is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages "${WEB_PACKAGES[@]}"
cmake --preset web -DGUYWORLD_TESTS=OFF >/dev/null
cmake --build --preset web -j "$(nproc)" --target guyworld_web
echo "The game is in build/web/site/; Ctrl+C stops the server."
exec node scripts/serve-site.js build/web/site "${GUYWORLD_WEB_PORT:-8640}"
