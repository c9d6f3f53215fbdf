#pragma once
// A file size limit that makes writes fail, as on a full disk (it works for
// root too, where a folder without write rights does not). The limit and the
// SIGXFSZ handler come back when the object goes.
#include <csignal>
#include <sys/resource.h>

class LimiteFile {
public:
    explicit LimiteFile(rlim_t nByte) {
        getrlimit(RLIMIT_FSIZE, &m_vecchio);
        m_gestore = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite = m_vecchio;
        limite.rlim_cur = nByte;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteFile() {
        setrlimit(RLIMIT_FSIZE, &m_vecchio);
        std::signal(SIGXFSZ, m_gestore);
    }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;

private:
    struct rlimit m_vecchio {};
    void (*m_gestore)(int) = nullptr;
};
