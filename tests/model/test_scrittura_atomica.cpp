#include "LimiteFile.h"
#include "ScritturaAtomica.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ScritturaAtomica : public ::testing::Test {
protected:
    void SetUp() override {
        cartella = fs::temp_directory_path() /
                   ("scrittura-atomica-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    void TearDown() override { fs::remove_all(cartella); }

    static std::string Leggi(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Scrivi(const fs::path& p, const std::string& s) {
        std::ofstream(p, std::ios::binary) << s;
    }
    // Only the named files are left in the folder: no temporary file.
    std::size_t NumeroFile() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(cartella), {}));
    }

    fs::path cartella;
};

TEST_F(ScritturaAtomica, ReplacesTheFileWholeAndKeepsItsPermissions) {
    const fs::path p = cartella / "sessione.test";
    Scrivi(p, "vecchio contenuto molto piu' lungo del nuovo");
    ::chmod(p.c_str(), 0640);

    std::string sErrore;
    ASSERT_TRUE(ScriviFileAtomico(p, std::string("a\r\nb\0c\r\n", 8), sErrore)) << sErrore;
    EXPECT_EQ(Leggi(p), std::string("a\r\nb\0c\r\n", 8));
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(NumeroFile(), 1u);

    ASSERT_TRUE(ScriviFileAtomico(cartella / "nuovo", "", sErrore));
    EXPECT_TRUE(fs::exists(cartella / "nuovo"));
    EXPECT_EQ(fs::file_size(cartella / "nuovo"), 0u);
}

// A link keeps being a link to the file that now holds the new bytes. What
// is no plain file (here a named pipe; /dev/stdout is another) is written
// into, never replaced by a file of that name, and a pipe nobody reads is
// refused at once.
TEST_F(ScritturaAtomica, FollowsLinksAndWritesIntoWhatIsNoFile) {
    const fs::path vero = cartella / "vero.dat";
    Scrivi(vero, "prima");
    fs::create_symlink("vero.dat", cartella / "collegamento.dat");
    std::string sErrore;
    ASSERT_TRUE(ScriviFileAtomico(cartella / "collegamento.dat", "dopo", sErrore)) << sErrore;
    EXPECT_TRUE(fs::is_symlink(cartella / "collegamento.dat"));
    EXPECT_EQ(Leggi(vero), "dopo");
    EXPECT_EQ(NumeroFile(), 2u);

    const fs::path tubo = cartella / "tubo";
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    EXPECT_FALSE(ScriviFileAtomico(tubo, "niente", sErrore));
    EXPECT_EQ(sErrore, std::generic_category().message(ENXIO));
    const int fdLettore = ::open(tubo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fdLettore, 0);
    EXPECT_TRUE(ScriviFileAtomico(tubo, "arriva", sErrore)) << sErrore;
    char buf[16] = {};
    EXPECT_EQ(::read(fdLettore, buf, sizeof buf), 6);
    EXPECT_EQ(std::string(buf), "arriva");
    ::close(fdLettore);
    EXPECT_TRUE(fs::is_fifo(tubo));
    EXPECT_EQ(NumeroFile(), 3u);
}

TEST_F(ScritturaAtomica, AFailedWriteLeavesTheEarlierFileAndNoTemporary) {
    const fs::path p = cartella / "sessione.test";
    Scrivi(p, "contenuto precedente");

    // A file size limit makes the write fail half way, like a full disk.
    std::string sErrore;
    bool bRiuscito = true;
    {
        LimiteFile limite(64);
        bRiuscito = ScriviFileAtomico(p, std::string(1000, 'x'), sErrore);
    }

    EXPECT_FALSE(bRiuscito);
    EXPECT_EQ(sErrore, std::generic_category().message(EFBIG));
    EXPECT_EQ(Leggi(p), "contenuto precedente");
    EXPECT_EQ(NumeroFile(), 1u);
}

TEST_F(ScritturaAtomica, ReportsAMissingFolderOrADirectoryTarget) {
    std::string sErrore;
    EXPECT_FALSE(ScriviFileAtomico(cartella / "manca" / "f.test", "x", sErrore));
    EXPECT_EQ(sErrore, std::generic_category().message(ENOENT));

    fs::create_directory(cartella / "cartella.test");
    EXPECT_FALSE(ScriviFileAtomico(cartella / "cartella.test", "x", sErrore));
    EXPECT_FALSE(sErrore.empty());
    EXPECT_TRUE(fs::is_directory(cartella / "cartella.test"));
    EXPECT_EQ(NumeroFile(), 1u);
}

// An addition goes at the end, whole, the file made when missing; one that a
// full disk cuts short is taken back, so the file stays as it was.
TEST_F(ScritturaAtomica, AnAdditionIsWholeOrNothing) {
    const fs::path p = cartella / "banca.log";
    std::string sErrore;
    ASSERT_TRUE(AggiungiAFile(p, "riga 1\r\n", sErrore));
    ASSERT_TRUE(AggiungiAFile(p, "riga 2\r\n", sErrore));
    EXPECT_EQ(Leggi(p), "riga 1\r\nriga 2\r\n");

    bool bRiuscito = true;
    {
        LimiteFile limite(20); // room for 4 more bytes only
        bRiuscito = AggiungiAFile(p, "una riga lunga\r\n", sErrore);
    }
    EXPECT_FALSE(bRiuscito);
    EXPECT_EQ(sErrore, std::generic_category().message(EFBIG));
    EXPECT_EQ(Leggi(p), "riga 1\r\nriga 2\r\n");

    EXPECT_FALSE(AggiungiAFile(cartella / "manca" / "banca.log", "x", sErrore));
    EXPECT_EQ(sErrore, std::generic_category().message(ENOENT));
}

} // namespace
