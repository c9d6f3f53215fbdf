/*
 * Writes XML into the caller's QByteArray. A start tag is left open, which m_bInizioAperto tracks,
 * so attributes can still be appended to it. The next element, the next text or the end tag closes
 * it. m_aperti is a stack of open element names that gives each end tag its name; an empty element
 * is never pushed onto it. Testo escapes and UTF-8 encodes text and attribute values in a single
 * pass.
 */
#include "ScrittoreXml.h"

#include <QString>

#include <algorithm>
#include <type_traits>

// Ends a pending start tag with "/>" for an empty element or ">" otherwise, and does nothing when
// no tag is open.
void ScrittoreXml::ChiudiInizio() {
    if (m_bInizioAperto) {
        if (m_bVuoto) {
            m_pDati->append("/>", 2);
        } else {
            m_pDati->append('>');
        }
        m_bInizioAperto = false;
    }
}

// Names are ASCII, whatever view they come in.
void ScrittoreXml::Nome(QAnyStringView nome, std::string* pCopia) {
    // A UTF-16 view has each code unit cut to one byte, so only ASCII names come through intact;
    // other views are copied byte for byte. The copy kept for the end tag is taken from the bytes
    // just written, so both tags hold the same bytes.
    const qsizetype nInizio = m_pDati->size();
    nome.visit([this](auto v) {
        using Vista = decltype(v);
        if constexpr (std::is_same_v<Vista, QStringView>) {
            for (const QChar c : v) {
                m_pDati->append(static_cast<char>(c.unicode()));
            }
        } else {
            m_pDati->append(reinterpret_cast<const char*>(v.data()), v.size());
        }
    });
    if (pCopia) {
        pCopia->assign(m_pDati->constData() + nInizio,
                       static_cast<std::size_t>(m_pDati->size() - nInizio));
    }
}

void ScrittoreXml::writeStartElement(QAnyStringView nome) {
    ChiudiInizio();
    m_pDati->append('<');
    // The name is pushed first so Nome can fill in the copy used by writeEndElement.
    m_aperti.emplace_back();
    Nome(nome, &m_aperti.back());
    m_bInizioAperto = true;
    m_bVuoto = false;
}

// Not pushed onto m_aperti, so it takes no writeEndElement; the next write closes it with "/>".
void ScrittoreXml::writeEmptyElement(QAnyStringView nome) {
    ChiudiInizio();
    m_pDati->append('<');
    Nome(nome);
    m_bInizioAperto = true;
    m_bVuoto = true;
}

// Appends right where the output ends, so it belongs straight after writeStartElement or
// writeEmptyElement, before any text or child.
void ScrittoreXml::writeAttribute(QAnyStringView nome, QStringView valore) {
    m_pDati->append(' ');
    Nome(nome);
    m_pDati->append("=\"", 2);
    Testo(valore, true);
    m_pDati->append('"');
}

void ScrittoreXml::writeCharacters(QStringView testo) {
    ChiudiInizio();
    Testo(testo, false);
}

void ScrittoreXml::writeTextElement(QAnyStringView nome, QStringView testo) {
    writeStartElement(nome);
    writeCharacters(testo);
    writeEndElement();
}

void ScrittoreXml::writeEndElement() {
    // An end with no element open is ignored.
    if (m_aperti.empty()) {
        return;
    }
    // When the start tag is still open and the element is not an empty element, nothing was
    // written inside it. So writeStartElement("a") followed by writeEndElement() gives "<a/>".
    if (m_bInizioAperto && !m_bVuoto) {
        m_pDati->append("/>", 2);
        m_bInizioAperto = false;
    } else {
        ChiudiInizio();
        m_pDati->append("</", 2);
        m_pDati->append(m_aperti.back().data(), static_cast<qsizetype>(m_aperti.back().size()));
        m_pDati->append('>');
    }
    m_aperti.pop_back();
}

void ScrittoreXml::writeEndDocument() {
    while (!m_aperti.empty()) {
        writeEndElement();
    }
    // Closes the tag of a trailing empty element, which m_aperti never held.
    ChiudiInizio();
    m_pDati->append('\n');
}

// Escaped and encoded in one pass, into room made beforehand: no code unit
// takes more than six bytes ("&quot;").
void ScrittoreXml::Testo(QStringView testo, bool bAttributo) {
    const qsizetype nPrima = m_pDati->size();
    // Six bytes per UTF-16 unit covers every case, since a surrogate pair takes 12 bytes of room
    // but writes only 4. Doubling the capacity keeps many short appends from reallocating each
    // time.
    const qsizetype nMassimo = nPrima + testo.size() * 6;
    if (m_pDati->capacity() < nMassimo) {
        m_pDati->reserve(std::max(nMassimo, m_pDati->capacity() * 2));
    }
    // The buffer is grown first so it can be written through data(), then cut back to what was
    // actually written.
    m_pDati->resize(nMassimo);
    char* p = m_pDati->data() + nPrima;
    const auto Scrivi = [&p](const char* s) {
        while (*s) {
            *p++ = *s++;
        }
    };
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        // "&", "<", ">" and CR are always escaped, so an XML parser's line-end handling cannot
        // drop the CR. In attribute values, quote, LF and tab are also escaped, because attribute
        // normalisation would turn them into spaces.
        const char32_t u = testo[i].unicode();
        if (u < 0x80) {
            switch (u) {
            case '&':
                Scrivi("&amp;");
                break;
            case '<':
                Scrivi("&lt;");
                break;
            case '>':
                Scrivi("&gt;");
                break;
            case '\r':
                Scrivi("&#13;");
                break;
            case '"':
                Scrivi(bAttributo ? "&quot;" : "\"");
                break;
            case '\n':
                Scrivi(bAttributo ? "&#10;" : "\n");
                break;
            case '\t':
                Scrivi(bAttributo ? "&#9;" : "\t");
                break;
            default:
                *p++ = static_cast<char>(u);
            }
            continue;
        }
        char32_t cp = u;
        // A high surrogate followed by a low one becomes one code point, and both units are
        // consumed. A lone half becomes U+FFFD, written as three bytes.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && testo[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(testo[i].unicode(), testo[i + 1].unicode());
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            cp = 0xFFFD; // half a pair has no place in the file
        }
        // Standard UTF-8: for example, é (U+00E9) becomes the bytes C3 A9, and € (U+20AC) becomes
        // E2 82 AC.
        if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *p++ = static_cast<char>(0xF0 | (cp >> 18));
            *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Shrinks the buffer from the reserved worst case to the bytes written.
    m_pDati->resize(p - m_pDati->constData());
}
