/*
 * Formats and parses the calendar fields of DataOra and converts them to and from day numbers.
 * LeggiDataOra picks the date form from the character at index 2 and reads the fields with Cifre.
 * It then passes the date to DataEsiste and the time tail to LeggiOra, and any failure gives
 * nullopt. Day numbers go through std::chrono::sys_days, and SecondiDataOra builds on them.
 */
#include "DataOra.h"

#include "Numeri.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace {

// Exactly n decimal digits at s[pos]; -1 when any is missing.
int Cifre(std::string_view s, std::size_t pos, std::size_t n) noexcept {
    // A sign, a blank or the end of s gives -1, and every caller's range check then fails on it.
    if (pos + n > s.size()) {
        return -1;
    }
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return -1;
        }
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// The year is checked before the chrono date is built. ok() rejects days past the month's end, so
// 29/02/2023 fails while 29/02/2024 passes.
bool DataEsiste(int nAnno, int nMese, int nGiorno) noexcept {
    if (nAnno < 1 || nAnno > 9999) {
        return false;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{nAnno},
                                          std::chrono::month{static_cast<unsigned>(nMese)},
                                          std::chrono::day{static_cast<unsigned>(nGiorno)}};
    return nMese >= 1 && nMese <= 12 && nGiorno >= 1 && ymd.ok();
}

// " HH:mm:ss" at s[pos] up to the end of s.
bool LeggiOra(std::string_view s, std::size_t pos, DataOra& d) noexcept {
    // The time must end the string exactly nine characters after pos, so trailing text fails.
    if (s.size() != pos + 9 || s[pos] != ' ' || s[pos + 3] != ':' || s[pos + 6] != ':') {
        return false;
    }
    d.nOra = Cifre(s, pos + 1, 2);
    d.nMinuto = Cifre(s, pos + 4, 2);
    d.nSecondo = Cifre(s, pos + 7, 2);
    return d.nOra >= 0 && d.nOra <= 23 && d.nMinuto >= 0 && d.nMinuto <= 59 && d.nSecondo >= 0 &&
           d.nSecondo <= 59;
}

// Folds ASCII capitals and returns 1 to 12, or 0, which DataEsiste rejects.
int MeseInglese(std::string_view s) noexcept {
    static constexpr std::array<std::string_view, 12> kMesi = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    if (s.size() != 3) {
        return 0;
    }
    char minuscole[3];
    for (int i = 0; i < 3; ++i) {
        const char c = s[static_cast<std::size_t>(i)];
        minuscole[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (std::size_t i = 0; i < kMesi.size(); ++i) {
        if (kMesi[i] == std::string_view(minuscole, 3)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace

std::string FormattaDataOra(const DataOra& d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.nGiorno, d.nMese, d.nAnno,
                  d.nOra, d.nMinuto, d.nSecondo);
    return buf;
}

DataOra DataOraLocale(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm locale{};
    // POSIX localtime_r fills a caller-owned tm; tm_year counts from 1900 and tm_mon from 0, hence
    // the offsets.
    localtime_r(&tt, &locale);
    return DataOra{locale.tm_year + 1900, locale.tm_mon + 1, locale.tm_mday,
                   locale.tm_hour,        locale.tm_min,     locale.tm_sec};
}

std::string FormattaDataOra(std::chrono::system_clock::time_point t) {
    return FormattaDataOra(DataOraLocale(t));
}

std::string FormattaDataIso(const DataOra& d) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.nAnno, d.nMese, d.nGiorno);
    return buf;
}

std::string FormattaDataOraIso(const DataOra& d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.nAnno, d.nMese, d.nGiorno,
                  d.nOra, d.nMinuto, d.nSecondo);
    return buf;
}

std::optional<DataOra> LeggiDataOra(std::string_view s) noexcept {
    s = SenzaBianchi(s);
    DataOra d;
    std::size_t nFineData = 0;
    // The third character chooses the form: '/' for the numeric date, a space for a month name.
    if (s.size() >= 3 && s[2] == '/') {
        // dd/MM/yyyy or dd/MM/yy
        if (s.size() < 8 || s[5] != '/') {
            return std::nullopt;
        }
        d.nGiorno = Cifre(s, 0, 2);
        d.nMese = Cifre(s, 3, 2);
        // In the short form, index 10 falls inside the hour: "05/03/24 10:00:00" has '0' there and
        // reads as 2024.
        const bool bQuattro = s.size() > 10 && s[10] == ' ';
        if (bQuattro) {
            d.nAnno = Cifre(s, 6, 4);
            nFineData = 10;
        } else {
            const int nBreve = Cifre(s, 6, 2);
            // The short form was written by this program, which is younger than 2000.
            d.nAnno = nBreve < 0 ? -1 : 2000 + nBreve;
            nFineData = 8;
        }
    } else if (s.size() >= 3 && s[2] == ' ') {
        // dd MMM yyyy
        if (s.size() < 11 || s[6] != ' ') {
            return std::nullopt;
        }
        d.nGiorno = Cifre(s, 0, 2);
        // "07 Mar 2024 ..." has the month letters at 3 to 5, the year at 7 to 10 and the time from
        // 11.
        d.nMese = MeseInglese(s.substr(3, 3));
        d.nAnno = Cifre(s, 7, 4);
        nFineData = 11;
    } else {
        return std::nullopt;
    }
    if (!DataEsiste(d.nAnno, d.nMese, d.nGiorno) || !LeggiOra(s, nFineData, d)) {
        return std::nullopt;
    }
    return d;
}

std::optional<DataOra> LeggiDataIso(std::string_view s) noexcept {
    // Nothing is trimmed: the text must be exactly ten characters.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') {
        return std::nullopt;
    }
    DataOra d;
    d.nAnno = Cifre(s, 0, 4);
    d.nMese = Cifre(s, 5, 2);
    d.nGiorno = Cifre(s, 8, 2);
    if (!DataEsiste(d.nAnno, d.nMese, d.nGiorno)) {
        return std::nullopt;
    }
    return d;
}

std::int32_t NumeroGiorno(const DataOra& d) noexcept {
    // Days counted from 1 January 1970, so 2 January 1970 gives 1 and 31 December 1969 gives -1.
    const std::chrono::sys_days giorni{std::chrono::year{d.nAnno} /
                                       std::chrono::month{static_cast<unsigned>(d.nMese)} /
                                       std::chrono::day{static_cast<unsigned>(d.nGiorno)}};
    return static_cast<std::int32_t>(giorni.time_since_epoch().count());
}

std::int32_t GiornoDiOggi() {
    return NumeroGiorno(DataOraLocale(std::chrono::system_clock::now()));
}

DataOra DataDelGiorno(std::int32_t nGiorno) noexcept {
    // Day 0 gives 1 January 1970; the time fields stay zero.
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{nGiorno}}};
    DataOra d;
    d.nAnno = static_cast<int>(ymd.year());
    d.nMese = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.nGiorno = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return d;
}

std::int64_t SecondiDataOra(const DataOra& d) noexcept {
    // No time zone is applied, e.g. 01/01/1970 00:01:00 gives 60.
    return static_cast<std::int64_t>(NumeroGiorno(d)) * 86400 + d.nOra * 3600 + d.nMinuto * 60 +
           d.nSecondo;
}
