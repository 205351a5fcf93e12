/*
 * Implements the scripted console. readKey serves type-ahead before the script and throws once
 * both are empty. present copies the frame for later inspection, and presentedRow turns one copied
 * row back into text.
 */
#include "platform/memory_console.h"

namespace platform {

MemoryConsole& MemoryConsole::text(std::string_view s) {
    // Each byte becomes an ordinary key; reading it as unsigned keeps bytes above 0x7F as codes
    // 128 to 255.
    for (unsigned char c : s) script_.push_back({c, false});
    return *this;
}

std::string MemoryConsole::presentedRow(int row) const {
    std::string out;
    // Rows outside the last presented frame give an empty string, as does every row before
    // anything has been presented.
    if (row < 0 || static_cast<size_t>((row + 1) * kScreenCols) > presented_.size()) return out;
    for (int c = 0; c < kScreenCols; ++c)
        out += static_cast<char>(presented_[row * kScreenCols + c].ch);
    return out;
}

void MemoryConsole::present(const Cell* cells, int rows, int cursorRow, int cursorCol,
                            bool cursorVisible) {
    presented_.assign(cells, cells + rows * kScreenCols);
    cursorRow_ = cursorRow;
    cursorCol_ = cursorCol;
    cursorVisible_ = cursorVisible;
    ++presentCount_;
}

bool MemoryConsole::keyWaiting() {
    // As on a terminal, a waiting mouse record is no key.
    for (const KeyEvent& k : typeAhead_)
        if (!k.isMouse()) return true;
    return false;
}

KeyEvent MemoryConsole::readKey() {
    // The hook runs before the queues are checked, so type-ahead it queues is delivered by this
    // same call.
    if (beforeKey_) beforeKey_(*this, beforeKeyCtx_);
    if (!typeAhead_.empty()) {
        KeyEvent k = typeAhead_.front();
        typeAhead_.pop_front();
        return k;
    }
    if (script_.empty()) throw ScriptExhausted();
    KeyEvent k = script_.front();
    script_.pop_front();
    return k;
}

void MemoryConsole::discardTypeAhead() {
    discards_ += static_cast<int>(typeAhead_.size());
    typeAhead_.clear();
}

}  // namespace platform
