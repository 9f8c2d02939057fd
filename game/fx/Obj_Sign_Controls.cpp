#include "game/fx/Obj_Sign_Controls.h"

#include <array>
#include <cstring>

#include "engine/input_script.h"
#include "game/base/player_settings.h"

namespace bh {

BH_ROOT_KIND(Obj_Sign_Controls, "Spr_Sign_Controls", 0, false);

namespace {

// As the art tool draws the sign: the board's top-left corner lies this far
// from the sign's origin; each row starts 5 pixels in, a keycap of n letters
// is 4n + 3 wide with its letters 2 pixels in, 2 pixels between keycaps and
// before the row's word.
constexpr double kOriginX = 32, kOriginY = 47;
constexpr int kRowLeft = 5, kRowRight = 61, kKeyGap = 2, kLetterInset = 2, kLetterStep = 4;
constexpr int kMaxLetters = 5;
constexpr const char* kGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>^v";
constexpr Color kKeyLetters{27, 20, 36}, kWords{255, 240, 216};

struct Row {
    int top;
    std::array<Action, 2> actions;
    int count;
    const char* word;
};
constexpr std::array<Row, 3> kRows{{
    {3, {Action::Left, Action::Right}, 2, "MOVE"},
    {14, {Action::Jump, Action::Jump}, 1, "JUMP"},
    {25, {Action::Restart, Action::Restart}, 1, "RESTART"},
}};

int wordWidth(const std::string& w) { return int(w.size()) * kLetterStep - 1; }

void letters(Draw& d, const std::string& text, double x, double y, Color c) {
    for (char ch : text) {
        const char* at = std::strchr(kGlyphs, ch);
        if (ch != ' ' && at) d.sprite("Spr_Sign_Glyphs", double(at - kGlyphs), x, y, 1, 1, 0, c);
        x += kLetterStep;
    }
}

}  // namespace

std::string signKeyName(int code) {
    switch (code) {
        case key::Escape: return "ESC";
        case key::Backspace: return "BKSP";
        case key::Delete: return "DEL";
        case key::Left: return "<";
        case key::Right: return ">";
        case key::Up: return "^";
        case key::Down: return "v";
        default: break;
    }
    std::string name = keyNameOf(code);
    return name.size() <= size_t(kMaxLetters) ? name : "";
}

void Obj_Sign_Controls::onCreate() {
    if (game().isAndroid()) destroy();
}

void Obj_Sign_Controls::onDraw(Draw& d) {
    const PlayerSettings* s = findPlayerSettings(game());
    if (!s || s->keysAreDefault()) return d.self(*this);
    d.sprite("Spr_Sign_ControlsBlank", 0, x, y);
    const double left = x - kOriginX, top = y - kOriginY;
    for (const Row& row : kRows) {
        int at = kRowLeft;
        for (int i = 0; i < row.count; ++i) {
            const std::vector<int>& keys = s->keys[int(row.actions[i])];
            const std::string name = keys.empty() ? "" : signKeyName(keys.front());
            if (name.empty()) continue;
            d.sprite("Spr_Sign_Keycap", double(name.size() - 1), left + at, top + row.top);
            letters(d, name, left + at + kLetterInset, top + row.top + kLetterInset, kKeyLetters);
            at += wordWidth(name) + 3 + kKeyGap;
        }
        // The word where it fits beside the keys.
        if (at + kKeyGap + wordWidth(row.word) <= kRowRight)
            letters(d, row.word, left + at + kKeyGap, top + row.top + kLetterInset, kWords);
    }
}

}  // namespace bh
