#!/bin/sh
# Lays out the demo data directory (once: a person's own changes are kept) and
# starts a program on it.
set -eu
build_dir=$1
program=${2:-glu-pst}
demo_dir="$build_dir/demo"

mkdir -p "$demo_dir"
# Files of the demo that are not there yet are copied; existing ones are kept.
for file in demo/*; do
    [ -e "$file" ] || continue
    target="$demo_dir/$(basename "$file")"
    [ -e "$target" ] || cp "$file" "$target"
done
if [ -x "$build_dir/bin/glu-demo-diary" ]; then
    "$build_dir/bin/glu-demo-diary" "$demo_dir/"
fi

export GLUPATH="$(cd "$demo_dir" && pwd)/"
# The demo diary is user DEM's; the set-up program asks, so that new users can be tried.
[ "$program" = glu-su ] || export GLUID="${GLUID:-DEM}"
case "$program" in
    glu-export) exec "$build_dir/bin/glu-export" ;;
    glu-summary) exec "$build_dir/bin/glu-summary" --output - ;;
    *) exec "$build_dir/bin/$program" ;;
esac
