#!/usr/bin/env bash
# Takes the README's pictures of a new player's first session, on the shipped assets from a fresh data
# folder, in a window under xvfb: the first tutorial step, the first region won, the upgrade popup
# where the upgrade tutorial points at the weapon's upgrade, and play with the HUD in the second region.
# The player plays as scripts/players/playing-1.txt does, with screenshots between his steps.
# Usage: scripts/first-session-screenshots.sh [OUT_DIR] (default: docs).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/docs}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cat > "$work/run.txt" <<SCRIPT
tap PlayButton
on popup AvoidCollisionPopup tap ContinueButton
wait 2
screenshot $out/first-session-tutorial.png
walk-to AttackPoint within 0.6 timeout 60
wait-until flag-open or defenders-left timeout 200
walk-to Region_state_1/Flag within 1 timeout 60
wait 2.5
screenshot $out/first-session-won.png
wait-until popup StateWinPopup timeout 60
wait-until shown NoThanksButton timeout 20
tap NoThanksButton
wait-until no-popup timeout 10
collect timeout 30
wait-until shown UpgradePlayerButton timeout 20
tap UpgradePlayerButton
wait-until shown CloseButton timeout 10
wait 1
screenshot $out/first-session-popup.png
tap UpgradeCoinsButton_pistol
wait 1
tap CloseButton
wait-until no-popup timeout 10
walk-to AttackPoint_state_1 within 0.6 timeout 60
wait 16
screenshot $out/first-session-play.png
quit
SCRIPT
xvfb-run -a -s '-screen 0 1280x1024x24' "$here/build/default/app/ironcamp" --window 540x960 --seed 7 \
    --data-dir "$work/data" --script "$work/run.txt" --seconds 400
echo "pictures in $out"
