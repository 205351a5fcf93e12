// A fresh screen layer on a memory console, with helpers to read the cells back as text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_console.h"
#include "tui/menu.h"
#include "tui/screen.h"

class TuiTest : public ::testing::Test {
  protected:
    platform::MemoryConsole mc;

    void SetUp() override {
        tui::ResetScreenState();
        tui::ResetSelectionState();
        platform::setConsole(&mc);
    }
    void TearDown() override { platform::setConsole(nullptr); }

    static std::string Row(int row, int col = 0, int n = 80) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(tui::GetCell(row, c) & 0xFF);
        return s;
    }
    static int Ch(int row, int col) { return tui::GetCell(row, col) & 0xFF; }
    static int Attr(int row, int col) { return tui::GetCell(row, col) >> 8; }
    // Fills the screen with a pattern so that save/restore faults show.
    static void Pattern() {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c)
                tui::PutCell(r, c, static_cast<uint8_t>((r * 7 + c) & 0x7F),
                             static_cast<uint8_t>('A' + (r + c) % 26));
    }
    static std::string Snapshot() {
        std::string s;
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) {
                int v = tui::GetCell(r, c);
                s += static_cast<char>(v & 0xFF);
                s += static_cast<char>(v >> 8);
            }
        return s;
    }
};
