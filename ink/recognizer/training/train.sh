#!/usr/bin/env bash
# Trains the character classifier and the site-split network from scratch, and writes the
# weights and the reference outputs the tests check the inference code against. A
# development step (about 30 minutes on two cores); the build never runs it. The two
# networks train side by side, one thread each: the weights depend on the thread count.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../../..
python=/usr/bin/python3
if ! "$python" -c 'import torch, numpy' 2>/dev/null || [[ ! -d /usr/share/hershey-fonts ]]; then
    sudo=; [[ $(id -u) -eq 0 ]] || sudo=sudo
    $sudo apt-get install -y python3-torch python3-numpy hershey-fonts-data
fi
cd "$here"
logs=$root/build/training
mkdir -p "$logs"
export OMP_NUM_THREADS=1
"$python" train_classifier.py --split writer --weights ../classifier_weights.bin \
    --reference "$root/tests/recognizer/data/classifier-reference.txt" > "$logs/writer-split.log" 2>&1 &
writer=$!
"$python" train_classifier.py --split site \
    --weights "$root/tests/recognizer/data/site-split-classifier.bin" > "$logs/site-split.log" 2>&1 &
site=$!
status=0
wait $writer || { echo "the writer-split network failed; see $logs/writer-split.log" >&2; status=1; }
wait $site || { echo "the site-split network failed; see $logs/site-split.log" >&2; status=1; }
tail -n 3 "$logs/writer-split.log" "$logs/site-split.log"
exit $status
