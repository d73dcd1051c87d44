#!/usr/bin/env bash
# scripts/install-deps as a user sees it, without installing: apt's answers are replayed from
# files (--replay). apt-fresh-root/ holds a trimmed recording of an install of the game's
# packages on a fresh Debian 12 root, in the order apt wrote it: its first status lines come
# before its "newly installed" and "Need to get" lines, and its last status line stops at 99.8%.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script="$here/../../scripts/install-deps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# replay DIR: runs the script on DIR's answers; sets out (what it printed) and rc.
replay() {
  out=$("$script" --replay "$1" 2>&1)
  rc=$?
}

# Checks what a run printed: the plan's lines before any stage, the stages in order, each
# starting at 0% and going up in steps of 10, none left out, and (for a run that succeeded) each ending at
# 100% followed by "done" last.
check_order() {
  local name=$1 succeeded=$2 problem
  problem=$(awk -v succeeded="$succeeded" '
    function bad(what) { print what ": " $0; exit }
    !/^install-deps: / { next }  # apt output shown after a failure
    { sub(/^install-deps: /, "") }
    / newly installed, |^Need to get / { if (stage) bad("the plan after a stage"); plan++; next }
    /^(downloading|unpacking and setting up): [0-9]+%$/ {
      name = $0; sub(/: [0-9]+%$/, "", name)
      pct = $NF; sub(/%/, "", pct); pct += 0
      rank = (name == "downloading") ? 1 : 2
      if (rank < stage) bad("a stage came back")
      if (rank > stage) {
        if (stage && last != 100) bad("the stage before ended at " last "%")
        if (pct != 0) bad("a stage did not start at 0%")
        stage = rank; last = 0; next
      }
      if (pct != last + 10) bad("not the step after " last "%")
      last = pct; next
    }
    /^done$/ { done = 1; next }
    done { bad("a line after done") }
    END {
      if (plan != 2) { print "the plan was said " plan + 0 " times, not 2"; exit }
      if (succeeded && (stage != 2 || last != 100 || !done)) { print "ended in stage " stage " at " last "% (done: " done + 0 ")"; exit }
      if (!succeeded && done) print "said done after a failure"
    }' <<<"$out")
  [ -z "$problem" ] || fail "$name: $problem"$'\n'"$out"
}

# A fresh root: exactly what the user sees.
replay "$here/apt-fresh-root"
[ "$rc" -eq 0 ] || fail "fresh root: exit code $rc"
check_order "fresh root" 1
expected="install-deps: updating the package lists
install-deps: 12 upgraded, 270 newly installed, 0 to remove and 12 not upgraded.
install-deps: Need to get 180 MB of archives
install-deps: downloading: 0%"
[ "$(sed -n 2,5p <<<"$out")" = "$expected" ] || fail "fresh root: the first lines are"$'\n'"$(sed -n 2,5p <<<"$out")"
[ "$(grep -c 'downloading: ' <<<"$out")" -eq 11 ] && [ "$(grep -c 'unpacking and setting up: ' <<<"$out")" -eq 11 ] ||
  fail "fresh root: not every step of 10% from 0 to 100 in each stage:"$'\n'"$out"
grep -q 'Retrieving\|pmstatus\|Get:' <<<"$out" && fail "fresh root: apt's own lines shown"

# Status lines that do not keep to the order: a download status after the unpacking started,
# percentages going back or past 100 or too long for the shell, a package with its arch.
mkdir "$work/odd"
cp "$here/apt-fresh-root/plan" "$work/odd/plan"
cat >"$work/odd/install" <<'EOF'
dlstatus:3:45.5000:Retrieving file 3 of 9
dlstatus:2:20.0000:Retrieving file 2 of 9
Need to get 180 MB of archives.
dlstatus:9:99.9000:Retrieving file 9 of 9
pmstatus:libc6:amd64:35.2000:Unpacking libc6 (amd64)
dlstatus:9:100.0000:Retrieving file 9 of 9
pmstatus:libc6:amd64:30.0000:Configuring libc6 (amd64)
pmstatus:bad:line
pmstatus:zlib1g:250.0000:Installed zlib1g (amd64)
pmstatus:zlib1g:99999999999999999999.5:Installed zlib1g (amd64)
EOF
replay "$work/odd"
[ "$rc" -eq 0 ] || fail "odd order: exit code $rc"
check_order "odd order" 1
[ "$(grep -c 'install-deps: Need to get' <<<"$out")" -eq 1 ] || fail "odd order: the install's own plan line shown again"$'\n'"$out"

# apt fails while setting up (after a stray download status): its output is shown, and nothing
# says the stage finished or done.
mkdir "$work/failing"
cp "$here/apt-fresh-root/plan" "$work/failing/plan"
sed '/^pmstatus:libvorbis-dev/q' "$here/apt-fresh-root/install" >"$work/failing/install"
printf '%s\n' "dlstatus:282:100.0000:Retrieving file 282 of 282" "pmerror:ccache:76.8347:installed ccache package post-installation script subprocess returned error exit status 1" \
  "E: Sub-process /usr/bin/dpkg returned an error code (1)" >>"$work/failing/install"
echo 100 >"$work/failing/install-rc"
replay "$work/failing"
[ "$rc" -eq 1 ] || fail "failing apt: exit code $rc, not 1"
check_order "failing apt" 0
grep -q 'unpacking and setting up: 100%' <<<"$out" && fail "failing apt: the stage shown finished"$'\n'"$out"
grep -q '^E: Sub-process /usr/bin/dpkg returned an error code (1)$' <<<"$out" && grep -q 'installing failed (output above)$' <<<"$out" ||
  fail "failing apt: apt's output and the failure not shown"$'\n'"$out"

# The plan itself fails (a package apt does not know): nothing is installed, the reason shown.
mkdir "$work/unknown"
echo "E: Unable to locate package libnosuch-dev" >"$work/unknown/plan"
cp "$here/apt-fresh-root/install" "$work/unknown/install"
echo 100 >"$work/unknown/plan-rc"
replay "$work/unknown"
[ "$rc" -eq 1 ] && grep -q 'Unable to locate package libnosuch-dev' <<<"$out" && ! grep -q 'downloading' <<<"$out" ||
  fail "unknown package: exit code $rc, output"$'\n'"$out"

[ "$failures" -eq 0 ] && echo "install-deps: all cases passed"
[ "$failures" -eq 0 ]
