// The screen layer: the only code that writes the 80-column cell store, plus the cursor,
// the highlight stack, the pop-up save buffers and the keyboard with its function-key
// handlers. Coordinates are (row, column), zero-based, row first.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/keys.h"

namespace tui {

using platform::Cell;
inline constexpr int kCols = platform::kScreenCols;

// Frame styles: characters top-left, top-right, bottom-left, bottom-right, vertical,
// horizontal.
enum FrameStyle : int { FRAME_DOUBLE = 0, FRAME_SINGLE = 1, FRAME_BLANK = 2 };

// Attributes the text user interface itself uses.
inline constexpr uint8_t ATTR_NORMAL = 0x07;
inline constexpr uint8_t ATTR_SHADOW = 0x08;
inline constexpr uint8_t ATTR_YELLOW = 0x0E;
inline constexpr uint8_t ATTR_YELLOW_BLINK = 0x8E;
inline constexpr uint8_t ATTR_INVERSE = 0x70;
inline constexpr uint8_t ATTR_RED_ON_GREY = 0x74;
inline constexpr uint8_t ATTR_WHITE_ON_RED = 0x4F;

// The key codes (KC_ENTER, KC_F1, KEY_ALT, ...) are platform::keys'; they are visible
// here as tui::KC_ENTER and so on.
using namespace platform::keys;

// KeyFilter bits for ReadKey: which keys are returned (Enter, Esc and KEY_ALT always are).
enum KeyFilter : int {
    KF_CURSOR = 0x01,
    KF_FKEYS = 0x02,
    KF_OPERATORS = 0x04,
    KF_INSDEL = 0x08,
    KF_ANY = 0x10,
    KF_PENDING = 0x80,
    // Every key: what WaitKey and the waits for any key read with.
    KF_ALL = KF_CURSOR | KF_FKEYS | KF_OPERATORS | KF_INSDEL | KF_ANY,
};

// ---- State ------------------------------------------------------------------------------

// Puts the whole screen layer (cells, cursor, display kind, highlight stack, keyboard
// push-back, function-key handlers, mouse places) back to its start state. Tests call it first.
void ResetScreenState();

// ---- Display --------------------------------------------------------------------------

void DetectDisplay();
bool IsMonochrome();
void SetServiceOutput(bool on);
bool ServiceOutput();
void SetLastRow(int row);
int LastRow();

void ClearScreen(uint8_t attr);
void SetCursor(int row, int col);
int CursorRow();
int CursorCol();
void ShowCursor();
void HideCursor();
bool IsCursorVisible();
// The cursor's scan lines (start, end) as the display would be told them.
int CursorStartLine();
int CursorEndLine();

void PutCell(int row, int col, uint8_t attr, uint8_t ch);
void PutChar(int row, int col, uint8_t ch);
int GetCell(int row, int col);  // attr * 256 + ch
void PutText(int row, int col, uint8_t attr, const char* text);
void PutTextKeepAttr(int row, int col, const char* text);
// Writes text so that its last character is in column end (right-aligned there); what
// would fall left of column 0 is cut off. Nothing is written when end is off the screen.
void PutTextEndingAt(int row, int end, uint8_t attr, std::string_view text);
void ReadText(int row, int col, int n, char* buffer);
void PutRun(int row, int col, uint8_t ch, uint8_t attr, int n);
void PutCharsAtCursor(uint8_t ch, uint8_t attr, int n);
uint8_t GetCharAtCursor();
uint8_t GetAttrAtCursor();
void Recolor(int n, uint8_t attr, int row, int col);
void RecolorAtCursor(int n, uint8_t attr);
void RecolorRect(int top, int left, int lastRowOffset, int n, uint8_t attr);
void FillRect(int top, int left, int dh, int dw, uint8_t attr);
void DrawFrame(int top, int left, int dh, int dw, uint8_t attr, int style);
void DrawBox(int top, int left, int dh, int dw, uint8_t attr, int style);
void ScrollUp(int top, int left, int bottom, int right, uint8_t attr);

// Rectangles as linear cell numbers: start = top * 80 + left, end = (bottom + 1) * 80 +
// (right + 1). The buffer holds rows * columns cells, two bytes each.
int RectRows(int start, int end);
int RectCols(int start, int end);
size_t RectBytes(int start, int end);
void SaveRect(uint8_t* buffer, int start, int end);
void RestoreRect(const uint8_t* buffer, int start, int end);

// Pop-up save buffers: a fresh allocation, or the layer's 4,096-byte fallback area when
// the allocation fails (one user at a time). Free with FreePopupBuffer.
uint8_t* AllocPopupBuffer(size_t bytes);
void FreePopupBuffer(uint8_t* buffer);
// Test hook: make the next allocations fail so the fallback path runs.
void SetPopupAllocationFails(bool fail);

[[gnu::format(printf, 1, 3)]] void PrintAt(const char* format, int attr, ...);
void VPrintAt(const char* format, uint8_t attr, va_list args);
[[gnu::format(printf, 1, 2)]] void Print(const char* format, ...);
// lines end with a string whose first character is '*'.
void WriteLines(const char* const* lines, uint8_t attr);

void SetHighlight(int width, uint8_t attr);
int HighlightWidth();
uint8_t HighlightAttr();
int HighlightLevel();
void HighlightPush();
void HighlightPop();

// Snapshot of one highlight level (for SaveSelectionState / RestoreSelectionState).
struct HighlightLevelCopy {
    bool present = false;
    int start = 0;
    int end = 0;
    Cell cells[kCols];
};
void CopyHighlightLevel(HighlightLevelCopy& out);  // copies level 1 when exactly one is used
void RestoreHighlightLevel(const HighlightLevelCopy& in);

// The whole cell store, for a backend to present and for tests to read.
const Cell* Cells();

// Shows the current cells on the display now (done automatically at key waits and
// before timed pauses).
void Present();

// ---- Keyboard -------------------------------------------------------------------------

// One keyboard byte: an ordinary key's code; 0 for an extended key, whose scan code the
// next call returns; KEY_ALT while Alt is held and nothing is waiting. A mouse record
// arrives as the key its place stands for (tui/hit_map.h) or not at all.
int WaitKeyRaw();
// True when a key (or a pushed-back key) is waiting.
bool KeyWaiting();
// Throws away every key already waiting, the pushed-back key included.
void DiscardTypeAhead();
int ReadKey(int filter, bool* extended = nullptr);
int WaitKey();
// Puts one key back: the next key read. An extended key is read back as 0, scan code.
void PushBackKey(int key, bool extended = false);
// True when the key put back is a mouse click (KC_CLICK): an editor that a click ended
// leaves it for the widget around it, which then goes where it points.
bool ClickPushedBack();

using FunctionKeyHandler = void (*)();
void DefaultFunctionKeyHandler();
void SetFunctionKeyHandler(FunctionKeyHandler handler, int index);
FunctionKeyHandler GetFunctionKeyHandler(int index);
unsigned FunctionKeyActivityMask();

}  // namespace tui
