/*
 * Types into an input field through simulated keys and presses, and checks what text it keeps and
 * when it reports the end of an edit. FieldRig places one field and collects each onEndEdit string
 * in order, so a test can compare the whole history at once. Keys count only after focus(), while
 * insert() and setText() work without it.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Label.h"
#include "tests/engine/ui/UiRig.h"

#include <gtest/gtest.h>

using namespace zen;
using zen::test::placeAt;
using zen::test::UiRig;

namespace {
struct FieldRig : UiRig {
    InputField* field = nullptr;
    std::vector<std::string> ended;
    FieldRig() {
        SceneObject& o = ui::inputField(*canvas, "Code", "Enter a code");
        placeAt(o, {360.f, 640.f}, {480.f, 96.f});
        field = o.get<InputField>();
        // The handler captures this, so the rig has to stay where it was built while the field can
        // still fire.
        field->onEndEdit += [this](const std::string& s) { ended.push_back(s); };
        frame();
    }
    void focus() {
        press({360.f, 640.f});
        release();
    }
};
} // namespace

TEST(InputField, DigitsOnlyTakesDigitsFromKeysAndEndsOnReturn) {
    FieldRig rig;
    rig.field->contentType = ContentType::IntegerNumber;
    rig.key(KeyCode::Alpha1);
    EXPECT_EQ(rig.field->text(), "") << "keys go nowhere before the field is focused";
    rig.focus();
    ASSERT_TRUE(rig.field->focused());
    // The letters are dropped, and so is the minus, because IntegerNumber takes a minus only at
    // the front.
    for (KeyCode k :
         {KeyCode::Alpha4, KeyCode::A, KeyCode::Alpha2, KeyCode::Minus, KeyCode::Z, KeyCode::Alpha7})
        rig.key(k);
    EXPECT_EQ(rig.field->text(), "427");
    rig.key(KeyCode::Backspace);
    EXPECT_EQ(rig.field->text(), "42");
    EXPECT_EQ(rig.field->textComponent->text, "42");
    EXPECT_FALSE(rig.field->placeholder->object().activeInHierarchy());
    rig.key(KeyCode::Return);
    EXPECT_FALSE(rig.field->focused());
    EXPECT_EQ(rig.ended, (std::vector<std::string>{"42"}));
}

TEST(InputField, ContentTypesAndTheCharacterLimit) {
    // A limit of 0 means no limit. In "-1.5.2x" the second point and the x go, leaving "-1.52".
    // The last case keeps four characters in five bytes, so counting bytes would cut it one letter
    // short.
    const struct {
        ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {ContentType::Digits, 0, "a1-2.3", "123"},
        {ContentType::IntegerNumber, 0, "-12-3", "-123"},
        {ContentType::DecimalNumber, 0, "-1.5.2x", "-1.52"},
        {ContentType::Alphanumeric, 0, "ab c!9", "abc9"},
        {ContentType::Standard, 4, "h\xC3\xA9llo", "h\xC3\xA9ll"}, // the limit counts characters
    };
    for (const auto& c : cases) {
        FieldRig rig;
        rig.field->contentType = c.type;
        rig.field->characterLimit = c.limit;
        rig.field->insert(c.typed);
        EXPECT_EQ(rig.field->text(), c.kept) << c.typed;
        // setText() replaces the text and applies the same filter and limit as insert().
        rig.field->setText(c.typed);
        EXPECT_EQ(rig.field->text(), c.kept) << c.typed;
    }
}

TEST(InputField, PressingElsewhereOrEscapeEndsTheEdit) {
    FieldRig rig;
    rig.field->setText("7");
    rig.focus();
    rig.key(KeyCode::Alpha8);
    rig.key(KeyCode::Escape); // back to the text it had when focused
    EXPECT_EQ(rig.field->text(), "7");
    rig.focus();
    rig.key(KeyCode::Alpha9);
    rig.press({360.f, 100.f});
    rig.release();
    EXPECT_FALSE(rig.field->focused());
    // Escape reports too, with the restored "7" and not the typed "78". The press outside keeps
    // "79".
    EXPECT_EQ(rig.ended, (std::vector<std::string>{"7", "79"}));
}
