// The desktop's file of memory parameters.
#include "FileParametriFsrs.h"
#include "ScritturaAtomica.h"

#include <fstream>
#include <iterator>

std::optional<ParametriFsrs> LeggiFileParametriFsrs(const std::filesystem::path& percorso,
                                                    std::string& sErrore) {
    std::error_code ec;
    // A parameter file is a few hundred bytes: anything much larger is not one.
    constexpr std::uintmax_t kMassimo = 64 * 1024;
    // The size is taken before the file is opened; failing either gives the same message.
    const auto nDimensione = std::filesystem::file_size(percorso, ec);
    std::ifstream f(percorso, std::ios::binary);
    if (ec || !f) {
        sErrore = "impossibile leggere il file dei parametri '" + percorso.string() + "'";
        return std::nullopt;
    }
    // Checked before reading, so a 100 KB file is rejected without being loaded.
    if (nDimensione > kMassimo) {
        sErrore =
            std::string("'").append(percorso.string()).append("' non e' un file di parametri");
        return std::nullopt;
    }
    // Read in binary mode, so the bytes reach the parser unchanged.
    const std::string sTesto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // Only bad() counts as failure, since reaching the end also sets eof and fail.
    if (f.bad()) {
        sErrore = "impossibile leggere il file dei parametri '" + percorso.string() + "'";
        return std::nullopt;
    }
    // Parsing and its messages are left to LeggiParametriFsrs.
    return LeggiParametriFsrs(sTesto, sErrore);
}

bool ScriviFileParametriFsrs(const std::filesystem::path& percorso, const ParametriFsrs& parametri,
                             std::string& sErrore) {
    // ScriviFileAtomico writes the whole text or reports why not in sErrore.
    return ScriviFileAtomico(percorso, TestoParametriFsrs(parametri), sErrore);
}
