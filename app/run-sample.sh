#!/usr/bin/env bash
# Solves a sample puzzle with the program just built in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
build/app/kelvatro-solve "${1:-samples/several.txt}"
