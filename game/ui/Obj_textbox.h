// A one-line text field drawn inside its own image: a click gives it focus,
// then it takes typed text, moves a blinking cursor, selects with the mouse
// or with Shift and the arrows, jumps words with Ctrl, and cuts, copies and
// pastes through the system clipboard. Text wider than the box scrolls
// sideways so the cursor stays in sight; everything is clipped to the box.
//
// `text` holds exactly what was typed (a "#" is one "#"; the drawing escape
// is applied only when drawing), at most `maxLength` characters, one line,
// valid UTF-8. Positions (`cursor`, `selectedStart`) count characters, not
// bytes.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_textbox : public Entity {
public:
    static constexpr int kDefaultMaxLength = 256;

    std::string text;
    int cursor = 0;
    int selectedStart = -1;  // the selection's anchor; -1: none
    bool selected = false;   // the box has focus
    bool showCursor = false;
    int cursorBlinkTime = 30;  // half the frame rate; set at creation
    double cursorPosition = 0;
    double offset = 0;
    int keyDownTime = 0;
    int keyDownPrevious = 0;
    bool dragSelecting = false;
    Color textColor{0, 0, 0};
    double textAlpha = 1;
    Color selectionColor{0, 0, 255};
    double selectionAlpha = 0.4;
    Color selectionUnfocusColor{128, 128, 128};
    double selectionUnfocusAlpha = 0.4;
    int maxLength = kDefaultMaxLength;
    int canvas = -1;  // the drawing canvas, W x H, in the box's own coordinates

    void onCreate() override;
    void onBeginUpdate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onDraw(Draw& d) override;
    void onUser(int n) override;
    void onDestroy() override { onUser(0); }
    void onRoomEnd() override { onUser(0); }
    void onGameEnd() override { onUser(0); }
    void fields(FieldList& f) override;

    double boxWidth() const;
    double boxHeight() const;
    // The drawn width of a text in the box's font.
    double width(const std::string& s) const;
    int length() const;  // in characters

private:
    void keys();
    void mouse();
    void restartBlink();
    void moveWithShift(bool shift);
    int lastKey = 0;  // the last key pressed, cleared on any release
};

// The selected text, or "" without a selection.
std::string textbox_text_selected_get(const Obj_textbox& box);
// Deletes the selection; a cursor after the anchor moves to it; the cursor
// then stays within the text and the selection is cleared.
void textbox_text_selected_remove(Obj_textbox& box);
void textbox_text_selected_set(Obj_textbox& box, int anchor, int cursor);
// Inserts at the cursor what fits of `s` (control characters and invalid
// UTF-8 dropped, cut at maxLength), moves the cursor past it, shows the
// cursor and restarts its blinking.
void textbox_text_insert(Obj_textbox& box, const std::string& s);
// The cursor position a click at screen x lands on: before the character
// under it, or at the end right of the last one.
int textbox_get_cursor_at(const Obj_textbox& box, double screenX);
// From min(length, start) down to 1: the first position holding `c` that
// starts a run of it; 0 when there is none. Positions count from 1.
int string_get_highest_index(const std::string& s, char32_t c, int start);
// From start up to the length m: the first position holding `c` that ends
// a run of it; m when there is none.
int string_get_lowest_index(const std::string& s, char32_t c, int start);

// Text made fit for a one-line box: valid UTF-8 without control characters
// (line breaks included), at most `maxChars` characters.
std::string cleanOneLineText(const std::string& s, int maxChars);
// The number of characters (code points) of valid UTF-8 text.
int utf8Length(const std::string& s);
// The first `n` characters.
std::string utf8Prefix(const std::string& s, int n);
// Characters from a (0-based) up to, not including, b.
std::string utf8Slice(const std::string& s, int a, int b);

}  // namespace bh
