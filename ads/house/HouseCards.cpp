// The house ads' card layouts at the 720 x 1280 reference.
// [SECTION] shared pieces  [SECTION] full-screen cards  [SECTION] strips and slots  [SECTION] motion
#include "ads/house/HouseCards.h"

#include "ads/house/HouseIcon.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

#include <glm/common.hpp>

#include <cmath>
#include <cstdio>

namespace ads::house {

using zen::Ref;
using zen::SceneObject;
using zen::vec2;
using zen::vec3;
using zen::vec4;
namespace palette = zen::ui::palette;
namespace type = zen::ui::type;

// [SECTION] shared pieces

namespace {

constexpr const char* kCloseGlyph = "\u2715";     // ✕
constexpr const char* kChevronGlyph = "\u2304";   // ⌄
constexpr const char* kStarGlyph = "\u2605";      // ★
constexpr const char* kContinueArrow = " \u203A"; // ›

// Mixes towards white and keeps the alpha: f of 0 leaves the colour alone and 1 gives white. A
// channel of 0.2 at 0.45 becomes 0.2 x 0.55 + 0.45 = 0.56. In darken, f is instead the share that
// is kept.
vec4 lighten(vec4 c, float f) {
    return vec4(glm::mix(vec3(c), vec3(1.f), f), c.a);
}
vec4 darken(vec4 c, float f) {
    return vec4(vec3(c) * f, c.a);
}
vec4 withAlpha(vec4 c, float a) {
    return vec4(vec3(c), a);
}

// A child placed at `anchor` + `position` of its parent, pivot at the same point.
SceneObject& node(SceneObject& parent, std::string name, vec2 anchor, vec2 position, vec2 size) {
    SceneObject& o = parent.spawnChild(std::move(name));
    o.add<zen::RectTransform>().place(anchor, position, size);
    return o;
}

SceneObject& stretched(SceneObject& parent, std::string name) {
    SceneObject& o = parent.spawnChild(std::move(name));
    o.add<zen::RectTransform>().stretch();
    return o;
}

// Taps pass through unless catchesPointer is set, so decoration laid over a card does not take
// presses meant for the button beneath.
zen::Image& paint(SceneObject& o, vec4 color, float radius, bool catchesPointer = false) {
    zen::Image& img = o.add<zen::Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.raycastTarget = catchesPointer;
    return img;
}

// A circle is a square image whose corner radius is half its side. The pivot follows the anchor,
// so with an anchor of (0.5, 1) the position gives the circle's top, not its centre.
zen::Image& disc(SceneObject& parent, std::string name, vec2 anchor, vec2 position, float diameter,
                 vec4 color) {
    return paint(node(parent, std::move(name), anchor, position, vec2(diameter)), color, diameter * 0.5f);
}

zen::Label& text(SceneObject& parent, std::string name, std::string value, vec2 anchor, vec2 position,
                 vec2 size, float fontSize, vec4 color, bool bold = false,
                 zen::HAlign align = zen::HAlign::Center) {
    SceneObject& o = zen::ui::label(parent, std::move(name), std::move(value), fontSize, color);
    o.get<zen::RectTransform>()->place(anchor, position, size);
    zen::Label& l = *o.get<zen::Label>();
    l.face = bold ? zen::FontFace::Bold : zen::FontFace::Regular;
    l.alignment = align;
    l.raycastTarget = false;
    return l;
}

// A headline that shrinks to fit one line rather than wrapping under the picture.
zen::Label& headline(SceneObject& parent, const std::string& value, vec2 anchor, vec2 position, vec2 size,
                     float maxSize, zen::HAlign align = zen::HAlign::Center) {
    zen::Label& l =
        text(parent, "Title", value, anchor, position, size, maxSize, palette::kText, true, align);
    l.wrap = false;
    l.bestFit = true;
    l.minSize = type::kMinimum;
    l.maxSize = maxSize;
    return l;
}

// Every ad says it is one.
void badge(SceneObject& parent, vec2 anchor, vec2 position) {
    SceneObject& b = node(parent, "AdBadge", anchor, position, {56.f, 32.f});
    paint(b, palette::kButter, 10.f);
    zen::Label& l =
        text(b, "Label", "Ad", vec2(0.5f), vec2(0.f), {56.f, 32.f}, type::kMinimum, palette::kText, true);
    l.wrap = false;
}

zen::Button& roundButton(SceneObject& parent, std::string name, const char* glyph, vec2 anchor, vec2 position,
                         float size, vec4 fill, vec4 ink, float glyphSize) {
    SceneObject& o = node(parent, std::move(name), anchor, position, vec2(size));
    zen::Image& img = paint(o, fill, size * 0.5f, true);
    img.shadow = fill.a > 0.5f;
    zen::Button& b = o.add<zen::Button>();
    b.pressedColor = vec4(0.86f, 0.87f, 0.9f, 1.f);
    text(o, "Label", glyph, vec2(0.5f), vec2(0.f), vec2(size), glyphSize, ink, true).wrap = false;
    return b;
}

zen::Button& ctaButton(SceneObject& parent, const sdk::HouseCreative& creative, vec2 anchor, vec2 position,
                       vec2 size) {
    SceneObject& o = zen::ui::button(parent, "AdCta", creative.cta.empty() ? "Play now" : creative.cta, size);
    o.get<zen::RectTransform>()->place(anchor, position, size);
    return *o.get<zen::Button>();
}

// The call to action drawn on a card that is itself the button.
void ctaPill(SceneObject& parent, const sdk::HouseCreative& creative, vec2 anchor, vec2 position, vec2 size,
             float fontSize) {
    // Has the look of a button but no Button component and no raycast target, so a press goes to
    // the whole-card button underneath.
    SceneObject& o = node(parent, "Cta", anchor, position, size);
    paint(o, palette::kPrimary, zen::ui::metrics::kButtonRadius).shadow = true;
    zen::Label& l = text(o, "Label", creative.cta.empty() ? "Play" : creative.cta, vec2(0.5f), vec2(0.f),
                         size - vec2(24.f, 8.f), fontSize, palette::kTextOnAccent, true);
    l.wrap = false;
    l.bestFit = true;
    l.minSize = type::kMinimum;
    l.maxSize = fontSize;
}

void icon(SceneObject& slot, const sdk::HouseCreative& creative, const CardLook& look) {
    // A look.icon function takes over the slot completely; otherwise a HouseIcon in the creative's
    // accent is drawn. That one does not catch the pointer, so the card below still gets the
    // press.
    if (look.icon) {
        look.icon(slot, creative);
        return;
    }
    HouseIcon& i = slot.add<HouseIcon>();
    i.accent = accentOf(creative);
    i.raycastTarget = false;
}

SceneObject& iconSlot(SceneObject& parent, const sdk::HouseCreative& creative, const CardLook& look,
                      vec2 anchor, vec2 position, float size) {
    SceneObject& slot = node(parent, "Icon", anchor, position, vec2(size));
    icon(slot, creative, look);
    return slot;
}

// The card's own image has to catch the pointer, so each caller paints the root with
// catchesPointer set before calling this. Bounce is on for the native card and off for the banner
// and the sheet, which are fixed to the screen's edge.
zen::Button& wholeCard(SceneObject& card, bool bounce) {
    zen::Button& b = card.add<zen::Button>();
    b.bounce = bounce;
    b.pressedColor = vec4(0.95f, 0.95f, 0.97f, 1.f);
    return b;
}

// Gentle, endless motion on real time, bound to the element so it stops with the card.
void breathe(zen::RectTransform& rt, float to, float period) {
    const Ref<zen::RectTransform> r(rt);
    // With yoyo looping one cycle is two legs, so each leg gets half the period: 1.6 seconds means
    // 0.8 up and 0.8 down. Just the scale is written, which leaves the position free for hop.
    zen::Tween::fromTo<float>(
        [r](float s) {
            if (r)
                r->scale = s;
        },
        1.f, to, period * 0.5f)
        .ease(zen::Ease::InOutSine)
        .loops(-1, zen::LoopType::Yoyo)
        .realTime()
        .target(r);
}

// Moves the element up and back from wherever it stands when this is called, so its position must
// be set beforehand. It writes y alone and can run together with breathe.
void hop(zen::RectTransform& rt, float height, float period) {
    const Ref<zen::RectTransform> r(rt);
    const float base = rt.anchoredPosition.y;
    zen::Tween::fromTo<float>(
        [r](float y) {
            if (r)
                r->anchoredPosition.y = y;
        },
        base, base + height, period * 0.5f)
        .ease(zen::Ease::OutQuad)
        .loops(-1, zen::LoopType::Yoyo)
        .realTime()
        .target(r);
}

// A shape rising through the promo and starting over at the bottom.
void drift(Ref<zen::RectTransform> r, float from, float to, float speed) {
    // Tested here because the function calls itself from onComplete, when the card may already be
    // gone.
    if (!r)
        return;
    // Time is distance over speed, so the pace stays the same on every lap. A shape starting at
    // 180 with speed 70 takes (1500 - 180) / 70, about 18.9 seconds; later laps start at -160 and
    // take about 23.7.
    zen::Tween::fromTo<float>(
        [r](float y) {
            if (r)
                r->anchoredPosition.y = y;
        },
        from, to, (to - from) / speed)
        .ease(zen::Ease::Linear)
        .realTime()
        .target(r)
        .onComplete([r, to, speed] { drift(r, -160.f, to, speed); });
}

// Swings width units to either side of the starting x, so the full travel is twice width. It
// writes x alone, which lets it share an element with drift.
void sway(zen::RectTransform& rt, float width, float period) {
    const Ref<zen::RectTransform> r(rt);
    const float base = rt.anchoredPosition.x;
    zen::Tween::fromTo<float>(
        [r](float x) {
            if (r)
                r->anchoredPosition.x = x;
        },
        base - width, base + width, period * 0.5f)
        .ease(zen::Ease::InOutSine)
        .loops(-1, zen::LoopType::Yoyo)
        .realTime()
        .target(r);
}

// Places circles by fractions of the parent's size, so they suit a hero panel or a whole screen.
// In a 600 by 560 hero the 86-unit circle at (0.84, 0.2) is centred on (504, 112). Callers add
// them before the main picture, as later siblings draw on top.
void bubbles(SceneObject& parent, vec4 color) {
    const struct {
        vec2 anchor;
        float size;
    } dots[] = {{{0.1f, 0.8f}, 64.f},   {{0.88f, 0.86f}, 38.f}, {{0.84f, 0.2f}, 86.f},
                {{0.14f, 0.22f}, 30.f}, {{0.92f, 0.56f}, 22.f}, {{0.06f, 0.5f}, 18.f}};
    for (const auto& d : dots)
        disc(parent, "Bubble", d.anchor, vec2(0.f), d.size, color).object().get<zen::RectTransform>()->pivot =
            vec2(0.5f);
}

// Must be the builder's last step: the fade group records the graphics that exist at that moment,
// and one added later would show at full strength while the rest fades in. Cards that just slide
// in pass false and get no group.
CardParts finish(CardParts parts, bool fades) {
    if (fades) {
        parts.fade = std::make_shared<FadeGroup>();
        parts.fade->collect(*parts.root);
    }
    return parts;
}

} // namespace

// Notes each graphic's own alpha so that the fade can scale it rather than overwrite it. Images
// have a second colour for their gradient, whose alpha is kept too; the 1 stored for other
// graphics is not read by apply.
void FadeGroup::collect(SceneObject& root) {
    items_.clear();
    for (zen::Graphic* g : root.getAllInChildren<zen::Graphic>(true)) {
        const auto* img = dynamic_cast<const zen::Image*>(g);
        items_.push_back({Ref<zen::Graphic>(g), g->color.a, img ? img->colorTop.a : 1.f});
    }
}

// Multiplies the recorded alpha, not the current one, so repeated calls do not build up: a circle
// at 0.32 shows at 0.16 when alpha is 0.5 and is back at 0.32 when it is 1. Graphics destroyed
// since collect are skipped.
void FadeGroup::apply(float alpha) {
    for (const Item& it : items_) {
        zen::Graphic* g = it.graphic.get();
        if (!g)
            continue;
        g->color.a = it.alpha * alpha;
        if (auto* img = dynamic_cast<zen::Image*>(g))
            img->colorTop.a = it.alphaTop * alpha;
    }
}

// An accent of 0 means none was given and yields lavender. Otherwise the low 24 bits count, so
// 0xFF102030 reads as 0x102030. Black has to be passed with a high byte set, as 0xFF000000,
// because plain 0 is taken.
vec4 accentOf(const sdk::HouseCreative& creative) {
    return creative.accent == 0 ? palette::kLavender : zen::ui::hex(creative.accent & 0xFFFFFFu);
}

// [SECTION] full-screen cards

CardParts buildInterstitial(SceneObject& layer, const sdk::HouseCreative& creative, const CardLook& look) {
    // Each full-screen builder has to set both close and cta, because showFullscreen attaches its
    // handlers to them without a null test.
    const vec4 accent = accentOf(creative);
    CardParts parts;
    SceneObject& root = stretched(layer, "AdInterstitial");
    paint(root, vec4(0.f, 0.f, 0.f, layout::kBackdropAlpha), 0.f, true); // swallows every tap around the card
    parts.root = &root;

    SceneObject& card = zen::ui::panel(root, "Card", {640.f, 1010.f});
    card.get<zen::Image>()->raycastTarget = true;
    // Only the panel slides; the backdrop stays put and fades. The negative y makes the panel
    // start below its place and rise into it.
    parts.moving = card.get<zen::RectTransform>();
    parts.slideFrom = vec2(0.f, -layout::kOpenSlide);

    // Offsets from the top edge are negative because the pivot lies on that edge. The hero covers
    // 20 to 580, the title 604 to 676 and the body 684 to 784, and the button starts at 1010 - 200
    // = 810, so a changed height has to be carried through the rest.
    SceneObject& hero = node(card, "Hero", {0.5f, 1.f}, {0.f, -20.f}, {600.f, 560.f});
    zen::Image& heroImg = paint(hero, accent, 20.f);
    heroImg.gradient = true;
    heroImg.colorTop = lighten(accent, 0.45f);
    bubbles(hero, withAlpha(vec4(1.f), 0.32f));
    zen::Image& plate = disc(hero, "Plate", vec2(0.5f), {0.f, -6.f}, 340.f, vec4(1.f));
    plate.shadow = true;
    SceneObject& slot = iconSlot(plate.object(), creative, look, vec2(0.5f), vec2(0.f), 250.f);
    breathe(*slot.get<zen::RectTransform>(), 1.05f, 1.6f);
    badge(hero, {0.f, 1.f}, {20.f, -20.f});
    parts.close =
        &roundButton(hero, "AdClose", kCloseGlyph, {1.f, 1.f}, {-12.f, -12.f}, zen::ui::metrics::kTouchTarget,
                     withAlpha(vec4(1.f), 0.92f), palette::kText, 34.f);

    headline(card, creative.title, {0.5f, 1.f}, {0.f, -604.f}, {580.f, 72.f}, type::kTitle);
    zen::Label& body = text(card, "Body", creative.body, {0.5f, 1.f}, {0.f, -684.f}, {560.f, 100.f},
                            type::kBody, palette::kTextSecondary);
    body.verticalAlignment = zen::VAlign::Top;
    parts.cta = &ctaButton(card, creative, {0.5f, 0.f}, {0.f, 96.f}, {520.f, 104.f});
    text(card, "From", "More from " + look.advertiser, {0.5f, 0.f}, {0.f, 34.f}, {560.f, 40.f},
         type::kCaption, palette::kTextSecondary);
    return finish(parts, true);
}

CardParts buildAppOpen(SceneObject& layer, const sdk::HouseCreative& creative, const CardLook& look) {
    const vec4 accent = accentOf(creative);
    CardParts parts;
    SceneObject& root = stretched(layer, "AdAppOpen");
    zen::Image& bg = paint(root, palette::kWarmBottom, 0.f, true);
    bg.gradient = true;
    bg.colorTop = palette::kWarmTop;
    parts.root = &root;
    bubbles(root, withAlpha(accent, 0.22f));
    badge(root, {0.f, 1.f}, {32.f, -40.f});

    SceneObject& card = zen::ui::panel(root, "Card", {600.f, 690.f});
    // Set while building, since playOpen reads this position as the place where the slide ends.
    card.get<zen::RectTransform>()->anchoredPosition = vec2(0.f, 60.f);
    parts.moving = card.get<zen::RectTransform>();
    parts.slideFrom = vec2(0.f, -layout::kOpenSlide);
    zen::Image& tile = disc(card, "Tile", {0.5f, 1.f}, {0.f, -48.f}, 240.f, lighten(accent, 0.55f));
    SceneObject& slot = iconSlot(tile.object(), creative, look, vec2(0.5f), vec2(0.f), 184.f);
    breathe(*slot.get<zen::RectTransform>(), 1.04f, 1.8f);
    text(card, "Hint", "Something new to try", {0.5f, 1.f}, {0.f, -306.f}, {540.f, 40.f}, type::kCaption,
         palette::kTextSecondary);
    headline(card, creative.title, {0.5f, 1.f}, {0.f, -348.f}, {540.f, 64.f}, 48.f);
    zen::Label& body = text(card, "Body", creative.body, {0.5f, 1.f}, {0.f, -424.f}, {520.f, 96.f},
                            type::kBody, palette::kTextSecondary);
    body.verticalAlignment = zen::VAlign::Top;
    parts.cta = &ctaButton(card, creative, {0.5f, 0.f}, {0.f, 44.f}, {440.f, 96.f});

    // The way on is as plain as the offer: a full-width pill, not a corner cross.
    SceneObject& go = node(root, "AdClose", {0.5f, 0.f}, {0.f, 110.f}, {440.f, 88.f});
    // A radius of 44 is half the height of 88, which rounds the ends fully. The pill belongs to
    // the root, not to the panel, so it holds still while the panel slides in.
    zen::Image& goImg = paint(go, vec4(1.f), 44.f, true);
    goImg.shadow = true;
    parts.close = &go.add<zen::Button>();
    parts.close->pressedColor = vec4(0.9f, 0.91f, 0.95f, 1.f);
    text(go, "Label", std::string("Continue to app") + kContinueArrow, vec2(0.5f), vec2(0.f), {420.f, 80.f},
         type::kButton, palette::kPrimary, true)
        .wrap = false;
    return finish(parts, true);
}

// Builds the promo with a blank countdown label and an empty ring; the host's updateCountdown
// fills in both. The close button is there from the start, and the host works out whether closing
// earns anything.
CardParts buildRewarded(SceneObject& layer, const sdk::HouseCreative& creative, const CardLook& look) {
    const vec4 accent = accentOf(creative);
    CardParts parts;
    SceneObject& root = stretched(layer, "AdRewarded");
    zen::Image& bg = paint(root, palette::kLilacBottom, 0.f, true);
    bg.gradient = true;
    bg.colorTop = lighten(accent, 0.78f);
    parts.root = &root;

    // Pastel shapes rising in the side lanes, each at its own pace and phase, clear of the text.
    SceneObject& shapes = stretched(root, "Shapes");
    const struct {
        float x, y, size, speed;
        vec4 color;
        bool round;
    } floaters[] = {
        {0.09f, 180.f, 80.f, 70.f, palette::kPink, true},
        {0.91f, 60.f, 64.f, 95.f, palette::kSky, false},
        {0.12f, 900.f, 44.f, 80.f, palette::kButter, true},
        {0.88f, 520.f, 76.f, 60.f, palette::kMint, true},
        {0.93f, 1060.f, 40.f, 110.f, palette::kApricot, false},
        {0.06f, 700.f, 52.f, 85.f, palette::kLavender, false},
        {0.9f, -40.f, 56.f, 75.f, palette::kCoral, true},
        {0.1f, 1220.f, 34.f, 100.f, palette::kSky, true},
    };
    for (const auto& f : floaters) {
        SceneObject& s = node(shapes, "Shape", {f.x, 0.f}, {0.f, f.y}, vec2(f.size));
        // Opaque and pale rather than translucent: overlapping shapes stay clean.
        paint(s, lighten(f.color, 0.4f), f.round ? f.size * 0.5f : f.size * 0.28f);
        auto& rt = *s.get<zen::RectTransform>();
        rt.pivot = vec2(0.5f);
        drift(Ref<zen::RectTransform>(rt), f.y, 1500.f, f.speed);
        // The two motions write different axes, so both can run on one shape. Larger shapes swing
        // more slowly: size 80 gives a period of 2 + 80 / 40 = 4 seconds, size 40 gives 3.
        sway(rt, 12.f, 2.f + f.size / 40.f);
    }

    badge(root, {0.f, 1.f}, {32.f, -40.f});
    parts.close =
        &roundButton(root, "AdClose", kCloseGlyph, {1.f, 1.f}, {-24.f, -24.f}, zen::ui::metrics::kTouchTarget,
                     withAlpha(vec4(1.f), 0.9f), palette::kText, 34.f);

    // Three stacked discs make the ring: a pale track and the darker accent fill, both 440 wide,
    // then a white centre of 392. What shows of the fill is a band (440 - 392) / 2 = 24 units
    // wide.
    SceneObject& ring = node(root, "Ring", vec2(0.5f), {0.f, 190.f}, vec2(440.f));
    ring.get<zen::RectTransform>()->pivot = vec2(0.5f);
    paint(ring, withAlpha(vec4(1.f), 0.6f), 220.f);
    // Must remain a direct child of Ring: updateCountdown takes this image's parent as the object
    // to pop when the reward is earned.
    SceneObject& fill = stretched(ring, "Progress");
    zen::Image& fillImg = paint(fill, darken(accent, 0.82f), 220.f);
    fillImg.fillMethod = zen::FillMethod::Radial360;
    fillImg.fillOrigin = 2; // from the top
    fillImg.fillClockwise = true;
    fillImg.fillAmount = 0.f;
    parts.ring = &fillImg;
    zen::Image& inner = disc(ring, "Inner", vec2(0.5f), vec2(0.f), 392.f, vec4(1.f));
    inner.object().get<zen::RectTransform>()->pivot = vec2(0.5f);
    SceneObject& slot = iconSlot(inner.object(), creative, look, vec2(0.5f), vec2(0.f), 270.f);
    hop(*slot.get<zen::RectTransform>(), 22.f, 0.9f);
    breathe(*slot.get<zen::RectTransform>(), 1.04f, 0.9f);
    // Just the ring slides in; the other pieces fade in where they stand.
    parts.moving = ring.get<zen::RectTransform>();
    parts.slideFrom = vec2(0.f, -layout::kOpenSlide);

    SceneObject& pill = node(root, "CountdownPill", vec2(0.5f), {0.f, -84.f}, {380.f, 76.f});
    pill.get<zen::RectTransform>()->pivot = vec2(0.5f);
    paint(pill, withAlpha(vec4(1.f), 0.9f), 38.f).shadow = true;
    // The label has to be a direct child of the pill, because updateCountdown recolours the image
    // on the label's parent once the wait is over.
    parts.countdown = &text(pill, "Countdown", "", vec2(0.5f), vec2(0.f), {360.f, 64.f}, type::kHeading,
                            palette::kText, true);
    parts.countdown->wrap = false;
    headline(root, creative.title, vec2(0.5f), {0.f, -186.f}, {620.f, 64.f}, 48.f);
    zen::Label& body = text(root, "Body", creative.body, vec2(0.5f), {0.f, -262.f}, {580.f, 90.f},
                            type::kBody, palette::kTextSecondary);
    body.verticalAlignment = zen::VAlign::Top;
    parts.cta = &ctaButton(root, creative, {0.5f, 0.f}, {0.f, 120.f}, {480.f, 104.f});
    return finish(parts, true);
}

// [SECTION] strips and slots

CardParts buildBanner(SceneObject& layer, const sdk::HouseCreative& creative, const CardLook& look) {
    // Anchored to both bottom corners, so the width follows the screen while sizeDelta fixes the
    // height. The slide starts one banner height lower, just out of sight.
    CardParts parts;
    SceneObject& root = layer.spawnChild("AdBanner");
    zen::RectTransform& rt = root.add<zen::RectTransform>();
    rt.anchorMin = vec2(0.f, 0.f);
    rt.anchorMax = vec2(1.f, 0.f);
    rt.pivot = vec2(0.5f, 0.f);
    rt.sizeDelta = vec2(0.f, layout::kBannerHeight);
    paint(root, vec4(1.f), 0.f, true);
    parts.whole = &wholeCard(root, false);
    parts.root = &root;
    parts.moving = &rt;
    parts.slideFrom = vec2(0.f, -layout::kBannerHeight);
    SceneObject& edge = root.spawnChild("Edge");
    zen::RectTransform& e = edge.add<zen::RectTransform>();
    e.anchorMin = vec2(0.f, 1.f);
    e.anchorMax = vec2(1.f, 1.f);
    e.pivot = vec2(0.5f, 1.f);
    e.sizeDelta = vec2(0.f, 3.f);
    paint(edge, palette::kTrack, 0.f);

    // From left to right on a 720-unit strip: tile 16 to 92, badge 108 to 164, title 174 to 510,
    // and the pill from 528 to 700. The body runs from 108 to 508 in the row below badge and
    // title.
    SceneObject& tile = node(root, "Tile", {0.f, 0.5f}, {16.f, 0.f}, vec2(76.f));
    paint(tile, lighten(accentOf(creative), 0.6f), 18.f);
    iconSlot(tile, creative, look, vec2(0.5f), vec2(0.f), 64.f);
    badge(root, {0.f, 0.5f}, {108.f, 20.f});
    headline(root, creative.title, {0.f, 0.5f}, {174.f, 20.f}, {336.f, 40.f}, 30.f, zen::HAlign::Left);
    zen::Label& body = text(root, "Body", creative.body, {0.f, 0.5f}, {108.f, -20.f}, {400.f, 34.f},
                            type::kCaption, palette::kTextSecondary, false, zen::HAlign::Left);
    body.wrap = false;
    body.bestFit = true;
    body.minSize = type::kMinimum;
    body.maxSize = type::kCaption;
    ctaPill(root, creative, {1.f, 0.5f}, {-20.f, 0.f}, {172.f, 64.f}, 28.f);
    return finish(parts, false);
}

CardParts buildCollapsible(SceneObject& layer, const sdk::HouseCreative& creative, bool bait,
                           const CardLook& look) {
    // A bait card is drawn as honestly as any other: its collapse is the same full tab, clear of
    // the card's face, so no tap meant for it can land on the ad.
    (void)bait;
    const vec4 accent = accentOf(creative);
    CardParts parts;
    // A sheet over the scene: the dimmed rest of the screen keeps taps off the controls under the
    // card and collapses it, so an ad never sits over a control that still answers.
    SceneObject& sheet = stretched(layer, "AdCollapsibleSheet");
    // Spawned ahead of the card, so the card lies on top and takes its own presses, while taps
    // elsewhere reach the backdrop's button.
    SceneObject& backdrop = stretched(sheet, "AdCollapsibleBackdrop");
    paint(backdrop, vec4(0.f, 0.f, 0.f, layout::kSheetBackdropAlpha), 0.f, true);
    parts.backdrop = &backdrop.add<zen::Button>();
    parts.backdrop->bounce = false;
    parts.backdrop->pressedColor = vec4(1.f);
    SceneObject& root = sheet.spawnChild("AdCollapsible");
    zen::RectTransform& rt = root.add<zen::RectTransform>();
    rt.anchorMin = vec2(0.f, 0.f);
    rt.anchorMax = vec2(1.f, 0.f);
    rt.pivot = vec2(0.5f, 0.f);
    // The extra 24 units of height are cancelled by the shift of -24, so the part on screen is
    // exactly kCollapsibleHeight tall.
    rt.sizeDelta = vec2(0.f, layout::kCollapsibleHeight + 24.f);
    rt.anchoredPosition = vec2(0.f, -24.f); // the bottom corners tuck under the screen edge
    zen::Image& card = paint(root, vec4(1.f), zen::ui::metrics::kPanelRadius, true);
    card.shadow = true;
    parts.whole = &wholeCard(root, false);
    // The root is the whole sheet, so destroying it removes the backdrop with the card. The moving
    // part is the card alone, so the dimming does not slide.
    parts.root = &sheet;
    parts.moving = &rt;
    // The extra 120 hides the tab as well. It stands about 72 units above the card's top edge, so
    // with that edge at -120 the tab's top is near -48, below the screen.
    parts.slideFrom = vec2(0.f, -layout::kCollapsibleHeight - 120.f);

    SceneObject& hero = node(root, "Hero", {0.5f, 1.f}, {0.f, -20.f}, {680.f, 300.f});
    zen::Image& heroImg = paint(hero, accent, 20.f);
    heroImg.gradient = true;
    heroImg.colorTop = lighten(accent, 0.45f);
    bubbles(hero, withAlpha(vec4(1.f), 0.3f));
    zen::Image& plate = disc(hero, "Plate", vec2(0.5f), vec2(0.f), 240.f, vec4(1.f));
    plate.shadow = true;
    iconSlot(plate.object(), creative, look, vec2(0.5f), vec2(0.f), 180.f);
    badge(hero, {0.f, 1.f}, {16.f, -16.f});

    headline(root, creative.title, {0.5f, 1.f}, {0.f, -340.f}, {620.f, 64.f}, 44.f);
    zen::Label& body = text(root, "Body", creative.body, {0.5f, 1.f}, {0.f, -410.f}, {600.f, 76.f},
                            type::kBody, palette::kTextSecondary);
    body.verticalAlignment = zen::VAlign::Top;
    ctaPill(root, creative, {0.5f, 0.f}, {0.f, 60.f}, {480.f, 96.f}, type::kButton);

    // A tab on the top edge, a full touch target, clear of the card's face.
    SceneObject& tab = node(root, "AdCollapse", {0.5f, 1.f}, {0.f, 0.f}, {132.f, 88.f});
    // With the pivot at 0.18 of its 88-unit height, the tab stands 72.2 units above the card's
    // edge and reaches 15.8 units into it. The hero begins 20 units down, so the two do not meet.
    tab.get<zen::RectTransform>()->pivot = vec2(0.5f, 0.18f);
    paint(tab, vec4(1.f), zen::ui::metrics::kButtonRadius, true).shadow = true;
    parts.close = &tab.add<zen::Button>();
    parts.close->pressedColor = vec4(0.9f, 0.91f, 0.95f, 1.f);
    text(tab, "Label", kChevronGlyph, {0.5f, 1.f}, {0.f, -2.f}, {132.f, 64.f}, 60.f, palette::kTextSecondary,
         true)
        .wrap = false;
    return finish(parts, false);
}

// The zero position is a placeholder that placeNative overwrites. No moving part is set, so
// playOpen fades the card and leaves its position to the host, which may change it when the screen
// does.
CardParts buildNative(SceneObject& layer, int nativeId, const sdk::HouseCreative& creative,
                      const CardLook& look) {
    CardParts parts;
    SceneObject& root =
        node(layer, "AdNative" + std::to_string(nativeId), vec2(0.f), vec2(0.f), layout::kNativeW54);
    root.get<zen::RectTransform>()->pivot = vec2(0.5f);
    zen::Image& card = paint(root, vec4(1.f), zen::ui::metrics::kPanelRadius, true);
    card.shadow = true;
    parts.whole = &wholeCard(root, true);
    parts.root = &root;

    SceneObject& tile = node(root, "Tile", {0.f, 1.f}, {24.f, -24.f}, vec2(112.f));
    paint(tile, lighten(accentOf(creative), 0.6f), 22.f);
    iconSlot(tile, creative, look, vec2(0.5f), vec2(0.f), 96.f);
    headline(root, creative.title, {0.f, 1.f}, {156.f, -24.f}, {360.f, 44.f}, 32.f, zen::HAlign::Left);
    badge(root, {0.f, 1.f}, {156.f, -74.f});
    text(root, "Advertiser", look.advertiser, {0.f, 1.f}, {222.f, -72.f}, {290.f, 34.f}, type::kCaption,
         palette::kTextSecondary, false, zen::HAlign::Left)
        .wrap = false;
    // A rating of 0 or less leaves the row out, and values above 5 are cut to 5. The stars are
    // rounded to whole ones but the number is not: 4.6 shows five filled stars beside 4.6, and 4.4
    // shows four.
    if (creative.rating > 0.f) {
        const float stars = std::min(creative.rating, 5.f);
        const int filled = static_cast<int>(std::lround(stars));
        for (int i = 0; i < 5; ++i)
            text(root, "Star", kStarGlyph, {0.f, 1.f}, {154.f + 30.f * static_cast<float>(i), -110.f},
                 {30.f, 32.f}, 26.f, i < filled ? palette::kWarning : palette::kDisabled)
                .wrap = false;
        char value[8];
        std::snprintf(value, sizeof value, "%.1f", static_cast<double>(stars));
        text(root, "Rating", value, {0.f, 1.f}, {310.f, -110.f}, {80.f, 32.f}, type::kCaption,
             palette::kTextSecondary, false, zen::HAlign::Left)
            .wrap = false;
    }
    zen::Label& body = text(root, "Body", creative.body, {0.f, 1.f}, {24.f, -152.f}, {492.f, 68.f}, 24.f,
                            palette::kTextSecondary, false, zen::HAlign::Left);
    body.verticalAlignment = zen::VAlign::Top;
    ctaPill(root, creative, {0.5f, 0.f}, {0.f, 24.f}, {492.f, 88.f}, type::kButton);
    return finish(parts, true);
}

// [SECTION] motion

void playOpen(const CardParts& card) {
    // Hidden straight away, so that the card is not drawn at full strength before the tween's
    // first step. The tween's function holds its own share of the fade group, which therefore
    // outlives the CardParts passed in.
    if (card.fade) {
        card.fade->apply(0.f);
        std::shared_ptr<FadeGroup> fade = card.fade;
        zen::Tween::fromTo<float>([fade](float a) { fade->apply(a); }, 0.f, 1.f, layout::kOpenTime)
            .ease(zen::Ease::OutCubic)
            .realTime()
            .target(*card.root);
    }
    if (card.moving) {
        const Ref<zen::RectTransform> r(card.moving);
        // The present position is taken as the end of the slide, so the card must be in its final
        // place before this call. A second call during the slide would take a halfway point as the
        // end.
        const vec2 rest = card.moving->anchoredPosition;
        card.moving->anchoredPosition = rest + card.slideFrom;
        zen::Tween::fromTo<vec2>(
            [r](vec2 p) {
                if (r)
                    r->anchoredPosition = p;
            },
            rest + card.slideFrom, rest, layout::kOpenTime)
            .ease(zen::Ease::OutCubic)
            .realTime()
            .target(r);
    }
}

} // namespace ads::house
