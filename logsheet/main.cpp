#include "common/terminal_main.h"
#include "logsheet/log_sheet_program.h"

int main(int argc, char** argv) {
    return glu::RunOnTerminal(glu::RunLogSheetProgram, argc, argv);
}
