# Sourced by fuzz/run.sh and fuzz/explore.sh: builds the libFuzzer targets with
# clang into the fuzz build folder, beside the program's own build folder
# (QV_BUILD_DIR, default build: the targets go to build-fuzz), and names their
# inputs.
#
# Sets $root, $build and $targets (the target programs); seeds_of NAME lists
# the folders of the inputs that target starts from: its kept corpus
# (fuzz/corpus/NAME) and its seeds.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QV_BUILD_DIR:-build}-fuzz
[[ $build == /* ]] || build=$root/$build

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DQV_FUZZ=ON -DQV_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR="${QV_WERROR:-OFF}"
cmake --build "$build" --target qv_fuzz

targets=()
for target in "$build"/fuzz/fuzz_*; do
  [[ -f $target && -x $target ]] && targets+=("$target")
done

seeds_of() {
  local name=$1
  echo "$root/fuzz/corpus/$name"
  case $name in
    fuzz_picture) echo "$root/tests/data/pictures" ;;
    fuzz_decode)
      echo "$root/tests/data/pictures"
      echo "$root/fuzz/seeds/fuzz_decode"  # turned JPEGs, an animated GIF
      ;;
    *) [[ -d $root/fuzz/seeds/$name ]] && echo "$root/fuzz/seeds/$name" ;;
  esac
  return 0
}
