// The resource-update road through the real start-up chain: the shipped content copied with its
// resource service in updatable mode, against a loopback HTTPS server with the test's certificate.
// What each start shows is the starting cash (StageBase row 1 `Reward`): 60 shipped, 4321 updated.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/crypto/digest.h"
#include "engine/engine.h"
#include "engine/http/tls_test_server.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/store/temp_dir.h"
#include "framework/core/content_root.h"
#include "framework/resource/version_list.h"
#include "game/app/application.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/frame/startup_failure.h"
#include "game/progress/global.h"
#include "game/ui/main_form_links.h"
#include "game/frame/update_procedures.h"

namespace game {
namespace {

// Each boot makes its own game state; what is left is the start-up verdict and the advert switches.
void ResetStartup() {
  StartupFailure::ResetForTests();
  AdBackendManager::ResetForTests();
  MainFormLinks::Reset();
}

namespace fs = std::filesystem;
using Json = engine::json::Json;

constexpr const char* kStageTable = "Assets/GameAssets/Configs/Tables/StageBase.txt";
constexpr int kShippedCash = 60;
constexpr int kUpdatedCash = 4321;

std::string ReadAll(const fs::path& file) {
  // Binary mode keeps the bytes exactly as stored; lengths and hashes are computed from this text,
  // so a changed line ending would alter them.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The shipped stage table with row 1's reward changed.
std::string StageTableWithReward(const std::string& shipped, int reward) {
  std::istringstream in(shipped);
  std::string out, line;
  while (std::getline(in, line)) {
    // Rows begin with an empty cell, so the id stands between the first two tabs. The closing tab
    // in the pattern keeps ids such as 10 or 12 from matching.
    if (line.rfind("\t1\t", 0) == 0) {
      std::vector<std::string> cells;
      std::stringstream row(line);
      for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
      // Index 0 is the empty cell before the first tab. If the row ever has fewer than nine cells,
      // at() throws and does not write past the end.
      cells.at(8) = std::to_string(reward);  // the Reward column
      line.clear();
      for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    }
    out += line + "\n";
  }
  return out;
}

struct StartResult {
  bool started = false;
  // Stays -1 when the game did not start, which matches neither the shipped nor the updated
  // amount.
  int cash = -1;
  bool overBudget = false;  // the road gave up at its budget
};

class UpdateRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = fw::ContentRoot();
    // Tests edit a private copy in the temporary folder, so the source tree's content is left as
    // it was.
    fs::copy(fs::path(LADLE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    Json boot = Json::parse(ReadAll(content / "Assets/GameAssets/Scenes/Boot.json"));
    SetResourceMode(boot);
    WriteAll(content / "Assets/GameAssets/Scenes/Boot.json", boot.dump(1));
    Configure([this](Json& c) {
      // The {0} is filled in by the code under test; Publish puts the answer under /Android/, so
      // that is the folder it has to become.
      c["BuildInfo"]["CheckVersionUrl"] = server.Base() + "/{0}/version.json";
      // Makes the server's own certificate the accepted root, without which the HTTPS connection
      // would be refused.
      c["UpdateCaFile"] = cert.PemFile();
    });
    updatedStage = StageTableWithReward(ReadAll(content / kStageTable), kUpdatedCash);
  }
  void TearDown() override {
    server.Stop();
    // The content root outlives a single test, so the value saved in SetUp is put back for
    // whatever runs next.
    fw::SetContentRoot(savedRoot_);
  }

  static void SetResourceMode(Json& node) {
    if (node.is_object()) {
      // The walk visits the whole tree, so the component is found at whatever depth the scene file
      // nests it.
      if (node.value("type", "") == "ResourceComponent") node["resourceMode"] = 2;
      for (auto& [k, v] : node.items()) SetResourceMode(v);
    } else if (node.is_array()) {
      for (auto& v : node) SetResourceMode(v);
    }
  }
  void Configure(const std::function<void(Json&)>& edit) {
    const fs::path file = content / "Assets/GameAssets/Configs/GameConfig.json";
    Json c = Json::parse(ReadAll(file));
    edit(c);
    WriteAll(file, c.dump(1));
  }

  // Puts a resource set on the server: its files, its list and the version answer naming it.
  // `tamper` may change the list text or the answer before they are served.
  void Publish(int version, const std::map<std::string, std::string>& files,
               const std::function<void(Json& list, Json& answer)>& tamper = nullptr) {
    Json list = {{"InternalResourceVersion", version}, {"InternalGameVersion", 1}, {"Resources", Json::array()}};
    for (const auto& [name, bytes] : files) {
      // Length and hash come from the real bytes, so a set passes the file checks unless `tamper`
      // changes these entries.
      list["Resources"].push_back({{"Name", name}, {"Length", bytes.size()}, {"SHA256", engine::Sha256Hex(bytes)}});
      server.Put("/res/" + name, bytes);
    }
    Json answer = {{"ForceUpdateGame", false}, {"LatestGameVersion", "1.0.0"}, {"InternalGameVersion", 1},
                   {"InternalResourceVersion", version}, {"UpdatePrefixUri", server.Base() + "/res"}};
    // Runs before the list becomes text. A changed list therefore still gets a matching length and
    // CRC, and the start fails at the deeper check the case is about, not at the list's checksum.
    if (tamper) tamper(list, answer);
    const std::string text = list.dump();
    const int crc = engine::Crc32Signed(text);
    // Fills in a figure only where `tamper` left none, so a deliberately wrong length or CRC
    // survives.
    auto setUnlessTampered = [&answer](const char* key, const Json& value) {
      if (!answer.contains(key)) answer[key] = value;
    };
    setUnlessTampered("VersionListLength", static_cast<int>(text.size()));
    setUnlessTampered("VersionListHashCode", crc);
    setUnlessTampered("VersionListCompressedLength", static_cast<int>(text.size()));
    setUnlessTampered("VersionListCompressedHashCode", crc);
    // Served under the name the answer gives, so a wrong CRC reaches the check of the list itself.
    const int named = answer["VersionListHashCode"].get<int>();
    // The CRC is signed, and the cast to unsigned makes a negative one print as plain hex: -1
    // gives ffffffff.
    server.Put(fmt::format("/res/ResourceVersion.{:08x}.json", static_cast<std::uint32_t>(named)), text);
    server.Put("/Android/version.json", answer.dump());
  }
  void PublishUpdate(int version = 2) { Publish(version, {{kStageTable, updatedStage}}); }

  // A start on the data folder, frames until the game runs (bounded: frames are cheap until then
  // and the road waits on the loopback server). `clock` replaces the wall clock when given.
  StartResult Start(std::function<std::int64_t()> clock = nullptr) {
    // Cleared before and after the run, so a verdict from an earlier start cannot decide this one
    // and this one leaves none behind.
    ResetStartup();
    ApplicationOptions o;
    o.contentRoot = content.string();
    o.dataDir = data.string();
    StartResult r;
    engine::LogCapture log;
    {
      // The application lives only in this block. The cash has to be read inside it, while the
      // booted game exists, and the block ends before the log is searched.
      Application app(o);
      // Has to be in place before Boot, so that no part of the road measures time with the real
      // clock.
      if (clock) app.Engine().utcSeconds = clock;
      if (app.Boot()) {
        r.started = app.RunUntilGameStarts(2'000'000);
        if (r.started) r.cash = Global::Instance().Cash();
      }
    }
    // The verdict comes from the log's wording; if that message changes, this must change with it
    // or the flag stays false.
    r.overBudget = log.Contains("the road took more than");
    ResetStartup();
    return r;
  }

  // The cache holds only checked files named by their hash, mode 0644, and no part file.
  void ExpectCleanCache() {
    const fs::path files = data / "ResourceCache" / "files";
    // No folder is fine: a start refused before any download has nothing to store.
    if (!fs::exists(files)) return;
    for (const auto& e : fs::directory_iterator(files)) {
      const std::string name = e.path().filename().string();
      // A SHA-256 written in hex is 64 characters, which also rules out a name with an ending
      // added.
      EXPECT_EQ(name.size(), 64u) << name;
      EXPECT_EQ(name.find(".part"), std::string::npos) << name;
      struct stat st {};
      ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
      // The mask drops the file-type bits that stat reports along with the permissions.
      EXPECT_EQ(st.st_mode & 0777, 0644u) << name;
    }
  }
  bool HasActiveSet() const { return fs::exists(data / "ResourceCache" / "active.json"); }
  int Fetched(const std::string& prefix) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum counts the requests that begin with the prefix.
    for (const std::string& p : server.Requests()) n += p.rfind(prefix, 0) == 0;
    return n;
  }

  // Order matters here: the paths and the certificate are built from `dir`, and the server from
  // `cert`. Destruction runs backwards, so the server goes before the certificate and the folder
  // goes last.
  testing_support::TempDir dir;
  fs::path content = dir.Path() / "content";
  // Kept between Start calls within a test, so a second Start acts as a later launch on the same
  // device.
  fs::path data = dir.Path() / "data";
  testing_support::TestCertificate cert{dir.Path() / "root.pem"};
  testing_support::TlsTestServer server{cert};
  std::string updatedStage;
  std::string savedRoot_;
};

TEST_F(UpdateRoad, AGoodUpdateIsUsedKeptOfflineAndNotFetchedAgain) {
  PublishUpdate();
  StartResult first = Start();
  ASSERT_TRUE(first.started);
  EXPECT_EQ(first.cash, kUpdatedCash);
  EXPECT_FALSE(first.overBudget);
  EXPECT_TRUE(HasActiveSet());
  ExpectCleanCache();

  // Counts the list and the files. The version answer lies under /Android/, so asking for it again
  // on the next start does not change this number.
  const int listFetches = Fetched("/res/");
  StartResult same = Start();
  EXPECT_EQ(same.cash, kUpdatedCash);
  EXPECT_EQ(Fetched("/res/"), listFetches) << "same version: nothing fetched";

  server.Stop();
  StartResult offline = Start();
  ASSERT_TRUE(offline.started);
  EXPECT_EQ(offline.cash, kUpdatedCash) << "a later offline start keeps the complete update";
  EXPECT_FALSE(offline.overBudget);
}

TEST_F(UpdateRoad, ServerDownOrHeldGoesOnWithTheShippedContentWithinTheBudget) {
  // Stopped before the first start, so there is neither an answer nor an earlier update to fall
  // back on.
  server.Stop();
  StartResult down = Start();
  ASSERT_TRUE(down.started);
  EXPECT_EQ(down.cash, kShippedCash);
  EXPECT_FALSE(down.overBudget);
}

TEST_F(UpdateRoad, AHeldAnswerEndsTheRoadAtTheBudget) {
  PublishUpdate();
  // The request is accepted but gets no answer, so the wait can end only through the budget, not
  // through a failed connection.
  server.Hold("/Android/version.json");
  // A clock that moves a second each time it is read stands in for the wait.
  StartResult held = Start([now = std::int64_t{1'000'000}]() mutable { return now++; });
  ASSERT_TRUE(held.started);
  EXPECT_EQ(held.cash, kShippedCash);
  EXPECT_TRUE(held.overBudget);
}

// One way to spoil a good update. The expected log text is checked as well as the cash, since the
// shipped amount alone would not show that the intended check refused it.
struct RefusedCase {
  const char* what;
  std::function<void(Json& list, Json& answer, std::string& stage)> tamper;
  const char* logged;  // the reason in the log
};

void SetListFigures(Json& answer, int length, int crc) {
  // The plain and compressed figures are kept equal; otherwise the check that nothing is
  // compressed would refuse the answer before the figure under test mattered.
  answer["VersionListLength"] = answer["VersionListCompressedLength"] = length;
  answer["VersionListHashCode"] = answer["VersionListCompressedHashCode"] = crc;
}

TEST_F(UpdateRoad, RefusedAnswersListsAndFilesLeaveTheShippedContent) {
  // In the http case substr(5) cuts "https" off this address, so host and port stay the same and
  // only the scheme differs. The two file length cases claim 5 bytes more or fewer than the real
  // size, which makes the body too short or larger than allowed.
  const std::string base = server.Base();
  const std::vector<RefusedCase> cases = {
      {"force update", [](Json&, Json& a, std::string&) { a["ForceUpdateGame"] = true; }, "asks for a new application"},
      {"http prefix", [base](Json&, Json& a, std::string&) { a["UpdatePrefixUri"] = "http" + base.substr(5) + "/res"; },
       "is not https on the version host"},
      {"foreign prefix", [](Json&, Json& a, std::string&) { a["UpdatePrefixUri"] = "https://example.com/res"; },
       "is not https on the version host"},
      {"list length wrong",
       [](Json& l, Json& a, std::string&) { SetListFigures(a, 10, engine::Crc32Signed(l.dump())); },
       "reply larger than 10 bytes"},
      {"list CRC wrong",
       [](Json& l, Json& a, std::string&) { SetListFigures(a, static_cast<int>(l.dump().size()), 12345); },
       "CRC-32 is not the listed one"},
      {"compressed figures", [](Json&, Json& a, std::string&) { a["VersionListCompressedLength"] = 1; },
       "nothing here is compressed"},
      {"file of wrong hash", [](Json& l, Json&, std::string&) { l["Resources"][0]["SHA256"] = std::string(64, 'a'); },
       "SHA-256 is not the listed one"},
      {"file short", [](Json& l, Json&, std::string& s) { l["Resources"][0]["Length"] = s.size() + 5; }, "got "},
      {"file long", [](Json& l, Json&, std::string& s) { l["Resources"][0]["Length"] = s.size() - 5; },
       "reply larger than"},
      {"another build's list", [](Json& l, Json&, std::string&) { l["InternalGameVersion"] = 2; },
       "made for game version 2"},
      {"version out of range", [](Json&, Json& a, std::string&) { a["InternalGameVersion"] = 2.0e27; },
       "is out of range"},
      {"file length out of range", [](Json& l, Json&, std::string&) { l["Resources"][0]["Length"] = 1.0e30; },
       "does not fit"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A set stored by an earlier case would count as a complete update, so each case begins with
    // no data folder.
    fs::remove_all(data);
    std::string stage = updatedStage;
    // The file map copies `stage` before the callback runs. Cases can use it to learn the size,
    // but changing it would not change what is served.
    Publish(3, {{kStageTable, stage}}, [&](Json& l, Json& a) { c.tamper(l, a, stage); });
    // Start has its own capture for the budget message; this outer one is for the refusal reason
    // and so must exist before Start is called.
    engine::LogCapture log;
    StartResult r = Start();
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.cash, kShippedCash);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(r.overBudget);
    EXPECT_FALSE(HasActiveSet());
    ExpectCleanCache();
  }
}

TEST_F(UpdateRoad, ABodyCutMidWayOrANotJsonAnswerIsRefused) {
  PublishUpdate();
  // Half the body arrives while the list names the full length, so the file never counts as
  // complete.
  server.Cut("/res/" + std::string(kStageTable), updatedStage.size() / 2);
  StartResult cut = Start();
  EXPECT_EQ(cut.cash, kShippedCash);
  EXPECT_FALSE(HasActiveSet());
  ExpectCleanCache();
  // The prefix matches the stage file but not the list, whose name starts with ResourceVersion, so
  // the count is of tries at this one file.
  EXPECT_EQ(Fetched("/res/Assets/"), 3) << "the first try and two retries";

  // The next part is about the answer alone, so it starts without leftovers from the cut download.
  fs::remove_all(data);
  server.Put("/Android/version.json", "<html>not json</html>");
  EXPECT_EQ(Start().cash, kShippedCash);
}

TEST_F(UpdateRoad, NamesOutsideTheAssetsAreRefusedAndNothingIsWrittenOutsideTheCache) {
  for (const char* name : {"../x.txt", "/etc/x.txt", "Assets/GameAssets/../../x.txt", "C:/x.txt", "a\\b.txt",
                           "Assets/GameAssets/x.so"}) {
    SCOPED_TRACE(name);
    fs::remove_all(data);
    // The good stage table travels in the same set. Cash staying at the shipped amount shows that
    // one bad name refuses the whole set, not just its own file.
    Publish(4, {{kStageTable, updatedStage}, {name, "payload"}});
    EXPECT_EQ(Start().cash, kShippedCash);
    EXPECT_FALSE(HasActiveSet());
    // The two places where "../x.txt" would land if joined to the content folder or to a folder
    // inside it.
    EXPECT_FALSE(fs::exists(dir.Path() / "x.txt"));
    EXPECT_FALSE(fs::exists(content / "x.txt"));
    // The name is refused before any request, so not even a download of x.so is tried; the stage
    // table lies under Configs and does not match this prefix.
    EXPECT_EQ(Fetched("/res/Assets/GameAssets/x"), 0);
  }
}

TEST_F(UpdateRoad, AChangedCachedFileIsNotUsed) {
  PublishUpdate();
  ASSERT_EQ(Start().cash, kUpdatedCash);
  // With no server the changed file cannot be fetched again, so the next start shows what the
  // cache check alone decides.
  server.Stop();
  const fs::path cached = data / "ResourceCache" / "files" / engine::Sha256Hex(updatedStage);
  ASSERT_TRUE(fs::exists(cached));
  // The reward 999 is neither the shipped nor the updated amount, so use of the changed file would
  // show at once.
  WriteAll(cached, StageTableWithReward(updatedStage, 999));
  EXPECT_EQ(Start().cash, kShippedCash) << "changed on disk: the shipped file";
  EXPECT_FALSE(fs::exists(cached)) << "the changed file is removed";
}

TEST_F(UpdateRoad, ASetOfAnotherBuildIsRemoved) {
  PublishUpdate();
  ASSERT_EQ(Start().cash, kUpdatedCash);
  server.Stop();
  // The cached set was made for game version 1; raising the installed build to 2 makes it foreign
  // without touching the cache.
  Configure([](Json& c) { c["BuildInfo"]["InternalGameVersion"] = 2; });
  EXPECT_EQ(Start().cash, kShippedCash);
  EXPECT_FALSE(HasActiveSet());
}

TEST_F(UpdateRoad, AnUntrustedCertificateIsRefused) {
  PublishUpdate();
  testing_support::TestCertificate stranger{dir.Path() / "stranger.pem"};
  // The server still presents its own certificate, but the configured root is now a different one,
  // so the connection is refused before the version answer is read.
  Configure([&](Json& c) { c["UpdateCaFile"] = stranger.PemFile(); });
  EXPECT_EQ(Start().cash, kShippedCash);
  EXPECT_FALSE(HasActiveSet());
}

TEST(UpdateRoadText, ByteSizesAndNames) {
  EXPECT_EQ(GetByteLengthString(0), "0 Bytes");
  // The unit changes at exactly 1024, and from there two decimals are shown: 1536 / 1024 = 1.50.
  EXPECT_EQ(GetByteLengthString(1023), "1023 Bytes");
  EXPECT_EQ(GetByteLengthString(1024), "1.00 KB");
  EXPECT_EQ(GetByteLengthString(1536), "1.50 KB");
  EXPECT_EQ(GetByteLengthString(5ll << 20), "5.00 MB");
  // Close to the top of a signed 64-bit count: 2^62 / 2^60 = 4, so the units have to reach EB.
  EXPECT_EQ(GetByteLengthString(std::int64_t{1} << 62), "4.00 EB");
  // Each name breaks a rule: steps upwards, an absolute or drive path, a backslash, a refused
  // ending, no file name, an empty folder name or a control character.
  for (const char* bad : {"../x", "/etc/x", "Assets/GameAssets/../../x", "C:/x", "a\\b", "x.so",
                          "Assets/GameAssets/x.so", "Assets/GameAssets/", "Assets/GameAssets//x.txt",
                          "Assets/GameAssets/a\x01.txt"})
    EXPECT_FALSE(fw::IsUpdatableAssetName(bad)) << bad;
  // The accepted names lie under Assets/GameAssets/ and end in .txt, .json or .ogg.
  for (const char* good : {"Assets/GameAssets/Configs/Tables/StageBase.txt", "Assets/GameAssets/UI/a.json",
                           "Assets/GameAssets/Sounds/b.ogg"})
    EXPECT_TRUE(fw::IsUpdatableAssetName(good)) << good;
}

}  // namespace
}  // namespace game
