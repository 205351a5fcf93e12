// Start-up, command-line options, the main screen, the main menu and its dispatch.
#pragma once

namespace app {

// The whole program: start-up, the main loop, shutdown. Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace app
