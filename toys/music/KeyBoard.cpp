/*
 * Turns fingers on 3D keys into text on a label. Each frame onUpdate casts a ray per kind of key,
 * and a hit edits sentenceBuilder and then calls feedback. The edits finish in UpdateTextCanvas,
 * which rewrites the label from the stored text. Feedback also sets Stop, which holds off further
 * keys until the pause routine clears it.
 */
#include "toys/music/KeyBoard.h"

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

#include <optional>

namespace toys::music {

using namespace zen;

namespace {
// Byte offset of the `index`th codepoint of UTF-8 `s`.
size_t byteOfCodepoint(const std::string& s, size_t index) {
    size_t cp = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted. In "aé|"
    // the characters start at bytes 0, 1 and 3.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (cp == index)
                return i;
            ++cp;
        }
    // An index past the last character gives the end of the string, which substr accepts as an
    // empty tail.
    return s.size();
}

std::vector<uint32_t> codepoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte. For "é", 0xC3 leaves 0x03, and
        // joining the low six bits of 0xA9 gives 0xE9.
        uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}
} // namespace

void KeyBoard::onStart() {
    UpdateTextCanvas();
}

// The masks are tested one after another without an early return, so two that both find a key act
// in the same frame. Keep each key on the layer of a single mask.
void KeyBoard::onUpdate() {
    if (Stop || shell::heldPointers(false).empty())
        return;
    RaycastHit hit;
    if (hitOn(mask, hit)) {
        // The object's name is the text typed, so renaming a letter key changes what it writes.
        AppendToSentence(hit.object->name());
        feedback(*hit.object);
    }
    if (hitOn(backspace, hit)) {
        RemoveLastCharacter();
        feedback(*hit.object);
    }
    if (hitOn(Enter, hit)) {
        AddNewLine();
        feedback(*hit.object);
    }
    if (hitOn(nothing, hit))
        feedback(*hit.object);
    if (hitOn(Space, hit)) {
        AppendToSentence(" ");
        feedback(*hit.object);
    }
}

// Only the first held finger counts. `out` is written only on a hit, and an empty mask never hits,
// so a kind of key left at 0 is simply off.
RaycastHit* KeyBoard::hitOn(uint32_t layers, RaycastHit& out) const {
    const std::vector<vec2> fingers = shell::heldPointers(false);
    Camera* camera = cam ? cam.get() : Camera::main();
    if (fingers.empty() || !camera || layers == 0)
        return nullptr;
    const std::optional<RaycastHit> hit = shell::pick(*camera, fingers.front(), 100.f, layers);
    if (!hit || !hit->object)
        return nullptr;
    out = *hit;
    return &out;
}

void KeyBoard::AppendToSentence(const std::string& keyPressed) {
    sentenceBuilder += keyPressed;
    if (sentenceBuilder.size() > kMaxLength) { // the oldest text goes, on a whole character
        // At 602 bytes the cut starts at 2; if byte 2 lies inside a character, it moves on to the
        // next character's start, leaving slightly less than the cap.
        size_t cut = sentenceBuilder.size() - kMaxLength;
        while (cut < sentenceBuilder.size() &&
               (static_cast<unsigned char>(sentenceBuilder[cut]) & 0xC0) == 0x80)
            ++cut;
        sentenceBuilder.erase(0, cut);
    }
    UpdateTextCanvas();
}

void KeyBoard::RemoveLastCharacter() {
    if (!sentenceBuilder.empty()) {
        // Steps back from the last byte to the start of its character, so a multi-byte character
        // goes as a whole.
        size_t cut = sentenceBuilder.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(sentenceBuilder[cut]) & 0xC0) == 0x80)
            --cut;
        sentenceBuilder.erase(cut);
    }
    UpdateTextCanvas();
}

void KeyBoard::AddNewLine() {
    AppendToSentence("\n");
}

std::string KeyBoard::shownText() const {
    std::string all = sentenceBuilder + "|";
    if (!textCanvas)
        return all;
    // Scroll: of the lines the box's width makes, show the last that fit its height.
    const RectTransform* rect = textCanvas->object().get<RectTransform>();
    if (!rect)
        return all;
    const vec2 box = rect->sizeDelta;
    const TextLayout layout = layoutText(Font::get(textCanvas->face), codepoints(all), textCanvas->fontSize,
                                         box.x, textCanvas->lineSpacing);
    if (layout.lines.empty() || layout.lineAdvance <= 0.f)
        return all;
    // At least one line is shown, however low the box. With a height of 372 and a line advance of
    // 50, seven lines fit; of ten lines, the text then starts at lines[3].
    const size_t fit = std::max<size_t>(1, static_cast<size_t>(box.y / layout.lineAdvance));
    if (layout.lines.size() <= fit)
        return all;
    // Line starts count characters, not bytes, and must be converted before cutting the string.
    return all.substr(byteOfCodepoint(all, layout.lines[layout.lines.size() - fit].begin));
}

void KeyBoard::UpdateTextCanvas() {
    if (textCanvas)
        textCanvas->text = shownText();
}

void KeyBoard::feedback(SceneObject& key) {
    if (Animator* a = key.get<Animator>())
        a->play("keyboardPress");
    if (PS) {
        const vec3 at = key.transform().position();
        PS->transform().setPosition({at.x, at.y, ZPositionOfParticle});
        PS->play();
    }
    shell::hapticPop();
    // The key clip is the second of the set when there are two, else the only one.
    if (shell::UIHandler::isOnSound && AS && !audio.empty())
        AS->playOneShot(audio[audio.size() > 1 ? 1 : 0], 1.f);
    Stop = true;
    startRoutine(pause());
}

Routine KeyBoard::pause() {
    co_await WaitForSeconds{wait};
    Stop = false;
}

void KeyBoard::inspect(Inspector& out) const {
    out.field("text", sentenceBuilder);
    out.field("Stop", Stop);
}

} // namespace toys::music
