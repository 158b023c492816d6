#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh), then plays it in Debian's headless
# Chromium through puppeteer-core (pinned in web/package-lock.json): whole scenarios with
# their screenshots checked, saved progress across a reload, the menu by touch. Screenshots
# and measurements land in build-web/test-out/. The page is served on 127.0.0.1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
(cd web && npm ci --no-audit --no-fund --loglevel=error > /dev/null)
# With a desktop build at hand, the browser's screenshots are compared with its pixels.
desktop=""
for candidate in build-test/sparkle-garage build/sparkle-garage; do
  if [ -x "$candidate" ]; then desktop=$PWD/$candidate; break; fi
done
export ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="halt_on_error=0"
SG_DESKTOP_GAME=$desktop node web/test-web.mjs "$PWD/build-web" "$PWD/build-web/test-out"
