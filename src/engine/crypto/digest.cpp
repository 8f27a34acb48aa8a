/*
 * Computes SHA-256 text and CRC-32 numbers over memory, and SHA-256 over files too. Both SHA-256
 * functions feed one small wrapper that remembers failure, so errors are checked once, when the
 * text is made.
 */
#include "engine/crypto/digest.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <memory>

namespace engine {

namespace {

// `ctx` must be declared before `ok`, whose initialiser uses it. Once `ok` is false, further Add
// calls do nothing and Hex returns none.
struct Sha256 {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
  bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) == 1;

  void Add(const char* data, size_t size) { ok = ok && EVP_DigestUpdate(ctx.get(), data, size) == 1; }
  // Finishes the digest, so call it once, after the last Add.
  std::optional<std::string> Hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (!ok || EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
      out += kHex[digest[i] >> 4];
      out += kHex[digest[i] & 0xF];
    }
    return out;
  }
};

}  // namespace

// A failure inside OpenSSL gives an empty string.
std::string Sha256Hex(std::string_view data) {
  Sha256 sha;
  sha.Add(data.data(), data.size());
  return sha.Hex().value_or("");
}

std::optional<std::string> Sha256FileHex(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Sha256 sha;
  std::array<char, 64 * 1024> buffer{};
  // The last read usually comes up short and ends the loop, yet gcount still reports its bytes, so
  // the tail is hashed.
  while (in) {
    in.read(buffer.data(), buffer.size());
    sha.Add(buffer.data(), static_cast<size_t>(in.gcount()));
  }
  // Stopping for a reason other than the end of the file is a read error.
  if (!in.eof()) return std::nullopt;
  return sha.Hex();
}

std::uint32_t Crc32(std::string_view data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most a uInt per call.
  while (!data.empty()) {
    const uInt chunk = static_cast<uInt>(std::min<size_t>(data.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), chunk);
    data.remove_prefix(chunk);
  }
  return static_cast<std::uint32_t>(crc);
}

// For example, 0xFFFFFFFF becomes -1.
std::int32_t Crc32Signed(std::string_view data) { return static_cast<std::int32_t>(Crc32(data)); }

}  // namespace engine
