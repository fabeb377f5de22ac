#!/usr/bin/env bash
# A run that is ended by a signal takes its home folder along, as a run that ends by itself does.
# usage: ended.sh RUN-SCRIPT
set -euo pipefail
cd "$(dirname "$0")"
temporary=$(mktemp -d)
trap 'rm -rf "$temporary"' EXIT
for signal in TERM INT HUP ABRT; do
    TMPDIR=$temporary "$1" endless.lirbo >/dev/null 2>&1 &
    run=$!
    for _ in $(seq 100); do  # until the run has made its home folder and started the script
        [[ -n $(ls -A "$temporary") ]] && break
        sleep 0.1
    done
    sleep 1
    kill -s "$signal" "$run"
    wait "$run" || true
    if [[ -n $(ls -A "$temporary") ]]; then
        echo "a run ended by SIG$signal left: $(ls -A "$temporary")" >&2
        exit 1
    fi
done
# A signal may come at any moment, also while the run is inside the allocator: each run still ends at once.
for delay in $(seq 0.02 0.03 0.6); do
    signal=$([[ $delay == *[13579] ]] && echo TERM || echo HUP)
    TMPDIR=$temporary "$1" endless.lirbo >/dev/null 2>&1 &
    run=$!
    sleep "$delay"
    kill -s "$signal" "$run"
    for _ in $(seq 50); do
        kill -0 "$run" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$run" 2>/dev/null; then
        kill -s KILL "$run"
        echo "a run given SIG$signal after $delay s did not end" >&2
        exit 1
    fi
    wait "$run" || true
    if [[ -n $(ls -A "$temporary") ]]; then
        echo "a run ended by SIG$signal after $delay s left: $(ls -A "$temporary")" >&2
        exit 1
    fi
done
TMPDIR=$temporary "$1" finished.lirbo >/dev/null
[[ -z $(ls -A "$temporary") ]]
