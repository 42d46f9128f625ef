#!/usr/bin/env bash
# calckeys replays key lines and prints the display after each token; errors exit with 2.
#   calckeys_test.sh <calckeys>
set -uo pipefail
calckeys=$1
failures=0

expect() { # expect <description> <expected output> <input> [options...]
    local description=$1 expected=$2 input=$3
    shift 3
    local actual
    actual=$(printf '%b' "$input" | "$calckeys" "$@")
    if [[ "$actual" != "$(printf '%b' "$expected")" ]]; then
        echo "FAIL $description"
        echo "  expected: $(printf '%b' "$expected" | cat -A)"
        echo "  actual:   $(printf '%s' "$actual" | cat -A)"
        failures=$((failures + 1))
    fi
}

expect_error() { # expect_error <description> <input> [options...]
    local description=$1 input=$2
    shift 2
    local status
    printf '%b' "$input" | "$calckeys" "$@" >/dev/null 2>/tmp/calckeys_err.$$
    status=$?
    if [[ $status -ne 2 || ! -s /tmp/calckeys_err.$$ ]]; then
        echo "FAIL $description: exit $status, stderr '$(cat /tmp/calckeys_err.$$)'"
        failures=$((failures + 1))
    fi
    rm -f /tmp/calckeys_err.$$
}

expect "each line starts afresh" '2\t2\t3\t5\t4\t20\n3\t3\n' '2 + 3 x 4 =\n3 =\n'
expect "every key token" \
    '5\t5\t5\t5\t2\t2\t7\t0,2857142857\t0,2857142857\t0,\t0,5\t-0,5\t-0,\t-0\t0\t0\t5\t0\t0\t1\t0\t0' \
    '5 M+ MC MR 2 / 7 x M+ , 5 +- BS BS = - 5 % C 1 BS 0'
expect "an empty line gives an empty line" '1\n\n2\n' '1\n\n2\n'
expect "blanks of any kind separate tokens" '1\t12' ' \t1   2\t\n'
expect "separators and font width" '1\t1.\t1.5\n1\t12\t123\t1,234' '1 , 5\n1 2 3 4' --dec . --thou ,
expect "a narrower display refuses the fourth digit" '1\t12\t123\t123' '1 2 3 4' --char-width 25
expect "a non-ASCII separator in UTF-8" '1\t12\t123\t1\xc2\xa0234' '1 2 3 4' --thou $'\xc2\xa0'
expect "paste with escapes" '46\t46\t1\t47\n9\n-5\nError' \
    'PASTE:12\\r\\n34\\r\\n + 1 =\nPASTE:4\\s+\\t5\nPASTE:\\x2d\\u0035\\\\\nPASTE:1/0'
expect "pasted UTF-8 and lone surrogates are skipped" '12\t12,5' 'PASTE:€12\\ud800 PASTE:12,5'

expect_error "unknown token" '1 Q\n'
expect_error "lower-case key" 'c\n'
expect_error "unknown escape" 'PASTE:\\q\n'
expect_error "short hexadecimal escape" 'PASTE:\\x4\n'
expect_error "trailing backslash" 'PASTE:1\\\n'
expect_error "unknown option" '' --bogus 1
expect_error "separator of two characters" '' --dec ab
expect_error "zero width" '' --char-width 0

[[ $failures -eq 0 ]] && echo "calckeys: all cases pass"
exit $((failures > 0))
