#!/usr/bin/env bash
# Makes the Debian package of a build folder with cpack, unpacks it into a
# scratch root with dpkg -x and runs the programs it holds from there.
# Usage: deb_test.sh CPACK BUILD-FOLDER VERSION WINDOW(ON|OFF)
# Exits 77 (skipped) where cpack or the dpkg tools are missing.
set -euo pipefail
cpack=$1 build=$2 version=$3 window=$4

for tool in "$cpack" dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  fail "cpack -G DEB failed"
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = kelvatro ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* ]] || fail "Depends lacks libc6: $depends"
if [ "$window" = ON ]; then
  [[ $depends == *libqt6widgets6* ]] || fail "Depends lacks libqt6widgets6: $depends"
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
expected=(usr/bin/kelvatro-solve usr/bin/kelvatro-compose
          usr/share/man/man1/kelvatro-solve.1 usr/share/man/man1/kelvatro-compose.1
          usr/share/bash-completion/completions/kelvatro-solve
          usr/share/bash-completion/completions/kelvatro-compose)
if [ "$window" = ON ]; then
  expected+=(usr/bin/kelvatro usr/share/man/man1/kelvatro.1 usr/share/bash-completion/completions/kelvatro
             usr/share/applications/kelvatro.desktop usr/share/metainfo/org.kelvatro.Kelvatro.metainfo.xml
             usr/share/icons/hicolor/scalable/apps/kelvatro.svg)
fi
for path in "${expected[@]}"; do
  [ -e "$root/$path" ] || fail "the package lacks /$path"
done

# The installed programs run from the scratch root, without a display.
export LC_ALL=C
out=$("$root/usr/bin/kelvatro-solve" --version) || fail "kelvatro-solve --version"
[[ $out == "kelvatro-solve $version "* ]] || fail "kelvatro-solve --version printed: $out"
out=$("$root/usr/bin/kelvatro-compose" --version) || fail "kelvatro-compose --version"
[[ $out == "kelvatro-compose $version "* ]] || fail "kelvatro-compose --version printed: $out"
if [ "$window" = ON ]; then
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/kelvatro" --version) ||
    fail "kelvatro --version"
  [[ $out == "kelvatro $version (KELVAtro, Qt "* ]] || fail "kelvatro --version printed: $out"
fi
# And they work: a composed puzzle, solved by the installed solver, is unique.
"$root/usr/bin/kelvatro-compose" --digits 4x3 --seed 1 2> /dev/null |
  "$root/usr/bin/kelvatro-solve" --unique - > /dev/null || fail "the installed tools do not work together"
echo "ok: $(basename "$deb")"
