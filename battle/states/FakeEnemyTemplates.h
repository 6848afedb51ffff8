// Registers the templates of the placed enemies, one per FakeEnemyType path: a standing figure with its
// FakeEnemy component.
#pragma once

void RegisterFakeEnemyTemplates();
