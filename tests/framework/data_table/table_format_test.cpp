/*
 * Pins down the text format of data tables with two parameterised tests over one row type. The
 * first passes each text to LoadFromText and compares the outcome and the stored rows; the second
 * sends texts through a reader and a queue and checks that the failure reaches both the load
 * handler and the log with its line, column and field name. In both, a bad row ends the read while
 * the rows before it stay in the table. Each case builds its own service, so cases share no
 * tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "framework/data_table/data_table_service.h"
#include "framework/data_table/test_rows.h"

namespace fw {
namespace {

using testing::TBSample;

// Mirrors the fields of TBSample in their parse order, so that cases can be written as plain brace
// lists.
struct Expected {
  int32_t id;
  std::string label;
  float ratio;
  int32_t count;
};

struct FormatCase {
  const char* what;
  std::string text;
  bool ok;
  // Rows that must be in the table afterwards, in file order. They are compared even when ok is
  // false, because a failed read keeps what came before the bad line.
  std::vector<Expected> rows;
};

class TableFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TableFormat, ReadsAsExpected) {
  const FormatCase& c = GetParam();
  DataTableService service;
  service.RegisterRowType<TBSample>();
  DataTableReadResult result = service.LoadFromText("Sample", c.text, "sample.txt");
  EXPECT_EQ(result.ok, c.ok) << c.what << ": " << result.error;
  const DataTable<TBSample>* table = service.GetDataTable<TBSample>();
  // The table must exist even after a failed read. The check is fatal because the lines below
  // dereference the pointer.
  ASSERT_NE(table, nullptr);
  // Fatal as well, since the loop indexes the table by the length of the expected list.
  ASSERT_EQ(table->Count(), c.rows.size()) << c.what;
  for (size_t i = 0; i < c.rows.size(); ++i) {
    const TBSample& row = table->GetAllRows()[i];
    EXPECT_EQ(row.Id, c.rows[i].id) << c.what;
    EXPECT_EQ(row.Label, c.rows[i].label) << c.what;
    EXPECT_FLOAT_EQ(row.Ratio, c.rows[i].ratio) << c.what;
    EXPECT_EQ(row.Count, c.rows[i].count) << c.what;
    // Compares addresses: the lookup by Id must give the very object held in the row list, not a
    // copy.
    EXPECT_EQ(table->GetRow(row.Id), &row) << c.what;
  }
}

// Both lines start with # and are skipped, so the names and types in them have no effect on
// parsing.
const std::string kHead = "#\tId\tLabel\tRatio\tCount\n#\tint\tstring\tfloat\tint\n";

// Field 0 is what stands before the first TAB, and Id is field 1. A line is a comment only if # is
// its very first character, so a blank or a quote before it makes a row. Quotes are stripped
// repeatedly at both ends: ""abc"" gives abc, while a"b keeps its quote. The value 3000000000
// fails because a 32-bit int ends at 2147483647. With Ids 1, 2, 1, 3 the read stops at the second
// 1, so 1 and 2 are kept and 3 is not reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableFormat,
    ::testing::Values(
        FormatCase{"header lines and TAB-led data lines", kHead + "\t1\ta\t0.5\t3\n\t2\tb\t1\t4\n", true,
                   {{1, "a", 0.5f, 3}, {2, "b", 1, 4}}},
        FormatCase{"comment between data lines", "\t1\ta\t0\t0\n# note\n\t2\tb\t0\t0", true,
                   {{1, "a", 0, 0}, {2, "b", 0, 0}}},
        FormatCase{"LF, CR LF and CR alone", "\t1\ta\t0\t0\r\n\t2\tb\t0\t0\r\t3\tc\t0\t0\n", true,
                   {{1, "a", 0, 0}, {2, "b", 0, 0}, {3, "c", 0, 0}}},
        FormatCase{"empty lines anywhere", "\n\n\t1\ta\t0\t0\r\n\r\n\n\t2\tb\t0\t0\n\n", true,
                   {{1, "a", 0, 0}, {2, "b", 0, 0}}},
        FormatCase{"# after a blank is a row", " #\t1\ta\t0\t0\n", true, {{1, "a", 0, 0}}},
        FormatCase{"# after a quote is a row", "\"#\"\t1\ta\t0\t0\n", true, {{1, "a", 0, 0}}},
        FormatCase{"# later in the line is text", "\t1\ta#b\t0\t0\n", true, {{1, "a#b", 0, 0}}},
        FormatCase{"field 0 holds anything", "junk here\t7\tx\t0\t0\n", true, {{7, "x", 0, 0}}},
        FormatCase{"quotes stripped at both ends", "\t\"1\"\t\"\"abc\"\"\t\"0.25\"\t\"2\"\n", true,
                   {{1, "abc", 0.25f, 2}}},
        FormatCase{"quotes inside stay, no escapes", "\t1\ta\"b\\tc\t0\t0\n", true, {{1, "a\"b\\tc", 0, 0}}},
        FormatCase{"blanks kept in text, trimmed in numbers", "\t 12 \t abc \t 1.5 \t +3\n", true,
                   {{12, " abc ", 1.5f, 3}}},
        FormatCase{"empty text field", "\t1\t\t0\t0\n", true, {{1, "", 0, 0}}},
        FormatCase{"extra fields ignored", "\t1\ta\t0\t0\textra\tmore\n", true, {{1, "a", 0, 0}}},
        FormatCase{"float forms", "\t1\ta\t-2.5e-1\t-4\n\t2\tb\t.5\t0\n\t3\tc\t7\t0\n", true,
                   {{1, "a", -0.25f, -4}, {2, "b", 0.5f, 0}, {3, "c", 7, 0}}},
        FormatCase{"byte-order mark skipped", "\xEF\xBB\xBF#\thead\n\t1\ta\t0\t0\n", true, {{1, "a", 0, 0}}},
        FormatCase{"mark before a data line", "\xEF\xBB\xBF\t1\ta\t0\t0\n", true, {{1, "a", 0, 0}}},
        FormatCase{"one field too few fails", "\t1\ta\t0\t0\n\t2\tb\t0\n\t3\tc\t0\t0\n", false, {{1, "a", 0, 0}}},
        FormatCase{"empty int fails", "\t1\ta\t0\t0\n\t2\tb\t0\t\n", false, {{1, "a", 0, 0}}},
        FormatCase{"blank-only line is a row and fails", "\t1\ta\t0\t0\n   \n\t2\tb\t0\t0\n", false,
                   {{1, "a", 0, 0}}},
        FormatCase{"TAB-only line fails", "\t1\ta\t0\t0\n\t\t\t\t\n", false, {{1, "a", 0, 0}}},
        FormatCase{"decimal comma is not a float", "\t1\ta\t0,5\t0\n", false, {}},
        FormatCase{"int with fraction fails", "\t1\ta\t0\t1.0\n", false, {}},
        FormatCase{"int out of range fails", "\t1\ta\t0\t3000000000\n", false, {}},
        FormatCase{"two signs fail", "\t1\ta\t0\t+-3\n", false, {}},
        FormatCase{"duplicate Id stops at the second", "\t1\ta\t0\t0\n\t2\tb\t0\t0\n\t1\tc\t0\t0\n\t3\td\t0\t0\n",
                   false, {{1, "a", 0, 0}, {2, "b", 0, 0}}},
        FormatCase{"empty text", "", true, {}}));

struct BadRowCase {
  const char* what;
  std::string text;
  std::string logged;  // what the error line must name
};

class TableBadRow : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(TableBadRow, FailsKeepsEarlierRowsRaisesTheFailureAndLogsWhere) {
  const BadRowCase& c = GetParam();
  engine::LogCapture log;
  engine::MainThreadQueue queue;
  DataTableService service;
  service.RegisterRowType<TBSample>();
  // Ignores the path and serves the case's text, so the table path matters only for the log check
  // below.
  service.SetTextReader([&](const std::string&, TextReadDone done) {
    // The case is captured by reference, which holds because the parameter outlives the test body;
    // done is moved in because the answer runs after this call has returned.
    queue.Post([&c, done = std::move(done)] { done({true, c.text, {}}); });
  });
  std::vector<DataTableLoadResult> results;
  service.SetLoadHandler([&](const DataTableLoadResult& r) { results.push_back(r); });
  int owner = 0;
  ASSERT_TRUE(service.LoadDataTable("Sample", "Tables/Sample.txt", &owner));
  queue.Drain();
  // One request gives one result, even where good rows follow the bad one.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].success);
  EXPECT_EQ(results[0].userData, &owner);
  EXPECT_NE(results[0].errorMessage.find(c.logged), std::string::npos) << results[0].errorMessage;
  EXPECT_TRUE(log.Contains("Tables/Sample.txt")) << c.what;
  EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  const DataTable<TBSample>* table = service.GetDataTable<TBSample>();
  ASSERT_NE(table, nullptr);
  // Each case has exactly one good row, with Id 1, before the bad one.
  EXPECT_EQ(table->Count(), 1u) << c.what;
  EXPECT_TRUE(table->HasRow(1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableBadRow,
    ::testing::Values(BadRowCase{"missing field", "#h\n\t1\ta\t0\t0\n\t2\tb\t0\n", "line 3, column 4 'Count': missing field"},
                      BadRowCase{"empty int", "\t1\ta\t0\t0\n\n\t2\tb\t0\t\n", "line 3, column 4 'Count': not an integer"},
                      BadRowCase{"bad float", "\t1\ta\t0\t0\n\t2\tb\tx\t1\n", "line 2, column 3 'Ratio': not a number"},
                      BadRowCase{"duplicate id", "\t1\ta\t0\t0\r\n\t1\tb\t0\t0\r\n\t2\tc\t0\t0\r\n", "line 2, column 1 'Id': duplicate Id 1"}));

}  // namespace
}  // namespace fw
