#include "app/shell.h"

namespace app {

int runProgram(int, char**) { return 0; }

}  // namespace app
