/*
 * Exercises the data table service through its public calls: name splitting, loads through a
 * reader, loads from text, typed lookups, and the reader that serves files below a root directory.
 * The asynchronous tests share one path: LoadDataTable asks the injected reader, the reader posts
 * its answer on a queue, and Drain runs that answer, after which the load handler appends to
 * results. Nothing arrives until a test drains, so the state between request and answer can be
 * checked. LoadFromText needs no reader and reports its outcome directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/store/temp_dir.h"
#include "framework/data_table/data_table_service.h"
#include "framework/data_table/test_rows.h"

namespace fw {
namespace {

using testing::TBSample;

// A reader that serves texts from memory, answering on the next drain of the queue.
struct MemoryFiles {
  engine::MainThreadQueue queue;
  std::map<std::string, std::string> files;
  TextReader Reader() {
    // The returned reader keeps a raw pointer to this object, so the object must stay in place for
    // as long as the reader or a posted answer can run.
    return [this](const std::string& path, TextReadDone done) {
      // The path is copied into the job because the caller's string may be gone by the drain. The
      // map is searched only then, so a file added after the request is still found.
      queue.Post([this, path, done = std::move(done)] {
        auto it = files.find(path);
        if (it == files.end()) done({false, {}, "cannot open '" + path + "'"});
        else done({true, it->second, {}});
      });
    };
  }
};

struct TableService : ::testing::Test {
  DataTableService service;
  MemoryFiles files;
  std::vector<DataTableLoadResult> results;
  void SetUp() override {
    service.RegisterRowType<TBSample>();
    service.SetTextReader(files.Reader());
    service.SetLoadHandler([this](const DataTableLoadResult& r) { results.push_back(r); });
  }
};

TEST(DataTableNames, SplitRules) {
  EXPECT_EQ(SplitDataTableName("Words"), (DataTableKey{"Words", ""}));
  EXPECT_EQ(SplitDataTableName("Words_Extra"), (DataTableKey{"Words", "Extra"}));
  // A second underscore gives no key at all; the rest is not folded into the second part.
  EXPECT_FALSE(SplitDataTableName("Words_A_B"));
  EXPECT_FALSE(SplitDataTableName(""));
}

TEST_F(TableService, LoadCompletesOnALaterDrainWithUserData) {
  files.files["T/Sample.txt"] = "#\thead\n\t1\ta\t0.5\t2\n\t2\tb\t1\t3\n";
  // Only the address matters: it goes through the load as user data and must come back unchanged.
  int owner = 0;
  ASSERT_TRUE(service.LoadDataTable("Sample", "T/Sample.txt", &owner));
  EXPECT_TRUE(service.HasDataTable("Sample")) << "the table exists from the request on";
  EXPECT_TRUE(results.empty()) << "never completes inside the request";
  files.queue.Drain();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[0].tableName, "Sample");
  EXPECT_EQ(results[0].assetPath, "T/Sample.txt");
  EXPECT_EQ(results[0].userData, &owner);
  EXPECT_EQ(service.GetDataTable<TBSample>()->Count(), 2u);
}

TEST_F(TableService, MissingFileFails) {
  engine::LogCapture log;
  // The request itself is accepted, since the reader finds out that the file is absent only during
  // the drain.
  ASSERT_TRUE(service.LoadDataTable("Sample", "T/None.txt", nullptr));
  files.queue.Drain();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_TRUE(log.Contains("T/None.txt"));
}

TEST_F(TableService, NamesThatMakeNoTable) {
  // An empty name, a name with two underscores and a row type that was not registered are each
  // refused at the request.
  for (const char* name : {"", "Sample_A_B", "Unknown"}) {
    EXPECT_FALSE(service.LoadDataTable(name, "T/x.txt", nullptr)) << name;
  }
  // Draining shows that the refused requests left no read behind that could still report.
  files.queue.Drain();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(service.TableCount(), 0u);
}

TEST_F(TableService, NamedTableLivesBesideTheUnnamedOne) {
  EXPECT_TRUE(service.LoadFromText("Sample", "\t1\ta\t0\t0\n"));
  EXPECT_TRUE(service.LoadFromText("Sample_Extra", "\t5\te\t0\t0\n\t6\tf\t0\t0\n"));
  EXPECT_EQ(service.GetDataTable<TBSample>()->Count(), 1u);
  ASSERT_NE(service.GetDataTable<TBSample>("Extra"), nullptr);
  EXPECT_EQ(service.GetDataTable<TBSample>("Extra")->Count(), 2u);
  EXPECT_EQ(service.GetDataTable<TBSample>("Extra")->FullName(), "Sample_Extra");
  // Refused although its Id 2 is new: the name decides, not the rows.
  EXPECT_FALSE(service.LoadFromText("Sample", "\t2\tb\t0\t0\n")) << "a table is made once";
}

TEST_F(TableService, LookupsKeepFileOrder) {
  // The Ids 30, 10, 20 are in neither rising nor falling order, so any sorting by Id would show up
  // below.
  ASSERT_TRUE(service.LoadFromText("Sample", "\t30\ta\t0\t1\n\t10\tb\t0\t2\n\t20\tc\t0\t1\n"));
  const DataTable<TBSample>& t = *service.GetDataTable<TBSample>();
  EXPECT_EQ(t.GetRow(10)->Label, "b");
  EXPECT_EQ(t.GetRow(99), nullptr);
  std::vector<int32_t> ids;
  for (const TBSample& r : t.GetAllRows()) ids.push_back(r.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{30, 10, 20}));
  auto ones = t.GetRows([](const TBSample& r) { return r.Count == 1; });
  ASSERT_EQ(ones.size(), 2u);
  EXPECT_EQ(ones[0]->Id, 30);
  EXPECT_EQ(ones[1]->Id, 20);
  // Rows 30 and 20 both match; the first in file order wins.
  EXPECT_EQ(t.FindRow([](const TBSample& r) { return r.Count == 1; })->Id, 30);
}

TEST_F(TableService, ReadEndingAfterTheServiceIsGoneDoesNothing) {
  files.files["T/Sample.txt"] = "\t1\ta\t0\t0\n";
  {
    // Destroyed with its read still queued. The reader's captures point to the fixture's files,
    // which live on, so the queued job itself can still run.
    DataTableService shortLived;
    shortLived.RegisterRowType<TBSample>();
    shortLived.SetTextReader(files.Reader());
    shortLived.SetLoadHandler([this](const DataTableLoadResult& r) { results.push_back(r); });
    ASSERT_TRUE(shortLived.LoadDataTable("Sample", "T/Sample.txt", nullptr));
  }
  files.queue.Drain();
  EXPECT_TRUE(results.empty());
}

TEST(ContentTextReader, ReadsUnderTheRootOnALaterDrainAndRefusesEscapes) {
  testing_support::TempDir temp;
  const std::filesystem::path& root = temp.Path();
  std::filesystem::create_directories(root / "Assets");
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // anything reads it.
  std::ofstream(root / "Assets" / "a.txt") << "hello";
  engine::MainThreadQueue queue;
  TextReader reader = MakeContentTextReader(root, DeferTo(queue));
  std::vector<TextReadResult> got;
  // One readable file, one path that climbs out, one absolute path and one missing file. Answers
  // come in request order, which the indexes below rely on.
  for (const char* path : {"Assets/a.txt", "Assets/../../etc/passwd", "/etc/passwd", "Assets/none.txt"})
    reader(path, [&](TextReadResult r) { got.push_back(std::move(r)); });
  EXPECT_TRUE(got.empty());
  queue.Drain();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_TRUE(got[0].ok);
  EXPECT_EQ(got[0].text, "hello");
  EXPECT_FALSE(got[1].ok);
  EXPECT_NE(got[1].error.find("refused"), std::string::npos);
  EXPECT_FALSE(got[2].ok);
  EXPECT_FALSE(got[3].ok);
}

}  // namespace
}  // namespace fw
