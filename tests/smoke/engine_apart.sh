#!/usr/bin/env bash
# The program must not link the web engine, directly or through a library it
# links; the browser helper must (else the check proves nothing).
#   engine_apart.sh PROGRAM HELPER
set -u
program=$1 helper=$2
if ldd "$program" | grep -i 'libQt6WebEngine'; then
  echo "FAIL: $program links the web engine"; exit 1
fi
ldd "$helper" | grep -q 'libQt6WebEngineCore' || { echo "FAIL: $helper does not link the web engine"; exit 1; }
echo "PASS: the web engine is linked by $(basename "$helper") only"
