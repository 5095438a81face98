#!/bin/sh
# Makes the README's picture of the summary's PDF page: the demo diary as it
# stands on 12-23-2026, its summary as PDF on A4, the page as a PNG of 100 dpi.
#   scripts/summary-picture.sh [BUILD_DIR]     (default: build)
set -eu
build_dir=${1:-build}
date='2026-12-23 09:00:00'
work=$(mktemp -d "${TMPDIR:-/tmp}/glu-picture.XXXXXX")
trap 'rm -rf "$work"' EXIT

cp demo/* "$work/"
faketime "$date" "$build_dir/bin/glu-demo-diary" "$work/"
GLUPATH="$work/" faketime "$date" "$build_dir/bin/glu-summary" --user DEM --pdf "$work/summary.pdf"
pdftoppm -r 100 -png -singlefile "$work/summary.pdf" doc/summary-page
echo "doc/summary-page.png"
