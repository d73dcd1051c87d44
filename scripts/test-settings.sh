# Sourced by ./test and scripts/run-whole: checks the variables that set how the tests run and
# refuses a bad one at once (exit 2), before anything is installed, built or run.
#
#   TEST_JOBS          tests or shards at once, 1 to 1000 (default: the number of cores)
#   TEST_SEED          the shuffle's seed, 1 to 99999 (gtest takes no other; 0 would mean a new
#                      seed from the clock each run)
#   RUN_WHOLE_TIMEOUT  seconds a shard of a whole-program run may take, 1 to 86400 (default 1200)
#
# An empty variable counts as unset. Sets TEST_JOBS_VALUE, TEST_SEED_VALUE and
# RUN_WHOLE_TIMEOUT_VALUE to the numbers, without leading zeros.

# check_whole_number NAME VALUE MIN MAX: prints VALUE as a plain number, or refuses it.
check_whole_number() {
  local name=$1 value=$2 min=$3 max=$4
  # At most 9 digits past leading zeros: longer would overflow the shell's arithmetic.
  if ! [[ $value =~ ^0*([0-9]{1,9})$ ]] || (( 10#${BASH_REMATCH[1]} < min || 10#${BASH_REMATCH[1]} > max )); then
    echo "$(basename "$0"): $name must be a whole number from $min to $max, not ${value@Q}" >&2
    exit 2
  fi
  echo $(( 10#${BASH_REMATCH[1]} ))
}

TEST_JOBS_VALUE=$(check_whole_number TEST_JOBS "${TEST_JOBS:-$(nproc)}" 1 1000) || exit 2
TEST_SEED_VALUE=$(check_whole_number TEST_SEED "${TEST_SEED:-1}" 1 99999) || exit 2
RUN_WHOLE_TIMEOUT_VALUE=$(check_whole_number RUN_WHOLE_TIMEOUT "${RUN_WHOLE_TIMEOUT:-1200}" 1 86400) || exit 2
