#include "app/Program.h"
#include "engine/Engine.h"
namespace ironcamp {
int RunProgram(int, char**) { engine::Engine e; e.StepFrames(2); return 0; }
}
