#!/usr/bin/env bash
# Serves the browser game built by scripts/build-web.sh (build-web/site) on
# http://127.0.0.1:PORT/ (default 8000): precompressed brotli or gzip copies, the hashed files
# cached for good, the page and its service worker asked again each visit. Ctrl-C stops it.
#   scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
case "$port" in
  '' | *[!0-9]*) echo "serve-web: the port must be a number, not \"$port\"" >&2; exit 2 ;;
esac
command -v node > /dev/null || bash scripts/install-missing.sh nodejs
exec node web/serve-site.mjs --port "$port" build-web/site
