#!/usr/bin/env bash
# scripts/run-whole and ./test's settings, on a made-up test program that answers as a gtest
# program does: how the tests are spread over the shards, what is counted, what a failing shard
# shows, and which settings are refused before anything runs.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# A build folder with ctest's record of times and the program in tests/.
mkdir -p "$work/build/Testing/Temporary" "$work/build/tests"
cat >"$work/build/Testing/Temporary/CTestCostData.txt" <<'EOF'
Slow.One 1 30.5
Slow.Two 1 20.25
Param/Suite.Case/0  # GetParam() = 0 1 25
Fast.A 1 0.08
---
Fast.B
EOF
prog="$work/build/tests/fake_tests"
cat >"$prog" <<'EOF'
#!/usr/bin/env bash
# Lists its tests; runs those of --gtest_filter (from --gtest_flagfile) in the order given,
# passing all but Skip.* (skipped), $FAKE_FAIL (failed) and $FAKE_CRASH (the process dies);
# exits with $FAKE_EXIT when set (a leak found at the exit).
for a in "$@"; do
  case "$a" in
    --gtest_list_tests)
      printf '%s\n' Slow. "  One" "  Two" "  Three" Param/Suite. "  Case/0  # GetParam() = 0" "  Case/1  # GetParam() = 1" \
        Fast. "  A" "  B" "  C" "  D" "  E" "  F" Skip. "  Optional"
      exit 0 ;;
    --gtest_flagfile=*) filter=$(sed -n 's/^--gtest_filter=//p' "${a#*=}") ;;
  esac
done
IFS=: read -r -a tests <<<"$filter"
echo "$$ ${tests[*]}" >>"$FAKE_RECORD"
echo "[==========] Running ${#tests[@]} tests from 3 test suites."
bad=0
for t in "${tests[@]}"; do
  echo "[ RUN      ] $t"
  [ "$t" = "${FAKE_CRASH:-}" ] && exit 134
  case "$t" in
    Skip.*) echo "[  SKIPPED ] $t (0 ms)" ;;
    "${FAKE_FAIL:-}") echo "[  FAILED  ] $t (1 ms)"; bad=1 ;;
    *) echo "[       OK ] $t (0 ms)" ;;
  esac
done
exit "${FAKE_EXIT:-$bad}"
EOF
chmod +x "$prog"
all="Fast.A Fast.B Fast.C Fast.D Fast.E Fast.F Param/Suite.Case/0 Param/Suite.Case/1 Skip.Optional Slow.One Slow.Three Slow.Two"

# run [VAR=value...]: runs run-whole on the program; sets out, rc and shards (one line of tests
# per shard started).
run() {
  : >"$work/record"
  out=$(env FAKE_RECORD="$work/record" "$@" "$root/scripts/run-whole" "$prog" 2>&1)
  rc=$?
  shards=$(cut -d' ' -f2- "$work/record")
}
same_shard() { awk -v a="$1" -v b="$2" '{ x = y = 0; for (i = 1; i <= NF; ++i) { x += $i == a; y += $i == b } } x && y { found = 1 } END { exit !found }' <<<"$shards"; }
every_test_once() {
  [ "$(tr ' ' '\n' <<<"$shards" | sort | tr '\n' ' ')" = "$all " ] || fail "$1: the shards ran"$'\n'"$shards"
}

# The long tests each get a shard; the short ones fill the shards up (gtest's own sharding, test
# i to shard i % 3, would put Slow.One and Param/Suite.Case/0 together).
run TEST_JOBS=3
[ "$rc" -eq 0 ] || fail "three shards: exit code $rc"$'\n'"$out"
[ "$(wc -l <<<"$shards")" -eq 3 ] || fail "three shards: started"$'\n'"$shards"
every_test_once "three shards"
if same_shard Slow.One Slow.Two || same_shard Slow.One Param/Suite.Case/0 || same_shard Slow.Two Param/Suite.Case/0; then
  fail "three shards: long tests share a shard:"$'\n'"$shards"
fi
grep -qx 'Slow.One' <<<"$shards" && grep -qx 'Param/Suite.Case/0' <<<"$shards" ||
  fail "three shards: the two longest tests not alone in their shards:"$'\n'"$shards"
[ "$(tail -n 1 <<<"$out")" = "11 passed, 0 failed, 1 skipped" ] || fail "three shards: closing line"$'\n'"$out"

# More shards asked for than there are tests: one per test.
run TEST_JOBS=40
[ "$rc" -eq 0 ] && [ "$(wc -l <<<"$shards")" -eq 12 ] || fail "forty shards: exit code $rc, started"$'\n'"$shards"
every_test_once "forty shards"

# A failing test: counted, its shard shown with a command that repeats exactly that shard.
run TEST_JOBS=2 FAKE_FAIL=Fast.C
[ "$rc" -eq 1 ] || fail "a failing test: exit code $rc"
[ "$(tail -n 1 <<<"$out")" = "10 passed, 1 failed, 1 skipped" ] || fail "a failing test: closing line"$'\n'"$out"
grep -q '^  failed: Fast.C (1 ms)$' <<<"$out" || fail "a failing test: not named"$'\n'"$out"
repeat=$(grep -A1 'Repeat with:$' <<<"$out" | tail -n 1)
ran=$(grep "Fast.C" <<<"$shards")
: >"$work/record"
(export FAKE_RECORD="$work/record"; eval "$repeat") >/dev/null
[ "$(cut -d' ' -f2- "$work/record")" = "$ran" ] || fail "a failing test: the repeat command ($repeat) ran"$'\n'"$(cat "$work/record") not"$'\n'"$ran"

# A shard that dies: its unfinished tests count as failed, and the test it died in is named.
run TEST_JOBS=2 FAKE_CRASH=Fast.D
unfinished=$(grep "Fast.D" <<<"$shards" | tr ' ' '\n' | sed -n '/^Fast.D$/,$p')
left=$(wc -l <<<"$unfinished") skip=1
grep -q '^Skip' <<<"$unfinished" && skip=0
[ "$rc" -eq 1 ] || fail "a crash: exit code $rc"
[ "$(tail -n 1 <<<"$out")" = "$((12 - left - skip)) passed, $left failed, $skip skipped" ] ||
  fail "a crash with $left tests unfinished: closing line"$'\n'"$out"
grep -q '^  stopped during: Fast.D$' <<<"$out" || fail "a crash: the test not named"$'\n'"$out"

# Shards whose tests all passed but whose process failed at its exit: each counts one failure.
run TEST_JOBS=2 FAKE_EXIT=1
[ "$rc" -eq 1 ] && [ "$(tail -n 1 <<<"$out")" = "11 passed, 2 failed, 1 skipped" ] &&
  grep -q '^  no test failed; the process ended with exit code 1 after them$' <<<"$out" ||
  fail "a failing exit: exit code $rc"$'\n'"$out"

# Bad settings are refused before any test runs; leading zeros are only zeros.
for bad in TEST_SEED=0 TEST_SEED=100000 TEST_SEED=1e3 TEST_JOBS=x TEST_JOBS=0 TEST_JOBS=-2 \
    RUN_WHOLE_TIMEOUT=-1 RUN_WHOLE_TIMEOUT=0 "TEST_JOBS=4 " TEST_SEED=99999999999999999999 \
    TEST_SEED=18446744073709551617; do
  run "$bad"
  [ "$rc" -eq 2 ] && [ -z "$shards" ] && grep -q "^run-whole: ${bad%%=*} must be a whole number from" <<<"$out" ||
    fail "run-whole with $bad: exit code $rc, output"$'\n'"$out"
done
run TEST_JOBS=02 TEST_SEED=08 RUN_WHOLE_TIMEOUT=0600
[ "$rc" -eq 0 ] && grep -q 'in 2 shuffled shards, --gtest_random_seed=8$' <<<"$out" || fail "leading zeros: exit code $rc"$'\n'"$out"

# ./test refuses them before it installs or builds anything: every tool it would call is a
# stand-in here that says it was called.
mkdir "$work/bin"
for tool in apt-get dpkg-query sudo cmake ctest; do
  printf '#!/bin/sh\necho "%s was called" >>"%s"\nexit 1\n' "$tool" "$work/called" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
for bad in TEST_SEED=0 TEST_JOBS=x RUN_WHOLE_TIMEOUT=-1; do
  : >"$work/called"
  out=$(env PATH="$work/bin:$PATH" BUILD_DIR="$work/never" "$bad" "$root/test" 2>&1)
  rc=$?
  [ "$rc" -eq 2 ] && [ ! -s "$work/called" ] && grep -q "^test: ${bad%%=*} must be a whole number from" <<<"$out" ||
    fail "./test with $bad: exit code $rc, $(cat "$work/called"), output"$'\n'"$out"
done

[ "$failures" -eq 0 ] && echo "run-whole: all cases passed"
[ "$failures" -eq 0 ]
