#include "common/terminal_main.h"
#include "report/report_program.h"

int main(int argc, char** argv) {
    return glu::RunOnTerminal(glu::RunReportProgram, argc, argv);
}
