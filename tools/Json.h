#pragma once
// JSON text of the bank tool's show command.
#include <string>
#include <string_view>

// A JSON string literal, quotes included, of UTF-8 text.
std::string StringaJson(std::string_view sUtf8);
