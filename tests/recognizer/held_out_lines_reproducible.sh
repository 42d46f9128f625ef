#!/bin/sh
# The held-out test lines are exactly what compose_lines.py makes from the handwriting
# data, so that anyone can make them again and no hand-picked set stands in for them.
# usage: held_out_lines_reproducible.sh <python3> <handwriting file> <repository root>
# Exits 77 (skipped) where the handwriting data is not at hand.
python=$1 unipen=$2 root=$3
[ -r "$unipen" ] || { echo "no handwriting data at $unipen: skipped"; exit 77; }
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
status=0
for split in writer site; do
    prefix=${split}s
    "$python" "$root/ink/recognizer/training/compose_lines.py" --unipen "$unipen" \
        --split "$split" --prefix "$prefix" --out-dir "$out" > /dev/null || exit 1
    for set in digits-alone sums words real-sums; do
        for ext in ink expected writers; do
            file=$prefix-$set.$ext
            cmp -s "$out/$file" "$root/tests/recognizer/data/$file" ||
                { echo "tests/recognizer/data/$file differs from what compose_lines.py makes"; status=1; }
        done
    done
done
exit $status
