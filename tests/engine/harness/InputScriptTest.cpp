/*
 * Tests the text formats that drive a harness run: input scripts, key=type:value preferences and
 * WIDTHxHEIGHT sizes. Each parser gets a string and returns either a value or an error. The tests
 * read the parsed fields in the first case and look for telling fragments of the message in the
 * second. Script commands keep their source line beside their frame, because a run plays them by
 * frame but a person looks for mistakes by line.
 */
#include "engine/harness/InputScript.h"

#include "engine/harness/RunOptions.h"

#include <gtest/gtest.h>

using namespace zen;
using namespace zen::harness;

TEST(InputScript, ReadsEveryVerbSkippingCommentsAndBlankLines) {
    const std::string text = "# warm-up\n"
                             "\n"
                             "0 press 10 20   # finger down\n"
                             "1 move 11.5 21\n"
                             "2 release\n"
                             "3 touch 2 began 5 6\n"
                             "3 touch 2 stationary 5 6\n"
                             "4 touch 2 ended 5 6\n"
                             "5 rpress 1 2\n"
                             "6 rrelease\n"
                             "7 key Escape\n"
                             "7 keydown Space\n"
                             "8 keyup Space\n"
                             "9 scroll -3\n"
                             "10 tilt 0 -1 0.25\n"
                             "11 click PlayButton\n"
                             "12 quit\n";
    auto commands = parseInputScript(text, "t.txt");
    ASSERT_TRUE(commands) << commands.error().text();
    // Of the 17 lines the comment and the blank one give no command, leaving 15.
    ASSERT_EQ(commands->size(), 15u);
    EXPECT_EQ(commands->front().frame, 0);
    EXPECT_EQ(commands->front().line, 3);
    // Index 13 is the fourteenth command, one before the closing quit.
    EXPECT_TRUE(std::holds_alternative<ClickCommand>((*commands)[13].action));
    EXPECT_EQ(std::get<ClickCommand>((*commands)[13].action).target, "PlayButton");
    EXPECT_TRUE(std::holds_alternative<QuitCommand>(commands->back().action));
    EXPECT_EQ(commands->back().line, 17);
}

TEST(InputScript, ReadsTheWindowsFocusAndMinimiseVerbs) {
    auto commands = parseInputScript("1 focus off\n2 focus on\n3 minimize\n4 restore\n", "t.txt");
    ASSERT_TRUE(commands) << commands.error().text();
    ASSERT_EQ(commands->size(), 4u);
    using What = AppStateCommand::What;
    // Minimising and restoring become the Pause state, on and then off, while focus on and off map
    // straight to Focus.
    const struct {
        What what;
        bool on;
    } expected[] = {{What::Focus, false}, {What::Focus, true}, {What::Pause, true}, {What::Pause, false}};
    for (size_t i = 0; i < 4; ++i) {
        // get_if gives null when the variant holds another command, so a wrong type stops the test
        // before it is dereferenced.
        const auto* state = std::get_if<AppStateCommand>(&(*commands)[i].action);
        ASSERT_NE(state, nullptr) << "line " << i + 1;
        EXPECT_EQ(state->what, expected[i].what) << "line " << i + 1;
        EXPECT_EQ(state->on, expected[i].on) << "line " << i + 1;
    }
}

TEST(InputScript, LinesOutOfOrderPlayInFrameOrder) {
    auto commands = parseInputScript("9 quit\n2 press 1 1\n", "t.txt");
    ASSERT_TRUE(commands);
    EXPECT_EQ((*commands)[0].frame, 2);
    EXPECT_EQ((*commands)[1].frame, 9);
}

TEST(InputScript, BadLinesNameTheFileLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* where;
        const char* what;
    };
    // The cases cover each stage of reading a line: the frame number, the verb, the argument
    // count, then each argument's value. The number inf is refused although common number parsers
    // accept it.
    const Case cases[] = {
        {"0 press 10", "t.txt:1", "'press' takes 2 arguments"},
        {"# fine\nx press 1 2", "t.txt:2", "frame 'x'"},
        {"-1 release", "t.txt:1", "frame '-1'"},
        {"4", "t.txt:1", "missing verb"},
        {"0 jump 1 2", "t.txt:1", "unknown verb 'jump'"},
        {"0 press 1 two", "t.txt:1", "'two' is not a number"},
        {"0 move 1 inf", "t.txt:1", "'inf' is not a number"},
        {"0 touch a began 1 2", "t.txt:1", "touch id 'a'"},
        {"0 touch 1 hover 1 2", "t.txt:1", "touch phase 'hover'"},
        {"0 key Banana", "t.txt:1", "unknown key 'Banana'"},
        {"0 click", "t.txt:1", "'click' takes the NAME"},
        {"0 release now", "t.txt:1", "'release' takes 0 arguments"},
        {"0 focus", "t.txt:1", "'focus' takes 1 argument (on|off)"},
        {"0 focus maybe", "t.txt:1", "'focus' takes on or off, got 'maybe'"},
        {"0 minimize 3", "t.txt:1", "'minimize' takes 0 arguments"},
    };
    for (const Case& c : cases) {
        auto commands = parseInputScript(c.text, "t.txt");
        ASSERT_FALSE(commands) << c.text;
        const std::string message = commands.error().text();
        // Position and reason are searched for separately, so the wording between them is free to
        // change.
        EXPECT_NE(message.find(c.where), std::string::npos) << c.text << " -> " << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << c.text << " -> " << message;
    }
}

TEST(InputScript, MissingFileIsAnError) {
    auto commands = loadInputScript("/nonexistent/script.txt");
    ASSERT_FALSE(commands);
    // The message must carry the path, or a user with several scripts could not tell which one
    // failed.
    EXPECT_NE(commands.error().text().find("/nonexistent/script.txt"), std::string::npos);
}

TEST(RunOptions, PrefAssignmentsAreTypedByTheirPrefix) {
    // Only the field that belongs to the type carries a value; the others must keep their defaults
    // of zero or an empty string.
    struct Good {
        const char* text;
        const char* key;
        PrefType type;
        long long i;
        double f;
        const char* s;
    };
    // The key ends at the first equals sign, so eq=s:a=b keeps a=b as its value. An empty string
    // is a valid value, while an empty number, k=i:, is refused below.
    const Good good[] = {
        {"maze.best=i:3", "maze.best", PrefType::Int, 3, 0, ""},
        {"n=i:-12", "n", PrefType::Int, -12, 0, ""},
        {"vol=f:0.5", "vol", PrefType::Float, 0, 0.5, ""},
        {"name=s:hello world", "name", PrefType::String, 0, 0, "hello world"},
        {"eq=s:a=b", "eq", PrefType::String, 0, 0, "a=b"},
        {"empty=s:", "empty", PrefType::String, 0, 0, ""},
    };
    for (const Good& g : good) {
        auto a = parsePrefAssignment(g.text);
        ASSERT_TRUE(a) << g.text << ": " << a.error().text();
        EXPECT_EQ(a->key, g.key);
        EXPECT_EQ(a->value.type, g.type) << g.text;
        EXPECT_EQ(a->value.i, g.i) << g.text;
        EXPECT_DOUBLE_EQ(a->value.f, g.f) << g.text;
        EXPECT_EQ(a->value.s, g.s) << g.text;
    }
    // Besides broken syntax this covers values that do not fit their type: 3.5 is no integer,
    // 99999999999 is beyond a 32-bit integer's 2147483647, and nan is no usable float.
    for (const char* bad :
         {"noequals", "=i:3", "k=3", "k=x:3", "k=i:", "k=i:3.5", "k=i:99999999999", "k=f:abc", "k=f:nan"}) {
        auto a = parsePrefAssignment(bad);
        EXPECT_FALSE(a) << bad;
        // The check above does not end the test, so the error is read only when there is one.
        if (!a) {
            EXPECT_FALSE(a.error().text().empty());
        }
    }
}

TEST(RunOptions, SizeIsWidthByHeight) {
    auto ok = parseSize("1280x720");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->first, 1280);
    EXPECT_EQ(ok->second, 720);
    // Both sides must be present, positive, made of digits throughout and within a limit: 12a0x720
    // is not cut short to 12, and 99999x99999 is refused as too large.
    for (const char* bad : {"", "1280", "x720", "1280x", "0x720", "-5x5", "12a0x720", "99999x99999"})
        EXPECT_FALSE(parseSize(bad)) << bad;
}
