#include "tui/message.h"

#include <cstdio>
#include <cstring>

#include "tui/hit_map.h"
#include "tui/screen.h"

namespace tui {

namespace {

struct MessageState {
    bool colorSwitch = true;
    bool burstRang = false;  // a refusal of the current burst of keys has rung the bell
};
MessageState g_message;

const char* TitleOf(int kind) {
    switch (kind) {
        case MSG_ERROR:
            return " ERROR ";
        case MSG_WARNING:
            return " WARNING ";
        case MSG_NOTE:
            return " NOTE ";
        case MSG_SELECT:
            return " SELECT ";
        default:
            return nullptr;
    }
}

// Formats one message line the way the box hands its values to every line.
void FormatLine(char* out, size_t size, const char* format, const char* insert, int first,
                int second) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
    if (insert)
        std::snprintf(out, size, format, insert, first, second);
    else
        std::snprintf(out, size, format, first, second);
#pragma GCC diagnostic pop
}

}  // namespace

void SetColorSwitch(bool on) {
    g_message.colorSwitch = on;
}
bool ColorSwitch() {
    return g_message.colorSwitch;
}
void ResetMessageState() {
    g_message = MessageState{};
}

int MessageBox(const char* const* lines, int kind, int firstValue, int secondValue,
               const char* insert, std::FILE* log) {
    const bool noWait = kind & MSG_NOWAIT;
    kind &= 0x7FFF;
    const int row = CursorRow(), col = CursorCol();

    int n = 0;
    while (lines[n][0] != '*') ++n;

    if (kind == MSG_ERROR || kind == MSG_WARNING) {
        for (int i = 0; i < 2 - kind; ++i) {
            Tone(1000, 2);
            Tone(0, 2);
        }
    }

    int width = static_cast<int>(std::strlen(lines[0])) - 1;
    if (insert) width += static_cast<int>(std::strlen(insert));
    if (width < 25) width = 25;
    if (width > 74) width = 74;  // the box always stays on the screen
    const int left = 38 - width / 2;
    const int top = 12 - n / 2;

    const int start = top * 80 + left;
    const int end = (top + n + 2) * 80 + left + width + 4;
    uint8_t* saved = AllocPopupBuffer(RectBytes(start, end));
    if (saved) SaveRect(saved, start, end);

    const bool colour = !IsMonochrome() && g_message.colorSwitch;
    const uint8_t body = colour ? ATTR_RED_ON_GREY : ATTR_INVERSE;
    const uint8_t frame = colour ? ATTR_WHITE_ON_RED : ATTR_INVERSE;
    const int style = colour ? FRAME_BLANK : FRAME_SINGLE;

    for (int r = top; r <= top + n + 1; ++r) {
        SetCursor(r, left);
        PutCharsAtCursor(' ', body, width + 3);
    }
    const char* title = TitleOf(kind);
    if (log) {
        if (title)
            std::fprintf(log, "---------- %s ----------\n", title);
        else
            std::fputs("\n", log);
    }
    for (int i = 0; i < n; ++i) {
        char text[256];
        FormatLine(text, sizeof text, lines[i], i == 0 ? insert : nullptr, firstValue, secondValue);
        SetCursor(top + 1 + i, left + 2);
        PrintAt("%s", body, text);
        if (log) std::fprintf(log, "%s\n", text);
    }
    DrawFrame(top, left, n + 1, width + 2, frame, style);
    if (title)
        PutText(top, left + 1 + width / 2 - static_cast<int>(std::strlen(title)) / 2, frame | 0x80,
                title);
    PutText(top + n + 1, left + 1 + width / 2 - 12, frame, " press a key to continue ");

    DiscardTypeAhead();
    bool escape = true;  // without a wait the closing key counts as Esc
    if (!noWait) {
        // A click on the box is a key press (not Esc); the rest of the screen is asleep.
        HitScope places(HitScope::Modal);
        for (int r = top; r <= top + n + 1; ++r) places.add(r, left, width + 3, HitKey{KC_ENTER});
        bool extended = false;
        int key = ReadKey(KF_ALL, &extended);
        escape = key == KC_ESC && !extended;
    }

    if (saved) RestoreRect(saved, start, end);
    FreePopupBuffer(saved);
    SetCursor(row, col);
    return escape ? MSG_ESCAPED : -1;
}

void Tone(int frequency, int ticks) {
    if (frequency > 0 && platform::hasConsole()) platform::console().bell();
    WaitTicks(ticks);
}

void Beep() {
    // A refusal while more keys already wait (a paste, a held key) neither waits out its
    // tone nor rings again: one bell for the whole burst, and the keys behind it (Ctrl-C
    // among them) are taken at once.
    if (KeyWaiting()) {
        if (!g_message.burstRang && platform::hasConsole()) platform::console().bell();
        g_message.burstRang = true;
        return;
    }
    g_message.burstRang = false;
    Tone(1000, 2);
}

void WaitTicks(int n) {
    if (!platform::hasConsole()) return;
    Present();
    platform::console().waitTicks(n);
}

}  // namespace tui
