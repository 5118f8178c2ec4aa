// Writes the seed corpora of the fuzz targets: fractal files, old-version files, lists,
// number texts and parameter texts, all made by the program from the benchmark scenes and the
// starting fractal. Run once: make_fuzz_seeds fuzz/corpus
#include "bench/Scenes.h"

#include "core/engine/ParameterIntake.h"
#include "core/files/RecordFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Creates any missing parent directories first, so each corpus folder appears with its first seed,
// and truncates an existing file so that running the tool again replaces seeds instead of
// appending to them.
void Write(const fs::path& path, const void* data, std::size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Writes only the text's characters, with no terminating zero and no newline.
void Write(const fs::path& path, const std::string& text) {
    Write(path, text.data(), text.size());
}

// An old-version record holding a record's texts at their offsets.
std::vector<std::uint8_t> OldVersionOf(const FractalRecord& r) {
    // The record starts all zero, and each text goes at its own offset: its length in one byte,
    // then its characters. Offsets step by 256, so each text has 255 bytes after its length byte.
    std::vector<std::uint8_t> old(OldRecordSize, 0);
    const auto put = [&old](std::size_t offset, const std::string& text) {
        old[offset] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), old.begin() + static_cast<long>(offset) + 1);
    };
    put(0, r.CenterR.Get());
    put(256, r.CenterI.Get());
    put(512, r.Magnific.Get());
    put(768, r.Iteract.Get());
    put(1024, r.Optimiz.Get());
    put(1280, r.Colors.Get());
    put(1536, r.Width.Get());
    put(1792, r.Height.Get());
    put(2048, r.Aspect.Get());
    put(2304, r.BailoutText.Get());
    put(2560, r.Priority.Get());
    put(3329, r.Name.Get());
    return old;
}

// Puts the sixteen texts one per line, in the same order as the parameter-intake target's field
// table, then a seventeenth line that holds "1" for Julia mode or is empty otherwise. The comments
// come last, after that line's newline.
std::string IntakeLines(const ParameterTexts& t) {
    std::string lines;
    for (const std::string* field :
         {&t.Optimization, &t.Iterations, &t.Colors, &t.CenterRe, &t.CenterIm, &t.Magnification,
          &t.Width, &t.Height, &t.Bailout, &t.PerturbRe, &t.PerturbIm, &t.Priority, &t.Aspect,
          &t.ColorsBy, &t.Over16000, &t.Formula})
        lines += *field + "\n";
    return lines + (t.Julia ? "1" : "") + "\n" + t.Comments;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-DIRECTORY\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<FractalRecord> records;
    // The starting fractal comes first, so it is record 0 and its files are named with 0.
    records.push_back(StartingRecord("1.1.2000 12:00:00"));
    for (const BenchScene& scene : BenchScenes())
        records.push_back(scene.record);
    // A small Julia drawing with a "+C^2" formula and an odd colour rule.
    FractalRecord julia = StartingRecord("");
    julia.Julia = 1;
    julia.Formula = "Z<-Z^3+C^2";
    julia.ColorsBy = "Iteractions*mod";
    julia.Width = "40";
    julia.Height = "30";
    julia.Iteract = "300";
    records.push_back(julia);

    // Each record i gives one seed per corpus, named with i: record i.mnd and old i.mnd for the
    // fractal-file target, the same old-version bytes for the old-version target, and texts i.txt.
    // Four number texts also get the text's length in the name, so a 5-character centre of record
    // 3 becomes text3-5.txt.
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Small enough to be drawn within the targets' bound.
        FractalRecord small = records[i];
        small.Width = "32";
        small.Height = "24";
        const std::string n = std::to_string(i);
        const auto bytes = small.ToBytes();
        Write(root / "FractalFile" / ("record" + n + ".mnd"), bytes.data(), bytes.size());
        const auto old = OldVersionOf(small);
        Write(root / "FractalFile" / ("old" + n + ".mnd"), old.data(), old.size());
        Write(root / "OldVersion" / ("old" + n + ".mnd"), old.data(), old.size());
        Write(root / "ParameterIntake" / ("texts" + n + ".txt"),
              IntakeLines(TextsFromRecord(small)));
        for (const std::string& text :
             {small.CenterR.Get(), small.Magnific.Get(), small.Iteract.Get(), small.Aspect.Get()})
            Write(root / "NumberText" / ("text" + n + "-" + std::to_string(text.size()) + ".txt"),
                  text);
    }
    // Views that make every coordinate or orbit infinite or NaN: these once took minutes.
    const std::pair<std::string, std::string> degenerate[] = {
        {"Magnification", "0"}, {"Magnification", "-0"}, {"Magnification", "1e-4998"},
        {"Aspect", "1e309"},    {"Bailout", "1e309"},    {"PerturbRe", "1e309"},
    };
    for (const auto& [field, text] : degenerate) {
        FractalRecord small = StartingRecord("");
        small.Width = "32";
        small.Height = "24";
        // At 32 x 24 pixels with 3000 iterations, a picture needs 2,304,000 pixel passes, which
        // stays under the drawing bound of 4,000,000.
        small.Iteract = "3000";
        ParameterTexts texts = TextsFromRecord(small);
        (field == "Magnification" ? texts.Magnification
         : field == "Aspect"      ? texts.Aspect
         : field == "Bailout"     ? texts.Bailout
                                  : texts.PerturbRe) = text;
        Write(root / "ParameterIntake" / ("degenerate-" + field + "-" + text + ".txt"),
              IntakeLines(texts));
    }
    const auto list = ListBytes(records);
    Write(root / "ListFile" / "scenes.mnl", list.data(), list.size());
    // Holds the first record and 100 bytes of the next one, so the list readers should give one
    // record and ignore the tail.
    Write(root / "ListFile" / "one.mnl", list.data(), FractalRecord::Size + 100);
    int number = 0;
    // The counter is increased before it is used, so these files are named more1.txt to more8.txt.
    for (const std::string text : {"1.5E+0004", "-0.7436438870371587", "  +12", "1e-4998", "0",
                                   ".5", "2147483647", "-2147483648"})
        Write(root / "NumberText" / ("more" + std::to_string(++number) + ".txt"), text);
    return 0;
}
