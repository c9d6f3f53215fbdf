#pragma once
// What the bindings of the core share: bytes and texts across the border,
// and the loaded bank every screen hands to the core.
#include "Cp1252.h"
#include "cDocumento.h"

#include <emscripten/val.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using emscripten::val;

inline val Byte(std::string_view s) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(s.size(),
                                            reinterpret_cast<const unsigned char*>(s.data())));
}

// Texts of the core (Windows-1252) for the screen.
inline std::string Schermo(std::string_view s) {
    return Cp1252ToUtf8(s);
}

inline val Oggetto() {
    return val::object();
}

inline val Elenco(const std::vector<val>& elementi) {
    val a = val::array();
    for (std::size_t i = 0; i < elementi.size(); ++i) {
        a.set(i, elementi[i]);
    }
    return a;
}

class Banca {
public:
    explicit Banca(const std::string& sDati) : m_sDati(sDati) {
        m_doc.LoadFromBytes(m_sDati);
        m_elenco.LoadArgomentiFromBytes(m_sDati);
    }

    const std::string& Dati() const noexcept { return m_sDati; }
    const cDocumento& Documento() const noexcept { return m_doc; }

    int numeroQuesiti() const { return m_doc.Quesiti()->Count(); }
    int numeroRisposte() const { return m_doc.NumRisposte(); }
    int ultimoCodice() const {
        int n = 0;
        for (const QuesitoPtr& q : *m_doc.Quesiti()) {
            n = std::max(n, q->Codice);
        }
        return n;
    }

    // The set-up screen's list: the first run of topics, with their questions.
    val argomenti() const {
        std::vector<val> righe;
        std::int32_t n = 0;
        for (const ArgomentoPtr& a : *m_elenco.Argomenti()) {
            ++n;
            const ArgomentoPtr inBanca = m_doc.Argomenti()->SafeItem(n);
            val r = Oggetto();
            r.set("numero", n);
            r.set("nome", Schermo(a->Descrizione));
            r.set("quesiti", inBanca ? m_doc.Quesiti()->FilterByArgomento(inBanca)->Count() : 0);
            righe.push_back(r);
        }
        return Elenco(righe);
    }

private:
    std::string m_sDati;
    cDocumento m_doc;
    cDocumento m_elenco;
};
