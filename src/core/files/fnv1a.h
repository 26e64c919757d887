// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FNV-1a over 64 bits: what the program's files use to tell a text or a file's
// bytes apart (a fingerprint, not a protection). Fed piece by piece, or at once.
#include <cstdint>
#include <string_view>

namespace varnelio {

class Fnv1a {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      h_ ^= static_cast<unsigned char>(c);
      h_ *= 1099511628211ull;
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

inline std::uint64_t fnv1a(std::string_view bytes) {
  Fnv1a h;
  h.add(bytes);
  return h.value();
}

}  // namespace varnelio
