// The text box: typing, keys with their repeat, word jumps, the clipboard,
// the mouse, scrolling, drawing into its own canvas, and the limits on what
// it keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input_script.h"
#include "game/ui/Obj_textbox.h"
#include "scenario.h"

namespace bh {

namespace {

constexpr double kBoxX = 100, kBoxY = 100, kCharWidth = 8;

// Every character 8 px wide; the drawing escape "\#" is one character.
double fixedWidth(const FontInfo*, const std::string& s) {
    std::string plain;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '#') continue;
        plain += s[i];
    }
    return kCharWidth * utf8Length(plain);
}

}  // namespace

class TextBoxTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        makeGame();
        draw.measureText = fixedWidth;
        room = openRoom("Room_Test_Box", kScreenWidth, kScreenHeight);
        place("Obj_textbox", kBoxX, kBoxY);
        enter();
        step();
        box = game->first<Obj_textbox>();
        ASSERT_TRUE(box);
    }
    void click(double x) {
        game->input.mouseRoom(x, kBoxY + 10);
        game->input.mouseButton(MouseButton::Left, true);
        step();
        game->input.mouseButton(MouseButton::Left, false);
        step();
    }
    void focus() { click(kBoxX + 1); }
    void type(const std::string& s) {
        game->input.typed(s);
        step();
    }
    void tap(int k) {
        game->input.keyDown(k);
        step();
        game->input.keyUp(k);
        step();
    }
    void chord(int modifier, int k) {
        game->input.keyDown(modifier);
        step();
        tap(k);
        game->input.keyUp(modifier);
        step();
    }
    void chord(int m1, int m2, int k) {
        game->input.keyDown(m1);
        chord(m2, k);
        game->input.keyUp(m1);
        step();
    }
    void hold(int k, int frames) {
        game->input.keyDown(k);
        step(frames);
    }
    void with(const std::string& text, int cursor, int selection = -1) {
        box->text = text;
        box->cursor = cursor;
        box->selectedStart = selection;
    }
    Obj_textbox* box = nullptr;
};

struct BoxCase {
    const char* name;
    const char* text;
    int cursor, selection;
    std::function<void(TextBoxTest&)> act;
    const char* wantText;
    int wantCursor, wantSelection;
};

class TextBoxCaseTest : public TextBoxTest, public ::testing::WithParamInterface<BoxCase> {
public:
    using TextBoxTest::chord;
    using TextBoxTest::tap;
    using TextBoxTest::type;
};

// The fixture's steps, for the table.
struct Do {
    static std::function<void(TextBoxTest&)> key(int k) {
        return [k](TextBoxTest& t) { static_cast<TextBoxCaseTest&>(t).tap(k); };
    }
    static std::function<void(TextBoxTest&)> keys(std::vector<int> ks) {
        return [ks](TextBoxTest& t) {
            for (int k : ks) static_cast<TextBoxCaseTest&>(t).tap(k);
        };
    }
    static std::function<void(TextBoxTest&)> with(int m, int k, int times = 1) {
        return [m, k, times](TextBoxTest& t) {
            for (int i = 0; i < times; ++i) static_cast<TextBoxCaseTest&>(t).chord(m, k);
        };
    }
    static std::function<void(TextBoxTest&)> typed(std::string s) {
        return [s](TextBoxTest& t) { static_cast<TextBoxCaseTest&>(t).type(s); };
    }
};

TEST_P(TextBoxCaseTest, KeysAndTyping) {
    const BoxCase& c = GetParam();
    focus();
    with(c.text, c.cursor, c.selection);
    step();
    c.act(*this);
    EXPECT_EQ(box->text, c.wantText);
    EXPECT_EQ(box->cursor, c.wantCursor);
    EXPECT_EQ(box->selectedStart, c.wantSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextBoxCaseTest,
    ::testing::Values(
        BoxCase{"BackspaceInAnEmptyBox", "", 0, -1, Do::key(key::Backspace), "", 0, -1},
        BoxCase{"BackspaceAtTheStart", "abc", 0, -1, Do::key(key::Backspace), "abc", 0, -1},
        BoxCase{"BackspaceInTheMiddle", "abc", 2, -1, Do::key(key::Backspace), "ac", 1, -1},
        BoxCase{"BackspaceTakesTheSelection", "hello", 4, 1, Do::key(key::Backspace), "ho", 1, -1},
        BoxCase{"DeleteTakesTheNextCharacter", "abc", 1, -1, Do::key(key::Delete), "ac", 1, -1},
        BoxCase{"DeleteAtTheEnd", "abc", 3, -1, Do::key(key::Delete), "abc", 3, -1},
        BoxCase{"LeftAndRight", "abc", 1, -1, Do::keys({key::Right, key::Right, key::Right, key::Left}),
                "abc", 2, -1},
        BoxCase{"LeftClearsTheSelection", "abc", 3, 0, Do::key(key::Left), "abc", 2, -1},
        BoxCase{"ShiftLeftSelects", "abc", 3, -1, Do::with(key::Shift, key::Left, 2), "abc", 1, 3},
        BoxCase{"CtrlLeftStopsBeforeTheSpace", "hello world", 11, -1, Do::with(key::Ctrl, key::Left),
                "hello world", 5, -1},
        BoxCase{"CtrlLeftTwiceReachesTheStart", "hello world", 11, -1, Do::with(key::Ctrl, key::Left, 2),
                "hello world", 0, -1},
        BoxCase{"CtrlRightStopsAfterTheSpace", "hello world", 0, -1, Do::with(key::Ctrl, key::Right),
                "hello world", 6, -1},
        BoxCase{"CtrlRightTwiceReachesTheEnd", "hello world", 0, -1, Do::with(key::Ctrl, key::Right, 2),
                "hello world", 11, -1},
        BoxCase{"CtrlLeftOverARunOfSpaces", "a   b", 5, -1, Do::with(key::Ctrl, key::Left), "a   b", 1, -1},
        BoxCase{"CtrlRightOverARunOfSpaces", "a   b", 0, -1, Do::with(key::Ctrl, key::Right), "a   b", 4, -1},
        BoxCase{"CtrlASelectsAll", "abc", 1, -1, Do::with(key::Ctrl, 'A'), "abc", 3, 0},
        BoxCase{"HomeAndEnd", "abc", 1, -1, Do::keys({key::End}), "abc", 3, -1},
        BoxCase{"ShiftHomeSelectsToTheStart", "abc", 2, -1, Do::with(key::Shift, key::Home), "abc", 0, 2},
        BoxCase{"TypingInserts", "ad", 1, -1, Do::typed("bc"), "abcd", 3, -1},
        BoxCase{"TypingReplacesTheSelection", "hello", 4, 1, Do::typed("a"), "hao", 2, -1},
        // A "#" is kept as typed: one character, one Backspace.
        BoxCase{"AHashIsOneCharacter", "", 0, -1, Do::typed("#1"), "#1", 2, -1},
        BoxCase{"BackspaceAfterAHash", "#", 1, -1, Do::key(key::Backspace), "", 0, -1},
        BoxCase{"LineBreaksAndControlsAreDropped", "", 0, -1, Do::typed("a\nb\tc\r\x7f"), "abc", 3, -1},
        BoxCase{"InvalidUtf8IsDropped", "", 0, -1, Do::typed("a\xff\xc0\xafz"), "az", 2, -1},
        BoxCase{"TheCursorCountsCharacters", "", 0, -1, Do::typed("h\xc3\xa9llo"), "h\xc3\xa9llo", 5, -1},
        BoxCase{"BackspaceTakesAWholeCharacter", "h\xc3\xa9", 2, -1, Do::key(key::Backspace), "h", 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBoxTest, TakesWhatAnInputScriptTypes) {
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(
        parseInputScript("1 mouse 140 110\n2 mousepress left\n3 mouserelease left\n"
                         "5 type name #1\n6 press BACKSPACE\n7 release BACKSPACE\n8 type 2\n",
                         script, error))
        << error;
    size_t next = 0;
    for (long long f = 0; f < 12; ++f) {
        while (next < script.size() && script[next].frame == f)
            applyScriptEvent(script[next++], game->input, &system);
        step();
    }
    EXPECT_EQ(box->text, "name #2");
    EXPECT_EQ(box->cursor, 7);
}

TEST_F(TextBoxTest, HeldBackspaceDeletesOnceWaitsHalfASecondThenEveryFrame) {
    focus();
    with(std::string(80, 'x'), 80);
    step();
    const int half = box->cursorBlinkTime;
    EXPECT_EQ(half, 30);
    hold(key::Backspace, 1);
    EXPECT_EQ(box->length(), 79);
    step(half - 1);
    EXPECT_EQ(box->length(), 79) << "nothing for half a second";
    step(1);
    EXPECT_EQ(box->length(), 78);
    step(10);
    EXPECT_EQ(box->length(), 68);
    game->input.keyUp(key::Backspace);
    step(5);
    EXPECT_EQ(box->length(), 68);
    EXPECT_EQ(box->keyDownTime, 0);
}

TEST_F(TextBoxTest, TheClipboard) {
    focus();
    with("hello", 4, 1);
    step();
    chord(key::Ctrl, 'C');
    EXPECT_EQ(system.clipboard(), "ell");
    EXPECT_EQ(box->text, "hello");
    chord(key::Ctrl, 'X');
    EXPECT_EQ(system.clipboard(), "ell");
    EXPECT_EQ(box->text, "ho");
    // Held Ctrl + V pastes once.
    game->input.keyDown(key::Ctrl);
    game->input.keyDown('V');
    step(60);
    game->input.keyUp('V');
    game->input.keyUp(key::Ctrl);
    step();
    EXPECT_EQ(box->text, "hello");
    EXPECT_EQ(box->cursor, 4);
    // A paste is one line, cut to fit what is left of the limit.
    system.setClipboard("ab\ncd#");
    with("", 0);
    chord(key::Ctrl, 'V');
    EXPECT_EQ(box->text, "abcd#");
    with(std::string(250, 'x'), 250);
    system.setClipboard(std::string(40, 'y'));
    chord(key::Ctrl, 'V');
    EXPECT_EQ(box->length(), Obj_textbox::kDefaultMaxLength);
    EXPECT_EQ(box->text, std::string(250, 'x') + std::string(6, 'y'));
    type("z");
    EXPECT_EQ(box->length(), Obj_textbox::kDefaultMaxLength) << "typing stops at the limit too";
}

TEST_F(TextBoxTest, DraggingSelectsAndTypingReplacesIt) {
    focus();
    type("hello");
    // "e" starts at 8 px, the second "l" ends at 32 px.
    game->input.mouseRoom(kBoxX + 9, kBoxY + 10);
    game->input.mouseButton(MouseButton::Left, true);
    step();
    game->input.mouseRoom(kBoxX + 33, kBoxY + 10);
    step(3);
    game->input.mouseButton(MouseButton::Left, false);
    step();
    EXPECT_EQ(textbox_text_selected_get(*box), "ell");
    type("a");
    EXPECT_EQ(box->text, "hao");
    EXPECT_EQ(box->cursor, 2);
}

TEST_F(TextBoxTest, ClicksLandBeforeTheCharacterUnderTheMouseOrAtTheEnd) {
    focus();
    type("hello");
    click(kBoxX + 19);
    EXPECT_EQ(box->cursor, 2);
    click(kBoxX + 300);
    EXPECT_EQ(box->cursor, 5);
    EXPECT_EQ(box->selectedStart, -1) << "a click selects nothing";
    EXPECT_TRUE(box->selected);
    click(kBoxX - 50);
    EXPECT_FALSE(box->selected);
    EXPECT_FALSE(box->showCursor);
    type("x");
    EXPECT_EQ(box->text, "hello") << "no focus, no typing";
}

TEST_F(TextBoxTest, TypingPastTheRightEdgeScrollsKeepingTheCursorInside) {
    focus();
    const double W = box->boxWidth();
    type(std::string(50, 'w'));
    step();
    EXPECT_EQ(box->cursorPosition, kBoxX + W - 4);
    EXPECT_EQ(box->offset, 50 * kCharWidth - W + 6);
    tap(key::Home);
    step();
    EXPECT_EQ(box->offset, 0);
    EXPECT_EQ(box->cursorPosition, kBoxX + 2);
}

TEST_F(TextBoxTest, TheCursorBlinksEveryHalfSecondWhileFocused) {
    focus();
    ASSERT_TRUE(box->showCursor);
    step(box->cursorBlinkTime - 1);
    EXPECT_FALSE(box->showCursor);
    step(box->cursorBlinkTime);
    EXPECT_TRUE(box->showCursor);
}

TEST_F(TextBoxTest, DrawsIntoItsOwnCanvasWithTheHashEscapedAndTheSelection) {
    draw.recording = true;
    focus();
    type("a#b");
    with("a#b", 3, 1);
    step();
    std::vector<DrawCommand> texts = draw.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "a\\#b");
    EXPECT_EQ(texts[0].x, 2) << "in the box's own coordinates";
    std::vector<DrawCommand> targets = draw.drawn(DrawCommand::Kind::Target);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].x, kBoxX);
    EXPECT_EQ(targets[0].y, kBoxY);
    std::vector<DrawCommand> rects = draw.drawn(DrawCommand::Kind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, kCharWidth + 2);
    EXPECT_EQ(rects[0].x2, 3 * kCharWidth + 2);
    EXPECT_EQ(rects[0].color, (Color{0, 0, 255}));
    EXPECT_DOUBLE_EQ(rects[0].alpha, 0.4);
    click(kBoxX - 50);
    box->selectedStart = 1;
    step();
    rects = draw.drawn(DrawCommand::Kind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].color, (Color{128, 128, 128})) << "grey without focus";
}

// A canvas reaching from the room's corner to the box would be tens of
// millions of pixels for a box far into a wide room: it is the box's size.
TEST_F(TextBoxTest, ItsCanvasIsTheBoxsSizeWhereverTheBoxIs) {
    auto* far = game->create<Obj_textbox>(6000, 4000);
    step();
    ASSERT_TRUE(draw.targetExists(far->canvas));
    EXPECT_EQ(std::make_pair(draw.targetWidth(far->canvas), draw.targetHeight(far->canvas)), std::make_pair((int)far->boxWidth(), (int)far->boxHeight()));
    EXPECT_EQ(std::make_pair(draw.targetWidth(far->canvas), draw.targetHeight(far->canvas)), std::make_pair(320, 32));
}

TEST_F(TextBoxTest, ItsCanvasIsMadeAgainWhenLostAndFreedWithTheBox) {
    step();
    const int first = box->canvas;
    ASSERT_TRUE(draw.targetExists(first));
    draw.loseTargets();
    step();
    EXPECT_TRUE(draw.targetExists(box->canvas));
    const int second = box->canvas;
    box->destroy();
    step();
    EXPECT_FALSE(draw.targetExists(second));
}

}  // namespace bh
