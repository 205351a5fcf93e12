#include "app/shell.h"

namespace app {

// Replaced by the terminal start-up once the terminal console lands.
int runProgram(int, char**) {
    return 0;
}

}  // namespace app
