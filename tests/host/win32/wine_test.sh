#!/usr/bin/env bash
# Runs the cross-built Windows host program under wine on its own Xvfb display, with the stand-in
# engine (which notes what the host hands it, see standins/standin_engine.cpp) and the probe that
# plays the user, the console and the debugger (standins/host_probe.cpp).
# Usage: wine_test.sh <case> <cross-build bin directory> <wine prefix> <output directory>
#   prefix     creates the wine prefix that the other cases share (once per build folder)
#   resources  the executable's icon group, manifest and version block
#   window     at 120 DPI with arguments: the window, the view, what the engine got, a resize (not
#              below the smallest size) and a DPI change, close -> 0
#   dpi        the window's rectangle at 96 and 144 DPI, without arguments
#   console    started from a console, and under a debugger
#   refusal    the engine refusing the engine or the view controller -> 1
# Exit code 77 (skipped) when wine64 or Xvfb is missing.
set -uo pipefail
case_name="$1"
bin="$(realpath -m "$2")"
prefix="$(realpath -m "$3")"
out="$(realpath -m "$4")"

skip() { echo "SKIP: $*"; exit 77; }
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver64 || command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$wine" ] && [ -x "$wineserver" ] ||
  skip "wine64 is not installed (scripts/setup.sh installs wine64); the Windows host is not run"
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
if [ "$case_name" != prefix ]; then
  [ -f "$bin/tarvocollegewindows.exe" ] || skip "the Windows host was not built (see host_win32_build)"
  [ -f "$prefix/system.reg" ] || skip "there is no wine prefix (see host_win32_wine_prefix)"
fi

rm -rf "$out" && mkdir -p "$out"
export WINEPREFIX="$prefix" WINESERVER="$wineserver" WINEDEBUG=-all LC_ALL=C.UTF-8
# No .NET or HTML engine to install into the prefix: the program uses neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Ends every wine process of the prefix and waits until its server is gone: a server or a wine
# desktop left from an earlier run would hold on to that run's display, which goes away with it.
stop_wine() {
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w 2>/dev/null
}
xvfb_pid=""
cleanup() {
  stop_wine
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$out"/*.log "$out"/*.err "$out"/*.txt; do [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; done
  exit 1
}

stop_wine

# The screen holds the wine desktop, in which wine draws the windows' frames itself.
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 2000x1150x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for ((i = 0; i < 100; i++)); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$out/display")"

# A path of the output directory as the Windows side writes it.
windows_path() { echo "Z:${1//\//\\}"; }
report="$out/engine.txt"
export UI_ENGINE_STANDIN_REPORT="$(windows_path "$report")"

if [ "$case_name" = prefix ]; then
  if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    "$wine" wineboot --init >"$out/wineboot.log" 2>&1 || { rm -rf "$prefix"; fail "wineboot failed"; }
    # wine64 started by its full path does not find the fonts of fonts-wine; the frame needs
    # Tahoma for captions and Marlett for the caption buttons.
    for font in marlett tahoma tahomabd; do
      font="/usr/share/wine/fonts/$font.ttf"
      [ -f "$font" ] && cp "$font" "$prefix/drive_c/windows/Fonts/"
    done
  fi
  "$wineserver" -p
  {
    # Windows appear on a wine desktop of the screen's size, framed by wine.
    "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
      "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2000x1150 /f &&
      # A crash ends the program instead of waiting in a dialog.
      "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  } >"$out/registry.log" 2>&1 || fail "cannot set up the prefix's registry"
  echo "host_win32_wine_prefix: 1 passed, 0 failed"
  exit 0
fi

"$wineserver" -p
probe() { "$wine" "$bin/win32_host_probe.exe" "$@"; }
# The first window of a new wine server starts its desktop (explorer), and one that finds no desktop
# in time is not made at all: a program under test would end with 1 before it asked the engine
# anything, saying nothing. The desktop is there before any program under test starts.
for ((try = 1; ; try++)); do
  probe desktop >"$out/desktop.log" 2>&1 && break
  [ "$try" -lt 30 ] || fail "wine's desktop did not start"
  sleep 1
done
set_dpi() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >"$out/registry.log" 2>&1 ||
    fail "cannot set LogPixels"
}

# start_host <name> <Windows program> [arguments...]: runs it under wine in the background from the
# output directory (not the program's own); its output goes to <name>.log and <name>.err, its exit
# code to <name>.status.
start_host() {
  local name="$1"
  shift
  rm -f "$out/$name.status" "$report"
  (
    cd "$out" && "$wine" "$@" >"$out/$name.log" 2>"$out/$name.err"
    echo $? >"$out/$name.status"
  ) &
}
host=("$bin/tarvocollegewindows.exe")

# Waits up to 60 s for the program to end; echoes its exit code.
host_status() {
  for ((i = 0; i < 600; i++)); do
    [ -s "$out/$1.status" ] && { cat "$out/$1.status"; return; }
    sleep 0.1
  done
  echo "still running"
}

# Describes the main window into $out/<name>.txt, closes it, and expects exit code 0.
look_and_close() {
  local name="$1"
  probe window 60000 >"$out/$name.txt" || fail "$name: no main window"
  [ -n "${2:-}" ] && "$2"
  probe close || fail "$name: cannot close the window"
  local status
  status=$(host_status "$name")
  [ "$status" = 0 ] || fail "$name: the program ended with $status after its window was closed, not 0"
}

# The program's own output has Windows line ends.
expect_line() { tr -d '\r' <"$1" | grep -qxF -- "$2" || fail "$(basename "$1"): no line '$2'"; }
value_of() { sed -n "s/^$2 //p" "$1"; }

# The engine's notes from its creation to the last plugin, for a window of the given client size.
expected_start() {
  local console="$1" size="$2"
  shift 2
  echo "console $console"
  echo "apartment single-threaded"
  echo 'assets data\ui_assets'
  echo 'icu data\icudtl.dat'
  echo 'library data\app.so'
  if [ $# -eq 0 ]; then echo "arguments 0 (no array)"; else echo "arguments $#"; fi
  for argument in "$@"; do echo "argument $argument"; done
  echo "view controller $size"
  for plugin in MediaPlayer NativeView ScreenInfo UrlOpener WebView WindowControl; do
    echo "registrar ${plugin}Plugin"
    echo "plugin ${plugin}PluginRegister with ${plugin}Plugin"
  done
}
# The note of the view's release once the window is closed: before COM is uninitialised.
expected_end() { echo "view controller destroyed in the single-threaded apartment"; }

# Keeps the engine's notes of the run as engine-<name>.txt and compares them with standard input.
expect_notes() {
  cp "$report" "$out/engine-$1.txt"
  diff -u - "$out/engine-$1.txt" || fail "$1: the engine's notes differ"
}

# check_window <description> [rectangle]
check_window() {
  local file="$1" rect="${2:-}"
  expect_line "$file" "title tarvocollegewindows"
  [ -z "$rect" ] || expect_line "$file" "window $rect"
  expect_line "$file" "style overlapped visible"
  # The manifest's PerMonitorV2 (wine knows only one kind of per-monitor awareness).
  grep -qx "awareness per-monitor\(-v2\)\?" "$file" || fail "$(basename "$file"): not per-monitor DPI aware"
  # The engine's view is the only child and fills the client area.
  local client
  client=$(value_of "$file" client)
  expect_line "$file" "children 1"
  expect_line "$file" "view 0,0,${client/x/,}"
  expect_line "$file" "focus view"
}

case "$case_name" in
  resources)
    probe resources "$(windows_path "$bin/tarvocollegewindows.exe")" >"$out/resources.txt" ||
      fail "cannot read the resources"
    # The icons and the version block exactly; of the manifest, the lines that matter.
    expected="$(dirname "$0")/expected_resources.txt"
    diff -u <(grep -v "^manifest " "$expected") <(grep -v "^manifest " "$out/resources.txt") ||
      fail "the icons or the version block differ"
    while IFS= read -r line; do
      grep -qxF -- "$line" "$out/resources.txt" || fail "the manifest has no line '${line#manifest }'"
    done < <(grep "^manifest " "$expected")
    ;;

  window)
    set_dpi 120
    arguments=(--first "two words" 中文参数 "汉字 与 空格")
    start_host window "${host[@]}" "${arguments[@]}"
    after_look() {
      # Exactly the window's rectangle: wine's desktop lies at the screen's origin.
      ffmpeg -loglevel error -y -f x11grab -video_size 1600x900 -i "$DISPLAY+12,12" -frames:v 1 \
        "$out/window.png" || fail "no screenshot"
      probe font-change || fail "cannot send the font change"
      # Far below the smallest window: wine scales a size another process sets (by up to the DPI's
      # 1.25), and 1000 x 700 scaled by 1.2 was taller than the smallest window.
      probe resize 600 400 >"$out/resized.txt" || fail "cannot resize the window"
      probe dpi-change 40 30 1400 800 >"$out/dpi-changed.txt" || fail "cannot change the DPI"
    }
    look_and_close window after_look
    check_window "$out/window.txt" 12,12,1600,900
    # Resized by another process, wine scales the size by its own DPI rules: the view follows
    # whatever the client area became.
    check_window "$out/resized.txt"
    [ "$(value_of "$out/resized.txt" client)" != "$(value_of "$out/window.txt" client)" ] ||
      fail "the window did not change size"
    # Asked for less, it stops at the smallest client area: 960 x 600 logical pixels at 120 DPI.
    [ "$(value_of "$out/resized.txt" client)" = 1200x750 ] || fail "the window became smaller than 960 x 600"
    # A DPI change puts the window exactly where the system suggests.
    check_window "$out/dpi-changed.txt" 40,30,1400,800
    [ -s "$out/window.err" ] && fail "the program wrote errors"
    client=$(value_of "$out/window.txt" client)
    expect_notes window < <(
      echo "monitor dpi 120"
      expected_start none "$client" "${arguments[@]}"
      echo "fonts reloaded"
      expected_end
    )
    ;;

  dpi)
    # DPI, then the window's rectangle: scaled from (10, 10) 1280 x 720 and truncated.
    for row in "96 10,10,1280,720" "144 15,15,1920,1080"; do
      read -r dpi rect <<<"$row"
      set_dpi "$dpi"
      start_host "dpi-$dpi" "${host[@]}"
      look_and_close "dpi-$dpi"
      check_window "$out/dpi-$dpi.txt" "$rect"
      expect_notes "dpi-$dpi" < <(
        echo "monitor dpi $dpi"
        expected_start none "$(value_of "$out/dpi-$dpi.txt" client)"
        expected_end
      )
    done
    ;;

  console)
    set_dpi 96
    # From a process with a console (a command prompt): the program is on that console and opens
    # none of its own. Under a debugger without a console: it opens its own and writes to it.
    start_host parent-console "$bin/win32_host_probe.exe" with-console "${host[@]}" 汉字
    look_and_close parent-console
    client=$(value_of "$out/parent-console.txt" client)
    expect_notes parent-console < <(
      echo "monitor dpi 96"
      expected_start shared "$client" 汉字
      expected_end
    )

    start_host debugger "$bin/win32_host_probe.exe" under-debugger "${host[@]}"
    look_and_close debugger
    expect_notes debugger < <(
      echo "output streams resynchronised: standard output console, standard error console"
      echo "monitor dpi 96"
      expected_start own "$client"
      expected_end
    )
    ;;

  refusal)
    set_dpi 96
    # What the engine refuses, then the last note it makes.
    # Wine's own errors go to standard error too: a run that ends before the engine refused
    # anything says why.
    for row in "engine|refused the engine" "view|engine destroyed"; do
      IFS='|' read -r refused last <<<"$row"
      UI_ENGINE_STANDIN_REFUSE="$refused" WINEDEBUG="-all,err+all" start_host "refuse-$refused" "${host[@]}"
      status=$(host_status "refuse-$refused")
      [ "$status" = 1 ] || fail "refusing the $refused: exit code $status, not 1"
      grep -q "^view controller\|^refused the engine" "$report" ||
        fail "refusing the $refused: the program ended before it asked for the engine's view"
      expect_line "$out/refuse-$refused.err" "Failed to create view controller."
      [ "$(tail -n1 "$report")" = "$last" ] ||
        fail "refusing the $refused: the engine's last note is not '$last'"
      grep -q "^registrar" "$report" && fail "refusing the $refused: plugins were registered"
      cp "$report" "$out/engine-refuse-$refused.txt"
    done
    ;;

  *)
    fail "unknown case $case_name"
    ;;
esac
echo "host_win32_$case_name: 1 passed, 0 failed"
