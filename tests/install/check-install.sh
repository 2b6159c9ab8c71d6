#!/usr/bin/env bash
# check-install.sh STEP BUILD_DIR WORK_DIR APP_ID: the install checks CTest runs (label install).
#   tree           installs BUILD_DIR into WORK_DIR/usr and checks every file a desktop needs is there
#   run            starts that copy from another folder, as a user would, with no build tree to lean on
#   desktop-entry  desktop-file-validate on its desktop entry
#   metainfo       appstreamcli on its metainfo and on the installed tree
#   deb            cpack -G DEB, then dpkg-deb -I / -x, and starts the unpacked binary
# A tool that is missing skips its step (exit 77); every failure names what is wrong.
set -euo pipefail

step=$1 build=$2 work=$3 id=$4
prefix=$work/usr
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup installs it)"
      exit 77
    fi
  done
}
# Width and height from a PNG's IHDR chunk.
png_size() {
  local bytes
  bytes=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${bytes:0:8}))x$((16#${bytes:8:8}))"
}
is_png() { [ "$(od -An -tx1 -N4 "$1" | tr -d ' \n')" = "89504e47" ]; }

# Starts the installed binary at $1 from a fresh folder, with nothing pointing it at the build tree.
start_installed() {
  local exe=$1 share=$2 here
  here=$(mktemp -d)
  (
    cd "$here"
    local out
    out=$(env -u ZEN_ASSET_DIR "$exe" --version) || fail "$exe --version exited non-zero"
    [[ $out == "zentovo "* ]] || fail "--version printed '$out'"
    env -u ZEN_ASSET_DIR "$exe" --headless --frames 30 --prefs :memory: --screenshot shot.png >run.log 2>&1 ||
      fail "a headless run of $exe exited non-zero: $(tail -5 run.log)"
    if [ -f shot.png ] && is_png shot.png; then
      [ "$(png_size shot.png)" = "720x1280" ] || fail "the screenshot is $(png_size shot.png), not 720x1280"
    else
      fail "the headless run wrote no PNG screenshot"
    fi
    # The maze intro plays a clip from the asset folder: the dump names the file the app chose.
    env -u ZEN_ASSET_DIR "$exe" --headless --scene 5.MazeIntro --frames 3 --prefs :memory: --dump dump.json \
      >intro.log 2>&1 || fail "the intro scene exited non-zero: $(tail -5 intro.log)"
    grep -q "\"$share/assets/video/maze-intro.mp4\"" dump.json ||
      fail "the installed app does not look for its assets in $share/assets: $(grep -o '"url": *"[^"]*"' dump.json)"
    if grep -q "cannot play" intro.log; then fail "the intro clip did not play: $(grep 'cannot play' intro.log)"; fi
    exit "$failures"
  ) || failures=$((failures + 1))
  rm -rf "$here"
}

case $step in
tree)
  rm -rf "$work"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  share=$prefix/share
  [ -x "$prefix/bin/zentovo" ] || fail "bin/zentovo is missing or not executable"
  for f in applications/$id.desktop metainfo/$id.metainfo.xml icons/hicolor/scalable/apps/$id.svg \
    zentovo/assets/video/maze-intro.mp4 zentovo/assets/icons/zentovo.png; do
    [ -s "$share/$f" ] || fail "share/$f is missing or empty"
  done
  tables=(twist flip FRtoBR URFtoDLF URtoDF URtoUL UBtoDF MergeURtoULandUBtoDF Slice_URFtoDLF_Parity_Prun
    Slice_URtoDF_Parity_Prun Slice_Twist_Prun Slice_Flip_Prun)
  for t in "${tables[@]}"; do
    [ -s "$share/zentovo/assets/twophase/$t" ] || fail "the solver table share/zentovo/assets/twophase/$t is missing"
  done
  for size in 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then
      fail "no ${size}x${size} icon"
    elif ! is_png "$icon" || [ "$(png_size "$icon")" != "${size}x${size}" ]; then
      fail "$icon is not a ${size}x${size} PNG"
    fi
  done
  # The entry must start what was installed and show an icon that exists.
  entry=$share/applications/$id.desktop
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed binary"
  icon_name=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "Icon=$icon_name has no installed icon"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not launch $id.desktop"
  ;;
run)
  start_installed "$prefix/bin/zentovo" "$prefix/share/zentovo"
  ;;
desktop-entry)
  need desktop-file-validate
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate rejects the entry"
  ;;
metainfo)
  need appstreamcli
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects the metainfo"
  appstreamcli validate-tree --no-net "$work" || fail "appstreamcli rejects the installed tree"
  ;;
deb)
  need cpack dpkg-deb dpkg-shlibdeps
  rm -rf "$work"
  mkdir -p "$work"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; exit 1; }
  debs=("$work"/zentovo_*.deb)
  [ -f "${debs[0]}" ] || { fail "cpack wrote no zentovo_*.deb"; exit 1; }
  info=$(dpkg-deb -I "${debs[0]}")
  grep -q '^ Package: zentovo$' <<<"$info" || fail "the package is not named zentovo"
  depends=$(sed -n 's/^ Depends: //p' <<<"$info")
  for lib in libsdl2 libopenal1 libfontconfig1 libsqlite3 fonts-dejavu-core; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
  done
  root=$work/root
  dpkg-deb -x "${debs[0]}" "$root"
  [ -f "$root/usr/share/applications/$id.desktop" ] || fail "the package has no desktop entry"
  start_installed "$root/usr/bin/zentovo" "$root/usr/share/zentovo"
  ;;
*)
  echo "check-install.sh: unknown step '$step'" >&2
  exit 2
  ;;
esac

if [ "$failures" -gt 0 ]; then
  echo "$step: $failures problem(s)" >&2
  exit 1
fi
echo "$step: ok"
