// Engine-internal: the text of a store file, so that its parser can be exercised on its own (the
// fuzz targets and their replay tests). `header_line` is the file's first line with its newline.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace stage::detail {

using StoreValues = std::map<std::string, int, std::less<>>;

// The values of a well-formed file, or nullopt when anything about it is off.
std::optional<StoreValues> decode_store_text(std::string_view header_line, std::string_view text);
// The file's text for `values` (keys must be valid): header, sorted KEY=VALUE lines, checksum.
std::string encode_store_text(std::string_view header_line, const StoreValues& values);

}  // namespace stage::detail
