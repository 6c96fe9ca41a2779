#!/usr/bin/env bash
# Installs what building and testing Corvantis needs, from Debian's packages.
# Quick when everything is already there: it asks dpkg first.
#   bash scripts/deps.sh        # building and testing
#   bash scripts/deps.sh fuzz   # and the fuzz targets' compiler (clang 16)
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcups2-dev cups cups-client cups-bsd cups-ipp-utils tmux
          libcairo2-dev fonts-dejavu-core fontconfig poppler-utils enscript ghostscript
          scdoc man-db dpkg-dev lintian trash-cli
          libre2-dev ripgrep)
for group in "$@"; do
  case $group in
    fuzz) packages+=(clang-16 libclang-rt-16-dev) ;;
    *) echo "deps.sh: unknown group $group" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
