/*
 * Compares hash results with fixed expected values and checks the atomic file writer by what it
 * leaves on disk, each test in a temporary folder of its own.
 */
#include "engine/crypto/digest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/store/atomic_file.h"
#include "engine/store/temp_dir.h"

namespace {

TEST(Digest, KnownValues) {
  EXPECT_EQ(engine::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(engine::Crc32("123456789"), 0xCBF43926u);
  // The top bit is set, so the same 32 bits read as signed are negative: 3421780262 - 4294967296 =
  // -873187034.
  EXPECT_EQ(engine::Crc32Signed("123456789"), static_cast<std::int32_t>(0xCBF43926u));
  testing_support::TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is hashed.
  std::ofstream(dir.File("f")) << "abc";
  EXPECT_EQ(engine::Sha256FileHex(dir.File("f")), engine::Sha256Hex("abc"));
  EXPECT_EQ(engine::Sha256FileHex(dir.File("none")), std::nullopt);
}

TEST(AtomicFile, ReplacesWholeWithMode0644AndLeavesNoTemporary) {
  testing_support::TempDir dir;
  const auto target = dir.Path() / "list.json";
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomic(target, "one", error)) << error;
  ASSERT_TRUE(engine::WriteFileAtomic(target, "two", error)) << error;
  std::ifstream in(target);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "two");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(engine::WriteFileAtomic(dir.Path() / "no" / "such" / "x", "x", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
