// quintara-render --zoom-movie end to end: the frames against the exact pictures of their
// views, the video files read back, keyframe slices against a whole run, and the errors.
#include "cli/RecordRenderer.h"
#include "core/engine/Palette.h"
#include "core/engine/WorkerPool.h"
#include "core/movie/ZoomMoviePlan.h"
#include "tests/support/FilesOnDisk.h"
#include "tests/support/MovieFacts.h"
#include "tests/support/ProgramRun.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using files_on_disk::ReadRaw;
using program_run::RunProgram;
using program_run::RunResult;

// Small views where something happens at every depth: a spiral of the seahorse valley, a
// mini-brot near the needle, and the elephant valley in another palette.
FractalRecord MovieFractal(const char* centreRe, const char* centreIm, const char* magnification,
                           std::size_t palette) {
    // Each view starts from StartingRecord, and every field is set as text. The picture is a small
    // 96x72 with 600 iterations. The palette is chosen by its index in PaletteNames, so the index
    // must lie inside that list.
    FractalRecord record = StartingRecord("test");
    record.Name = "Movie";
    record.CenterR = centreRe;
    record.CenterI = centreIm;
    record.Magnific = magnification;
    record.Width = "96";
    record.Height = "72";
    record.Iteract = "600";
    record.Colors = PaletteNames()[palette];
    return record;
}

// The three end magnifications are 20000, 2000 and 5000. Each movie starts at 0.4, as the tests
// below assume.
FractalRecord Seahorse() {
    return MovieFractal("-0.743643887037151", "0.131825904205330", "20000", 3);
}
FractalRecord Needle() {
    return MovieFractal("-1.7685736562", "0.0", "2000", 0);
}
FractalRecord Elephant() {
    return MovieFractal("0.2549870375144766", "-0.0005679790528465", "5000", 7);
}

// Renders on a fresh pool with default options. When rendering fails, the test is marked failed
// but the image is still returned.
ImageBuffer ExactPicture(const FractalRecord& record) {
    WorkerPool pool;
    const RenderResult result = RenderRecord(record, pool, {});
    EXPECT_TRUE(result.Ok) << result.Message;
    return result.Image;
}

// Copies the QImage pixel by pixel into an ImageBuffer, dropping alpha. A file that cannot be read
// gives an empty buffer.
ImageBuffer ReadPicture(const fs::path& path) {
    const QImage picture(QString::fromStdString(path.string()));
    ImageBuffer image;
    EXPECT_FALSE(picture.isNull()) << path;
    if (picture.isNull()) return image;
    image.Resize(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            image.Set(x, y, MakeColor(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        }
    return image;
}

// Peak signal to noise ratio over the three channels, in decibels.
double Psnr(const ImageBuffer& a, const ImageBuffer& b) {
    // Sums the squared differences of red, green and blue over every pixel, then divides by three
    // times the pixel count. b must have at least as many pixels as a. As an example, a mean of
    // 255²/100 gives 10·log10(100) = 20 dB. Identical pictures give 99 in place of infinity.
    double squares = 0.0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        const Color p = a.Pixels()[i], q = b.Pixels()[i];
        for (auto channel : {RedOf, GreenOf, BlueOf}) {
            const double d = static_cast<double>(channel(p)) - static_cast<double>(channel(q));
            squares += d * d;
        }
    }
    const double mean = squares / (3.0 * static_cast<double>(a.Pixels().size()));
    return mean == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

std::vector<std::string> FileNames(const fs::path& directory) {
    // Sorting is needed because directory_iterator has no set order. Since frame names are
    // zero-padded, sorted order is frame order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ZoomMovieCommand : public files_on_disk::FilesOnDisk {
protected:
    // Writes the record's bytes to dir/name and returns that path.
    fs::path WriteFractal(const std::string& name, const FractalRecord& record) {
        const auto bytes = record.ToBytes();
        files_on_disk::WriteRaw(dir / name, {bytes.begin(), bytes.end()});
        return dir / name;
    }
    // Puts the executable first as the program name and runs it with dir as the working directory.
    RunResult Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QUINTARA_RENDER_EXECUTABLE);
        return RunProgram(std::move(arguments), dir);
    }
    // Makes the movie into a folder of frames and reads them back.
    std::vector<ImageBuffer> FramesOf(const FractalRecord& record, const std::string& seconds,
                                      const std::string& fps) {
        // Old frames are removed first so that an earlier movie's files cannot mix in. The
        // trailing "/" on -o asks for a folder of PNG frames.
        const fs::path input = WriteFractal("movie.mnd", record);
        const fs::path frames = dir / "frames";
        fs::remove_all(frames);
        const RunResult run =
            Run({"--zoom-movie", seconds, "--fps", fps, input, "-o", frames.string() + "/"});
        EXPECT_EQ(run.ExitStatus, 0) << run.Err;
        std::vector<ImageBuffer> images;
        for (const std::string& name : FileNames(frames))
            images.push_back(ReadPicture(frames / name));
        return images;
    }
};

TEST_F(ZoomMovieCommand, FirstAndLastFramesAreExactlyThePicturesOfTheirViews) {
    for (const FractalRecord& fractal : {Seahorse(), Needle()}) {
        // One second at 8 fps gives 8 frames. The first must equal the 0.4 view pixel for pixel,
        // and the last the fractal's own view.
        const std::vector<ImageBuffer> frames = FramesOf(fractal, "1", "8");
        ASSERT_EQ(frames.size(), 8u);
        FractalRecord start = fractal;
        start.Magnific = "0.4";
        EXPECT_EQ(frames.front().Pixels(), ExactPicture(start).Pixels());
        EXPECT_EQ(frames.back().Pixels(), ExactPicture(fractal).Pixels());
    }
}

// The middle frames are area averages of keyframes of two to four times the frame's pixel
// density, while the exact picture takes one point per pixel: where the fractal has detail
// finer than a pixel the two differ by the aliasing of the exact picture, which no resampling
// can reproduce. Measured over these three movies (30 middle frames): the lowest PSNR is
// 17.1 dB, the mean 24.6 dB. For comparison, the same frames against the exact picture moved
// by one pixel give a mean of 22.3 dB, and against the next frame's view 17.2 dB. The floors
// sit under the measurements: 16 dB for every frame, 23 dB for the mean, which a keyframe
// misplaced by a frame pixel or a frame made from the wrong magnification falls below.
TEST_F(ZoomMovieCommand, MiddleFramesStayCloseToTheExactPicturesOfTheirViews) {
    constexpr double FrameFloor = 16.0, MeanFloor = 23.0;
    double sum = 0.0;
    int count = 0;
    for (const FractalRecord& fractal : {Seahorse(), Needle(), Elephant()}) {
        // Two seconds at 6 fps gives 12 frames. The loop skips the first and last, leaving ten
        // frames per movie.
        const std::vector<ImageBuffer> frames = FramesOf(fractal, "2", "6");
        ASSERT_EQ(frames.size(), 12u);
        // The plan is built with the same seconds, fps and start as the command line, so
        // FrameMagnification(i) matches frame i.
        const ZoomMoviePlan plan =
            *ZoomMoviePlan::Make(fractal, {2.0, 6, "0.4", std::nullopt}).Plan;
        for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
            // The exact picture is drawn at the frames' own 96x72 size, so both pictures have
            // equal pixel counts.
            const ImageBuffer exact = ExactPicture(
                WithMagnificationAndSize(fractal, plan.FrameMagnification(i), {96, 72}));
            const double psnr = Psnr(frames[i], exact);
            EXPECT_GE(psnr, FrameFloor) << fractal.CenterR.Get() << " frame " << i;
            sum += psnr;
            ++count;
        }
    }
    EXPECT_GE(sum / count, MeanFloor);
}

TEST_F(ZoomMovieCommand, VideosReadBackWithTheirFramesSizeAndDuration) {
    const fs::path input = WriteFractal("movie.mnd", Seahorse());
    struct Case {
        const char* name;
        const char* codec;
        const char* size;
        int width, height;
    };
    for (const Case c :
         {Case{"zoom.mp4", "h264", "96x72", 96, 72}, Case{"zoom.webm", "vp9", "64x40", 64, 40}}) {
        const RunResult run = Run(
            {"--zoom-movie", "1.5", "--fps", "12", "--size", c.size, input, "-o", dir / c.name});
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const movie_facts::MovieFacts facts = movie_facts::ReadMovie(dir / c.name);
        ASSERT_TRUE(facts.Read) << c.name;
        EXPECT_EQ(facts.Codec, c.codec);
        EXPECT_EQ(facts.Frames, 18);
        EXPECT_EQ(facts.Width, c.width);
        EXPECT_EQ(facts.Height, c.height);
        EXPECT_NEAR(facts.Seconds, 1.5, 0.5 / 12);
    }
}

TEST_F(ZoomMovieCommand, KeyframeSlicesGiveExactlyTheFramesOfAWholeRun) {
    const FractalRecord fractal = Needle();
    const fs::path input = WriteFractal("movie.mnd", fractal);
    const std::vector<std::string> movie = {"--zoom-movie", "2", "--fps", "8", input};
    // Prepends the shared movie arguments, so every run below describes the same movie.
    const auto with = [&movie](std::vector<std::string> more) {
        more.insert(more.begin(), movie.begin(), movie.end());
        return more;
    };
    ASSERT_EQ(Run(with({"-o", dir / "whole/"})).ExitStatus, 0);

    // --count-keyframes prints only the number of pictures the plan needs, followed by a newline.
    const RunResult count = Run(with({"--count-keyframes"}));
    ASSERT_EQ(count.ExitStatus, 0) << count.Err;
    const std::size_t pictures =
        ZoomMoviePlan::Make(fractal, {2.0, 8, "0.4", std::nullopt}).Plan->Pictures().size();
    EXPECT_EQ(count.Out, std::to_string(pictures) + "\n");
    // Three successive runs fill one keys folder. Together they must leave exactly the plan's
    // picture count there.
    for (const std::string range : {"1-5", "6-6", "7-20"}) {
        const RunResult run = Run(with({"--keyframes", range, "-o", dir / "keys"}));
        EXPECT_EQ(run.ExitStatus, 0) << range << ": " << run.Err;
    }
    EXPECT_EQ(FileNames(dir / "keys").size(), pictures);
    // Assembling from the kept keyframes must give the same frame names and the same bytes as the
    // whole run.
    const RunResult assembled = Run(with({"--assemble", dir / "keys", "-o", dir / "sliced/"}));
    ASSERT_EQ(assembled.ExitStatus, 0) << assembled.Err;

    const std::vector<std::string> names = FileNames(dir / "whole");
    // Two seconds at 8 fps gives 16 frames, named with five zero-padded digits from 00001.
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names.front(), "00001.png");
    EXPECT_EQ(names.back(), "00016.png");
    EXPECT_EQ(FileNames(dir / "sliced"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadRaw(dir / "sliced" / name), ReadRaw(dir / "whole" / name)) << name;

    // A keyframe missing: the assembly names it and makes no movie.
    const std::string missing = FileNames(dir / "keys")[7];
    fs::remove(dir / "keys" / missing);
    const RunResult incomplete = Run(with({"--assemble", dir / "keys", "-o", dir / "short.mp4"}));
    EXPECT_EQ(incomplete.ExitStatus, 2);
    EXPECT_NE(incomplete.Err.find(missing + " is missing"), std::string::npos) << incomplete.Err;
    EXPECT_FALSE(fs::exists(dir / "short.mp4"));
}

TEST_F(ZoomMovieCommand, GnuParallelRecipeGivesExactlyTheFramesOfAWholeRun) {
    // The whole run gives the frames that the recipe's parallel slices and assembly must match
    // byte for byte.
    WriteFractal("zoom.mnd", Elephant());
    ASSERT_EQ(
        Run({"--zoom-movie", "2", "--fps", "8", dir / "zoom.mnd", "-o", dir / "whole/"}).ExitStatus,
        0);
    // The README's recipe, at this movie's length; parallel keeps its files in HOME, here the
    // test's directory.
    const std::string recipe =
        "movie='--zoom-movie 2 --fps 8'\n"
        "keyframes=$(quintara-render $movie --count-keyframes zoom.mnd)\n"
        "seq 1 \"$keyframes\" | parallel -j 3 \\\n"
        "    quintara-render --quiet --threads 1 $movie --keyframes {} zoom.mnd -o keyframes\n"
        "quintara-render --quiet $movie --assemble keyframes zoom.mnd -o frames/\n";
    const RunResult run = program_run::RunParallelRecipe(
        recipe, dir, fs::path(QUINTARA_RENDER_EXECUTABLE).parent_path());
    ASSERT_EQ(run.ExitStatus, 0) << run.Out << run.Err;
    const std::vector<std::string> names = FileNames(dir / "whole");
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(FileNames(dir / "frames"), names);
    for (const std::string& name : names)
        EXPECT_EQ(ReadRaw(dir / "frames" / name), ReadRaw(dir / "whole" / name)) << name;
}

TEST_F(ZoomMovieCommand, BadValuesGetClearErrorsAndWriteNothing) {
    const fs::path input = WriteFractal("movie.mnd", Seahorse());
    // "plain" is a file, so a frame folder inside it cannot be created.
    files_on_disk::WriteRaw(dir / "plain", {'x'});
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Status 2 marks bad values or input, and 1 marks a failure to write. Each message only needs
    // to appear inside the error output. --from must lie strictly below the fractal's
    // magnification, fps must be in 1..240, and a video needs even sides.
    const Case cases[] = {
        {{"--zoom-movie", "0", input, "-o", dir / "a.mp4"},
         2,
         "--zoom-movie needs a number of seconds above 0, not '0'"},
        {{"--zoom-movie", "-3", input, "-o", dir / "a.mp4"},
         2,
         "--zoom-movie needs a number of seconds above 0, not '-3'"},
        {{"--zoom-movie", "2", "--from", "20000", input, "-o", dir / "a.mp4"},
         2,
         "the starting magnification '20000' must be below the fractal's magnification '20000'"},
        {{"--zoom-movie", "2", "--from", "1e9", input, "-o", dir / "a.mp4"},
         2,
         "the starting magnification '1e9' must be below"},
        {{"--zoom-movie", "2", "--fps", "0", input, "-o", dir / "a.mp4"},
         2,
         "--fps needs a whole number from 1 to 240, not '0'"},
        {{"--zoom-movie", "2", "--size", "95x72", input, "-o", dir / "a.mp4"},
         2,
         "a video needs an even width and height, not 95 x 72"},
        {{"--zoom-movie", "2", input, "-o", dir / "a.gif"},
         2,
         "must end in .mp4 or .webm, or in / for a folder of PNG frames"},
        {{"--zoom-movie", "2", input, "--keyframes", "40-50", "-o", dir / "keys"},
         2,
         "--keyframes 40-50 starts past the last"},
        {{"--zoom-movie", "2", dir / "none.mnd", "-o", dir / "a.mp4"},
         2,
         "is not a valid Quintara file"},
        {{"--zoom-movie", "2", input, "-o", dir / "missing" / "a.mp4"},
         1,
         "Cannot write the movie"},
        {{"--zoom-movie", "2", input, "-o", dir / "plain" / "frames/"},
         1,
         "Cannot create the directory"},
    };
    for (const Case& c : cases) {
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.ExitStatus, c.status) << c.message << ": " << run.Err;
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
    }
    // After all the failures, only the input, "plain", stdout.txt and stderr.txt may remain.
    EXPECT_EQ(files_on_disk::NamesIn(dir),
              (std::set<std::string>{"movie.mnd", "plain", "stdout.txt", "stderr.txt"}));
}

} // namespace
