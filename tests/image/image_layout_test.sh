#!/usr/bin/env bash
# The shipped executables are laid out so that the loader can map them from the file:
# sections aligned to whole pages in the file as in memory, and large tables (handwriting
# data, pictures) in read-only sections, so that what each process must copy into its
# private memory stays small. Nor do they load the printing system at start.
#   image_layout_test.sh <objdump> <exe>...
set -euo pipefail
objdump=$1
shift
# Writable data the program may keep, resources aside; large tables belong in .rdata.
writable_limit=$((64 * 1024))
status=0
for exe in "$@"; do
    sections=
    failed=0
    header=$("$objdump" -p "$exe")
    for field in FileAlignment SectionAlignment; do
        value=$(awk -v f="$field" '$1 == f { print $2 }' <<<"$header")
        if [[ "$value" != 00001000 ]]; then
            echo "$(basename "$exe"): $field is 0x$value, not a page (0x1000)"
            failed=1
        fi
    done
    # objdump -h gives each section on two lines: index, name, size in hex, ...; then its
    # flags. Writable sections are those loaded without READONLY.
    writable=0
    while read -r _ name size _ && read -r flags; do
        if [[ "$flags" == *ALLOC* && "$flags" != *READONLY* && "$name" != .rsrc ]]; then
            writable=$((writable + 0x$size))
            sections+=" $name"
        fi
    done < <("$objdump" -h "$exe" | sed -n '/^ *[0-9]/,$p')
    if ((writable > writable_limit)); then
        echo "$(basename "$exe"): $writable bytes of writable data (${sections# }), more" \
             "than $writable_limit"
        failed=1
    fi
    # The file dialog's library loads the print spooler and its whole client library stack
    # with it; imported, it would cost every run that memory.
    if grep -qi 'DLL Name: *\(comdlg32\.dll\|winspool\.drv\)' <<<"$header"; then
        echo "$(basename "$exe"): imports the file dialogs or the print spooler at start"
        failed=1
    fi
    if ((failed)); then
        status=1
    else
        echo "$(basename "$exe"): page-aligned, $writable bytes of writable data"
    fi
done
exit $status
