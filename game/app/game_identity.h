// The names the game gives the platform: the window's title, the user data folder and the first
// line of the progress file. Players' progress files start with kStoreHeader, so it never
// changes without a way to read the old files.
#pragma once

#include <string_view>

inline constexpr std::string_view kWindowTitle = "Burger Counter";
inline constexpr std::string_view kDataFolderName = "burger-counter";
inline constexpr std::string_view kStoreFileName = "progress.store";
inline constexpr std::string_view kStoreHeader = "burger-counter-store 1";
