#include "game/ui/Obj_textbox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bh {

BH_ROOT_KIND(Obj_textbox, "Spr_TextBox", -10, false);

namespace {

constexpr const char* kFont = "Font_Default";
constexpr int kBlinkTimer = 0;
constexpr int kCanvasHandler = 0;
// A room setting may ask for more; no one-line name needs it.
constexpr int kLongestMaxLength = 4096;

// The length in bytes of the UTF-8 character starting at s[i], or 0 when no
// valid character starts there.
size_t charBytes(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return (unsigned char)s[k]; };
    const unsigned char c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (b(i + k) & 0x3F);
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;  // overlong, surrogates
    return n;
}

// Byte offsets of every character start of valid text, and its end.
std::vector<size_t> starts(const std::string& s) {
    std::vector<size_t> out;
    for (size_t i = 0; i < s.size();) {
        out.push_back(i);
        size_t n = charBytes(s, i);
        i += n ? n : 1;
    }
    out.push_back(s.size());
    return out;
}

char32_t charAt(const std::string& s, size_t at, size_t n) {
    if (n == 1) return (unsigned char)s[at];
    return 0x80000000u;  // not an ASCII character: never a space
}

// The "#" of a drawn text breaks the line; a literal one is "\#".
std::string drawingEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '#') out += '\\';
        out += c;
    }
    return out;
}

bool isModifier(int k) { return k == key::Shift || k == key::Ctrl || (k >= 160 && k <= 163); }

bool anyKeyHeld(const Input& in) {
    for (int k = 1; k < key::Count; ++k)
        if (in.held(k)) return true;
    return false;
}
bool anyKeyReleased(const Input& in) {
    for (int k = 1; k < key::Count; ++k)
        if (in.released(k)) return true;
    return false;
}
int keyPressedNow(const Input& in) {
    for (int k = 1; k < key::Count; ++k)
        if (in.pressed(k)) return in.lastKey();
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- text routines

std::string cleanOneLineText(const std::string& s, int maxChars) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < s.size() && count < maxChars;) {
        size_t n = charBytes(s, i);
        if (n == 0) {  // invalid UTF-8: dropped
            ++i;
            continue;
        }
        const unsigned char c = (unsigned char)s[i];
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        const bool c1Control = n == 2 && c == 0xC2 && (unsigned char)s[i + 1] < 0xA0;
        if (!control && !c1Control) {
            out.append(s, i, n);
            ++count;
        }
        i += n;
    }
    return out;
}

int utf8Length(const std::string& s) { return (int)starts(s).size() - 1; }

std::string utf8Slice(const std::string& s, int a, int b) {
    std::vector<size_t> at = starts(s);
    const int m = (int)at.size() - 1;
    a = std::clamp(a, 0, m);
    b = std::clamp(b, a, m);
    return s.substr(at[(size_t)a], at[(size_t)b] - at[(size_t)a]);
}

std::string utf8Prefix(const std::string& s, int n) { return utf8Slice(s, 0, n); }

int string_get_highest_index(const std::string& s, char32_t c, int start) {
    std::vector<size_t> at = starts(s);
    const int m = (int)at.size() - 1;
    auto is = [&](int pos) {  // pos from 1
        return charAt(s, at[(size_t)pos - 1], at[(size_t)pos] - at[(size_t)pos - 1]) == c;
    };
    for (int i = std::min(m, start); i >= 1; --i)
        if (is(i) && (i == 1 || !is(i - 1))) return i;
    return 0;
}

int string_get_lowest_index(const std::string& s, char32_t c, int start) {
    std::vector<size_t> at = starts(s);
    const int m = (int)at.size() - 1;
    auto is = [&](int pos) {
        return charAt(s, at[(size_t)pos - 1], at[(size_t)pos] - at[(size_t)pos - 1]) == c;
    };
    for (int i = std::max(1, start); i <= m; ++i)
        if (is(i) && (i == m || !is(i + 1))) return i;
    return m;
}

std::string textbox_text_selected_get(const Obj_textbox& box) {
    if (box.selectedStart < 0) return "";
    const int a = std::min(box.selectedStart, box.cursor), b = std::max(box.selectedStart, box.cursor);
    return utf8Slice(box.text, a, b);
}

void textbox_text_selected_remove(Obj_textbox& box) {
    if (box.selectedStart >= 0) {
        const int a = std::min(box.selectedStart, box.cursor), b = std::max(box.selectedStart, box.cursor);
        box.text = utf8Prefix(box.text, a) + utf8Slice(box.text, b, box.length());
        if (box.cursor > box.selectedStart) box.cursor = box.selectedStart;
    }
    box.cursor = std::clamp(box.cursor, 0, box.length());
    box.selectedStart = -1;
}

void textbox_text_selected_set(Obj_textbox& box, int anchor, int cursor) {
    box.selectedStart = anchor;
    box.cursor = cursor;
}

void textbox_text_insert(Obj_textbox& box, const std::string& s) {
    const int room = std::max(0, box.maxLength - box.length());
    const std::string add = cleanOneLineText(s, room);
    const int n = utf8Length(add);
    box.cursor = std::clamp(box.cursor, 0, box.length());
    box.text = utf8Prefix(box.text, box.cursor) + add + utf8Slice(box.text, box.cursor, box.length());
    box.cursor += n;
    box.showCursor = true;
    box.setTimer(kBlinkTimer, box.cursorBlinkTime);
}

int textbox_get_cursor_at(const Obj_textbox& box, double screenX) {
    const double X = screenX - box.x + box.offset;
    const int m = box.length();
    for (int i = 1; i <= m; ++i)
        if (box.width(utf8Prefix(box.text, i)) > X) return i - 1;
    return m;
}

// ---------------------------------------------------------------- the box

int Obj_textbox::length() const { return utf8Length(text); }

double Obj_textbox::boxWidth() const {
    return sprite == kNoSprite ? 0 : game().assets.info(sprite).width * std::fabs((double)imageXscale);
}
double Obj_textbox::boxHeight() const {
    return sprite == kNoSprite ? 0 : game().assets.info(sprite).height * std::fabs((double)imageYscale);
}

double Obj_textbox::width(const std::string& s) const {
    if (s.empty()) return 0;
    return game().drawBackend().textWidth(game().assets.font(kFont), drawingEscape(s));
}

void Obj_textbox::onCreate() {
    cursorBlinkTime = std::max(1, (int)std::lround(game().room().speed / 2));
    animSpeed = 0;
}

void Obj_textbox::restartBlink() {
    showCursor = true;
    setTimer(kBlinkTimer, cursorBlinkTime);
}

void Obj_textbox::onTimer(int slot) {
    if (slot != kBlinkTimer) return;
    showCursor = !showCursor;
    setTimer(kBlinkTimer, cursorBlinkTime);
}

// Scrolling keeps the cursor inside the box.
void Obj_textbox::onBeginUpdate() {
    maxLength = std::clamp(maxLength, 0, kLongestMaxLength);
    const double W = boxWidth();
    cursor = std::clamp(cursor, 0, length());
    const double w = width(utf8Prefix(text, cursor));
    cursorPosition = x + w + 2 - offset;
    if (cursorPosition < x) {
        cursorPosition = x + 6;
        offset = w;
    } else if (cursorPosition >= x + W) {
        cursorPosition = x + W - 4;
        offset = w - W + 6;
    }
    if (offset < 0) {
        offset = 0;
        cursorPosition = x + w + 2;
    }
}

void Obj_textbox::onUpdate() {
    mouse();
    keys();
}

// With Shift the anchor stays where the cursor was; without, the
// selection goes.
void Obj_textbox::moveWithShift(bool shift) {
    if (shift) {
        if (selectedStart < 0) selectedStart = cursor;
    } else {
        selectedStart = -1;
    }
}

void Obj_textbox::keys() {
    Input& in = input();
    if (int k = keyPressedNow(in)) lastKey = k;
    std::string& typed = in.typedText();
    if (selected && (anyKeyHeld(in) || !typed.empty())) {
        keyDownTime = (lastKey == keyDownPrevious) ? keyDownTime + 1 : 0;
        const bool repeating = keyDownTime == 0 || keyDownTime >= cursorBlinkTime;
        const bool shift = in.held(key::Shift), ctrl = in.held(key::Ctrl);
        const int m = length();
        if (in.held(key::Backspace) && m > 0) {
            if (repeating) {
                if (selectedStart >= 0) {
                    textbox_text_selected_remove(*this);
                } else if (cursor > 0) {
                    text = utf8Prefix(text, cursor - 1) + utf8Slice(text, cursor, m);
                    cursor -= 1;
                }
                restartBlink();
            }
        } else if (in.held(key::Delete) && m > 0) {
            if (repeating) {
                if (selectedStart >= 0) textbox_text_selected_remove(*this);
                else text = utf8Prefix(text, cursor) + utf8Slice(text, cursor + 1, m);
                restartBlink();
            }
        } else if (in.held(key::Left)) {
            if (repeating) {
                moveWithShift(shift);
                if (ctrl) cursor = string_get_highest_index(text, U' ', cursor);
                if (cursor > 0) cursor -= 1;
                restartBlink();
            }
        } else if (in.held(key::Right)) {
            if (repeating) {
                moveWithShift(shift);
                if (ctrl) {
                    const int old = cursor;
                    cursor = string_get_lowest_index(text, U' ', cursor + 1) - 1;
                    if (cursor < old) cursor = m;
                }
                if (cursor < m) cursor += 1;
                restartBlink();
            }
        } else if (ctrl && in.held('C') && selectedStart >= 0) {
            game().system().setClipboard(textbox_text_selected_get(*this));
        } else if (ctrl && in.held('X') && selectedStart >= 0) {
            game().system().setClipboard(textbox_text_selected_get(*this));
            textbox_text_selected_remove(*this);
        } else if (ctrl && in.held('V') && !game().system().clipboard().empty()) {
            if (in.pressed('V')) {
                if (selectedStart >= 0) textbox_text_selected_remove(*this);
                textbox_text_insert(*this, game().system().clipboard());
            }
        } else if (ctrl && in.held('A') && m > 0) {
            selectedStart = 0;
            cursor = m;
        } else if (in.held(key::End)) {
            moveWithShift(shift);
            cursor = m;
        } else if (in.held(key::Home)) {
            moveWithShift(shift);
            cursor = 0;
        } else if (!typed.empty()) {
            // Typed text is kept as typed: a "#" stays one "#" and is escaped
            // only when drawn, so Backspace never leaves half of an escape.
            if (selectedStart >= 0) textbox_text_selected_remove(*this);
            textbox_text_insert(*this, typed);
            typed.clear();
        }
        if (!isModifier(lastKey)) keyDownPrevious = lastKey;
    }
    if (anyKeyReleased(in)) {
        keyDownTime = 0;
        keyDownPrevious = 0;
        lastKey = 0;
        if (selectedStart >= 0 && selectedStart == cursor) selectedStart = -1;
    }
}

void Obj_textbox::mouse() {
    Input& in = input();
    const double mx = in.mouseX(), my = in.mouseY();
    if (in.mousePressed(MouseButton::Left)) {
        const bool inside = mx >= x && mx < x + boxWidth() && my >= y && my < y + boxHeight();
        if (inside) {
            selected = true;
            restartBlink();
            in.typedText().clear();
            selectedStart = -1;
            cursor = textbox_get_cursor_at(*this, mx);
            dragSelecting = true;
        } else {
            selected = false;
            showCursor = false;
            setTimer(kBlinkTimer, -1);
            dragSelecting = false;
        }
    } else if (in.mouseHeld(MouseButton::Left) && selected && dragSelecting) {
        if (selectedStart < 0) selectedStart = cursor;
        cursor = textbox_get_cursor_at(*this, mx);
    }
    if (in.mouseReleased(MouseButton::Left)) {
        if (selected && dragSelecting && selectedStart == cursor) selectedStart = -1;
        dragSelecting = false;
    }
}

// The box draws into a canvas of its own size, in its own coordinates, and
// only that canvas goes to the screen: whatever scrolled out is clipped.
// (A canvas as large as the room up to the box would be tens of millions of
// pixels for a box far into a wide room.)
void Obj_textbox::onDraw(Draw& d) {
    DrawBackend& out = d.backend();
    const double W = boxWidth(), H = boxHeight();
    if (W < 1 || H < 1) return;
    if (canvas < 0 || !out.targetExists(canvas))
        canvas = out.createTarget((int)std::ceil(W), (int)std::ceil(H));
    if (canvas < 0) return;
    out.setTarget(canvas);
    out.clearTarget(kWhite, 0);
    if (sprite != kNoSprite) {
        const SpriteInfo& image = game().assets.info(sprite);
        d.sprite(sprite, 0, image.originX, image.originY);
    }
    const Color keptColor = d.currentColor();
    const double keptAlpha = d.currentAlpha();
    d.setFont(kFont);
    d.setColor(textColor);
    d.setAlpha(textAlpha);
    d.setAlign(HAlign::Left, VAlign::Middle);
    d.text(2 - offset, H / 2, drawingEscape(text));
    // The cursor line in the text's colour.
    if (showCursor) d.line(cursorPosition - x, 2, cursorPosition - x, H - 3);
    d.setColor(keptColor);
    d.setAlpha(keptAlpha);
    if (selectedStart >= 0) {
        const int a = std::min(selectedStart, cursor), b = std::max(selectedStart, cursor);
        double x1 = width(utf8Prefix(text, a)) + 2;
        const double x2 = x1 + width(utf8Slice(text, a, b));
        if (x1 - offset < 1) x1 = offset;
        d.setColor(selected ? selectionColor : selectionUnfocusColor);
        d.setAlpha(selected ? selectionAlpha : selectionUnfocusAlpha);
        d.rect(x1 - offset, 2, x2 - offset, H - 3);
        d.setColor(keptColor);
        d.setAlpha(keptAlpha);
    }
    out.setTarget(-1);
    out.drawTarget(canvas, x, y, 1, 1, kWhite, 1);
}

void Obj_textbox::onUser(int n) {
    if (n != kCanvasHandler || canvas < 0) return;
    if (game().drawBackend().targetExists(canvas)) game().drawBackend().freeTarget(canvas);
    canvas = -1;
}

void Obj_textbox::fields(FieldList& f) {
    f.add("text", text);
    f.add("cursor", cursor);
    f.add("selectedStart", selectedStart);
    f.add("selected", selected);
    f.add("showCursor", showCursor);
    f.add("cursorBlinkTime", cursorBlinkTime);
    f.add("cursorPosition", cursorPosition);
    f.add("offset", offset);
    f.add("keyDownTime", keyDownTime);
    f.add("keyDownPrevious", keyDownPrevious);
    f.add("dragSelecting", dragSelecting);
    f.add("maxLength", maxLength);
}

}  // namespace bh
