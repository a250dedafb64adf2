#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang under ASan and UBSan and runs one.
# Usage: scripts/fuzz.sh [target] [libFuzzer options...]
#   scripts/fuzz.sh json -max_total_time=600
set -euo pipefail
cd "$(dirname "$0")/.."

target="${1:-json}"
shift || true
out="build-fuzz"
mkdir -p "$out/corpus-$target"

case "$target" in
  # The codec and the core helpers it borrows builders and byte utilities from.
  json) library=($(ls core/json/*.cpp core/util/*.cpp engine/*.cpp | grep -v '_test\.cpp$')) ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac

# The helpers go into an archive so the link pulls in only what the target reaches.
# The engine's image codec includes SDL's headers, so their include path comes along.
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
       -fno-omit-frame-pointer -I. $(pkg-config --cflags sdl2 SDL2_image))
objects="$out/objects-$target"
mkdir -p "$objects"
printf '%s\n' "${library[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  'd="$1"; f="$2"; shift 2; o="$d/$(echo "$f" | tr / _).o"; clang++ "$@" -c "$f" -o "$o"' _ "$objects" {} "${flags[@]}"
rm -f "$out/lib$target.a"
ar rcs "$out/lib$target.a" "$objects"/*.o
clang++ "${flags[@]}" -fsanitize=fuzzer fuzz/"${target}"_fuzz.cpp "$out/lib$target.a" \
  -ldouble-conversion -o "$out/${target}_fuzz"

# Seed with a few texts shaped like saves and replies, kept beside the corpus it grows.
seed="$out/corpus-$target/seed.json"
[ -f "$seed" ] || printf '%s' '{"DWK:us":"{\"cash\":125000,\"energy\":0.62}","list":[1,-2,3.5,1E+15,"\u00e9\ud83d\ude00",true,null,{}]}' > "$seed"

UBSAN_OPTIONS=print_stacktrace=1 "$out/${target}_fuzz" "$out/corpus-$target" -max_len=4096 "$@"
