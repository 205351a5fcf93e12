// The valmor program.
#include "app/shell.h"
#include "app/usage.h"

int main(int argc, char** argv) {
    if (app::printInformationIfAsked(argc, argv, stdout)) return 0;
    return app::runProgram(argc, argv);
}
