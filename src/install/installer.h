// The installer's dialogue: the destination, the boot drive, copying the program and its
// guide, and the AUTOEXEC.BAT step, on the screen layer of the console in use.
#pragma once

#include <string>

namespace install {

enum class Outcome { Installed, Failed, Cancelled };

// The line that says how the installer ended.
const char* outcomeText(Outcome outcome);

// The files copied from the installer's directory into the destination.
inline constexpr const char* kProgramFile = "valmor";
inline constexpr const char* kGuideFile = "VALMOR.DOC";

// How the installer has ended if it is stopped now, at a key wait (Ctrl-C, or the keyboard
// gone): cancelled until the files are copied, installed after that. Reset by runInstaller.
Outcome outcomeIfStoppedNow();

// Runs the whole dialogue. sourceDirectory is the host directory holding the files to copy
// (the installer's own directory). The drives are those of platform::driveMap(). The screen
// is left with the outcome at row 21 and the cursor at row 23, column 0.
Outcome runInstaller(const std::string& sourceDirectory);

}  // namespace install
