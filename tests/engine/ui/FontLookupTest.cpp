/*
 * Checks how a font face finds its file, once through the system's fontconfig and once with a
 * configuration that lists no fonts. Both tests clear the face's file with setFaceFile and then
 * call Font::get, so the shared font is looked up under the configuration in force. The second
 * test's fixture swaps an environment variable that the whole process shares, and must put it back
 * afterwards.
 */
#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zen;

namespace {

struct FaceCase {
    FontFace face;
    const char* fileStem; // what fonts-dejavu-core names the face's file
};
constexpr FaceCase kFaces[] = {{FontFace::Regular, "DejaVuSans.ttf"},
                               {FontFace::Bold, "DejaVuSans-Bold.ttf"}};

// Points fontconfig at a configuration that lists no fonts for the life of the fixture.
class NoFontconfigFonts : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("FONTCONFIG_FILE");
        // Kept apart from the text, because a variable that was set but empty must be restored as
        // empty, not removed.
        hadOld_ = old != nullptr;
        if (hadOld_)
            old_ = old;
        // The process id in the name keeps test processes running side by side from sharing the
        // file.
        conf_ =
            std::filesystem::temp_directory_path() / ("zen_no_fonts_" + std::to_string(getpid()) + ".conf");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the variable points to it.
        std::ofstream(conf_) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                "<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", conf_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_)
            setenv("FONTCONFIG_FILE", old_.c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove(conf_);
        // Clears the faces too, so that what was looked up under the empty configuration does not
        // carry over into later tests.
        for (const FaceCase& c : kFaces)
            Font::setFaceFile(c.face, "");
    }
    std::filesystem::path conf_;
    std::string old_;
    bool hadOld_ = false;
};

} // namespace

TEST(FontLookup, FontconfigFindsEachDejaVuFaceAndTheSharedFaceUsesIt) {
    for (const FaceCase& c : kFaces) {
        SCOPED_TRACE(c.fileStem);
        const std::string file = Font::matchFaceFile(c.face);
        EXPECT_EQ(std::filesystem::path(file).filename(), c.fileStem);
        Font::setFaceFile(c.face, "");
        Font& font = Font::get(c.face);
        EXPECT_FALSE(font.isBuiltIn());
        EXPECT_EQ(font.path(), file);
        EXPECT_GT(font.glyph('A', 24.f).size.y, 10.f);
    }
}

TEST_F(NoFontconfigFonts, TheFixedDejaVuPathStandsInAndSaysWhy) {
    for (const FaceCase& c : kFaces) {
        SCOPED_TRACE(c.fileStem);
        EXPECT_EQ(Font::matchFaceFile(c.face), "");
        std::vector<std::string> lines;
        // Listens before Font::get, whose lookup should write the message. The listener refers to
        // the local `lines`, so it has to be removed before that goes out of scope.
        const int id = Log::addListener([&](const LogLine& l) { lines.push_back(l.text); });
        Font::setFaceFile(c.face, "");
        Font& font = Font::get(c.face);
        Log::removeListener(id);
        EXPECT_EQ(font.path(), std::string("/usr/share/fonts/truetype/dejavu/") + c.fileStem);
        EXPECT_GT(font.advance('A', 24.f), 5.f);
        bool said = false;
        for (const std::string& s : lines)
            said |= s.find("fontconfig") != std::string::npos;
        EXPECT_TRUE(said) << "nothing in the log tells that fontconfig found no font";
    }
}
