# Shared by ./qvt and ./check: installs what is missing, builds, and lays out the home.
# Sourced, not run.

QVT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QVT_BUILD=${QVT_BUILD:-$QVT_ROOT/build}
QVT_RUNTIME_PACKAGES=(cmake ninja-build g++ pkg-config libncurses-dev libsqlite3-dev)
QVT_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev tmux clang-format)

# Installs the Debian packages that are not there yet, through sudo when not root.
qvt_install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Q.V.T. needs these Debian packages: ${missing[*]}." >&2
      echo "There is no sudo here: as root, run  apt-get install ${missing[*]}  and start again." >&2
      return 1
    fi
    echo "Q.V.T. needs these Debian packages: ${missing[*]}; installing them with sudo." >&2
    run=(sudo)
  else
    echo "Installing the Debian packages ${missing[*]}." >&2
  fi
  "${run[@]}" apt-get update -qq >&2 || true
  DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq "${missing[@]}" >&2 || {
    echo "The packages were not installed: as root, run  apt-get install ${missing[*]}  and start again." >&2
    return 1
  }
}

# Configures once and builds; silent when nothing changed.
qvt_build() {
  if [ ! -f "$QVT_BUILD/build.ninja" ]; then
    echo "Building Q.V.T. for the first time: this takes a minute or more." >&2
    mkdir -p "$QVT_BUILD"
    cmake -S "$QVT_ROOT" -B "$QVT_BUILD" -G Ninja "$@" >"$QVT_BUILD/configure.log" 2>&1 ||
      { cat "$QVT_BUILD/configure.log" >&2; return 1; }
  fi
  local log
  if ! log=$(ninja -C "$QVT_BUILD" 2>&1); then
    printf '%s\n' "$log" >&2
    return 1
  fi
}

# The home of the PC: programs kept up to date, data files only added, never overwritten.
qvt_home() {
  if [ -n "${QVT_HOME:-}" ]; then
    echo "$QVT_HOME"
  else
    echo "${XDG_DATA_HOME:-$HOME/.local/share}/qvt"
  fi
}

qvt_prepare_home() {
  local home image file target
  home=$(qvt_home)
  image=$QVT_BUILD/image
  # The sample plots go only into a home laid out now, never into one in use.
  local fresh=0
  [ -d "$home/C/QVT/DATIQVT" ] || fresh=1
  mkdir -p "$home/C/QVT/DATIQVT"
  (cd "$image" && find . -type f) | while read -r file; do
    target=$home/${file#./}
    case "$file" in
      ./C/QVT/DATIQVT/DATITQVT.MDB) [ "$fresh" = 1 ] || continue ;;
      ./C/QVT/DATIQVT/*) [ -e "$target" ] && continue ;;
    esac
    if ! cmp -s "$image/$file" "$target"; then
      mkdir -p "$(dirname "$target")"
      cp "$image/$file" "$target.new" && mv -f "$target.new" "$target"
    fi
  done
}
