#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is missing:
# with apt-get as root, else through sudo, else it names the command to run.
set -eu

# cairo and the DejaVu fonts draw the summary's PDF page, poppler-utils reads it
# back in the tests. clang and its run-time libraries (libFuzzer among them)
# build the fuzz targets; libclang-rt-dev is the one that matches Debian's
# default clang. strace kills the writers at each file operation in the crash
# tests.
packages="g++ cmake make pkg-config libncurses-dev libcairo2-dev fonts-dejavu-core libgtest-dev
libgmock-dev tmux faketime python3 poppler-utils clang libclang-rt-dev strace"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
else
    echo "Please run as root: apt-get install -y$missing" >&2
    exit 1
fi
