#!/usr/bin/env bash
# Shards of one job file make exactly the files of one run of it: GNU
# parallel's local workers, the Slurm array job of examples/shards and the
# Kubernetes Indexed Job there, their variables set by hand. No cluster is
# involved: the workers are local processes.
#
# Usage: shard_test.sh BIN_DIR SOURCE_DIR [LINES] [parallel|slurm|kubernetes...]
set -euo pipefail
bin=$1 source=$2 lines=${3:-10000}
shift $(($# < 3 ? $# : 3))
runners=("${@:-parallel}")
[[ ${#runners[@]} -gt 0 && -n ${runners[0]} ]] || runners=(parallel slurm kubernetes)
export PATH="$bin:$PATH"
# tmpfs where there is one: the test measures names and bytes, not a disk.
base=/dev/shm
[[ -d $base && -w $base ]] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/liveqr-shard.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Pictures of three types in two folders, an empty line, a line without a
# tab, a text too long for any symbol and two lines naming one file: the
# refusals must be the same in every shard as in the one run.
awk -v lines="$lines" 'BEGIN {
  split("png svg txt", types, " ")
  for (i = 1; i <= lines; ++i) {
    if (i == 5) printf "\n"
    else if (i == 9) printf "no tab on this line\n"
    else if (i == 13) { s = sprintf("%3000s", ""); gsub(/ /, "x", s); printf "%s\tbig.png\n", s }
    else if (i == 22 || i == lines - 1) printf "twice %d\tsub/twice.png\n", i
    else printf "https://example.org/ticket/%d\t%s/t%d.%s\n", i, (i % 7 ? "sub" : "top"), i, types[i % 3 + 1]
  }
}' > jobs.tsv

fail() { echo "shard_test: $*" >&2; exit 1; }
# The failures a run reported, without its summary line and the job file's name, in order.
failures() { grep -hv ' lines written' "$@" | sed 's/^liveqr: [^:]*:/liveqr: JOBS:/' | sort; }

mkdir -p one/sub one/top
(cd one && liveqr --batch ../jobs.tsv -l L --summary ../one.summary 2> ../one.err) &&
  fail "the one run wrote every line"
grep -q "jobs.tsv:9: no tab" one.err || fail "line 9 was not refused: $(cat one.err)"
grep -q "jobs.tsv:22: 'sub/twice.png' is also the output of line $((lines - 1))" one.err ||
  fail "line 22 was not refused: $(cat one.err)"

# Every runner's shards against the one run: the same files with the same
# bytes, the same failures, summaries that add up to the one run's.
compare() {
  local name=$1 shards=$2
  diff -r one "$name" > /dev/null || fail "$name: other files than one run: $(diff -rq one "$name" | head -3)"
  cat "$name".summary-* | awk '{n[$1] += $2} END {printf "lines %d\nwritten %d\nfailed %d\n", n["lines"], n["written"], n["failed"]}' > "$name".summary
  diff one.summary "$name".summary || fail "$name: the summaries do not add up to one run's"
  diff <(failures one.err) <(failures "$name".err-*) || fail "$name: other failures than one run"
  # Each failure comes from the shard of its line.
  for ((k = 0; k < shards; ++k)); do
    while IFS=: read -r _ line _; do
      ((line % shards == k)) || fail "$name: shard $k reported line $line"
    done < <(failures "$name".err-$k | sed 's/^liveqr: //')
  done
}

for runner in "${runners[@]}"; do
  mkdir -p "$runner"/sub "$runner"/top
  case $runner in
    parallel)
      # -S : is this machine without ssh; each shard is one job.
      (cd parallel && parallel --will-cite -S : -j 4 \
        'liveqr --batch ../jobs.tsv -l L --shard {}/4 --summary ../parallel.summary-{} 2> ../parallel.err-{}' \
        ::: 0 1 2 3) || true
      ;;
    slurm)
      # Four tasks of --array=1-4: Slurm's variables for each, the script run as sbatch runs it.
      for id in 1 2 3 4; do
        (cd slurm && SLURM_ARRAY_TASK_ID=$id SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_COUNT=4 \
          JOBS=../jobs.tsv sh "$source/examples/shards/slurm-tickets.sh" -l L 2> ../slurm.err-$((id - 1)) || true) &
      done
      wait
      for k in 0 1 2 3; do mv slurm/summary-$k slurm.summary-$k; done
      ;;
    kubernetes)
      # The pods' command from the Job's args, their number from its completions.
      yaml=$source/examples/shards/indexed-job.yaml
      count=$(awk '/^  completions:/ {print $2}' "$yaml")
      [[ $count == 4 ]] || fail "the Indexed Job has $count completions"
      script=$(awk '/^ *args:/ {args = 1; next} args && /- \|/ {block = 1; next}
                   block && substr($0, 1, 14) ~ /^ +$/ {print substr($0, 15); next} block {exit}' "$yaml")
      [[ $script == *JOB_COMPLETION_INDEX* ]] || fail "no command in $yaml"
      cp jobs.tsv kubernetes/tickets.tsv
      for ((i = 0; i < count; ++i)); do
        (cd kubernetes && JOB_COMPLETION_INDEX=$i SHARDS=$count sh -c "$script -l L" \
          2> ../kubernetes.err-$i || true) &
      done
      wait
      rm kubernetes/tickets.tsv
      for k in 0 1 2 3; do mv kubernetes/summary-$k kubernetes.summary-$k; done
      ;;
    *) fail "no runner $runner" ;;
  esac
  compare "$runner" 4
  echo "shard_test: $runner: 4 shards of $lines lines wrote what one run wrote"
done
