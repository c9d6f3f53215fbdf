#pragma once
// The one date-and-time form the trainer writes ("dd/MM/yyyy HH:mm:ss") and
// the one reader of every form its logs have held. Plain calendar fields: no
// time zone is attached, the fields are the user's local time when written.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DataOra {
    int nAnno = 1970;
    int nMese = 1; // 1..12
    int nGiorno = 1;
    int nOra = 0;
    int nMinuto = 0;
    int nSecondo = 0;

    friend bool operator==(const DataOra&, const DataOra&) = default;
};

// "dd/MM/yyyy HH:mm:ss", always two digits per field and four for the year.
std::string FormattaDataOra(const DataOra& d);
// A moment in the local time of this machine.
DataOra DataOraLocale(std::chrono::system_clock::time_point t);
// The same for a moment, in the local time of this machine.
std::string FormattaDataOra(std::chrono::system_clock::time_point t);
// "AAAA-MM-GG", the form of dates in exported tables.
std::string FormattaDataIso(const DataOra& d);
// "AAAA-MM-GG HH:MM:SS".
std::string FormattaDataOraIso(const DataOra& d);

// Reads "dd/MM/yyyy HH:mm:ss", "dd/MM/yy HH:mm:ss" (years 2000-2099) and
// "dd MMM yyyy HH:mm:ss" (English month abbreviations, any case). Blanks at
// both ends are ignored; anything else, or a date or time that does not exist
// (31/04, 29/02 of a common year, 24:00:00), gives nothing.
std::optional<DataOra> LeggiDataOra(std::string_view s) noexcept;
// Reads "AAAA-MM-GG" alone, with the same checks.
std::optional<DataOra> LeggiDataIso(std::string_view s) noexcept;

// Days since 1 January 1970 of the date part: consecutive days differ by one.
std::int32_t NumeroGiorno(const DataOra& d) noexcept;
// Today's day number, by this machine's local date.
std::int32_t GiornoDiOggi();
// The date of a day number.
DataOra DataDelGiorno(std::int32_t nGiorno) noexcept;
// Seconds since 1 January 1970 00:00:00 of the fields as written, for ordering.
std::int64_t SecondiDataOra(const DataOra& d) noexcept;
