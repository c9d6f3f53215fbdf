#pragma once
// A program run as a user runs it, in a private folder: its exit status, and
// what it wrote on standard output and standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ProvaComando : public ::testing::Test {
protected:
    explicit ProvaComando(const char* sPrefisso)
        : m_dir(std::filesystem::temp_directory_path() /
                (std::string(sPrefisso) + std::to_string(::getpid()))) {}

    void SetUp() override { std::filesystem::create_directories(m_dir); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    static std::string Leggi(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    std::string P(const char* sNome) const { return (m_dir / sNome).string(); }

    // Runs sProgramma with args; its output lands in m_sOut and m_sErr.
    int Esegui(const std::string& sProgramma, const std::vector<std::string>& args) {
        std::string sComando = sProgramma;
        for (const std::string& a : args) {
            sComando += " '" + a + "'";
        }
        sComando += " >" + P("out") + " 2>" + P("err");
        const int nStato = std::system(sComando.c_str());
        m_sOut = Leggi(P("out"));
        m_sErr = Leggi(P("err"));
        return WIFEXITED(nStato) ? WEXITSTATUS(nStato) : -1;
    }

    std::filesystem::path m_dir;
    std::string m_sOut;
    std::string m_sErr;
};
