#include "common/terminal_main.h"
#include "setup/setup_program.h"

int main(int argc, char** argv) {
    return glu::RunOnTerminal(glu::RunSetupProgram, argc, argv);
}
