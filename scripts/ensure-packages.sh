# Sourced by ./play and ./test: installs the Debian packages that are missing,
# or, for a player who is not root, says which line to run.
PLAY_PACKAGES=(cmake g++ make pkg-config libsdl2-dev console-setup-linux libpng-dev)
# The game as a web page (./play web), and its tests under node and in a browser.
WEB_PACKAGES=(cmake g++ make console-setup-linux emscripten nodejs)
WEB_TEST_PACKAGES=("${WEB_PACKAGES[@]}" googletest chromium)
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang
               xvfb xdotool weston libx11-dev libxtst-dev python3 util-linux time
               desktop-file-utils appstream lintian dpkg-dev file git man-db groff-base mandoc
               clang-format clang-tidy "${WEB_TEST_PACKAGES[@]}")
# For scripts/check-fresh.sh, which makes the fresh root to run the others in.
FRESH_PACKAGES=(debootstrap git)

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep "install ok installed" >/dev/null; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}
