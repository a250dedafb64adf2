// Reads a screenshot back through the engine's codec and checks its size and, with "--varied",
// that it is not a single colour; each "--expect NAME X0 Y0 X1 Y1 RRGGBB TOLERANCE PERCENT" checks
// that at least PERCENT per cent of the pixels in the box from (X0, Y0) to (X1, Y1) (pixels from
// the top left, ends excluded) lie within TOLERANCE of the colour on every channel:
// "screenshot_check FILE WIDTH HEIGHT [--varied] [--expect ...]..." exits 0 when all pass.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/ImageConversion.h"

namespace {

struct Expectation
{
    std::string m_name;
    int m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
    int m_colour[3] = {0, 0, 0};
    int m_tolerance = 0;
    double m_percent = 0.0;
};

bool ParseExpectation(char** argv, Expectation& out)
{
    out.m_name = argv[0];
    char* end = nullptr;
    int* numbers[] = {&out.m_x0, &out.m_y0, &out.m_x1, &out.m_y1};
    for (int i = 0; i < 4; ++i) {
        *numbers[i] = static_cast<int>(std::strtol(argv[1 + i], &end, 10));
        if (*end)
            return false;
    }
    const long colour = std::strtol(argv[5], &end, 16);
    if (*end || std::strlen(argv[5]) != 6)
        return false;
    out.m_colour[0] = static_cast<int>(colour >> 16 & 0xFF);
    out.m_colour[1] = static_cast<int>(colour >> 8 & 0xFF);
    out.m_colour[2] = static_cast<int>(colour & 0xFF);
    out.m_tolerance = static_cast<int>(std::strtol(argv[6], &end, 10));
    if (*end)
        return false;
    out.m_percent = std::strtod(argv[7], &end);
    return !*end && out.m_x1 > out.m_x0 && out.m_y1 > out.m_y0;
}

// The share of the box's pixels near the colour, in per cent.
double Share(const engine::Texture2D& image, const Expectation& box)
{
    long near = 0, all = 0;
    for (int y = box.m_y0; y < box.m_y1; ++y)
        for (int x = box.m_x0; x < box.m_x1; ++x) {
            // The image's rows run from the bottom.
            const engine::Color32 pixel = image.GetPixel(x, image.Height() - 1 - y);
            const int channels[3] = {pixel.r, pixel.g, pixel.b};
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(channels[c] - box.m_colour[c]) <= box.m_tolerance;
            near += close ? 1 : 0;
            ++all;
        }
    return all ? 100.0 * static_cast<double>(near) / static_cast<double>(all) : 0.0;
}

}  // namespace

int main(int argc, char** argv)
{
    bool varied = false;
    std::vector<Expectation> expected;
    bool usage = argc < 4;
    for (int i = 4; i < argc && !usage; ++i) {
        if (std::strcmp(argv[i], "--varied") == 0) {
            varied = true;
        } else if (std::strcmp(argv[i], "--expect") == 0 && i + 8 < argc) {
            Expectation box;
            usage = !ParseExpectation(argv + i + 1, box);
            expected.push_back(box);
            i += 8;
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr, "usage: screenshot_check FILE WIDTH HEIGHT [--varied] "
                             "[--expect NAME X0 Y0 X1 Y1 RRGGBB TOLERANCE PERCENT]...\n");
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
    int failed = 0;
    if (varied) {
        const std::vector<std::uint8_t>& pixels = image->PixelData();
        const std::size_t step = static_cast<std::size_t>(image->BytesPerPixel());
        bool single = true;
        for (std::size_t i = step; i < pixels.size() && single; ++i)
            single = pixels[i] == pixels[i % step];
        if (single) {
            std::fprintf(stderr, "%s: a single colour\n", argv[1]);
            ++failed;
        }
    }
    for (const Expectation& box : expected) {
        const double share = Share(*image, box);
        const bool passed = share >= box.m_percent;
        std::fprintf(passed ? stdout : stderr, "%s: %s %.1f%% of (%d,%d)-(%d,%d) near #%02X%02X%02X, %s %.1f%%\n",
                     argv[1], box.m_name.c_str(), share, box.m_x0, box.m_y0, box.m_x1, box.m_y1, box.m_colour[0],
                     box.m_colour[1], box.m_colour[2], passed ? "at least" : "below", box.m_percent);
        failed += passed ? 0 : 1;
    }
    return failed ? 1 : 0;
}
