// Proposed file names and bare picture names.
#include "core/files/FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNames, DefaultNamesForFractalAndPicture) {
    struct Case {
        std::string name, fractalFile, imageFile;
    };
    const Case cases[] = {
        {"Mand001", "Mand001.mnd", "Mand001.bmp"},
        {"Julia 12 test", "Julia12t.mnd", "Julia12t.bmp"},
        // Up to 8 characters the picture keeps the name whole, blanks included.
        {"Mand 01", "Mand01.mnd", "Mand 01.bmp"},
        {"Mand 012", "Mand012.mnd", "Mand 012.bmp"},
        {"        ", ".mnd", "        .bmp"},
        {"", ".mnd", ".bmp"},
        // From 9 characters on both take the first 8 non-blank ones.
        {"Mand 0123", "Mand0123.mnd", "Mand0123.bmp"},
        {"          ", ".mnd", ".bmp"},
        {" a b c d e f g h i j", "abcdefgh.mnd", "abcdefgh.bmp"},
        // What no file name can hold becomes '_'; a picture name also loses the characters
        // after which its link would keep only the rest.
        {"a/b\\c:d*e", "a_b\\c:d*.mnd", "a_b_c_d*.bmp"},
        {"12/05val", "12_05val.mnd", "12_05val.bmp"},
        {"12:05", "12:05.mnd", "12_05.bmp"},
        {"C:\\x", "C:\\x.mnd", "C__x.bmp"},
        {std::string("a\0b", 3), "a_b.mnd", "a_b.bmp"},
        {"//", "__.mnd", "__.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultFractalFileName(c.name), c.fractalFile) << '"' << c.name << '"';
        EXPECT_EQ(DefaultImageFileName(c.name), c.imageFile) << '"' << c.name << '"';
    }
    EXPECT_EQ(DefaultListFileName, "List.mnl");
}

TEST(FileNames, BareFileNameKeepsOnlyTheLastComponent) {
    struct Case {
        std::string path;
        std::optional<std::string> bare;
    };
    const Case cases[] = {
        {"Mand001.bmp", "Mand001.bmp"},
        {"C:\\PICS\\MAND001.BMP", "MAND001.BMP"},
        {"C:MAND.BMP", "MAND.BMP"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/x/Mand 01.bmp", "Mand 01.bmp"},
        {"..\\..\\secret.bmp", "secret.bmp"},
        {"None", "None"},
        // Names that would leave the folder or name none are refused.
        {"", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"pictures/..", std::nullopt},
        {"C:\\PICS\\", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BareFileName(c.path), c.bare) << c.path;
}

} // namespace
