// Registers what the game is made of with the engine: the object templates and the scenes.
#pragma once

namespace ironcamp {
void RegisterGameContent();
}
