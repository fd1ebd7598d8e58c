#pragma once
// The bytes a record decoder reads from module data: the first bytes of the data, missing bytes
// read as 0; nothing past `count` is read (none when `data` is null).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

template <std::size_t N>
std::array<std::uint8_t, N> RecordBytes(const std::uint8_t* data, int count) {
  std::array<std::uint8_t, N> bytes{};
  if (data && count > 0) std::copy_n(data, std::min<std::size_t>(N, static_cast<std::size_t>(count)), bytes.begin());
  return bytes;
}

// The same for a record whose length is known only at run time.
inline std::vector<std::uint8_t> RecordBytes(const std::uint8_t* data, int count, int length) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(length, 0)), 0);
  if (data && count > 0) std::copy_n(data, std::min(bytes.size(), static_cast<std::size_t>(count)), bytes.begin());
  return bytes;
}
