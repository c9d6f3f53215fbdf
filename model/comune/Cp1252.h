#pragma once
// Conversion between the Windows-1252 bytes of the model and UTF-8, built on
// iconv. The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become U+0081 ... U+009D and back; characters without a
// Windows-1252 code become '?'.
#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view sBytes);
std::string Utf8ToCp1252(std::string_view sUtf8);

// Lower case of Windows-1252 text: ASCII letters and the accented letters.
unsigned char MinuscolaCp1252(unsigned char b) noexcept;
std::string MinuscoleCp1252(std::string_view sBytes);
