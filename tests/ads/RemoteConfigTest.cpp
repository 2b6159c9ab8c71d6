// Remote configuration: the checked readers of its keys, its documents, and fetches from a file or
// an address (a local server that answers, one that never does, and one that is not there).
#include "ads/AdConfigParam.h"
#include "ads/RemoteConfigService.h"
#include "tests/ads/AdsRig.h"

#include <arpa/inet.h>
#include <link.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace ads;
using namespace ads::test;

namespace {

// Listens on a free local port; answers each request with `response`, or holds it unanswered.
class LocalServer {
public:
    // Binds to port 0, so the system picks a free port, and reads the chosen one back with
    // getsockname. If any step fails, port_ stays 0 and no thread is started. The thread starts
    // last, in the constructor's body, when every member it uses has been initialised.
    explicit LocalServer(std::string response) : response_(std::move(response)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the thread is told to stop and joined first, and only then are the
    // sockets closed, since until the join the thread may still use fd_ and add to held_. The wait
    // is short because serve looks at stop_ again after each poll of at most 20 ms.
    ~LocalServer() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        for (int c : held_)
            ::close(c);
        ::close(fd_);
    }
    [[nodiscard]] std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/config.json";
    }
    // Counts connections accepted, including those held unanswered, so a test can tell that a
    // request has reached the server.
    [[nodiscard]] int accepted() const { return accepted_; }

private:
    void serve() {
        while (!stop_) {
            // Waits at most 20 ms for a connection. A plain accept could block forever when no
            // client comes, and the destructor's join would never return.
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                continue;
            ++accepted_;
            if (response_.empty()) {
                // The socket is kept open on purpose: closing it would give the client an error at
                // once, while an open, silent one makes it wait for its own timeout.
                held_.push_back(c); // never answered
                continue;
            }
            // One read is enough because the request's content is never looked at; every client
            // gets the same response. MSG_NOSIGNAL on the send keeps a client that has already
            // hung up from ending the test program with SIGPIPE.
            char buf[2048];
            (void)::recv(c, buf, sizeof buf, 0);
            (void)::send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string response_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Written by one thread and read by the other while both run, so this and accepted_ are
    // atomic. held_ needs no such care, because the destructor touches it only after the join.
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::vector<int> held_;
};

// Walks the shared objects loaded in this process and looks for libcurl in their paths, so it sees
// a library loaded at run time as well as one linked in.
bool curlMapped() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            *static_cast<bool*>(data) |= info->dlpi_name && std::strstr(info->dlpi_name, "/libcurl.so.");
            // Zero tells dl_iterate_phdr to go on; any other value would end the walk early.
            return 0;
        },
        &found);
    return found;
}
// Taken before main, so it does not depend on which test ran before.
const bool kCurlMappedAtStart = curlMapped();

// Content-Length is the exact size of the body in bytes, so a body of broken JSON still arrives as
// a complete answer and fails in the parser, not in the transfer.
std::string httpOk(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

// Compares whole parameter sets, so a bad member that disturbed another one would show. Every bad
// member must give one problem that names it, while an unknown member gives none.
TEST(AdConfigParam, EachMemberIsCheckedOnItsOwnAndABadOneKeepsItsDefault) {
    const AdConfigParam d;
    // The refused values cover a wrong type (a number as text, 0 for a boolean, null), a fraction
    // where a whole number is due, and values out of range on either side. The empty text counts
    // as no configuration, not as an error.
    const struct {
        const char* text;
        AdConfigParam expected;
        std::vector<std::string> named; // members the problems must name
    } cases[] = {
        {"", d, {}},
        {"{}", d, {}},
        {R"({"interGap": 10, "unknown": 3})",
         [] {
             // The expected set starts from the defaults and changes only the members that must be
             // accepted.
             AdConfigParam p;
             p.interGap = 10;
             return p;
         }(),
         {}},
        {R"({"baitRate": 0.25, "showCollapse": true, "showNative": true, "collapseGap": 0})",
         [] {
             // A gap of 0 is valid, and 0.25 has an exact float value, so the comparison below can
             // be exact.
             AdConfigParam p;
             p.baitRate = 0.25f;
             p.showCollapse = p.showNative = true;
             p.collapseGap = 0;
             return p;
         }(),
         {}},
        {R"({"interGap": -5, "appOpenGap": "20", "collapseGap": 1.5, "showNative": "yes", "baitRate": 1.5,
             "showInter": 0, "showCollapse": null})",
         d,
         {"interGap", "appOpenGap", "collapseGap", "showNative", "baitRate", "showInter", "showCollapse"}},
        {R"({"interGap": 99999999999, "baitRate": -0.1, "appOpenGap": 5})",
         [] {
             // Two bad neighbours, one too large for a 32-bit int and one below zero, must not
             // cost the good appOpenGap its value.
             AdConfigParam p;
             p.appOpenGap = 5;
             return p;
         }(),
         {"interGap", "baitRate"}},
        {R"({"baitRate": "0.5"})", d, {"baitRate"}},
        {"{not json", d, {"not valid JSON"}},
        {"[1, 2]", d, {"expected a JSON object"}},
        {"true", d, {"expected a JSON object"}},
    };
    for (const auto& c : cases) {
        std::vector<zen::Error> problems;
        const AdConfigParam p = parseAdConfigParam(c.text, problems);
        EXPECT_EQ(p, c.expected) << c.text << " gave " << p.toJson();
        // The count is checked as well as the names, so an extra problem about a good member would
        // fail here.
        EXPECT_EQ(problems.size(), c.named.size()) << c.text;
        for (const std::string& member : c.named) {
            bool found = false;
            for (const zen::Error& e : problems)
                found = found || e.text().find(member) != std::string::npos;
            EXPECT_TRUE(found) << c.text << ": no problem names " << member;
        }
    }
}

TEST(AdConfigParam, TestDevicesKeepOnlyShortTexts) {
    // Bad entries are dropped one by one: in the mixed list 7, the empty text and null give three
    // problems, and "a-1" and "b" are kept in order. A document that is not a list gives one
    // problem and no ids.
    const struct {
        const char* text;
        std::vector<std::string> ids;
        size_t problems;
    } cases[] = {
        {"", {}, 0},
        {R"(["a-1", "b-2"])", {"a-1", "b-2"}, 0},
        {R"(["a-1", 7, "", null, "b"])", {"a-1", "b"}, 3},
        {R"({"id": "a"})", {}, 1},
        {"[", {}, 1},
    };
    for (const auto& c : cases) {
        std::vector<zen::Error> problems;
        EXPECT_EQ(parseTestDevices(c.text, problems), c.ids) << c.text;
        EXPECT_EQ(problems.size(), c.problems) << c.text;
    }
}

TEST(RemoteConfigService, DocumentsAreObjectsOfTextsOrJsonAndEverythingElseIsRefused) {
    std::vector<zen::Error> problems;
    // A text value is kept as it is and anything else is turned back into compact JSON, so 3
    // becomes "3" and the nested object loses its spaces. Null and the empty key are left out with
    // one problem each, and the rest of the document still counts.
    auto doc = RemoteConfigService::parseDocument(
        R"({"AdConfigParam": {"interGap": 5}, "TestDevices": ["x"], "Name": "plain", "N": 3, "Gone": null, "": 1})",
        problems);
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc.value().at("AdConfigParam"), R"({"interGap":5})");
    EXPECT_EQ(doc.value().at("TestDevices"), R"(["x"])");
    EXPECT_EQ(doc.value().at("Name"), "plain");
    EXPECT_EQ(doc.value().at("N"), "3");
    EXPECT_FALSE(doc.value().contains("Gone"));
    EXPECT_EQ(problems.size(), 2u); // the null and the empty key

    // The refused documents are a list at the top, a text that breaks off, a hundred nested lists,
    // and one whose value alone has kMaxBytes characters, so that the wrapping takes it over the
    // limit.
    for (const std::string& bad :
         {std::string("[1]"), std::string("{\"a\": "), std::string(100, '[') + std::string(100, ']'),
          "{\"a\": \"" + std::string(RemoteConfigService::kMaxBytes, 'x') + "\"}"}) {
        // A fresh list for each document, so the problems of one do not mix with those counted
        // above.
        std::vector<zen::Error> p;
        EXPECT_FALSE(RemoteConfigService::parseDocument(bad, p).ok()) << bad.substr(0, 30);
    }
    // The printable form leaves out the user and password, the query and the fragment; the dots
    // show that something was cut.
    EXPECT_EQ(RemoteConfigService::printable("https://user:pw@example.org/c.json?key=SECRET#x"),
              "https://example.org/c.json?...");
    EXPECT_FALSE(RemoteConfigService::fetchNow("ftp://example.org/c.json", 1.0).status ==
                 FetchStatus::Success);
}

// The source and the timeout are static members of RemoteConfigController, so the statics are
// reset before and after each test; otherwise one test's address would be fetched by the next.
class RemoteConfigSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAdsStatics();
        // The process id and the test's name make the directory unique, so test programs running
        // side by side do not remove each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("zen-rc-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        resetAdsStatics();
    }
    std::string file(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed out.
        std::ofstream((dir_ / name).string()) << text;
        return (dir_ / name).string();
    }
    // Frames (with a little real time between them) until the keys are ready; true if they came.
    bool run(zen::Engine& engine, RemoteConfigController& rc, const std::function<void()>& eachFrame = {}) {
        // The limit is real time because an address is fetched in real time, whatever step the
        // frames are given. It lies well above the fetch timeouts used here, so a fetch that fails
        // still ends inside it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!rc.keysGenerated && std::chrono::steady_clock::now() < until) {
            engine.frame(1.0 / 60);
            if (eachFrame)
                eachFrame();
            // Lets real time pass between frames; without it the loop would spin through a huge
            // number of frames while the server answers.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return rc.keysGenerated;
    }
    // Sets the defaults inside the scene builder, so they are in place before the first frame
    // runs. The controller belongs to the engine's scene and must not be used after the engine is
    // gone.
    RemoteConfigController& make(zen::Engine& engine) {
        RemoteConfigController* made = nullptr;
        engine.loadSceneNow("Boot", -1, [&](zen::Scene& s) {
            made = &s.spawn("RemoteConfigController").add<RemoteConfigController>();
            made->defaultParams = {{"AdConfigParam", R"({"interGap": 25, "showNative": true})"},
                                   {"Other", "x"}};
        });
        return *made;
    }
    std::filesystem::path dir_;
};

// Runs each kind of source through a fresh engine. Whatever happens to the fetch, the keys must
// become ready, the defaults must still be there for keys the source lacks, and the end of the
// fetch must be logged.
TEST_F(RemoteConfigSourceTest, EachSourceGivesItsValuesOrTheDefaultsWithTheErrorLogged) {
    // The interGap of 7 is good, but a baitRate of 3 is out of range, so this address gives both a
    // value and a warning.
    LocalServer good(httpOk(R"({"AdConfigParam": {"interGap": 7, "baitRate": 3}})"));
    LocalServer broken(httpOk("{\"AdConfigParam\": "));
    LocalServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    std::string refused;
    {
        // The server lives only for this block. When it closes, the address it had leads to a port
        // where nobody listens.
        LocalServer gone(""); // its port, once it is closed, refuses connections
        refused = gone.url();
    }
    // The good file gives AdConfigParam as a text holding JSON, and the good address gives it as
    // an object; both forms must be read. A wrong-typed member is a warning, not a failed fetch,
    // because the document itself was sound.
    const struct {
        std::string name, source;
        int interGap;     // what the orchestrator then reads
        bool fetchError;  // "Fetch failed!" logged as an error
        const char* warn; // a warning naming this, or null
    } cases[] = {
        {"no source", "", 25, false, nullptr},
        {"good file", file("good.json", R"({"AdConfigParam": "{\"interGap\": 3}", "TestDevices": ["d"]})"), 3,
         false, nullptr},
        {"wrong-typed member",
         file("typed.json", R"({"AdConfigParam": {"interGap": "soon", "showInter": false}})"), 25, false,
         "interGap"},
        {"malformed file", file("bad.json", R"({"AdConfigParam": )"), 25, true, nullptr},
        {"not an object", file("array.json", "[1, 2, 3]"), 25, true, nullptr},
        {"missing file", (dir_ / "nothing.json").string(), 25, true, nullptr},
        {"good address", good.url(), 7, false, "baitRate"},
        {"malformed answer", broken.url(), 25, true, nullptr},
        {"HTTP 404", missing.url(), 25, true, nullptr},
        {"unreachable address", refused, 25, true, nullptr},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left in the statics, and must come before the new source
        // is set or it would wipe it.
        resetAdsStatics();
        RemoteConfigController::source = c.source;
        RemoteConfigController::fetchTimeoutSeconds = 3.0;
        // Made before the engine, so it also hears what is logged while the controller starts.
        LogWatch log;
        zen::Engine engine;
        RemoteConfigController& rc = make(engine);
        ASSERT_TRUE(run(engine, rc)) << c.name;
        const AdConfigParam p = rc.GetAdConfigParam();
        EXPECT_EQ(p.interGap, c.interGap) << c.name;
        // The wrong-typed case also carries showInter false, which must be honoured although its
        // neighbour interGap was refused.
        EXPECT_TRUE(c.name == "wrong-typed member" ? !p.showInter : p.showInter) << c.name;
        // The sources never mention this key, so it can only come from the defaults: fetched keys
        // are laid over them and do not replace the whole set.
        EXPECT_EQ(rc.remoteConfigs.at("Other"), "x") << c.name << ": a default key was lost";
        EXPECT_EQ(log.has(zen::LogLevel::Error, "Fetch failed!"), c.fetchError) << c.name;
        if (c.warn) {
            EXPECT_TRUE(log.has(zen::LogLevel::Warn, c.warn)) << c.name;
        }
        EXPECT_TRUE(log.any("FetchComplete")) << c.name;
    }
}

TEST_F(RemoteConfigSourceTest, ASlowAddressNeverHoldsUpAFrameAndEndsOnDefaults) {
    LocalServer silent(""); // accepts and never answers
    RemoteConfigController::source = silent.url();
    // Short enough to end the test quickly, yet long enough for many frames at about 5 ms each
    // while the request is held.
    RemoteConfigController::fetchTimeoutSeconds = 0.5;
    LogWatch log;
    zen::Engine engine;
    RemoteConfigController& rc = make(engine);
    int framesWhileHeld = 0; // frames that ended while the server held the request unanswered
    ASSERT_TRUE(run(engine, rc, [&] {
        if (silent.accepted() > 0 && !rc.keysGenerated)
            ++framesWhileHeld;
    }));
    // A fetch that blocked the frame loop would let hardly any frame end while the server held the
    // request. The bound is far below the number that normally fit in half a second, so a slow
    // machine does not fail it.
    EXPECT_GT(framesWhileHeld, 3);
    EXPECT_EQ(rc.GetAdConfigParam().interGap, 25);
    // showNative is true in the defaults given by make, which shows that those were used after the
    // timeout.
    EXPECT_TRUE(rc.GetAdConfigParam().showNative);
    EXPECT_TRUE(log.has(zen::LogLevel::Error, "Fetch failed!"));
}

TEST_F(RemoteConfigSourceTest, LibcurlIsMappedOnlyByTheFirstFetchOfAnAddress) {
    EXPECT_FALSE(kCurlMappedAtStart) << "something links libcurl into the program again";
    // An earlier test in the same process may already have fetched an address and loaded the
    // library, so the file fetch is compared with this state, not with false.
    const bool before = curlMapped();
    EXPECT_EQ(RemoteConfigService::fetchNow(file("c.json", R"({"k": "v"})"), 3.0).status,
              FetchStatus::Success);
    EXPECT_EQ(curlMapped(), before) << "a file fetch loaded libcurl";
    LocalServer server(httpOk(R"({"k": "v"})"));
    EXPECT_EQ(RemoteConfigService::fetchNow(server.url(), 3.0).status, FetchStatus::Success);
    // Once an address has been fetched the library must be loaded, which also proves that
    // curlMapped can find it.
    EXPECT_TRUE(curlMapped());
}
