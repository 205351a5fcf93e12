// Message boxes and the speaker: the standard centred box for errors, warnings and notes,
// and the tone, beep and tick wait.
#pragma once

#include <cstdint>
#include <cstdio>

namespace tui {

enum MessageKind : int {
    MSG_ERROR = 0,
    MSG_WARNING = 1,
    MSG_NOTE = 2,
    MSG_SELECT = 3,
    MSG_NOWAIT = 0x8000,
};

// The colour switch of the program (1 = colours on). Message boxes use their colour form
// only on a colour display with colours switched on.
void SetColorSwitch(bool on);
bool ColorSwitch();
// The message boxes' state (the colour switch) back to its start.
void ResetMessageState();

// MessageBox's result when Esc closed the box (the code of 'Q', for quit).
inline constexpr int MSG_ESCAPED = 81;

// lines ends with a string whose first character is '*'. Returns MSG_ESCAPED when Esc
// closed the box, otherwise -1.
int MessageBox(const char* const* lines, int kind, int firstValue = 0, int secondValue = 0,
               const char* insert = nullptr, std::FILE* log = nullptr);

void Tone(int frequency, int ticks);
void Beep();
void WaitTicks(int n);

}  // namespace tui
