// Checks that every #include of the game's folders points down the layer order:
// "layer_check SOURCE_DIR LAYER..." with the layers lowest first (the build's own list).
// Code, tests and test rigs are all checked; a folder may include itself and any folder below it.
// Exits 0 when the order holds; otherwise prints each upward include and exits 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: layer_check SOURCE_DIR LAYER...\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::map<std::string, int> rank;
    std::vector<std::string> layers;
    for (int i = 2; i < argc; ++i) {
        rank[argv[i]] = i - 2;
        layers.emplace_back(argv[i]);
    }

    const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    int upward = 0;
    int files = 0;
    for (const std::string& layer : layers) {
        const fs::path folder = root / layer;
        if (!fs::is_directory(folder)) {
            std::printf("layer \"%s\" has no folder %s\n", layer.c_str(), folder.c_str());
            ++upward;
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                const auto target = rank.find(match[1].str());
                if (target == rank.end() || target->second <= rank[layer])
                    continue;
                std::printf("%s:%d includes %s: \"%s\" sits below \"%s\"\n",
                            fs::relative(entry.path(), root).c_str(), number,
                            line.substr(line.find('"')).c_str(), layer.c_str(), target->first.c_str());
                ++upward;
            }
        }
    }
    if (upward != 0) {
        std::printf("%d upward include(s): a lower folder must reach a higher one through a seam it declares\n", upward);
        return 1;
    }
    std::printf("%d files follow the layer order\n", files);
    return 0;
}
