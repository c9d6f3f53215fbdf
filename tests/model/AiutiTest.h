#pragma once
// Small helpers shared by the model tests.
#include "ModEncoding.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

// A private folder removed at the end of the test.
class CartellaTemporanea {
public:
    CartellaTemporanea() {
        static std::atomic<int> nProgressivo{0};
        m_percorso =
            std::filesystem::temp_directory_path() /
            ("quivaro-model-" + std::to_string(::getpid()) + "-" + std::to_string(nProgressivo++));
        std::filesystem::create_directories(m_percorso);
    }
    ~CartellaTemporanea() {
        std::error_code ec;
        std::filesystem::remove_all(m_percorso, ec);
    }
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    const std::filesystem::path& Percorso() const { return m_percorso; }
    std::filesystem::path operator/(std::string_view sNome) const { return m_percorso / sNome; }

private:
    std::filesystem::path m_percorso;
};

inline std::string LeggiBytes(const std::filesystem::path& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void ScriviBytes(const std::filesystem::path& percorso, std::string_view sDati) {
    std::ofstream f(percorso, std::ios::binary);
    f.write(sDati.data(), static_cast<std::streamsize>(sDati.size()));
}

// Bank text from clear lines: text lines get scrambled as a prepared bank
// has them, every line ends with sFine.
inline std::string Banca(std::initializer_list<std::string_view> righe,
                         std::string_view sFine = "\r\n") {
    std::string s;
    for (const auto r : righe) {
        if (r.starts_with("QD:") || r.starts_with("NO:") || r.starts_with("R")) {
            s += std::string(r.substr(0, 3)) + CodificaTesto(r.substr(3));
        } else {
            s += r;
        }
        s += sFine;
    }
    return s;
}
