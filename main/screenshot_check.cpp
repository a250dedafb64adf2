// Reads a screenshot back through the engine's codec and checks its size and, with "--varied",
// that it is not a single colour: "screenshot_check FILE WIDTH HEIGHT [--varied]" exits 0 when
// it passes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ImageConversion.h"

int main(int argc, char** argv)
{
    const bool varied = argc == 5 && std::strcmp(argv[4], "--varied") == 0;
    if (argc != 4 && !varied) {
        std::fprintf(stderr, "usage: screenshot_check FILE WIDTH HEIGHT [--varied]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::shared_ptr<engine::Texture2D> image = engine::ImageConversion::Decode(bytes, argv[1]);
    if (!image) {
        std::fprintf(stderr, "%s: not an image\n", argv[1]);
        return 1;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (image->Width() != width || image->Height() != height) {
        std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", argv[1], image->Width(), image->Height(), width, height);
        return 1;
    }
    if (!varied)
        return 0;
    const std::vector<std::uint8_t>& pixels = image->PixelData();
    const int step = image->BytesPerPixel();
    for (std::size_t i = step; i < pixels.size(); ++i)
        if (pixels[i] != pixels[i % step])
            return 0;
    std::fprintf(stderr, "%s: a single colour\n", argv[1]);
    return 1;
}
