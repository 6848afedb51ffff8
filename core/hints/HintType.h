// How the game finds a navigation hint.
#pragma once

enum class HintType { Currency = 0, Tower = 1, AttackTutorial = 2, Flag = 3, HealBase = 4, StartLevel = 5 };
