// Fuzz target: the progress store's file parser. Any bytes must either be refused or give values
// that write back to a file reading as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::string_view kHeader = "burger-counter-store 1\n";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = stage::detail::decode_store_text(kHeader, text);
  if (!values) return 0;
  const auto again =
      stage::detail::decode_store_text(kHeader, stage::detail::encode_store_text(kHeader, *values));
  if (!again || *again != *values) std::abort();  // a file we wrote must read back the same
  return 0;
}
