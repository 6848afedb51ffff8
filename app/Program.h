// The program: parses the command line, registers scenes and templates, and runs the loop.
#pragma once
namespace ironcamp {
int RunProgram(int argc, char** argv);
}
