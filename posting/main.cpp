#include "common/terminal_main.h"
#include "posting/posting_program.h"

int main(int argc, char** argv) {
    return glu::RunOnTerminal(glu::RunPostingProgram, argc, argv);
}
