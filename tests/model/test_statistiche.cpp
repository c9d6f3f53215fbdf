/*
 * Tests the statistics file that cRecordBase reads and writes. The file holds fixed records of
 * five little-endian 32-bit integers, numbered from 1, so record n starts at byte (n − 1) × 20.
 * Reads past the end give zeros and do not grow the file, while writes past the end extend it.
 * Every write reaches the file at once, so other objects on the same path see it. AggiornaRecord
 * reads, changes and writes one record under a lock on that record alone, and
 * cDocumento::InitializeRecordBase replaces the file with one zeroed record per question.
 */
#include "AiutiTest.h"
#include "ErroreModello.h"
#include "cDocumento.h"
#include "cRecordBase.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Builds the expected file bytes from a list, so each byte can be written out in file order.
std::string Record(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(Statistiche, RecordInPiccoloIndianoDaVentiByte) {
    CartellaTemporanea dir;
    const auto sFile = (dir / "b.rec").string();
    cRecordBase base;
    ASSERT_TRUE(base.CreateNew(sFile));
    EXPECT_TRUE(base.Initialized());
    EXPECT_EQ(base.FileName(), sFile);

    // Writing record 2 first makes the file 40 bytes long, with record 1 still zero until the next
    // write. Record 1 traced: −1 becomes FF FF FF FF, 0x01020304 becomes 04 03 02 01, and the last
    // field 1 becomes 01 00 00 00.
    base.WriteRecord(2, {7, 0, 4, 3, 2});
    base.WriteRecord(1, {-1, 0x01020304, 0, 0, 1});
    // Every write is in the file at once.
    EXPECT_EQ(LeggiBytes(sFile),
              Record({0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                      7,    0,    0,    0,    0, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}));
    const auto r = base.ReadRecord(1);
    EXPECT_EQ(r.nVisualizzate, -1);
    EXPECT_EQ(r.nTralasciate, 0x01020304);
    EXPECT_EQ(r.bnUltimoEsito, 1);
}

TEST(Statistiche, OltreLaFineDelFile) {
    CartellaTemporanea dir;
    const auto sFile = (dir / "b.rec").string();
    // Three records and half of a fourth.
    ScriviBytes(sFile, std::string(60, '\0') + Record({9, 0, 0, 0, 8, 0, 0, 0, 6, 0}));
    cRecordBase base;
    ASSERT_TRUE(base.OpenExisting(sFile));
    // Only the first 10 bytes of record 4 exist. The values 9 and 8 fill the first two fields, and
    // the bytes 6,0 still read as 6 because the missing high bytes count as zero. The fourth field
    // is missing altogether and reads 0.
    const auto r4 = base.ReadRecord(4);
    EXPECT_EQ(r4.nVisualizzate, 9);
    EXPECT_EQ(r4.nTralasciate, 8);
    EXPECT_EQ(r4.nEsatte, 6);
    EXPECT_EQ(r4.nSbagliate, 0);
    // Record 9 starts at byte 160, wholly past the 70-byte end, so every field reads 0; the size
    // check shows that reading did not grow the file.
    const auto r9 = base.ReadRecord(9);
    EXPECT_EQ(r9.nVisualizzate, 0);
    EXPECT_EQ(r9.bnUltimoEsito, 0);
    EXPECT_EQ(std::filesystem::file_size(sFile), 70u);

    // Record 6 covers bytes 100 to 120, so the file grows from 70 to 120 bytes. The gap that holds
    // record 5 (bytes 80 to 100) reads as zeros.
    base.WriteRecord(6, {1, 2, 3, 4, 5});
    EXPECT_EQ(std::filesystem::file_size(sFile), 120u);
    EXPECT_EQ(base.ReadRecord(5).nVisualizzate, 0);
    EXPECT_EQ(base.ReadRecord(6).nTralasciate, 2);
    // Clearing zeros the record's 20 bytes in place and does not shorten the file.
    base.ClearRecord(6);
    EXPECT_EQ(LeggiBytes(sFile).substr(100), std::string(20, '\0'));
}

TEST(Statistiche, DueOggettiSulloStessoFile) {
    CartellaTemporanea dir;
    const auto sFile = (dir / "b.rec").string();
    // Each object has its own handle on the same path. nTralasciate stays 6 because due writes
    // back the whole record it read, with only the first field changed.
    cRecordBase uno;
    cRecordBase due;
    ASSERT_TRUE(uno.CreateNew(sFile));
    ASSERT_TRUE(due.OpenExisting(sFile));
    uno.WriteRecord(3, {5, 6, 0, 0, 2});
    auto r = due.ReadRecord(3);
    EXPECT_EQ(r.nVisualizzate, 5);
    ++r.nVisualizzate;
    due.WriteRecord(3, r);
    EXPECT_EQ(uno.ReadRecord(3).nVisualizzate, 6);
    EXPECT_EQ(uno.ReadRecord(3).nTralasciate, 6);
}

// Two programs, or two windows of one, answering on the same bank: every
// update of a record is read, changed and written under its lock.
TEST(Statistiche, AggiornamentiConcorrentiNonPerdonoConteggi) {
    constexpr int kVolte = 1000;
    // Each caller opens its own object. A failed open counts as all kVolte updates missed, so the
    // check on the result fails.
    const auto Aggiorna = [](const std::string& sFile) {
        cRecordBase base;
        int nMancati = 0;
        if (!base.OpenExisting(sFile)) {
            return kVolte;
        }
        for (int i = 0; i < kVolte; ++i) {
            nMancati += !base.AggiornaRecord(3, [](cRecordSpec& r) {
                ++r.nEsatte;
                r.bnUltimoEsito = 1;
            });
        }
        return nMancati;
    };
    // The test runs once with two processes and once with two threads of this process, each
    // holding its own object. Both runs must land all 2 × 1000 increments.
    for (const bool bProcessi : {true, false}) {
        CartellaTemporanea dir;
        const auto sFile = (dir / "b.rec").string();
        cRecordBase base;
        ASSERT_TRUE(base.CreateNew(sFile));
        base.WriteRecord(3, {4, 0, 0, 0, 0});
        if (bProcessi) {
            std::vector<pid_t> figli;
            for (int k = 0; k < 2; ++k) {
                const pid_t pid = ::fork();
                // The child leaves through _exit, which skips the exit handlers and stream flushes
                // it inherited. Its status is 0 only when no update was missed.
                if (pid == 0) {
                    ::_exit(Aggiorna(sFile) == 0 ? 0 : 1);
                }
                figli.push_back(pid);
            }
            for (const pid_t pid : figli) {
                int nStato = 0;
                ASSERT_EQ(::waitpid(pid, &nStato, 0), pid);
                EXPECT_TRUE(WIFEXITED(nStato) && WEXITSTATUS(nStato) == 0);
            }
        } else {
            int nMancati1 = 0;
            int nMancati2 = 0;
            std::thread t1([&] { nMancati1 = Aggiorna(sFile); });
            std::thread t2([&] { nMancati2 = Aggiorna(sFile); });
            t1.join();
            t2.join();
            EXPECT_EQ(nMancati1 + nMancati2, 0);
        }
        // Record 3 ends at byte 60, so the size shows that no update wrote elsewhere.
        // nVisualizzate still being 4 shows that each change kept the other fields.
        const auto r = base.ReadRecord(3);
        EXPECT_EQ(r.nEsatte, 2 * kVolte) << (bProcessi ? "processi" : "thread");
        EXPECT_EQ(r.nVisualizzate, 4);
        EXPECT_EQ(std::filesystem::file_size(sFile), 60u);
    }
}

TEST(Statistiche, AggiornamentoSaltatoSeIlRecordRestaBloccato) {
    CartellaTemporanea dir;
    const auto sFile = (dir / "b.rec").string();
    cRecordBase uno;
    cRecordBase due;
    ASSERT_TRUE(uno.CreateNew(sFile));
    ASSERT_TRUE(due.OpenExisting(sFile));
    bool bAltroRecord = false;
    bool bStessoRecord = true;
    // While uno's change runs, record 2 is locked. due can still update record 1, because each
    // lock covers one record, but its update of record 2 gives up after 30 ms, returns false and
    // writes nothing.
    ASSERT_TRUE(uno.AggiornaRecord(2, [&](cRecordSpec& r) {
        r.nSbagliate = 7;
        // While this record is held: another record is free, this one waits
        // in vain and is left alone.
        bAltroRecord = due.AggiornaRecord(
            1, [](cRecordSpec& a) { a.nEsatte = 1; }, std::chrono::milliseconds(30));
        bStessoRecord = due.AggiornaRecord(
            2, [](cRecordSpec& a) { a.nSbagliate = 99; }, std::chrono::milliseconds(30));
    }));
    EXPECT_TRUE(bAltroRecord);
    EXPECT_FALSE(bStessoRecord);
    EXPECT_EQ(due.ReadRecord(2).nSbagliate, 7);
    EXPECT_EQ(due.ReadRecord(1).nEsatte, 1);
    // Released after the write, and after a failing change.
    EXPECT_TRUE(due.AggiornaRecord(2, [](cRecordSpec& a) { ++a.nSbagliate; }));
    // The exception comes out of AggiornaRecord. The zero-wait update that follows can take the
    // lock only because the throw released it.
    EXPECT_THROW(uno.AggiornaRecord(2, [](cRecordSpec&) { throw ErroreModello("guasto"); }),
                 ErroreModello);
    EXPECT_TRUE(due.AggiornaRecord(
        2, [](cRecordSpec& a) { ++a.nSbagliate; }, std::chrono::milliseconds(0)));
    // The value 9 is the 7 plus due's two increments; the throwing change wrote nothing.
    EXPECT_EQ(uno.ReadRecord(2).nSbagliate, 9);
    cRecordBase chiuso;
    // A closed object throws, while a record that stays locked only returns false.
    EXPECT_THROW(chiuso.AggiornaRecord(1, [](cRecordSpec&) {}), ErroreModello);
}

TEST(Statistiche, AperturaCreazioneEChiusura) {
    CartellaTemporanea dir;
    const auto sA = (dir / "a.rec").string();
    const auto sB = (dir / "b.rec").string();
    cRecordBase base;
    ASSERT_TRUE(base.CreateNew(sA));
    ScriviBytes(sB, "");
    // Failed existence tests leave the open file open.
    EXPECT_FALSE(base.CreateNew(sB));
    EXPECT_FALSE(base.OpenExisting((dir / "manca.rec").string()));
    EXPECT_EQ(base.FileName(), sA);
    // The 20-byte size shows the write went to sA, which stayed open through both refusals.
    base.WriteRecord(1, {1, 0, 0, 0, 0});
    EXPECT_EQ(std::filesystem::file_size(sA), 20u);

    ASSERT_TRUE(base.OpenExisting(sB));
    EXPECT_EQ(base.FileName(), sB);

    // A path that cannot be opened closes the object.
    EXPECT_FALSE(base.CreateNew((dir / "manca" / "c.rec").string()));
    // A path that cannot be opened at all closes the object and empties its name, unlike the
    // refusals above.
    EXPECT_FALSE(base.Initialized());
    EXPECT_EQ(base.FileName(), "");
    ASSERT_TRUE(base.OpenExisting(sB));
    // A directory cannot be opened as a record file, and this failure also closes the object.
    EXPECT_FALSE(base.OpenExisting(dir.Percorso().string()));
    EXPECT_FALSE(base.Initialized());

    // Closing an object that is already closed is allowed.
    base.CloseRecordBase();
    base.CloseRecordBase();
    EXPECT_FALSE(base.Initialized());
}

TEST(Statistiche, ErroriSuOggettoChiusoOPosizioneNonValida) {
    CartellaTemporanea dir;
    cRecordBase chiuso;
    EXPECT_THROW(chiuso.ReadRecord(1), ErroreModello);
    EXPECT_THROW(chiuso.WriteRecord(1, {}), ErroreModello);
    EXPECT_THROW(chiuso.ClearRecord(1), ErroreModello);

    const auto sFile = (dir / "b.rec").string();
    cRecordBase base;
    ASSERT_TRUE(base.CreateNew(sFile));
    // Positions count from 1, so 0 and −1 throw for read, write and clear alike. The zero size
    // afterwards shows that nothing was written before the throw.
    for (const int n : {0, -1}) {
        EXPECT_THROW(base.ReadRecord(n), ErroreModello);
        EXPECT_THROW(base.WriteRecord(n, {1, 1, 1, 1, 1}), ErroreModello);
        EXPECT_THROW(base.ClearRecord(n), ErroreModello);
    }
    EXPECT_EQ(std::filesystem::file_size(sFile), 0u);
}

TEST(Statistiche, FileNuovoPerLaBanca) {
    CartellaTemporanea dir;
    const auto sFile = dir / "banca.dat.rec";
    cDocumento doc;
    // The three QI lines give three questions, so the new file holds 3 × 20 = 60 zero bytes.
    doc.LoadFromBytes("AM:A\r\nQI:1,1,1,1\r\nQI:2,1,1,1\r\nQI:3,1,1,1\r\n");

    // Replaces an existing file, read-only or not.
    ScriviBytes(sFile, std::string(200, '\x7F'));
    ::chmod(sFile.c_str(), 0444);
    doc.InitializeRecordBase(sFile);
    EXPECT_EQ(LeggiBytes(sFile), std::string(60, '\0'));

    cDocumento vuoto;
    // A document with no questions still leaves a file, holding zero records.
    vuoto.InitializeRecordBase(sFile);
    EXPECT_TRUE(std::filesystem::exists(sFile));
    EXPECT_EQ(std::filesystem::file_size(sFile), 0u);

    // When the old file cannot go, it stays as it was.
    const auto sAltro = dir / "sotto" / "b.rec";
    std::filesystem::create_directories(sAltro.parent_path());
    ScriviBytes(sAltro, "vecchio");
    ::chmod(sAltro.parent_path().c_str(), 0555);
    // With the folder at mode 0555, the old file can be neither removed nor replaced, and its
    // bytes stay as they were.
    doc.InitializeRecordBase(sAltro);
    ::chmod(sAltro.parent_path().c_str(), 0755);
    // The superuser is not bound by the folder's mode, so the check runs only for other users.
    if (::geteuid() != 0) {
        EXPECT_EQ(LeggiBytes(sAltro), "vecchio");
    }
}
