/*
 * Quotes UTF-8 text as a JSON string literal byte by byte, leaving multibyte sequences as they
 * are.
 */
#include "Json.h"

#include <cstdio>

std::string StringaJson(std::string_view sUtf8) {
    std::string s;
    s.reserve(sUtf8.size() + 2);
    s.push_back('"');
    for (const char ch : sUtf8) {
        switch (ch) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(ch));
                s += buf;
            } else {
                s.push_back(ch);
            }
        }
    }
    s.push_back('"');
    return s;
}
