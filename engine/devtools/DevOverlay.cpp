/*
 * Runs a Dear ImGui developer window over the game, in an ImGui context of its own that is made
 * current for the length of a call. handleEvent() feeds input to ImGui, then lets the InputRouter
 * decide whether the game may see it, going by what ImGui wanted after its last frame. gui()
 * starts a frame, has build() lay out the panels and draws the result, while buildFrame() runs the
 * same build() without backends. gui() does nothing until attach() has succeeded, and the backends
 * have to stop before the context is destroyed.
 */
#include "engine/devtools/DevOverlay.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/devtools/DevPanels.h"
#include "engine/devtools/InputRouter.h"
#include "engine/devtools/OverlayModel.h"
#include "engine/render/RenderSystem.h"

// Has to come before the GL header, which declares glBindFramebuffer and the other prototypes only
// when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

namespace zen::devtools {
namespace {

constexpr size_t kStatsWindow = 120; // frames: two seconds at 60 fps
constexpr size_t kPlotFrames = 240;

struct QualityChoice {
    const char* label;
    RenderQuality (*make)();
};
constexpr std::array<QualityChoice, 3> kQualities{
    {{"low", &RenderQuality::low}, {"medium", &RenderQuality::medium}, {"high", &RenderQuality::high}}};

// Matches the current quality to a preset by value, as no preset name is stored. Presets that
// differ only in a field not compared here would both show as selected.
bool sameQuality(const RenderQuality& a, const RenderQuality& b) {
    return a.shadowMapSize == b.shadowMapSize && a.msaaSamples == b.msaaSamples &&
           a.softShadows == b.softShadows && a.renderScale == b.renderScale &&
           a.vertexLighting == b.vertexLighting;
}

// Call between BeginTable and EndTable of a four-column table; the values follow the header's
// order of last, mean, worst.
void phaseRow(const char* label, const PhaseSummary& p) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(label);
    for (double v : {p.last, p.mean, p.worst}) {
        ImGui::TableNextColumn();
        ImGui::Text("%7.2f", v);
    }
}

} // namespace

struct DevOverlay::Impl {
    ImGuiContext* context = nullptr;
    bool sdlBackend = false, glBackend = false;
    bool visible = false;
    InputRouter router;
    std::array<char, 64> filter{};
    std::vector<float> plot;
    bool pointerSeen = false;
    ImVec2 pointer{0, 0}; // window units, from the latest pointer event

    struct Use { // makes this overlay's ImGui context current for one call
        // The initialiser reads the old context before the body replaces it. Uses nest: attach()
        // holds one while detach() opens another, which puts back the same overlay context.
        explicit Use(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
        ~Use() { ImGui::SetCurrentContext(previous); }
        ImGuiContext* previous;
    };

    // Needs the overlay's context current. No ImGui frame runs while hidden, so the io flags would
    // keep their last values; returning none then stops a hidden overlay from claiming input.
    InputRouter::Wants wants() const {
        if (!visible)
            return {};
        const ImGuiIO& io = ImGui::GetIO();
        return {io.WantCaptureMouse, io.WantCaptureKeyboard || io.WantTextInput};
    }

    void build();
    void framePanel(Engine& engine);
    void scenePanel(Engine& engine);
    void objectPanel(Engine& engine);
    void sceneTree(Scene& scene);
    static void panelContent(const DevPanelContent& content, std::vector<std::function<void()>>& presses);
};

DevOverlay::DevOverlay() : impl_(std::make_unique<Impl>()) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    impl_->context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini left in whatever folder the app started from
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 6.f;
    ImGui::GetStyle().Alpha = 0.95f;
    ImGui::SetCurrentContext(previous);
}

DevOverlay::~DevOverlay() {
    // Before DestroyContext, as the backend shutdowns work on the context that detach() makes
    // current.
    detach();
    ImGui::DestroyContext(impl_->context);
}

Status DevOverlay::attach(SDL_Window* window, void* glContext) {
    Impl::Use use(impl_->context);
    // A second attach() first stops the backends of the earlier one; a failed call therefore
    // leaves the overlay detached, even on null arguments.
    detach();
    if (!window || !glContext)
        return Error{"no window or GL context to draw the developer overlay in", "devtools"};
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext))
        return Error{"ImGui's SDL2 backend did not start", "devtools"};
    impl_->sdlBackend = true;
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        // Only sdlBackend is set at this point, so this stops the SDL2 backend and skips the
        // OpenGL one.
        detach();
        return Error{"ImGui's OpenGL 3 backend did not start", "devtools"};
    }
    impl_->glBackend = true;
    return okStatus();
}

void DevOverlay::detach() {
    Impl::Use use(impl_->context);
    if (impl_->glBackend)
        ImGui_ImplOpenGL3_Shutdown();
    if (impl_->sdlBackend)
        ImGui_ImplSDL2_Shutdown();
    impl_->glBackend = impl_->sdlBackend = false;
}

bool DevOverlay::attached() const {
    // Set last in attach() and cleared with sdlBackend in detach(), so true means both backends
    // run.
    return impl_->glBackend;
}

bool DevOverlay::visible() const {
    return impl_->visible;
}

void DevOverlay::setVisible(bool on) {
    impl_->visible = on;
}

bool DevOverlay::handleEvent(const SDL_Event& e) {
    Impl& m = *impl_;
    Impl::Use use(m.context);
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F1) {
        // Holding F1 sends repeated key-downs; they are kept from the game too but must not make
        // the window flicker.
        if (!e.key.repeat)
            m.visible = !m.visible;
        return true;
    }
    // The game never saw F1 go down, so it does not get the release either.
    if (e.type == SDL_KEYUP && e.key.keysym.scancode == SDL_SCANCODE_F1)
        return true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        m.router.reset();
    // ImGui gets events even while hidden or when the game will have them, so its own button and
    // key state stays in step.
    if (m.sdlBackend)
        ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_MOUSEMOTION) {
        m.pointerSeen = true;
        m.pointer = ImVec2(float(e.motion.x), float(e.motion.y));
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        m.pointerSeen = true;
        m.pointer = ImVec2(float(e.button.x), float(e.button.y));
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // Otherwise gui() would go on hovering widgets at the point where the pointer left the
        // window.
        m.pointerSeen = false;
    }
    const InputRouter::Wants wants = m.wants();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        return m.router.pointerDown(e.button.button, wants);
    // Releases pass no wants: the router settles them by who took the press, whatever ImGui wants
    // by now.
    case SDL_MOUSEBUTTONUP:
        return m.router.pointerUp(e.button.button);
    case SDL_MOUSEMOTION:
        return m.router.pointerMove(wants);
    case SDL_MOUSEWHEEL:
        return m.router.wheel(wants);
    case SDL_KEYDOWN:
        return m.router.keyDown(e.key.keysym.scancode, wants);
    case SDL_KEYUP:
        return m.router.keyUp(e.key.keysym.scancode);
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return m.router.text(wants);
    default:
        return false;
    }
}

void DevOverlay::gui() {
    Impl& m = *impl_;
    if (!m.visible || !m.glBackend)
        return;
    Impl::Use use(m.context);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend reads the pointer only while SDL reports our window focused or hovered, which
    // some video drivers never do; the latest pointer event then stands in.
    ImGuiIO& io = ImGui::GetIO();
    if (!ImGui::IsMousePosValid(&io.MousePos) && m.pointerSeen)
        io.MousePos = m.pointer;
    ImGui::NewFrame();
    m.build();
    ImGui::Render();
    // Over the whole window, letterbox bars included, after the game's own frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::buildFrame(glm::vec2 displaySize, float dt) {
    Impl& m = *impl_;
    Impl::Use use(m.context);
    ImGuiIO& io = ImGui::GetIO();
    // NewFrame needs a built font atlas, which the OpenGL backend would otherwise see to; asking
    // for the pixels builds it.
    if (!io.Fonts->IsBuilt()) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    io.DisplaySize = ImVec2(displaySize.x, displaySize.y);
    // ImGui asserts on a zero time step after its first frame, so a dt of 0 becomes 0.0001 s.
    io.DeltaTime = std::max(dt, 1e-4f);
    ImGui::NewFrame();
    m.build();
    ImGui::Render();
}

void DevOverlay::Impl::build() {
    Engine* engine = Engine::currentOrNull();
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 560), ImGuiCond_FirstUseEver);
    // The close button clears `visible`, which ends drawing from the next gui() call. Without an
    // engine the built-in sections are left out but the added panels still show. End() is due even
    // when Begin() returns false.
    if (ImGui::Begin("Developer  (F1)", &visible) && engine) {
        if (ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen))
            framePanel(*engine);
        if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen))
            scenePanel(*engine);
        if (ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen))
            objectPanel(*engine);
    }
    ImGui::End();
    // Filled once a frame; presses run after the last window closed, as they may add or remove panels.
    std::vector<std::function<void()>> presses;
    const auto filled = fillDevPanels();
    for (const auto& [panel, content] : filled) {
        if (!panel->ownWindow)
            continue;
        ImGui::SetNextWindowPos(ImVec2(panel->x, panel->y), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(panel->width, panel->height), ImGuiCond_FirstUseEver);
        if (ImGui::Begin(panel->title.c_str()))
            panelContent(content, presses);
        ImGui::End();
    }
    if (ImGui::Begin("Developer  (F1)", &visible)) { // the same window again: these go below
        for (const auto& [panel, content] : filled)
            if (!panel->ownWindow &&
                ImGui::CollapsingHeader(panel->title.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
                panelContent(content, presses);
    }
    ImGui::End();
    for (auto& press : presses)
        press();
}

// Widgets only queue their callbacks in `presses`, for build() to run later. Each toggle's entry
// copies the setter and the new value, since `v` is gone by then; the box shows the outcome when
// the panel is next filled.
void DevOverlay::Impl::panelContent(const DevPanelContent& content,
                                    std::vector<std::function<void()>>& presses) {
    ImGui::PushID(&content);
    for (const std::string& line : content.lines)
        ImGui::TextUnformatted(line.c_str());
    for (const DevPanelContent::Toggle& t : content.toggles) {
        bool v = t.value;
        if (ImGui::Checkbox(t.label.c_str(), &v) && t.set)
            presses.push_back([set = t.set, v] { set(v); });
    }
    for (const DevPanelContent::Button& b : content.buttons)
        if (ImGui::Button(b.label.c_str(), ImVec2(-1, b.height)) && b.press)
            presses.push_back(b.press);
    ImGui::PopID();
}

void DevOverlay::Impl::framePanel(Engine& engine) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::Text("%.1f fps  (%.2f ms a frame)", io.Framerate,
                io.Framerate > 0.f ? 1000.f / io.Framerate : 0.f);
    const std::vector<FrameCost>& costs = engine.frameCosts();
    const FrameSummary s = summariseFrames(costs, kStatsWindow);
    if (ImGui::BeginTable("costs", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchSame)) {
        ImGui::TableSetupColumn("ms");
        ImGui::TableSetupColumn("last");
        ImGui::TableSetupColumn("mean");
        ImGui::TableSetupColumn("worst");
        ImGui::TableHeadersRow();
        phaseRow("update", s.update);
        phaseRow("physics", s.physics);
        phaseRow("render", s.render);
        phaseRow("total", s.total);
        ImGui::EndTable();
    }
    ImGui::TextDisabled("over the last %d frames of %zu", s.frames, costs.size());
    const size_t n = std::min(kPlotFrames, costs.size());
    plot.clear();
    // Oldest first: with 300 costs n is 240 and the plot starts at index 60; with 50 costs n is 50
    // and it starts at 0.
    for (size_t i = costs.size() - n; i < costs.size(); ++i)
        plot.push_back(float(costs[i].updateMs + costs[i].physicsMs + costs[i].renderMs));
    // A mean of 10 ms leaves the top at 34 ms, while a mean of 20 ms raises it to 40.
    if (!plot.empty())
        // Scaled to the 30 fps line or twice the mean, so one start-up hitch does not flatten it.
        ImGui::PlotLines("##frame ms", plot.data(), int(plot.size()), 0, "frame ms", 0.f,
                         std::max(34.f, 2.f * float(s.total.mean)), ImVec2(-1, 48));

    if (RenderSystem* renderer = engine.system<RenderSystem>()) {
        const RenderFrameStats& r = renderer->frameStats();
        ImGui::Text("draws %d (shadow %d)  state changes %d  triangles %d", r.drawCalls, r.shadowDrawCalls,
                    r.stateChanges, r.triangles);
        ImGui::TextUnformatted("quality");
        // A quality that equals none of the presets leaves all three buttons unselected.
        for (const QualityChoice& q : kQualities) {
            ImGui::SameLine();
            const RenderQuality level = q.make();
            if (ImGui::RadioButton(q.label, sameQuality(renderer->quality(), level)))
                renderer->setQuality(level);
        }
    }
}

void DevOverlay::Impl::scenePanel(Engine& engine) {
    const Scene& active = engine.activeScene();
    ImGui::Text("active: %d %s", active.buildIndex(), active.name().c_str());
    ImGui::SameLine();
    // `active` is read again in the list below, so this relies on the reload waiting until the
    // frame's end, as loads do.
    if (ImGui::SmallButton("reload"))
        SceneManager::reloadScene();
    ImGui::SetNextItemWidth(-1);
    // ImGui edits the buffer in place and counts the terminator in its size, leaving 63 bytes for
    // text.
    ImGui::InputTextWithHint("##filter", "filter by name or index", filter.data(), filter.size());
    if (ImGui::BeginListBox("##scenes", ImVec2(-1, 7 * ImGui::GetTextLineHeightWithSpacing()))) {
        for (const ScenePick& pick : pickableScenes(filter.data())) {
            // The index in front also keeps the ImGui ids of scenes with equal names apart.
            const std::string label = std::to_string(pick.buildIndex) + "  " + pick.name;
            if (ImGui::Selectable(label.c_str(), pick.buildIndex == active.buildIndex()))
                SceneManager::loadScene(pick.buildIndex); // at the end of this frame, as any load
        }
        ImGui::EndListBox();
    }
}

void DevOverlay::Impl::objectPanel(Engine& engine) {
    sceneTree(engine.activeScene());
    if (engine.persistentScene().rootCount() > 0) {
        ImGui::Separator();
        ImGui::TextDisabled("kept across scenes");
        sceneTree(engine.persistentScene());
    }
}

// Turns the flat depth-first rows back into a tree, with `open` counting the levels to pop. Take
// rows A0, B1, C2, D0 with A open and B closed: A raises open to 1, B leaves it, C is skipped as 2
// > 1, and D pops one level before it is drawn.
void DevOverlay::Impl::sceneTree(Scene& scene) {
    const std::vector<ObjectRow> rows = objectRows(scene);
    int open = 0; // tree levels pushed so far; rows below a closed node are skipped
    for (size_t i = 0; i < rows.size(); ++i) {
        const ObjectRow& row = rows[i];
        while (open > row.depth) {
            ImGui::TreePop();
            --open;
        }
        if (row.depth > open)
            continue;
        SceneObject& o = *row.object;
        ImGui::PushID(&o);
        bool active = o.activeSelf();
        // Done before both activeInHierarchy() checks below, so the colour push and its pop see
        // the same state.
        if (ImGui::Checkbox("##active", &active))
            o.setActive(active);
        ImGui::SameLine();
        // Drawn without an arrow, but ImGui still reports a leaf as open and pushes a level, so it
        // is counted like other nodes.
        const bool leaf = o.childCount() == 0 && o.componentCount() == 0;
        if (!o.activeInHierarchy())
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        // The name goes in through "%s", so a percent sign in it is not read as a format.
        const bool expanded = ImGui::TreeNodeEx("node", leaf ? ImGuiTreeNodeFlags_Leaf : 0, "%s",
                                                o.name().empty() ? "(unnamed)" : o.name().c_str());
        if (!o.activeInHierarchy())
            ImGui::PopStyleColor();
        // An open node has pushed an id as well, so this removes the top one and the later
        // TreePop() the other; the counts balance.
        ImGui::PopID();
        if (!expanded)
            continue;
        for (size_t c = 0; c < o.componentCount(); ++c)
            ImGui::TextDisabled("  %s", o.component(c).typeName().c_str());
        ++open; // TreeNodeEx pushed a level for this node's children
    }
    while (open-- > 0)
        ImGui::TreePop();
}

} // namespace zen::devtools
