// The zoom movie's command line, read in-process: what each option sets, which combinations
// are refused, and how the output's name chooses the kind of movie.
#include "cli/ZoomMovieOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector is taken by value so that the tests' brace lists bind to it directly; the call only
// forwards to ParseZoomMovieArguments, whose result holds either Options or an Error text.
ParsedZoomMovieArguments Parse(std::vector<std::string> arguments) {
    return ParseZoomMovieArguments(arguments);
}

// AsksForZoomMovie decides whether a command line is a movie run at all. Naming --zoom-movie is
// not enough: a --help alongside it, or an earlier "--" that ends the options, makes it false.
TEST(ZoomMovieOptions, OnlyAMovieCommandLineIsTakenForOne) {
    const std::vector<std::string> movie = {"--zoom-movie", "5", "a.mnd", "-o", "a.mp4"};
    const std::vector<std::string> help = {"--zoom-movie", "5", "--help"};
    const std::vector<std::string> picture = {"a.mnd", "-o", "a.png"};
    const std::vector<std::string> afterEnd = {"--", "--zoom-movie", "-o", "a.png"};
    EXPECT_TRUE(AsksForZoomMovie(movie));
    EXPECT_FALSE(AsksForZoomMovie(help)); // the help tells of movies too
    EXPECT_FALSE(AsksForZoomMovie(picture));
    EXPECT_FALSE(AsksForZoomMovie(afterEnd)); // a file named so
}

// The output's extension is given in mixed case and still gives WebM, so the kind is matched
// without regard to case. From stays the text "1e-3" rather than becoming a number, and Size is
// present only because --size was given.
TEST(ZoomMovieOptions, EveryOptionIsRead) {
    const auto parsed =
        Parse({"--zoom-movie", "2.5", "--fps", "24", "--from", "1e-3", "--size", "320x240",
               "--threads", "3", "--quiet", "deep.mnd", "-o", "deep.WebM"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    const ZoomMovieOptions& o = *parsed.Options;
    EXPECT_EQ(o.Seconds, 2.5);
    EXPECT_EQ(o.FramesPerSecond, 24);
    EXPECT_EQ(o.From, "1e-3");
    ASSERT_TRUE(o.Size);
    EXPECT_EQ(o.Size->Width, 320);
    EXPECT_EQ(o.Size->Height, 240);
    EXPECT_EQ(o.Threads, 3);
    EXPECT_TRUE(o.Quiet);
    EXPECT_EQ(o.Input, "deep.mnd");
    EXPECT_EQ(o.Output, "deep.WebM");
    EXPECT_EQ(o.Kind, MovieOutputKind::WebM);
    EXPECT_EQ(o.From, "1e-3");
}

// The kind comes from the name alone. A trailing slash means a folder of frames even when the name
// before it ends in .mp4. A name with neither a known extension nor a slash gives an empty result.
// FrameFileName counts from 1 and pads to five digits: 0 gives 00001.png and 99998 gives
// 99999.png, while 123455 gives 123456.png, which runs past five digits rather than being cut.
TEST(ZoomMovieOptions, TheOutputsNameChoosesTheKind) {
    EXPECT_EQ(MovieOutputKindForName("a.mp4"), MovieOutputKind::Mp4);
    EXPECT_EQ(MovieOutputKindForName("A.MP4"), MovieOutputKind::Mp4);
    EXPECT_EQ(MovieOutputKindForName("a.webm"), MovieOutputKind::WebM);
    EXPECT_EQ(MovieOutputKindForName("frames/"), MovieOutputKind::PngFolder);
    EXPECT_EQ(MovieOutputKindForName("movie.mp4/"), MovieOutputKind::PngFolder);
    EXPECT_FALSE(MovieOutputKindForName("a.gif"));
    EXPECT_FALSE(MovieOutputKindForName("frames"));
    EXPECT_EQ(FrameFileName(0), "00001.png");
    EXPECT_EQ(FrameFileName(99998), "99999.png");
    EXPECT_EQ(FrameFileName(123455), "123456.png");
}

// A single number N is read as the range N-N. With --keyframes, outputs such as "keys" or "k" are
// accepted even though they have no slash and no movie extension. --count-keyframes needs no -o at
// all.
TEST(ZoomMovieOptions, KeyframeSlicesAndAssembly) {
    const auto one = Parse({"--zoom-movie", "1", "--keyframes", "7", "a.mnd", "-o", "keys"});
    ASSERT_TRUE(one.Options) << one.Error;
    EXPECT_EQ(one.Options->FirstKeyframe, 7u);
    EXPECT_EQ(one.Options->LastKeyframe, 7u);
    const auto range = Parse({"--zoom-movie", "1", "--keyframes", "3-9", "a.mnd", "-o", "k"});
    ASSERT_TRUE(range.Options) << range.Error;
    EXPECT_EQ(range.Options->FirstKeyframe, 3u);
    EXPECT_EQ(range.Options->LastKeyframe, 9u);
    const auto assemble =
        Parse({"--zoom-movie", "1", "--assemble", "keys", "a.mnd", "-o", "a.mp4"});
    ASSERT_TRUE(assemble.Options) << assemble.Error;
    EXPECT_EQ(assemble.Options->KeyframeFolder, "keys");
    const auto count = Parse({"--zoom-movie", "1", "--count-keyframes", "a.mnd"});
    ASSERT_TRUE(count.Options) << count.Error;
    EXPECT_TRUE(count.Options->CountKeyframes);
}

// Each case must fail, and its Error must match this text exactly. "1e3" and "inf" are both
// refused as seconds even though each is above 0. Keyframes are numbered from 1, so "0" is refused
// like a reversed range.
TEST(ZoomMovieOptions, BadCommandLinesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--zoom-movie"}, "--zoom-movie needs a number of seconds"},
        {{"--zoom-movie", "0", "a.mnd", "-o", "a.mp4"},
         "--zoom-movie needs a number of seconds above 0, not '0'"},
        {{"--zoom-movie", "1e3", "a.mnd", "-o", "a.mp4"},
         "--zoom-movie needs a number of seconds above 0, not '1e3'"},
        {{"--zoom-movie", "inf", "a.mnd", "-o", "a.mp4"},
         "--zoom-movie needs a number of seconds above 0, not 'inf'"},
        {{"--zoom-movie", "1", "--fps", "241", "a.mnd", "-o", "a.mp4"},
         "--fps needs a whole number from 1 to 240, not '241'"},
        {{"--zoom-movie", "1", "--size", "10001x20", "a.mnd", "-o", "a.mp4"},
         "--size needs WIDTHxHEIGHT for a movie, each a whole number from 20 to 10000, not "
         "'10001x20'"},
        {{"--zoom-movie", "1", "--keyframes", "5-3", "a.mnd", "-o", "k"},
         "--keyframes needs a range FIRST-LAST of keyframe numbers from 1, FIRST not after "
         "LAST, not '5-3'"},
        {{"--zoom-movie", "1", "--keyframes", "0", "a.mnd", "-o", "k"},
         "--keyframes needs a range FIRST-LAST of keyframe numbers from 1, FIRST not after "
         "LAST, not '0'"},
        {{"--zoom-movie", "1", "--keyframes", "1", "--assemble", "k", "a.mnd", "-o", "a.mp4"},
         "give either --keyframes or --assemble, not both"},
        {{"--zoom-movie", "1", "--count-keyframes", "a.mnd", "-o", "a.mp4"},
         "--count-keyframes takes no output, --keyframes or --assemble"},
        {{"--zoom-movie", "1", "a.mnl", "-o", "a.mp4"}, "--zoom-movie is for fractal files"},
        {{"--zoom-movie", "1", "a.mnd", "b.mnd", "-o", "a.mp4"}, "more than one input given"},
        {{"--zoom-movie", "1", "-o", "a.mp4"}, "no fractal file given"},
        {{"--zoom-movie", "1", "a.mnd"}, "no output given (-o OUTPUT)"},
        {{"--zoom-movie", "1", "a.mnd", "-o", "a.avi"},
         "the movie 'a.avi' must end in .mp4 or .webm, or in / for a folder of PNG frames"},
        {{"--zoom-movie", "1", "--records", "1-2", "a.mnd", "-o", "a.mp4"},
         "unknown option '--records' for --zoom-movie"},
    };
    // The expected text also serves as the failure message, so a failing case names itself.
    for (const Case& c : cases) {
        const auto parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.Options) << c.error;
        EXPECT_EQ(parsed.Error, c.error);
    }
}

} // namespace
