#!/usr/bin/env bash
# Cross-builds the Windows host program with mingw-w64 (src/host/win32, with the stand-in engine and
# plugin libraries), then checks what the system loader will see: a GUI executable that imports the
# engine library and each plugin's registration function from the library of that plugin's name.
# Usage: cross_build.sh <source directory> <build directory>. Exit code 77 when mingw-w64 is missing.
set -uo pipefail
src="$1"
build="$2"
fail() { echo "FAIL: $*"; exit 1; }

for tool in x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: $tool is not installed (scripts/setup.sh installs g++-mingw-w64-x86-64-win32)"; exit 77; }
done

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$src/src/host/win32" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$src/src/host/win32/mingw-w64.cmake" "${launcher[@]}" >/dev/null ||
  fail "the cross build does not configure"
cmake --build "$build" -j3 || fail "the cross build does not build"

exe="$build/bin/tarvocollegewindows.exe"
[ -f "$exe" ] || fail "no $exe"
x86_64-w64-mingw32-objdump -p "$exe" >"$build/exe-headers.txt"
grep -q "^Subsystem.*(Windows GUI)" "$build/exe-headers.txt" || fail "not a Windows GUI executable"

# "<library>: <function>" for every function the executable imports from our libraries.
imports=$(awk '/DLL Name:/ { dll = $3 } /^\t[0-9a-f]+[ \t]+[0-9]+[ \t]+[A-Za-z_]/ && dll ~ /(ui_engine|_plugin)\.dll$/ { print dll ": " $3 }' \
  "$build/exe-headers.txt" | sort)
expected_plugins="media_player_plugin.dll: MediaPlayerPluginRegister
native_view_plugin.dll: NativeViewPluginRegister
screen_info_plugin.dll: ScreenInfoPluginRegister
url_opener_plugin.dll: UrlOpenerPluginRegister
web_view_plugin.dll: WebViewPluginRegister
window_control_plugin.dll: WindowControlPluginRegister"
diff -u <(echo "$expected_plugins") <(grep "_plugin.dll" <<<"$imports") || fail "the plugin imports differ"
# Every operation the engine library's header declares, and only those.
declared=$(grep -o "^UI_ENGINE_API [^(]*\bUiEngine[A-Za-z]*(" "$src/src/host/win32/ui_engine.h" |
  sed -E 's/.*\b(UiEngine[A-Za-z]*)\($/ui_engine.dll: \1/' | sort)
diff -u <(echo "$declared") <(grep "^ui_engine.dll" <<<"$imports") || fail "the engine imports differ"
for library in ui_engine media_player_plugin native_view_plugin screen_info_plugin url_opener_plugin \
  web_view_plugin window_control_plugin; do
  [ -f "$build/bin/$library.dll" ] || fail "no $library.dll beside the executable"
done
echo "host_win32_build: 1 passed, 0 failed"
