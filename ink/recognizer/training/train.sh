#!/usr/bin/env bash
# Trains the character classifier and the site-split network from scratch, and writes the
# weights and the reference outputs the tests check the inference code against. A
# development step (about half an hour on two cores); the build never runs it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../../..
python=/usr/bin/python3
if ! "$python" -c 'import torch, numpy' 2>/dev/null || [[ ! -d /usr/share/hershey-fonts ]]; then
    sudo=; [[ $(id -u) -eq 0 ]] || sudo=sudo
    $sudo apt-get install -y python3-torch python3-numpy hershey-fonts-data
fi
cd "$here"
"$python" train_classifier.py --split writer --weights ../classifier_weights.bin \
    --reference "$root/tests/recognizer/data/classifier-reference.txt"
"$python" train_classifier.py --split site \
    --weights "$root/tests/recognizer/data/site-split-classifier.bin"
