#pragma once
// Scrambling of question texts: five alphabet characters carry three bytes.
// Texts are Windows-1252 bytes held in std::string.
#include <string>
#include <string_view>

// The 32-character scramble alphabet; banks must be prepared with it.
extern const std::string_view kAlfabetoCodifica;

std::string CodificaTesto(std::string_view sTesto);
// A group that does not stand for three bytes decodes to "???".
std::string DecodificaTesto(std::string_view sTesto);
// True when every five-character group (after removing "-") stands for three
// bytes; a trailing rest of one to four characters is ignored, as in decoding.
bool TestoCodificatoValido(std::string_view sTesto);
