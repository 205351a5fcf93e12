// Start-up, command-line options, the main screen, the main menu and its dispatch.
#pragma once

#include "app/functions.h"
#include "tui/menu.h"

namespace app {

// The shell's own state for the whole run.
struct ShellState {
    char programDirectory[82] = "";
    // The main-menu entry the bar starts on; changes only when the menu returns.
    int rememberedEntry = 0;
    // Registry row of the function being run, -1 while the main menu is shown.
    int runningFunction = -1;
};

ShellState& shellState();
void resetShellState();

// Puts every program-wide record back to its start state, as a fresh run has it: the
// screen layer, the selection engine and the message boxes, the country settings and the
// printer seams, the frequency selections, the configuration and its path, the report
// sink, every main-menu function's own record (its reset in the registry) and the shell.
// The console stays as installed. Tests call it first; a function's record is reset by its
// registry row, a module of another kind adds its reset here.
void resetProgramState();

// Options read from the command line. -1 = not given.
struct StartOptions {
    int colorFlag = -1;     // /B 0, /C 1
    int videoMode = -1;     // /M 0, /V 1
    int printerCheck = -1;  // /P 1, /R 0
    bool any = false;       // at least one recognised option
};

// Reads the words after the program name: a word counts only when it begins with "/";
// the letter after it is compared case-insensitively; a later option wins.
StartOptions parseOptions(int argc, const char* const* argv);

// The main menu, its lines read from the registry of main-menu functions.
extern const tui::MenuDef kMainMenu;

// The title texts (restored from their scrambled form by start-up).
const char* programTitle();
const char* makerLine();
const char* secondTitleLine();

// Start-up steps up to the main loop (the console must already be installed). The program
// directory is the running program's unless given (tests give a scratch directory).
void startUp(int argc, const char* const* argv, const char* programDirectory = nullptr);
// Draws the main screen: background, frame, titles and the two prompt lines.
void drawMainScreen();
// Runs the main menu until QUIT; returns the exit code 0. The screen is left cleared in
// attribute 07h with the cursor shown.
int mainLoop();

// The whole program: start-up, the main loop, shutdown. Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace app
