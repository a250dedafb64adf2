// Checks that every #include of the libraries' folders reaches only the library itself and the
// libraries it may use: "layer_check SOURCE_DIR [--skip FOLDER]... RULE..." with one rule per library,
// "NAME:FOLDER:USES[:TEST_USES]" (USES and TEST_USES comma-separated library names; TEST_USES are
// what the folder's *_test.cpp files may use besides). The build derives the rules from its one
// layer order. Each include is resolved as the compiler would (beside the including file for a
// quoted one, then from SOURCE_DIR), so quoted, angle-bracket, "../" and macro includes all count.
// A file belongs to the library of the longest folder that holds it.
// "--deny SCOPE:TARGETS" also forbids files whose path starts with SCOPE (a folder, "rules/", or a
// file stem, "match/CardGameManager.") to include headers whose path starts with one of TARGETS
// (comma-separated), within their own library too; a "*Links.h" header is a seam and always allowed.
// Exits 0 when every include keeps to its rules; otherwise prints each one that does not, exits 1.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Library
{
    std::string m_name;
    fs::path m_folder;  // relative to the source folder
    std::set<std::string> m_uses;
    std::set<std::string> m_testUses;
};

struct Denial
{
    std::string m_scope;
    std::vector<std::string> m_targets;
};

struct Include
{
    int m_line = 0;
    std::string m_text;    // as written, for the report
    char m_open = 0;       // '"', '<', or 0 for a macro
    std::string m_target;  // the path, or the macro's name
};

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<Library> ParseRule(std::string_view rule)
{
    const std::vector<std::string> fields = Split(rule, ':');
    if (fields.size() < 3 || fields.size() > 4 || fields[0].empty() || fields[1].empty())
        return std::nullopt;
    Library library{fields[0], fs::path(fields[1]).lexically_normal(), {}, {}};
    for (const std::string& use : Split(fields[2], ','))
        if (!use.empty())
            library.m_uses.insert(use);
    if (fields.size() == 4)
        for (const std::string& use : Split(fields[3], ','))
            if (!use.empty())
                library.m_testUses.insert(use);
    return library;
}

std::size_t SkipSpace(std::string_view line, std::size_t at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    return at;
}

// The lines of a file with backslash continuations joined, each with its first line's number.
std::vector<std::pair<int, std::string>> LogicalLines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    std::string pending;
    int first = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (pending.empty())
            first = number;
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            pending += line;
            continue;
        }
        pending += line;
        lines.emplace_back(first, std::move(pending));
        pending.clear();
    }
    if (!pending.empty())
        lines.emplace_back(first, std::move(pending));
    return lines;
}

// "# include", "#include_next" and the like: the rest of the directive after its name, or none.
std::optional<std::string_view> Directive(std::string_view line, std::string_view name)
{
    std::size_t at = SkipSpace(line, 0);
    if (at >= line.size() || line[at] != '#')
        return std::nullopt;
    at = SkipSpace(line, at + 1);
    if (line.compare(at, name.size(), name) != 0)
        return std::nullopt;
    at += name.size();
    if (name == "include" && line.compare(at, 5, "_next") == 0)
        at += 5;
    if (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '"' && line[at] != '<')
        return std::nullopt;
    return line.substr(SkipSpace(line, at));
}

// A quoted or bracketed path at the start of `text`, as {open, path}.
std::optional<std::pair<char, std::string>> PathOperand(std::string_view text)
{
    if (text.empty() || (text[0] != '"' && text[0] != '<'))
        return std::nullopt;
    const char close = text[0] == '"' ? '"' : '>';
    const std::size_t end = text.find(close, 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::pair<char, std::string>{text[0], std::string(text.substr(1, end - 1))};
}

struct SourceFile
{
    fs::path m_path;  // relative to the source folder
    std::vector<Include> m_includes;
};

std::optional<Denial> ParseDenial(std::string_view rule)
{
    const std::size_t colon = rule.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    Denial denial{std::string(rule.substr(0, colon)), {}};
    for (const std::string& target : Split(rule.substr(colon + 1), ','))
        if (!target.empty())
            denial.m_targets.push_back(target);
    if (denial.m_targets.empty())
        return std::nullopt;
    return denial;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

class Checker
{
public:
    Checker(fs::path root, std::vector<Library> libraries, std::vector<fs::path> skipped, std::vector<Denial> denials)
        : m_root(std::move(root)), m_libraries(std::move(libraries)), m_skipped(std::move(skipped)), m_denials(std::move(denials))
    {
    }

    int Run()
    {
        std::vector<SourceFile> files;
        int problems = 0;
        for (const Library& library : m_libraries) {
            const fs::path folder = m_root / library.m_folder;
            if (!fs::is_directory(folder)) {
                std::printf("library \"%s\" has no folder %s\n", library.m_name.c_str(), folder.c_str());
                ++problems;
                continue;
            }
            std::vector<fs::path> paths;
            for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
                const fs::directory_entry& entry = *it;
                if (entry.is_directory() &&
                    std::find(m_skipped.begin(), m_skipped.end(), entry.path().lexically_relative(m_root)) != m_skipped.end()) {
                    it.disable_recursion_pending();
                    continue;
                }
                const std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl"))
                    continue;
                const fs::path relative = entry.path().lexically_relative(m_root);
                if (Owner(relative) == &library)
                    paths.push_back(relative);
            }
            std::sort(paths.begin(), paths.end());
            for (const fs::path& path : paths)
                files.push_back(Read(path));
        }
        for (const SourceFile& file : files)
            problems += Check(file);
        if (problems != 0) {
            std::printf("%d include(s) break the layering: a library includes only itself and the libraries it may "
                        "use; a lower one reaches a higher one through a seam it declares\n",
                        problems);
            return 1;
        }
        std::printf("%zu files keep to the libraries they may use\n", files.size());
        return 0;
    }

private:
    const Library* Owner(const fs::path& relative) const
    {
        const Library* owner = nullptr;
        std::size_t depth = 0;
        for (const Library& library : m_libraries) {
            const auto [folderEnd, pathAt] =
                std::mismatch(library.m_folder.begin(), library.m_folder.end(), relative.begin(), relative.end());
            const auto folderDepth = static_cast<std::size_t>(std::distance(library.m_folder.begin(), library.m_folder.end()));
            if (folderEnd == library.m_folder.end() && pathAt != relative.end() && folderDepth > depth) {
                owner = &library;
                depth = folderDepth;
            }
        }
        return owner;
    }

    SourceFile Read(const fs::path& relative)
    {
        SourceFile file{relative, {}};
        for (const auto& [number, line] : LogicalLines(m_root / relative)) {
            if (const auto define = Directive(line, "define")) {
                // Keeps a path macro, so that "#include NAME" resolves to what it names.
                std::size_t end = 0;
                while (end < define->size() && (std::isalnum(static_cast<unsigned char>((*define)[end])) || (*define)[end] == '_'))
                    ++end;
                if (end > 0 && end < define->size() && ((*define)[end] == ' ' || (*define)[end] == '\t'))
                    if (const auto operand = PathOperand(define->substr(SkipSpace(*define, end))))
                        m_pathMacros[std::string(define->substr(0, end))].push_back({operand->first, operand->second});
                continue;
            }
            const auto rest = Directive(line, "include");
            if (!rest)
                continue;
            Include include;
            include.m_line = number;
            include.m_text = std::string(*rest);
            if (const auto operand = PathOperand(*rest)) {
                include.m_open = operand->first;
                include.m_target = operand->second;
            } else {
                std::size_t end = 0;
                while (end < rest->size() && (std::isalnum(static_cast<unsigned char>((*rest)[end])) || (*rest)[end] == '_'))
                    ++end;
                include.m_target = std::string(rest->substr(0, end));
            }
            file.m_includes.push_back(std::move(include));
        }
        return file;
    }

    // The file an include names, relative to the source folder: beside the including file first
    // for a quoted one, then from the source folder (the build's one include folder of its own).
    // None when it lies outside the tree (a system or package header).
    std::optional<fs::path> Resolve(char open, const std::string& target, const fs::path& from) const
    {
        std::vector<fs::path> candidates;
        if (open == '"')
            candidates.push_back((from.parent_path() / target).lexically_normal());
        candidates.push_back(fs::path(target).lexically_normal());
        for (const fs::path& candidate : candidates)
            if (Inside(candidate) && fs::exists(m_root / candidate))
                return candidate;
        // A header that does not exist yet counts by the folder it names.
        const fs::path& named = candidates.back();
        if (Inside(named) && fs::is_directory(m_root / *named.begin()))
            return named;
        return std::nullopt;
    }

    static bool Inside(const fs::path& relative)
    {
        return !relative.empty() && !relative.is_absolute() && *relative.begin() != "..";
    }

    int Check(const SourceFile& file) const
    {
        const Library* library = Owner(file.m_path);
        const std::string name = file.m_path.filename().string();
        const bool test = name.size() > 9 && name.compare(name.size() - 9, 9, "_test.cpp") == 0;
        int problems = 0;
        for (const Include& include : file.m_includes) {
            std::vector<std::pair<char, std::string>> targets;
            if (include.m_open != 0) {
                targets.emplace_back(include.m_open, include.m_target);
            } else if (const auto macro = m_pathMacros.find(include.m_target); macro != m_pathMacros.end()) {
                for (const MacroPath& path : macro->second)
                    targets.emplace_back(path.m_open, path.m_target);
            }
            for (const auto& [open, target] : targets) {
                // A macro's quoted path is looked up beside the file that includes it, as the compiler does.
                const auto resolved = Resolve(open, target, file.m_path);
                if (!resolved)
                    continue;
                problems += CheckDenials(file, include, *resolved);
                const Library* reached = Owner(*resolved);
                if (reached == library || (reached && (library->m_uses.count(reached->m_name) != 0 ||
                                                       (test && library->m_testUses.count(reached->m_name) != 0))))
                    continue;
                std::string uses;
                for (const std::string& use : test ? Union(library->m_uses, library->m_testUses) : library->m_uses)
                    uses += (uses.empty() ? "" : ", ") + use;
                const std::string what = reached ? "library \"" + reached->m_name + "\""
                                                 : "\"" + resolved->begin()->string() + "\", which is no library";
                std::printf("%s:%d: #include %s reaches %s (%s); \"%s\" may use: %s\n", file.m_path.c_str(), include.m_line,
                            include.m_text.c_str(), what.c_str(), resolved->c_str(), library->m_name.c_str(),
                            uses.empty() ? "nothing" : uses.c_str());
                ++problems;
            }
        }
        return problems;
    }

    int CheckDenials(const SourceFile& file, const Include& include, const fs::path& resolved) const
    {
        const std::string from = file.m_path.generic_string();
        const std::string to = resolved.generic_string();
        const std::string name = resolved.filename().string();
        if (name.size() >= 7 && name.compare(name.size() - 7, 7, "Links.h") == 0)
            return 0;
        for (const Denial& denial : m_denials) {
            if (!StartsWith(from, denial.m_scope))
                continue;
            for (const std::string& target : denial.m_targets)
                if (StartsWith(to, target)) {
                    std::printf("%s:%d: #include %s reaches %s, which files under \"%s\" may not include; they raise an "
                                "event or use a *Links.h seam, and a higher layer listens\n",
                                file.m_path.c_str(), include.m_line, include.m_text.c_str(), to.c_str(), denial.m_scope.c_str());
                    return 1;
                }
        }
        return 0;
    }

    static std::set<std::string> Union(std::set<std::string> a, const std::set<std::string>& b)
    {
        a.insert(b.begin(), b.end());
        return a;
    }

    struct MacroPath
    {
        char m_open;
        std::string m_target;
    };

    fs::path m_root;
    std::vector<Library> m_libraries;
    std::vector<fs::path> m_skipped;
    std::vector<Denial> m_denials;
    std::map<std::string, std::vector<MacroPath>> m_pathMacros;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: layer_check SOURCE_DIR [--skip FOLDER]... [--deny SCOPE:TARGETS]... "
                             "NAME:FOLDER:USES[:TEST_USES]...\n");
        return 2;
    }
    std::vector<Library> libraries;
    std::vector<fs::path> skipped;
    std::vector<Denial> denials;
    std::set<std::string> names;
    for (int i = 2; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--skip" && i + 1 < argc) {
            skipped.push_back(fs::path(argv[++i]).lexically_normal());
            continue;
        }
        if (std::string_view(argv[i]) == "--deny" && i + 1 < argc) {
            auto denial = ParseDenial(argv[++i]);
            if (!denial) {
                std::fprintf(stderr, "layer_check: bad denial \"%s\"\n", argv[i]);
                return 2;
            }
            denials.push_back(std::move(*denial));
            continue;
        }
        auto library = ParseRule(argv[i]);
        if (!library || !names.insert(library->m_name).second) {
            std::fprintf(stderr, "layer_check: bad or repeated rule \"%s\"\n", argv[i]);
            return 2;
        }
        libraries.push_back(std::move(*library));
    }
    for (const Library& library : libraries)
        for (const auto* uses : {&library.m_uses, &library.m_testUses})
            for (const std::string& use : *uses)
                if (names.count(use) == 0) {
                    std::fprintf(stderr, "layer_check: \"%s\" may use \"%s\", which has no rule\n", library.m_name.c_str(), use.c_str());
                    return 2;
                }
    std::error_code error;
    const fs::path root = fs::weakly_canonical(argv[1], error);
    return Checker(error ? fs::path(argv[1]) : root, std::move(libraries), std::move(skipped), std::move(denials)).Run();
}
