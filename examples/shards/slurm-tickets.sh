#!/bin/sh
# A Slurm array job of four shards of one job file: each array task runs the
# lines whose number is its index modulo the number of tasks, with liveqr on
# every node's PATH and the folder shared between the nodes.
#
#   sbatch slurm-tickets.sh                  (submit from the folder of tickets.tsv)
#   cat summary-* | awk '{n[$1] += $2} END {print n["written"], "of", n["lines"]}'
#
#SBATCH --job-name=liveqr-tickets
#SBATCH --array=0-3
#SBATCH --cpus-per-task=8
#SBATCH --output=liveqr-%a.log
set -eu
# Slurm sets both for every task of an array; --array=0-3 numbers them 0 to 3.
# With another first index (--array=1-4) the shard is the index less the first.
shard=$((SLURM_ARRAY_TASK_ID - ${SLURM_ARRAY_TASK_MIN:-0}))
exec liveqr --batch "${JOBS:-tickets.tsv}" --shard "$shard/$SLURM_ARRAY_TASK_COUNT" \
  --summary "summary-$shard" "$@"
