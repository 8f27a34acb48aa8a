// The web-request and download services report through framework events with the caller's data.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/http/tls_test_server.h"
#include "engine/store/temp_dir.h"
#include "framework/core/framework_root.h"
#include "framework/event/event_component.h"
#include "framework/web/download_component.h"
#include "framework/web/web_events.h"
#include "framework/web/web_request_component.h"

namespace {

// Runs both services against a local TLS server inside a real engine. The order of the members
// matters: the certificate writes its file into `dir` and the server takes the certificate, so
// each is built after what it needs and destroyed before it.
struct WebServices : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::TestCertificate cert{dir.Path() / "root.pem"};
  testing_support::TlsTestServer server{cert};
  engine::Engine engine;
  fw::EventComponent* events = nullptr;
  fw::WebRequestComponent* web = nullptr;
  fw::DownloadComponent* download = nullptr;
  std::vector<std::string> heard;  // "event:user data:detail"

  void SetUp() override {
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    events = root->AddComponent<fw::EventComponent>();
    web = root->AddComponent<fw::WebRequestComponent>();
    download = root->AddComponent<fw::DownloadComponent>();
    // Both clients are given the test certificate as their root, so that they accept the server's
    // TLS connection.
    web->caFile = download->caFile = cert.PemFile();
    Listen<fw::WebRequestSuccessEventArgs>(fw::kWebRequestSuccessEventId, "web ok", [](auto& e) { return e.bytes; });
    Listen<fw::WebRequestFailureEventArgs>(fw::kWebRequestFailureEventId, "web failed", [](auto&) { return ""; });
    Listen<fw::DownloadSuccessEventArgs>(fw::kDownloadSuccessEventId, "download ok",
                                         [](auto& e) { return std::to_string(e.currentLength); });
    Listen<fw::DownloadFailureEventArgs>(fw::kDownloadFailureEventId, "download failed", [](auto&) { return ""; });
  }
  template <class Args, class Detail>
  void Listen(int id, const char* what, Detail detail) {
    // The key joins this fixture with the event id, so the four handlers of one object stay
    // distinct.
    events->Subscribe(id, {fw::HandlerKey::Tagged(this, static_cast<unsigned>(id)),
                           [this, what, detail](const void*, const fw::GameEventArgs& e) {
                             // The cast is unchecked: it holds because SetUp pairs each event id
                             // with the type of arguments raised under it.
                             const auto& a = static_cast<const Args&>(e);
                             // The any_cast throws unless the user data is exactly a std::string,
                             // so the tests pass std::string("check") and not a bare literal.
                             heard.push_back(std::string(what) + ":" + std::any_cast<std::string>(a.userData) + ":" +
                                             detail(a));
                           }});
  }
  // Waits for the total number of entries in `heard`, not for that many new ones. The limit on
  // frames ends the wait when an answer does not come, and the comparison in the test then fails.
  void FramesUntil(size_t count) {
    for (int i = 0; i < 5'000'000 && heard.size() < count; ++i) engine.Frame(1.0 / 60);
  }
};

TEST_F(WebServices, AnswersAndDownloadsArriveAsEventsWithTheirUserData) {
  server.Put("/v.json", "{}");
  server.Put("/f.bin", std::string(3000, 'z'));
  web->AddWebRequest(server.Base() + "/v.json", std::string("check"));
  // Nothing was put under this path, so the request ends as a failure that still carries its user
  // data.
  web->AddWebRequest(server.Base() + "/missing", std::string("lost"));
  FramesUntil(2);
  // Two requests are under way at once and either may finish first, so the entries are sorted
  // before comparing.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"web failed:lost:", "web ok:check:{}"}));

  heard.clear();
  const auto file = dir.Path() / "f.part";
  download->AddDownload(file.string(), server.Base() + "/f.bin", 3000, std::string("one"));
  // The first download is finished before the second starts, since both write to the same file.
  FramesUntil(1);
  // The body has 3000 bytes and only 2999 are announced, so this download must fail. The 2 below
  // counts the success that is already in `heard`.
  download->AddDownload(file.string(), server.Base() + "/f.bin", 2999, std::string("over"));
  FramesUntil(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"download ok:one:3000", "download failed:over:"}));
}

}  // namespace
