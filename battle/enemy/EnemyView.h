// A plain enemy: everything it does is the base enemy's.
#pragma once
#include "battle/enemy/BaseEnemyMediator.h"
#include "battle/enemy/BaseEnemyView.h"

class EnemyView : public BaseEnemyView {};

class EnemyMediator : public BaseEnemyMediator {};
