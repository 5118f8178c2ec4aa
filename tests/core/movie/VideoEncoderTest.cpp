// Movie files read back through libavformat with the frames, size and duration written, and
// a failed or unfinished movie leaves no file.
#include "core/movie/VideoEncoder.h"

#include "tests/support/FilesOnDisk.h"
#include "tests/support/MovieFacts.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using files_on_disk::FilesOnDisk;
using files_on_disk::NamesIn;

using movie_facts::MovieFacts;
using movie_facts::ReadMovie;

ImageBuffer Frame(int width, int height, int number) {
    ImageBuffer image;
    EXPECT_TRUE(image.Resize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y,
                      MakeColor(static_cast<std::uint32_t>(x + number * 8),
                                static_cast<std::uint32_t>(y * 3),
                                static_cast<std::uint32_t>(number)));
    return image;
}

using VideoEncoderFile = FilesOnDisk;

TEST_F(VideoEncoderFile, MoviesReadBackWithTheirFramesSizeAndDuration) {
    struct Case {
        const char* name;
        VideoFormat format;
        const char* codec;
        int width, height, fps, frames;
    };
    // The extension's case does not matter: "zoom.WEBM" is taken as WebM.
    for (const Case c : {Case{"zoom.mp4", VideoFormat::Mp4, "h264", 96, 64, 25, 50},
                         Case{"zoom.WEBM", VideoFormat::WebM, "vp9", 64, 48, 10, 15}}) {
        const fs::path path = dir / c.name;
        ASSERT_EQ(VideoFormatForPath(path), c.format);
        VideoEncoder encoder;
        ASSERT_TRUE(encoder.Open(path, *VideoFormatForPath(path), {c.width, c.height}, c.fps))
            << encoder.Error();
        for (int i = 0; i < c.frames; ++i)
            ASSERT_TRUE(encoder.AddFrame(Frame(c.width, c.height, i))) << encoder.Error();
        // While frames are being added, nothing exists under the target name.
        EXPECT_FALSE(fs::exists(path)) << "only a finished movie takes the name";
        ASSERT_TRUE(encoder.Finish()) << encoder.Error();

        const MovieFacts facts = ReadMovie(path);
        ASSERT_TRUE(facts.Read) << c.name;
        EXPECT_EQ(facts.Codec, c.codec);
        EXPECT_EQ(facts.Frames, c.frames) << c.name;
        EXPECT_EQ(facts.Width, c.width);
        EXPECT_EQ(facts.Height, c.height);
        // The measured length may be off by up to half a frame's duration.
        EXPECT_NEAR(facts.Seconds, static_cast<double>(c.frames) / c.fps, 0.5 / c.fps) << c.name;
    }
    // Only the two finished movies remain, so nothing else is left in the folder once encoding
    // ends.
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"zoom.mp4", "zoom.WEBM"}));
}

TEST_F(VideoEncoderFile, AnUnfinishedMovieLeavesTheOldFileAndNothingElse) {
    const fs::path path = dir / "kept.mp4";
    files_on_disk::WriteRaw(path, {'o', 'l', 'd'});
    {
        VideoEncoder encoder;
        ASSERT_TRUE(encoder.Open(path, VideoFormat::Mp4, {32, 32}, 30));
        ASSERT_TRUE(encoder.AddFrame(Frame(32, 32, 0)));
    }
    // The earlier file keeps its three bytes, and no other file is left in the folder.
    EXPECT_EQ(files_on_disk::ReadRaw(path), (files_on_disk::Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"kept.mp4"});
}

TEST_F(VideoEncoderFile, WhatCannotBeWrittenIsRefused) {
    VideoEncoder odd;
    // Open refuses 33 x 32 because a width of 33 is odd.
    EXPECT_FALSE(odd.Open(dir / "odd.mp4", VideoFormat::Mp4, {33, 32}, 30));
    EXPECT_EQ(odd.Error(), "a video needs an even width and height");

    VideoEncoder nowhere;
    // The folder "missing" does not exist, so Open fails and the error carries the system's text.
    EXPECT_FALSE(nowhere.Open(dir / "missing" / "a.webm", VideoFormat::WebM, {32, 32}, 30));
    // The file system's reason, before anything is encoded.
    EXPECT_NE(nowhere.Error().find("No such file or directory"), std::string::npos)
        << nowhere.Error();

    VideoEncoder wrongSize;
    ASSERT_TRUE(wrongSize.Open(dir / "b.mp4", VideoFormat::Mp4, {32, 32}, 30));
    // A 34-pixel-wide frame for a movie opened at 32 is refused. Finish then fails, and the folder
    // stays empty.
    EXPECT_FALSE(wrongSize.AddFrame(Frame(34, 32, 0)));
    EXPECT_FALSE(wrongSize.Finish());
    EXPECT_TRUE(NamesIn(dir).empty());

    // Unknown extensions, and a name with no extension at all, give no format.
    EXPECT_FALSE(VideoFormatForPath("a.mkv"));
    EXPECT_FALSE(VideoFormatForPath("mp4"));
}

} // namespace
