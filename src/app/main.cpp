// The valmor program: a calculator named on the command line runs without the full screen;
// otherwise the full-screen program starts.
#include "app/shell.h"
#include "app/usage.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
    if (cli::isCalculatorCommand(argc, argv))
        return cli::runCalculatorCommand(argc, argv, stdout, stderr);
    if (const int code = cli::refuseUnknownOptions(argc, argv, stderr)) return code;
    if (const int code = app::answerInformationOptions(argc, argv, stdout, stderr); code >= 0)
        return code;
    return app::runProgram(argc, argv);
}
