#pragma once
// Conversion between the Windows-1252 bytes of the model and UTF-8, built on
// iconv. Bytes that Windows-1252 leaves undefined become U+FFFD; characters
// without a Windows-1252 code become '?'.
#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view sBytes);
std::string Utf8ToCp1252(std::string_view sUtf8);

// Lower case of Windows-1252 text: ASCII letters and the accented letters.
unsigned char MinuscolaCp1252(unsigned char b) noexcept;
std::string MinuscoleCp1252(std::string_view sBytes);
