#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the client need.
# Only what is missing is installed, so a second run returns at once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache lld pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qcoro-qt6-dev
  nlohmann-json3-dev zlib1g-dev
  libmpv-dev
  qt6-pdf-dev
  qt6-webengine-dev
  fonts-noto-cjk fonts-material-design-icons-iconfont
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool ffmpeg openssl
  dbus-daemon libgl1-mesa-dri
  g++-mingw-w64-x86-64-win32 wine64 fonts-wine
)
# "setup.sh fuzz": also clang with libFuzzer, for scripts/fuzz.sh.
if [ "${1:-}" = fuzz ]; then packages+=(clang-19 libclang-rt-19-dev); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
