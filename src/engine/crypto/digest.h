#pragma once
// Checksums of downloaded data: SHA-256 (OpenSSL) to trust a file, CRC-32 (zlib) as a list's
// short check value.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Lower-case hex, 64 characters.
std::string Sha256Hex(std::string_view data);
// Of a file's bytes; none when it cannot be read.
std::optional<std::string> Sha256FileHex(const std::filesystem::path& file);

std::uint32_t Crc32(std::string_view data);
// The same bits read as a signed 32-bit int, as version records carry it.
std::int32_t Crc32Signed(std::string_view data);

}  // namespace engine
