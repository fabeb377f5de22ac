#!/usr/bin/env bash
# Two runs of the program with one home folder: what the first leaves (preferences, buttons) the second finds.
# usage: restart.sh RUN-SCRIPT
set -euo pipefail
cd "$(dirname "$0")"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp hello.lirbo.txt "$home/hello.lirbo"
sed "s|hello.lirbo|$home/hello.lirbo|" first.lirbo > "$home/first.lirbo"
RUN_SCRIPT_HOME=$home "$1" "$home/first.lirbo"
RUN_SCRIPT_HOME=$home "$1" second.lirbo
grep -q '^LirboShell.interactiveSessions: 2$' "$home/Lirbo/Preferences.ini"
grep -q 'Add menu command... "Objects" "New" "Say hello"' "$home/Lirbo/Buttons.ini"
