#!/usr/bin/env bash
# Writes the frames behind docs/towers.png: the first region won, six tower points along the road in it,
# one tower of each kind on them (cannon, machine gun, shotgun, flame, freeze, acid), and the second
# region's wave walking past them. It runs the real program in a window under xvfb on a copy of the
# assets with these changes: the tower-info mode on, the first region's six points, a cannon entry among
# the tower infos (the cannon is a stage-mode kind), and a denser, tougher first wave in the second
# region so that every tower has targets at once. Frames go to the folder given (default: towers-shots),
# one every 0.2 s; the towers fire from about 12 s on.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-towers-shots}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/assets" "$work/assets"
mkdir -p "$work/data/Saves" "$out"
python3 - "$work" <<'PY'
import json, sys
w = sys.argv[1]
p = w + '/assets/scenes/MainScene.json'
d = json.load(open(p))
d['Options']['RemoteConfigOptions']['enableTowerPopup'] = True
d['Options']['TowerOptions']['AllTowers'].append('cannon_1')
d['Map']['regions'][0]['towerPoints'] = [[-5, 61], [5, 61], [-8, 56], [8, 56], [-5, 51], [5, 51]]
open(p, 'w').write(json.dumps(d, indent=2))
p = w + '/assets/Resources/Data/TowerInfos.json'
t = json.load(open(p))
cannon = dict(t[0]); cannon.pop('NextTower', None)
cannon.update({'Id': 'cannon_1', 'prefabPath': 'Cannon/DefaultTower', 'ShowingLevel': 1})
t.append(cannon)
open(p, 'w').write(json.dumps(t, indent=2))
p = w + '/assets/Resources/Data/LevelsConfig.json'
lines = []
for line in open(p).read().split('\n'):
    s = line.strip()
    if s.startswith('{"Id": "state_2"'):
        comma = s.endswith(',')
        r = json.loads(s[:-1] if comma else s)
        r['HpMultiplier'] = 25.0
        first = r['FirstWaveEnemies']
        for i in range(8):
            e = json.loads(json.dumps(first[0]))
            e['Position']['X'] = -6 + 1.7 * i
            e['Position']['Z'] = 72 + i % 2
            first.append(e)
        line = '  ' + json.dumps(r) + (',' if comma else '')
    lines.append(line)
open(p, 'w').write('\n'.join(lines))
kinds = ['cannon_1', 'machinegun_1', 'shotgun_1', 'flame_1', 'freeze_1', 'acid_1']
save = {'SavedStates': [{'Id': 'state_1', 'DoneWavesCount': 2}],
        'SavedTowerInfos': [{'Id': '0_%d' % i, 'TowerId': k, 'StageNumber': 0, 'SavedPrice': 0}
                            for i, k in enumerate(kinds)]}
open(w + '/data/Saves/Save.txt', 'w').write(json.dumps(save))
open(w + '/run.txt', 'w').write('tap PlayButton\nwalk-to AttackPoint_state_1 within 0.5 timeout 60\nwait 22\nquit\n')
PY
IRONCAMP_ASSETS="$work/assets" xvfb-run -a "$here/build/default/app/ironcamp" --script "$work/run.txt" \
    --data-dir "$work/data" --screenshot-every 0.2 --screenshot-dir "$out" --seconds 60
echo "frames in $out"
