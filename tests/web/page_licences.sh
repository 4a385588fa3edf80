#!/usr/bin/env bash
# The page carries each licence whole, word for word (line ends aside).
#   page_licences.sh PAGE.html LICENCE...
set -euo pipefail
page=$1
shift
flat_page=$(tr -d '\n' <"$page")
for licence in "$@"; do
    [[ $flat_page == *"$(tr -d '\n' <"$licence")"* ]] || { echo "FAIL: the page lacks the licence in $licence"; exit 1; }
done
echo "the page carries the $# licences"
