#!/usr/bin/env bash
# test_check_layers.sh CHECK
# Runs the layer check CHECK (scripts/check-layers) on small trees: a tree
# holding one upward include, in any spelling the compiler accepts, must fail
# it and name that include; a tree of includes that run downwards or stay in
# their layer must pass.
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
failures=0

# A tree with a header in every layer (and in platform/, outside them), plus
# FILE holding the include LINE.
make_tree() {
  local root=$1
  local folder
  for folder in base base/json ledger analytics ui ui/charts ui/charts/features services context \
    features/wallets app startup platform; do
    mkdir -p "$root/$folder"
    printf '#pragma once\n' >"$root/$folder/x.h"
  done
}

# rejects FILE LINE: the check fails on a tree where FILE holds LINE.
rejects() {
  local root="$tmp/reject$((++cases))"
  make_tree "$root"
  printf '%s\n' "$2" >"$root/$1"
  local output status=0
  output=$("$check" "$root" 2>&1) || status=$?
  if ((status == 0)); then
    echo "FAIL: accepted $1: $2" >&2
    failures=$((failures + 1))
  elif ! grep -qF "$1:1:" <<<"$output"; then
    echo "FAIL: rejected $1: $2 without naming it:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}

cases=0
tab=$'\t'
rejects context/run.cpp '#include "features/wallets/x.h"'
rejects context/run.cpp '#include <features/wallets/x.h>'
rejects context/run.cpp '# include "features/wallets/x.h"'
rejects context/run.cpp "#${tab}include <app/x.h>"
rejects context/run.cpp '   #  include "startup/x.h"'
rejects context/run.cpp '#include"features/wallets/x.h"'
rejects services/sync.h "#include${tab}\"context/x.h\""
rejects context/run.cpp '#include "../features/wallets/x.h"'
rejects ui/charts/chart.cpp '#include "../../services/x.h"'
rejects ledger/store.cpp '#include "./../analytics/x.h"'
rejects base/json/reader.cpp '#include "../../ledger/x.h"'
rejects base/money.cpp '#include "ledger/../ui/x.h"'
rejects features/wallets/list.cpp '#include <app/x.h>'
rejects app/shell.h '#include "../startup/x.h"'

# Includes that run downwards or stay in their layer, in the same spellings.
root="$tmp/accept"
make_tree "$root"
cat >"$root/context/run.cpp" <<'INCLUDES'
#include "context/x.h"
#include "services/x.h"
#include <ui/x.h>
# include "../base/x.h"
#  include <QString>
#include <vector>
#include "x.h"
#include "platform/x.h"
INCLUDES
cat >"$root/features/wallets/list.cpp" <<'INCLUDES'
#include "../../context/x.h"
#include "../wallets/x.h"
#include "x.h"
INCLUDES
cat >"$root/startup/main.cpp" <<'INCLUDES'
#include <app/x.h>
#include "../features/wallets/x.h"
INCLUDES
cat >"$root/base/json/reader.cpp" <<'INCLUDES'
#include "../x.h"
#include "x.h"
INCLUDES
# A quoted path names the file beside the including one first, as the
# compiler reads it: this is ui/charts/features/x.h, not a feature.
cat >"$root/ui/charts/chart.cpp" <<'INCLUDES'
#include "features/x.h"
INCLUDES
if ! output=$("$check" "$root" 2>&1); then
  echo "FAIL: rejected includes that run downwards:" >&2
  echo "$output" >&2
  failures=$((failures + 1))
fi

if ((failures)); then
  echo "$failures of $((cases + 1)) cases failed" >&2
  exit 1
fi
echo "all $((cases + 1)) cases passed"
